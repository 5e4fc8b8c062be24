// mkdist: writes a small distribution of the network edition for the installer.
//   mkdist FOLDER   makes FOLDER/SETUP with its list files, icons and sources:
//                   three stand-in courses (the tests' fixture).
//   mkdist FOLDER COURSE_FOLDER TITLE DESCRIPTION [PROGRAM_FILE...]
//                   the same with the one built course of COURSE_FOLDER (its
//                   files copied as they are) and the host files PROGRAM_FILE
//                   installed beside the program. TITLE (1 to 31 characters) and
//                   DESCRIPTION (the installer's course page) are UTF-8; a
//                   course without ":descript" lines is named on stderr.
//                   The files a run of the course has left in its folder
//                   (answers.txt, temp.$$$, ...) are not packed.
#include <cstdio>
#include <string>

#include "platform/system/command_line.h"
#include "platform/text/cp1251.h"
#include "tools/mkdist/distribution.h"

namespace {
constexpr const char* kUsage = "usage: mkdist FOLDER [COURSE_FOLDER TITLE DESCRIPTION [PROGRAM_FILE...]]";
}  // namespace

int main(int argc, char** argv) {
  if (auto code = platform::AnswerHelp(argc, argv, "mkdist", kUsage, {})) return *code;
  if (argc != 2 && argc < 5) {
    std::fprintf(stderr, "%s\n", kUsage);
    return 2;
  }
  mkdist::Distribution dist = mkdist::StandardDistribution();
  if (argc >= 5) {
    for (int i = 3; i <= 4; ++i) {
      if (platform::text::Utf8From1251(platform::text::Cp1251FromUtf8(argv[i])) != argv[i]) {
        std::fprintf(stderr, "mkdist: %s has a character that code page 1251 does not have\n", argv[i]);
        return 1;
      }
    }
    mkdist::Course course = mkdist::CourseFromFolder(argv[2], platform::text::Cp1251FromUtf8(argv[3]),
                                                     platform::text::Cp1251FromUtf8(argv[4]));
    if (course.files.empty()) {
      std::fprintf(stderr, "mkdist: no course in %s\n", argv[2]);
      return 1;
    }
    dist.courses = {course};
    for (int i = 5; i < argc; ++i) dist.program_files.push_back(argv[i]);
  }
  const std::string problem = mkdist::CheckNames(dist);
  if (!problem.empty()) {
    std::fprintf(stderr, "mkdist: %s: the installer cannot take it\n", problem.c_str());
    return 1;
  }
  if (argc >= 5) {
    const mkdist::Course& course = dist.courses[0];
    const std::string wrong = mkdist::CheckBuiltCourse(course);
    if (!wrong.empty()) {
      std::fprintf(stderr, "mkdist: %s\n", wrong.c_str());
      return 1;
    }
    // DESCRIPTION goes only to units.aux, for the installer's course page.
    if (!mkdist::HasChooserDescription(course)) {
      std::fprintf(stderr,
                   "mkdist: note: the course has no description for velan's course chooser, which shows "
                   "\"Сведения отсутствуют\"; the chooser's text is the \":descript NN\" lines that open the "
                   "frame welcome\n");
    }
  }
  if (!mkdist::WriteDistribution(argv[1], dist)) {
    std::fprintf(stderr, "mkdist: cannot write the distribution under %s\n", argv[1]);
    return 1;
  }
  return 0;
}
