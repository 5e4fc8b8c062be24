#pragma once
// What every program that opens windows does first: reads --headless and
// --events FILE from its command line and installs the screen to run on.
#include <string>
#include <vector>

namespace platform {

struct ProgramOptions {
  bool headless = false;
  std::string events;              // the events file, empty for none
  std::vector<std::string> rest;   // the other arguments, program name first
};

// Takes the platform's own arguments out of argv. False with error set for a
// bad command line (--events without a file).
bool ParseProgramOptions(int argc, char** argv, ProgramOptions* options, std::string* error);

// Parses the options, installs the headless or the SDL screen and loads the
// events file into it. On failure prints the reason to standard error and
// returns false.
bool StartPlatform(int argc, char** argv, ProgramOptions* options = nullptr);

}  // namespace platform
