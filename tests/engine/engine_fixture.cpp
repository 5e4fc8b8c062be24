/*
 * Builds courses in a temporary folder and runs the real training screen over them without a
 * display. SetUp installs the headless screen and an exit handler that throws, so an engine exit
 * unwinds to ExpectExit or ScriptErrorOf instead of ending the test program. BuildCourse must come
 * before Screen, and Screen before the helpers that use screen_; Start does both and runs the
 * script.
 */
#include "engine_fixture.h"

#include <fstream>
#include <sstream>

#include "common/course_root.h"
#include "engine/run/course_paths.h"
#include "platform/headless/headless_screen.h"
#include "platform/system/process_exit.h"
#include "platform/text/cp1251.h"
#include "tools/coursebuild/course_builder.h"

namespace enginetest {

std::string WindowsPath(const std::filesystem::path& host) {
  // For example, /tmp/x becomes \\host\root\tmp\x.
  std::string out = "\\\\host\\root";
  for (char c : host.string()) out += c == '/' ? '\\' : c;
  return out;
}

std::string ReadSource(const std::string& name) {
  std::ifstream in(std::string(VELAN_SOURCE_DIR) + "/tests/engine/courses/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Utf8(std::string_view cp1251) { return platform::text::Utf8From1251(cp1251); }
std::string Cp(std::string_view utf8) { return platform::text::Cp1251FromUtf8(utf8); }

void EngineTest::SetUp() {
  // mkdtemp writes the final name over the X characters, so this must be a writable array and not
  // a pointer to a literal.
  char tmpl[] = "/tmp/velan_engine_XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  root_ = tmpl;
  platform::HeadlessScreen::Install().echo_message_boxes = false;
  platform::SetExitHandlerForTests([](int code) {
    const auto& boxes = platform::HeadlessScreen::Current()->MessageBoxes();
    if (boxes.empty()) throw ProcessExit{code, "", ""};
    // The last box is taken, because earlier boxes of the same test stay in the list.
    throw ProcessExit{code, boxes.back().text, boxes.back().title};
  });
}

void EngineTest::TearDown() {
  // The screen is destroyed first, while the exit handler and the course folder still exist.
  screen_.reset();
  platform::SetExitHandlerForTests(nullptr);
  std::error_code ec;
  std::filesystem::remove_all(root_, ec);
}

void EngineTest::BuildCourse(const std::string& source, const std::string& course) {
  course_ = course;
  course_dir_ = root_ / course;
  // The player's tests build the script as given, also the broken ones the
  // builder would refuse.
  std::string error = coursebuild::BuildCourse(source, course_dir_, coursebuild::FlowCheck::Off);
  ASSERT_EQ(error, "");
  std::filesystem::create_directories(course_dir_ / "data");
}

TScrnWindow& EngineTest::Screen(bool exam) {
  StartStruct start;
  start.CourseFolder = course_;
  start.StartMarker = "+++";
  start.Settings = "000000000";
  start.UserName = "student";
  start.Exam = exam ? 1 : 0;
  screen_ = std::make_unique<TScrnWindow>(nullptr, "", start);
  // The trailing backslash lets a course folder name follow directly.
  CourseRoot = WindowsPath(root_) + "\\";
  SetCoursePaths(*screen_);
  // A fixed seed makes the script's random numbers repeat from run to run.
  screen_->RandSeed = 12345;
  // An exam on KURS1 loads _KURS.tps, an ordinary run KURS1.tps. The name must be in the session
  // before LoadCourseScript runs.
  std::string script = exam ? "_" + course_.substr(0, course_.size() - 1) + ".tps" : course_ + ".tps";
  screen_->Session->ScriptName = script;
  screen_->LoadCourseScript();
  screen_->LoadToolFiles();
  return *screen_;
}

void EngineTest::CreateWindow() {
  screen_->Create();
  screen_->KillTimer(54);
}

TScrnWindow& EngineTest::Start(const std::string& source) {
  BuildCourse(source);
  TScrnWindow& w = Screen();
  w.StartWelcome();
  w.RunScript();
  return w;
}

ProcessExit EngineTest::ExpectExit(const std::function<void()>& f) {
  try {
    f();
  } catch (const ProcessExit& e) {
    // Only ProcessExit is caught; another exception passes through and fails the test.
    return e;
  }
  ADD_FAILURE() << "the process did not end";
  return {-1, "", ""};
}

std::string EngineTest::ScriptErrorOf(const std::function<void()>& f) {
  ProcessExit e = ExpectExit(f);
  EXPECT_EQ(e.code, 1);
  // Without a CR LF find gives npos, and substr then returns the whole text.
  return e.box_text.substr(0, e.box_text.find("\r\n"));
}

void EngineTest::RunStatement(const std::string& statement) {
  TScrnWindow& w = *screen_;
  w.Statement = statement;
  w.ArgPos = 0;
  // Blanks are stripped in the statement's own buffer, before variables are substituted and the
  // result is classified.
  w.StripSpaces(w.Statement.data());
  w.Statement = w.SubstVars(w.Statement.c_str());
  int code = w.Statement[0] == '[' ? kCodeBracketLine : w.ClassifyStatement(w.Statement.c_str(), 12, w.ArgPos, true);
  // A failed check ends in the exit handler's exception, so the statement is not executed.
  if (!w.CheckStatement(code)) w.ScriptError(w.ErrorText.view());
  w.ExecuteStatement(code);
}

int EngineTest::Int(const char* name) {
  // FindVar also sets VarKind, 0 for an integer and 1 for a string, which tells which value table
  // the slot belongs to.
  int slot = screen_->FindVar(name);
  EXPECT_EQ(screen_->VarKind, 0) << name;
  return screen_->Session->IntValues[slot];
}

std::string EngineTest::Str(const char* name) {
  int slot = screen_->FindVar(name);
  EXPECT_EQ(screen_->VarKind, 1) << name;
  return std::string(screen_->Session->StrValues[slot].view());
}

// A 1 x 1 picture: the screen reads the pictures it loads.
void EngineTest::TouchPicture(const std::string& file) {
  static const unsigned char kBmp[] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0, 0, 0, 1, 0,
                                       0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                       0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0};
  // The data folder is made by BuildCourse, so the course has to exist first.
  std::ofstream(course_dir_ / "data" / file, std::ios::binary).write(reinterpret_cast<const char*>(kBmp), sizeof kBmp);
}

}  // namespace enginetest
