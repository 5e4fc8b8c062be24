#pragma once
// Set-up for the control and dialog tests: a fresh headless screen with the
// program's resources installed, helpers to read what the screen shows and a
// dialog that writes down the commands it gets.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/driver/event_script.h"
#include "platform/headless/headless_screen.h"
#include "platform/input/input_router.h"
#include "platform/input/keyboard.h"
#include "platform/window/application.h"
#include "platform/window/dialog.h"
#include "platform/widgets/control.h"
#include "platform/widgets/widgets.h"
#include "resources/resources.h"
#include "tests/platform/test_png.h"

namespace platform::testing {

inline HeadlessScreen& InstallWidgetScreen(const ResourceModule& module = resources::Setup()) {
  HeadlessScreen& screen = HeadlessScreen::Install();
  screen.echo_message_boxes = false;
  InstallWidgets(module);
  ActivateLayout("00000419");  // Russian typing
  return screen;
}

// A dialog of a template that logs every command: "id/code".
class CommandLog : public TDialog {
 public:
  CommandLog(Window* parent, int resource) : TDialog(parent, resource) {}
  static const ResponseTable Responses;
  const ResponseTable& GetResponseTable() const override { return Responses; }
  std::vector<std::string> commands;

 private:
  void EvCommand(const Message& m) {
    commands.push_back(std::to_string(m.param) + "/" + std::to_string(m.param2));
    // What the dialog's own table does with OK and Cancel.
    if ((m.param == command::kOk || m.param == command::kCancel) && m.param2 == 0) CloseWindow(m.param);
  }
};

inline const ResponseTable CommandLog::Responses{&TDialog::Responses,
                                                 {On<&CommandLog::EvCommand>(MessageId::Command)}};

// The centre of a child control in screen coordinates.
inline Point CentreOf(Window& w) {
  Rect r = w.GetWindowRect();
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

inline void PlacePopupWindow(Window& w, int x, int y, int width, int height) {
  w.attributes.style = style::kPopup | style::kVisible;
  w.attributes.x = x;
  w.attributes.y = y;
  w.attributes.width = width;
  w.attributes.height = height;
}

// Types UTF-8 text, switching between the English and the Russian layout for
// Latin and Cyrillic letters as a user would.
inline void TypeMixed(HeadlessScreen& screen, std::string_view utf8) {
  size_t i = 0;
  while (i < utf8.size()) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
    bool latin = c < 0x80 && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'));
    ActivateLayout(latin ? "00000409" : "00000419");
    screen.Type(utf8.substr(i, n));
    i += n;
  }
  ActivateLayout("00000419");
}

// Queues the events of a script (the events-file format) for the screen's
// next modal loop or wait.
inline void QueueEvents(HeadlessScreen& screen, const std::string& script) {
  std::string error;
  auto actions = ParseEventScript(script, &error);
  ASSERT_TRUE(actions) << error;
  screen.Queue(std::move(*actions));
}

inline void ClickAt(HeadlessScreen& screen, Point p) {
  screen.Click(p.x, p.y);
}

inline void SaveArtefact(HeadlessScreen& screen, Window& w, const std::string& name) {
  Surface all = screen.Screenshot();
  Rect r = w.GetWindowRect().Intersect({0, 0, all.width, all.height});
  Surface part(r.Width(), r.Height());
  for (int y = 0; y < r.Height(); ++y) {
    for (int x = 0; x < r.Width(); ++x) part.Row(y)[x] = all.Pixel(r.left + x, r.top + y);
  }
  testpng::Write(testpng::ArtefactFolder() + "/" + name + ".png", part);
}

}  // namespace platform::testing
