// mkdist: writes a distribution of the network edition for the installer.
//   mkdist [--velan FILE] [--setup FILE] [--classes N,N...] FOLDER
//       FOLDER/SETUP with three stand-in courses (the tests' fixture).
//   mkdist [--velan FILE] [--setup FILE] [--classes N,N...] FOLDER COURSE_FOLDER TITLE DESCRIPTION [PROGRAM_FILE...]
//       the one built course of COURSE_FOLDER (its files copied as they are)
//       and the host files PROGRAM_FILE installed beside the program.
//   mkdist [--velan FILE] [--setup FILE] [--classes N,N...] FOLDER --course COURSE_FOLDER TITLE DESCRIPTION
//          [--icon FILE.ico] [--course ...]... [--program-file FILE]...
//       any number of built courses up to ten, each with its own icon.
// The student program is the built velan and the installer, which stays in
// SETUP, the built setup (by default those of mkdist's build tree); --classes gives the classes' workplace counts (3,12 by
// default). TITLE (1 to 31 characters) and DESCRIPTION (the installer's
// course page) are UTF-8; a course without ":descript" lines is named on
// stderr. The files a run of a course has left in its folder (answers.txt,
// temp.$$$, ...) are not packed. Everything is checked before anything is
// written, and a distribution that cannot be written whole is taken away.
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/text/cp1251.h"
#include "shell/main_wind.h"
#include "tools/coursecheck/course_warnings.h"
#include "tools/mkdist/distribution.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage =
    "usage: mkdist [--velan FILE] [--setup FILE] [--classes N,N...] FOLDER [COURSE_FOLDER TITLE DESCRIPTION [PROGRAM_FILE...]]\n"
    "       mkdist [--velan FILE] [--setup FILE] [--classes N,N...] FOLDER --course COURSE_FOLDER TITLE DESCRIPTION\n"
    "              [--icon FILE.ico] [--course ...]... [--program-file FILE]...";

struct CourseArgs {
  std::string folder, title, description, icon;
};

struct Request {
  std::string root;
  std::string velan;  // empty: the velan of mkdist's build tree
  std::string setup;  // empty: the setup of mkdist's build tree
  std::vector<int> workplaces = {3, 12};
  std::vector<CourseArgs> courses;
  std::vector<std::string> program_files;
  bool stand_in = false;  // FOLDER alone: the three stand-in courses
};

int Usage(const std::string& why) {
  if (!why.empty()) std::fprintf(stderr, "mkdist: %s\n", why.c_str());
  std::fprintf(stderr, "%s\n", kUsage);
  return 2;
}

int Refuse(const std::string& why) {
  std::fprintf(stderr, "mkdist: %s\n", why.c_str());
  return 1;
}

bool IsOption(const char* arg) {
  // "-" alone is no option; a negative number is an argument.
  return arg[0] == '-' && arg[1] != '\0' && !(arg[1] >= '0' && arg[1] <= '9');
}

// The workplace counts of "3,12,20"; nothing when it is not such a list.
std::optional<std::vector<int>> WorkplaceCounts(const std::string& text) {
  std::vector<int> counts;
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    const std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (item.empty() || item.size() > 9 || item.find_first_not_of("0123456789") != std::string::npos)
      return std::nullopt;
    counts.push_back(std::stoi(item));
    if (comma == std::string::npos) return counts;
    start = comma + 1;
  }
}

// The request of the command line, or the exit code of a wrong one (the
// usage printed).
std::optional<Request> Parse(int argc, char** argv, int& code) {
  // --help wins wherever an option may stand.
  static const std::pair<const char*, int> kOptions[] = {
      {"--velan", 1}, {"--setup", 1}, {"--classes", 1}, {"--course", 3}, {"--icon", 1}, {"--program-file", 1}};
  auto values_of = [](const char* arg) {
    for (const auto& [name, values] : kOptions)
      if (std::strcmp(arg, name) == 0) return values;
    return -1;
  };
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--") == 0) break;
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::printf("%s\n", kUsage);
      code = 0;
      return std::nullopt;
    }
    if (values_of(argv[i]) > 0) i += values_of(argv[i]);
  }

  Request r;
  std::vector<std::string> positional;
  bool options_end = false;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    // The old form's TITLE and DESCRIPTION are taken as they are, even when
    // they begin with "-".
    const bool verbatim = positional.size() == 2 || positional.size() == 3;
    if (!options_end && !verbatim) {
      if (std::strcmp(arg, "--") == 0) {
        options_end = true;
        continue;
      }
      const int values = values_of(arg);
      if (values > 0) {
        if (i + values >= argc) {
          code = Usage(std::string(arg) + (values == 3 ? " needs COURSE_FOLDER TITLE DESCRIPTION" : " needs a value"));
          return std::nullopt;
        }
        const std::string option = arg;
        if (option == "--velan") {
          r.velan = argv[i + 1];
        } else if (option == "--setup") {
          r.setup = argv[i + 1];
        } else if (option == "--classes") {
          std::optional<std::vector<int>> counts = WorkplaceCounts(argv[i + 1]);
          if (!counts) {
            code = Usage(std::string("--classes ") + argv[i + 1] +
                         ": give the workplace count of each class, such as 3,12,20");
            return std::nullopt;
          }
          r.workplaces = *counts;
        } else if (option == "--course") {
          r.courses.push_back({argv[i + 1], argv[i + 2], argv[i + 3], ""});
        } else if (option == "--icon") {
          if (r.courses.empty() || !r.courses.back().icon.empty()) {
            code = Usage("--icon gives the icon of the --course before it");
            return std::nullopt;
          }
          r.courses.back().icon = argv[i + 1];
        } else {
          r.program_files.push_back(argv[i + 1]);
        }
        i += values;
        continue;
      }
      if (IsOption(arg)) {
        code = Usage(std::string("unknown option ") + arg);
        return std::nullopt;
      }
    }
    positional.push_back(arg);
  }
  if (!r.courses.empty() && positional.size() > 1) {
    code = Usage("with --course, the program files are given with --program-file: " + positional[1]);
    return std::nullopt;
  }
  if (positional.empty() || positional.size() == 2 || positional.size() == 3) {
    code = Usage("");
    return std::nullopt;
  }
  r.root = positional[0];
  if (positional.size() > 1) {
    r.courses.push_back({positional[1], positional[2], positional[3], ""});
    for (size_t k = 4; k < positional.size(); ++k) r.program_files.push_back(positional[k]);
  }
  r.stand_in = r.courses.empty();
  return r;
}

// A program built beside mkdist: BUILD/shell/velan or BUILD/setup/setup for
// BUILD/tools/mkdist/mkdist.
fs::path ProgramOfThisBuild(const char* folder, const char* name) {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return self.parent_path().parent_path().parent_path() / folder / name;
}

bool InCodePage(const std::string& utf8) {
  return platform::text::Utf8From1251(platform::text::Cp1251FromUtf8(utf8)) == utf8;
}

int Run(int argc, char** argv) {
  int code = 0;
  const std::optional<Request> r = Parse(argc, argv, code);
  if (!r) return code;

  mkdist::Distribution dist = mkdist::StandardDistribution();
  dist.workplace_counts = r->workplaces;
  dist.class_count = static_cast<int>(r->workplaces.size());
  // The programs given, else those of this build; missing ones are refused.
  auto program = [](const std::string& given, const char* folder, const char* name, const char* what,
                    const char* option, std::string& host) -> std::string {
    if (!given.empty()) {
      host = given;
      return "";
    }
    const fs::path beside = ProgramOfThisBuild(folder, name);
    std::error_code ec;
    if (beside.empty() || !fs::exists(beside, ec))
      return std::string("no ") + what + ": give the built " + name + " with " + option +
             " FILE (mkdist looked for it in its own build tree, at " +
             (beside.empty() ? std::string("?") : beside.string()) + ")";
    host = beside.string();
    return "";
  };
  if (std::string why = program(r->velan, "shell", "velan", "student program", "--velan", dist.velan_host);
      !why.empty())
    return Refuse(why);
  if (std::string why = program(r->setup, "setup", "setup", "installer", "--setup", dist.setup_host); !why.empty())
    return Refuse(why);
  dist.program_files = r->program_files;

  if (!r->stand_in) {
    dist.courses.clear();
    for (const CourseArgs& a : r->courses) {
      for (const std::string& text : {a.title, a.description})
        if (!InCodePage(text)) return Refuse(text + " has a character that code page 1251 does not have");
      mkdist::Course course = mkdist::CourseFromFolder(a.folder, platform::text::Cp1251FromUtf8(a.title),
                                                       platform::text::Cp1251FromUtf8(a.description));
      if (course.files.empty()) return Refuse("no course in " + mkdist::Shown(a.folder));
      course.icon_host = a.icon;
      dist.courses.push_back(course);
    }
  }
  std::string problem = mkdist::CheckCounts(dist);
  if (!problem.empty()) return Refuse(problem);
  problem = mkdist::CheckNames(dist);
  if (!problem.empty()) return Refuse(problem + ": the installer cannot take it");
  if (!r->stand_in) {
    for (const mkdist::Course& course : dist.courses) {
      problem = mkdist::CheckBuiltCourse(course);
      if (!problem.empty()) return Refuse(problem);
    }
  }
  problem = mkdist::CheckCollisions(dist);
  if (problem.empty()) problem = mkdist::CheckSources(dist);
  if (!problem.empty()) return Refuse(problem);

  // A distribution is written into a SETUP of its own: files of another one
  // left beside it would be installed by nobody and mistaken for its own.
  const fs::path setup = fs::path(r->root) / "SETUP";
  std::error_code ec;
  if (fs::exists(setup, ec) && !(fs::is_directory(setup, ec) && fs::is_empty(setup, ec)))
    return Refuse(setup.string() + " exists already and is not empty: give a new FOLDER or remove it");
  if (ec) return Refuse("cannot write the distribution under " + r->root + " (" + ec.message() + ")");

  if (!r->stand_in) {
    // DESCRIPTION goes only to units.aux, for the installer's course page.
    for (const mkdist::Course& course : dist.courses)
      if (!mkdist::HasChooserDescription(course))
        std::fprintf(stderr,
                     "mkdist: note: the course %s has no description for velan's course chooser, which shows "
                     "\"Сведения отсутствуют\"; the chooser's text is the \":descript NN\" lines that open the "
                     "frame welcome\n",
                     mkdist::Shown(course.folder).c_str());
    SampleColours();  // the grey that grids are found by, as velan sees it
    for (const mkdist::Course& course : dist.courses)
      for (const std::string& w : coursecheck::CourseWarnings(course.source_host))
        std::fprintf(stderr, "mkdist: warning: the course %s: %s\n", mkdist::Shown(course.folder).c_str(), w.c_str());
  }

  // What this run creates goes again when the distribution cannot be
  // written whole: the first folder on the way to SETUP that is not there,
  // or what an empty SETUP that was there has received.
  const bool setup_was_there = fs::exists(setup, ec);
  fs::path made = fs::absolute(setup, ec);
  while (!made.parent_path().empty() && made.parent_path() != made && !fs::exists(made.parent_path(), ec))
    made = made.parent_path();
  if (!mkdist::WriteDistribution(r->root, dist)) {
    if (setup_was_there) {
      std::vector<fs::path> written;
      for (fs::directory_iterator it(setup, ec), end; !ec && it != end; it.increment(ec)) written.push_back(it->path());
      for (const fs::path& p : written) fs::remove_all(p, ec);
    } else {
      fs::remove_all(made, ec);
    }
    return Refuse("cannot write the distribution under " + r->root);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "mkdist: %s\n", e.what());
    return 1;
  }
}
