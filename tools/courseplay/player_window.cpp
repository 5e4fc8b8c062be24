#include "tools/courseplay/player_window.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "common/course_root.h"
#include "common/workplace_folders.h"
#include "engine/script/script_error.h"
#include "engine/screen/scrn_window.h"
#include "platform/file/file_layer.h"
#include "platform/driver/driver.h"
#include "platform/driver/program_start.h"
#include "platform/font/font.h"
#include "platform/system/command_line.h"
#include "platform/widgets/widgets.h"
#include "platform/window/application.h"
#include "resources/resources.h"
#include "shell/main_wind.h"
#include "tools/coursecheck/course_warnings.h"

namespace courseplay {

const platform::ResponseTable TPlayerWindow::Responses{
    &platform::TWindow::Responses,
    {
        platform::On<&TPlayerWindow::EvTimer>(platform::MessageId::Timer),
    }};

TPlayerWindow::TPlayerWindow(const StartStruct& start, bool review)
    : platform::TWindow(nullptr, "courseplay"), start_(start), review_(review) {
  attributes.style = platform::style::kPopup;
  attributes.width = 1;
  attributes.height = 1;
}

void TPlayerWindow::SetupWindow() {
  platform::TWindow::SetupWindow();
  screen_ = new TScrnWindow(this, "Velan", start_);
  // The program folder of the player is its executable's.
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    std::string folder = platform::file::WindowsPathOf(exe.parent_path().string());
    if (!folder.empty()) screen_->AnimationFile = folder + (folder.back() == '\\' ? "" : "\\") + "search.avi";
  }
  screen_->ErrorReview = review_ ? 1 : 0;
  CurScrnWindow = screen_;
  screen_->Create();
}

// Timer 110: the run has ended.
void TPlayerWindow::EvTimer(int id) {
  if (id != 110) return;
  KillTimer(110);
  exit_code_ = screen_ && screen_->ResumeRefused ? 1 : 0;
  // The result the shell would show.
  if (start_.Exam == 1 && AttMark > 0) std::printf("mark %d, right %d of %d\n", AttMark, AttTasksDone, AttTasksTotal);
  platform::PostQuitMessage(exit_code_);
}

int RunCourse(int argc, char** argv) {
  if (auto code = platform::AnswerHelp(argc, argv, "courseplay", kUsage,
                                       {{"--headless", false}, {"--exam", false}, {"--resume", false},
                                        {"--review", true}, {"--student", true}, {"--settings", true},
                                        {"--events", true}}))
    return *code;
  platform::ProgramOptions platform_options;
  if (!platform::StartPlatform(argc, argv, &platform_options)) return 2;
  // velan's dialogs (the author panel, the variable and picture dialogs) come
  // from its resources, as in the shell.
  platform::InstallWidgets(resources::Velan());
  Options options;
  std::string error;
  std::vector<char*> rest;
  for (std::string& a : platform_options.rest) rest.push_back(a.data());
  if (!ParseOptions(static_cast<int>(rest.size()), rest.data(), options, error)) {
    std::fprintf(stderr, "courseplay: %s\n", error.c_str());
    return 2;
  }
  StartStruct start;
  std::string root;
  if (!MakeStart(options, start, root, error)) {
    std::fprintf(stderr, "courseplay: %s\n", error.c_str());
    return 2;
  }
  SampleColours();
  for (const std::string& w : coursecheck::CourseWarnings(options.course))
    std::fprintf(stderr, "courseplay: warning: %s\n", w.c_str());
  CourseRoot = root;
  // The class and workplace files (lv.ini, j.dat) lie beside the course.
  ClassFolder = root;
  WorkplaceFolder = root;
  start.TextHeight = platform::Font::DefaultScreenFont()->Metrics().height;
  ErrorCount = 0;
  TPlayerWindow* main_window = new TPlayerWindow(start, !options.review.empty());
  // An error that ends the run (a script error, a course that cannot be
  // loaded or started): what the event file holds after it would only go to
  // the error's box and bury the cause (keys typed in the wrong
  // layout and the like), so it is not played, and said so once, after the
  // box. Then the player's window goes, as the shell's does, and the process
  // ends after the report.
  int unplayed = 0;
  BeforeScriptErrorBox = [&unplayed] { unplayed = platform::CurrentDriver().DropEvents(); };
  CloseMainWindowAfterScriptError = [main_window, &unplayed] {
    if (unplayed > 0)
      std::fprintf(stderr, "courseplay: the run has ended at an error; the event file is not played from its line %d on\n",
                   unplayed);
    main_window->Destroy();
  };
  main_window->Create();
  int code = platform::RunMessageLoop();
  BeforeScriptErrorBox = nullptr;
  CloseMainWindowAfterScriptError = nullptr;
  delete main_window;
  return code;
}

}  // namespace courseplay
