/*
 * Gives window tests a way to check message traffic as plain text. A LogWindow turns each message
 * it has a table entry for into one line, its name followed by the event, and appends it to a
 * vector owned by the test. Several windows can share one vector, which then shows the order of
 * events across them. The placing helpers fill in a window's attributes before it is created, and
 * Only picks one window's or one event's lines out of the log.
 */
#pragma once
// A window that writes down the messages it gets, for the window-system tests.
#include <string>
#include <vector>

#include "platform/headless/headless_screen.h"
#include "platform/window/window.h"

namespace platform::testing {

class LogWindow : public TWindow {
 public:
  // The log is borrowed, not owned: it must outlive the window. The name becomes the prefix of
  // every entry, so windows sharing a log need different names.
  LogWindow(Window* parent, std::string name, std::vector<std::string>* log)
      : TWindow(parent), name_(std::move(name)), log_(log) {}
  static const ResponseTable Responses;
  const ResponseTable& GetResponseTable() const override { return Responses; }

  // Called from the timer handler after logging, when set.
  std::function<void(int id)> on_timer;
  // Runs after the press is logged, so whatever it sets off, such as a modal box with its own
  // loop, adds its entries after the "down" line.
  std::function<void(Point)> on_lbutton_down;
  const std::string& Name() const { return name_; }

 private:
  // Tests compare these strings exactly: window "A" pressed at (120, 130) gives "A down 120,130".
  void Log(const std::string& s) { log_->push_back(name_ + " " + s); }
  static std::string At(Point p) { return std::to_string(p.x) + "," + std::to_string(p.y); }
  void EvTimer(int id) {
    Log("timer " + std::to_string(id));
    if (on_timer) on_timer(id);
  }
  void EvLButtonDown(Point p) {
    Log("down " + At(p));
    if (on_lbutton_down) on_lbutton_down(p);
  }
  void EvLButtonUp(Point p) { Log("up " + At(p)); }
  void EvLButtonDblClk(Point p) { Log("dblclk " + At(p)); }
  void EvRButtonDown(Point p) { Log("rdown " + At(p)); }
  void EvKeyDown(int vk) { Log("key " + std::to_string(vk)); }
  void EvKeyUp(int vk) { Log("keyup " + std::to_string(vk)); }
  void EvSysKeyDown(int vk) { Log("syskey " + std::to_string(vk)); }
  void EvSysKeyUp(int vk) { Log("syskeyup " + std::to_string(vk)); }
  // Being unsigned, a cp1251 letter is logged as its code from 128 to 255, never as a negative
  // number.
  void EvChar(unsigned char c) { Log("char " + std::to_string(c)); }
  void EvPaint() { Log("paint"); }
  void EvUser(const Message& m) { Log("user " + std::to_string(m.param)); }

  std::string name_;
  std::vector<std::string>* log_;
};

// A handler logs only if it is listed here; messages without an entry go on to the table of
// TWindow.
inline const ResponseTable LogWindow::Responses{&TWindow::Responses,
                                                {
                                                    On<&LogWindow::EvTimer>(MessageId::Timer),
                                                    On<&LogWindow::EvLButtonDown>(MessageId::LButtonDown),
                                                    On<&LogWindow::EvLButtonUp>(MessageId::LButtonUp),
                                                    On<&LogWindow::EvLButtonDblClk>(MessageId::LButtonDblClk),
                                                    On<&LogWindow::EvRButtonDown>(MessageId::RButtonDown),
                                                    On<&LogWindow::EvKeyDown>(MessageId::KeyDown),
                                                    On<&LogWindow::EvKeyUp>(MessageId::KeyUp),
                                                    On<&LogWindow::EvSysKeyDown>(MessageId::SysKeyDown),
                                                    On<&LogWindow::EvSysKeyUp>(MessageId::SysKeyUp),
                                                    On<&LogWindow::EvChar>(MessageId::Char),
                                                    On<&LogWindow::EvUser>(MessageId::User),
                                                }};

// A top-level popup without frame at (x, y), w × h.
inline void PlacePopup(Window& w, int x, int y, int width, int height) {
  // Replaces the whole style, so extra flags such as style::kTopmost have to be added after this
  // call.
  w.attributes.style = style::kPopup | style::kVisible;
  w.attributes.x = x;
  w.attributes.y = y;
  w.attributes.width = width;
  w.attributes.height = height;
}

// The extra flags are added to the child style; with style::kDisabled, for example, the child's
// clicks go to its parent.
inline void PlaceChild(Window& w, int x, int y, int width, int height, uint32_t extra = 0) {
  w.attributes.style = style::kChild | style::kVisible | extra;
  w.attributes.x = x;
  w.attributes.y = y;
  w.attributes.width = width;
  w.attributes.height = height;
}

// Entries of the log that start with a prefix.
inline std::vector<std::string> Only(const std::vector<std::string>& log, const std::string& prefix) {
  // Matches keep their order. The prefix is compared as plain text, so "B timer" finds "B timer 7"
  // and every other timer of B, while "A" alone would also match a window named "AB".
  std::vector<std::string> r;
  for (const std::string& s : log)
    if (s.rfind(prefix, 0) == 0) r.push_back(s);
  return r;
}

}  // namespace platform::testing
