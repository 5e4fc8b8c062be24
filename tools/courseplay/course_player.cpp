/*
 * Turns the command line into a start record in two steps. ParseOptions fills Options over its
 * defaults and checks which options go together; MakeStart then resolves the course folder and
 * converts the names to code page 1251. MakeStart relies on those checks and does not repeat them.
 */
#include "tools/courseplay/course_player.h"

#include <filesystem>

#include "platform/file/file_layer.h"
#include "platform/text/cp1251.h"

namespace courseplay {

const char* const kUsage =
    "usage: courseplay [--headless] [--exam] [--resume] [--review LABEL] [--student NAME] [--settings LINE] "
    "[--events FILE] COURSE_FOLDER";

bool ParseOptions(int argc, char** argv, Options& o, std::string& error) {
  // Tells a given settings line from the default: with --review the default 001000000 becomes
  // 001000100, while the same line given by hand stays as it is.
  bool settings_given = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the next argument whole, even one that begins with a dash, and moves i past it.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    if (a == "--headless") o.headless = true;
    else if (a == "--exam") o.exam = true;
    else if (a == "--resume") o.resume = true;
    else if (a == "--student") {
      if (!value(o.student)) break;
    } else if (a == "--review") {
      if (!value(o.review)) break;
    } else if (a == "--settings") {
      if (!value(o.settings)) break;
      settings_given = true;
    } else if (a == "--events") {
      if (!value(o.events)) break;
    } else if (!a.empty() && a[0] == '-') {
      error = "unknown option " + a + "\n" + kUsage;
      return false;
    } else if (o.course.empty()) {
      o.course = a;
    } else {
      error = std::string("one course folder only\n") + kUsage;
      return false;
    }
  }
  // The settings line must have exactly nine characters, which also keeps the write to settings[6]
  // below in range.
  if (o.course.empty() || o.student.empty() || o.settings.size() != 9 ||
      (!o.review.empty() && (o.exam || o.resume))) {
    error = kUsage;
    return false;
  }
  // An author reviews a wrong answer with the author panel, which shows the
  // answer's key, button and point; a line of one's own decides.
  if (!o.review.empty() && !settings_given) o.settings[6] = '1';
  return true;
}

bool MakeStart(const Options& o, StartStruct& start, std::string& course_root, std::string& error) {
  std::error_code ec;
  // Resolves "." and symbolic links, so the course gets the name of the real folder.
  std::filesystem::path folder = std::filesystem::weakly_canonical(o.course, ec);
  if (ec || !std::filesystem::is_directory(folder)) {
    error = "no course folder " + o.course;
    return false;
  }
  std::string name = folder.filename().string();
  std::string name1251 = platform::text::Cp1251FromUtf8(name);
  // Counted after the conversion, one byte a character: ten Cyrillic letters fit, though they take
  // 20 bytes in UTF-8.
  if (name1251.empty() || name1251.size() > 10) {
    error = "the course folder's name must have 1 to 10 characters: " + name;
    return false;
  }
  course_root = platform::file::WindowsPathOf(folder.parent_path().string());
  if (course_root.empty()) {
    error = "the course folder lies on no drive: " + folder.string();
    return false;
  }
  // A root such as a bare drive may already end in a backslash; it must not get a second.
  if (course_root.back() != '\\') course_root += '\\';
  start.CourseFolder = name1251;
  // The review label goes first; ParseOptions has refused it together with --resume or --exam.
  if (!o.review.empty()) start.StartMarker = platform::text::Cp1251FromUtf8(o.review);
  else start.StartMarker = o.resume ? "temp.$$$" : "+++";
  start.Settings = o.settings;
  start.UserName = platform::text::Cp1251FromUtf8(o.student);
  start.Exam = o.exam ? 1 : 0;
  return true;
}

}  // namespace courseplay
