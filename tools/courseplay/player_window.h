#pragma once
// The player's main window: the parent of the training screen, as the shell's
// main window is. It takes the end of the run on its timer 110.
#include <memory>

#include "platform/window/window.h"
#include "tools/courseplay/course_player.h"

class TScrnWindow;

namespace courseplay {

class TPlayerWindow : public platform::TWindow {
 public:
  TPlayerWindow(const StartStruct& start, bool review);
  void SetupWindow() override;
  const platform::ResponseTable& GetResponseTable() const override { return Responses; }
  static const platform::ResponseTable Responses;

  void EvTimer(int id);
  // The exit code of the run: 0 when it ended, 1 when it could not start.
  int ExitCode() const { return exit_code_; }

 private:
  StartStruct start_;
  bool review_ = false;
  TScrnWindow* screen_ = nullptr;  // a child object: the window deletes it
  int exit_code_ = 0;
};

// Installs the screen to run on, plays the course, returns the exit code.
int RunCourse(int argc, char** argv);

}  // namespace courseplay
