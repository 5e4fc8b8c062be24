#pragma once
// Event files: input for a run, one action a line.
//   wait MS            advance the clock
//   hold MS            MS of real time with the clock standing (headless; a
//                      wait on the screen), for another program to act meanwhile
//   move X Y           click X Y   dblclick X Y   rclick X Y   down X Y   up X Y
//   key NAME           a name of the key-name table, with CONTROL+, SHIFT+, MENU+ prefixes
//   keydown NAME       keyup NAME   press or release only (a key held across clicks)
//   type TEXT          UTF-8, typed through the active layout
//   clipboard TEXT     UTF-8, as written: what another program put on the clipboard
//   answer yes|no|ok|cancel   answers the next message box
//   shot FILE.png      a screenshot
//   focus away|back    another program takes the keyboard focus, or gives it back
//   close              the window manager's close of the window in front
//   stop               the process stops (SIGSTOP) until it is continued (SIGCONT)
//   # comment
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/geometry.h"
#include "platform/window/message_box.h"

namespace platform {

struct EventAction {
  enum class Kind { Wait, Hold, Move, Click, DblClick, RClick, Down, Up, Key, KeyDown, KeyUp, Type, Clipboard, Answer, Shot, Focus, Close, Stop };
  Kind kind = Kind::Wait;
  int line = 0;
  int ms = 0;  // Wait, Hold
  Point point;
  std::vector<int> keys;  // Key, KeyDown, KeyUp: modifiers first, the key last
  std::string text;       // Type: 1251; Clipboard, Shot: UTF-8, as written
  MessageBoxResult answer = MessageBoxResult::Ok;
  bool focus = false;  // Focus: the program has the focus afterwards
};

// Parses a whole file; on a bad line returns nullopt and describes it in error.
std::optional<std::vector<EventAction>> ParseEventScript(std::string_view text, std::string* error);
std::optional<std::vector<EventAction>> LoadEventScript(const std::string& path, std::string* error);

}  // namespace platform
