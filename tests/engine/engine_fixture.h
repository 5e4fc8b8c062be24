#pragma once
// A training screen without a window over a course built from a text source in
// a temporary folder; script errors and exits are caught as exceptions.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/screen/scrn_window.h"

namespace enginetest {

// What ended the process: the exit code and the box shown before it.
struct ProcessExit {
  int code;
  std::string box_text;   // 1251
  std::string box_title;  // 1251
};

// The Windows form of a host path, as the file layer maps it back.
std::string WindowsPath(const std::filesystem::path& host);

std::string ReadSource(const std::string& name);  // a source beside the tests
std::string Utf8(std::string_view cp1251);
std::string Cp(std::string_view utf8);  // UTF-8 text as 1251

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Builds the course KURS1 from source (UTF-8) and makes the screen for it.
  void BuildCourse(const std::string& source, const std::string& course = "KURS1");
  // A screen over the built course with the script and tool files loaded.
  TScrnWindow& Screen(bool exam = false);
  // The screen's window made on the headless display, so that the virtual
  // clock fires the screen's timers; the fixture has loaded the course, so the
  // start-up's timer is taken back.
  void CreateWindow();
  // Loads, starts at "welcome" and runs to the first stop.
  TScrnWindow& Start(const std::string& source);
  // Runs f and returns how the process ended; fails when it did not end.
  ProcessExit ExpectExit(const std::function<void()>& f);
  // The message of a script error (the box text up to its first CR LF).
  std::string ScriptErrorOf(const std::function<void()>& f);
  // Runs one statement text on the screen, as the loop does.
  void RunStatement(const std::string& statement_cp1251);
  int Int(const char* name);
  std::string Str(const char* name);  // 1251
  void TouchPicture(const std::string& file);

  std::filesystem::path root_;
  std::filesystem::path course_dir_;
  std::string course_ = "KURS1";
  std::unique_ptr<TScrnWindow> screen_;
};

}  // namespace enginetest
