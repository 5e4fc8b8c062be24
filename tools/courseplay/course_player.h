#pragma once
// The course player: one course on the training screen without the shell. It
// stands where the shell's main window stands: it fills the start record,
// owns the screen and takes the end of the run on its timer 110.
#include <string>

#include "common/start_struct.h"

namespace courseplay {

struct Options {
  bool headless = false;
  bool exam = false;
  bool resume = false;
  std::string review;                 // the label of an errors.mst record to review (UTF-8), or empty
  std::string student = "Студент";  // UTF-8
  std::string events;                 // an event file (host path), or empty
  std::string course;                 // the course folder (host path)
  std::string settings = "001000000"; // the settings line: sounds on (--settings LINE)
};

// The usage line that --help and a wrong command line print.
extern const char* const kUsage;

// Parses the command line; false with a message in error (usage included).
bool ParseOptions(int argc, char** argv, Options& options, std::string& error);

// The start record of the run and the course root ("…\", 1251) for a course
// folder: the folder's own name is the course.
bool MakeStart(const Options& options, StartStruct& start, std::string& course_root, std::string& error);

}  // namespace courseplay
