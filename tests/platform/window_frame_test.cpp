// The application object, frames with their clients and decorations, and
// modal and modeless dialogs.
#include <gtest/gtest.h>

#include "platform/window/application.h"
#include "platform/window/dialog.h"
#include "platform/window/frame_window.h"
#include "tests/platform/window_test_support.h"

namespace platform {
namespace {

using testing::LogWindow;
using testing::Only;

// Writes its set-up, its timer and its command to a log that the test owns, so the order of
// entries shows when each arrived. The log is held by pointer and must outlive the window.
class Client : public TWindow {
 public:
  Client(std::vector<std::string>* log) : TWindow(nullptr), log_(log) {}
  static const ResponseTable Responses;
  const ResponseTable& GetResponseTable() const override { return Responses; }
  // The base set-up runs first. The timer is only started here and fires later from the message
  // loop, which is why "setup" comes well before "timer 54" in the log.
  void SetupWindow() override {
    TWindow::SetupWindow();
    log_->push_back("setup");
    SetTimer(54, 1);
  }

 private:
  // Killing the timer first makes it fire once. With a period of 1 ms it would otherwise log many
  // entries during the test's 20 ms wait and break the exact comparison of the log.
  void EvTimer(int id) {
    KillTimer(id);
    log_->push_back("timer " + std::to_string(id));
  }
  void CmNew() { log_->push_back("new"); }
  // Affects only the enabler's state. A command 101 sent straight to the frame still reaches CmNew
  // and logs "new".
  void CeNew(CommandEnabler& ce) { ce.Enable(false); }
  std::vector<std::string>* log_;
};
// Command 101 has two entries, one to run it and one to report whether it is enabled; both are
// found through the frame when it has no handler of its own.
const ResponseTable Client::Responses{&TWindow::Responses,
                                      {
                                          On<&Client::EvTimer>(MessageId::Timer),
                                          OnCommand<&Client::CmNew>(101),
                                          OnEnable<&Client::CeNew>(101),
                                      }};

class App : public TApplication {
 public:
  App(std::vector<std::string>* log) : TApplication("Velan"), log_(log) {}
  // The client and the status bar are made without a parent and joined to the frame afterwards, by
  // its constructor and by Insert. The pointers stay null until this has run, so the test must
  // call InitInstance before using them.
  void InitMainWindow() override {
    client = new Client(log_);
    frame = new TDecoratedFrame(nullptr, "Velan", client);
    status = new TWindow(nullptr);
    // The layout takes this height from the client: the test expects the client to be exactly 20
    // lower than the frame's client area.
    status->attributes.height = 20;
    frame->Insert(*status, DecorationPlace::Bottom);
    frame->attributes.x = 100;
    frame->attributes.y = 100;
    frame->attributes.width = 525;
    frame->attributes.height = 360;
    SetMainWindow(frame);
  }
  Client* client = nullptr;
  TDecoratedFrame* frame = nullptr;
  TWindow* status = nullptr;

 private:
  std::vector<std::string>* log_;
};

TEST(WindowFrame, ApplicationFrameClientAndTheEndOfTheLoop) {
  HeadlessScreen& screen = HeadlessScreen::Install();
  std::vector<std::string> log;
  App app(&log);
  app.InitInstance();
  ASSERT_TRUE(app.frame->IsCreated());
  EXPECT_TRUE(app.frame->IsVisible());
  // The client fills the frame's client area above the status bar.
  const Rect fc = app.frame->GetClientRect();
  EXPECT_EQ(app.client->GetClientRect().Width(), fc.Width());
  EXPECT_EQ(app.client->GetClientRect().Height(), fc.Height() - 20);
  EXPECT_EQ(app.status->GetWindowRect().bottom, app.frame->ClientToScreen(fc).bottom);
  // Commands the frame does not handle reach its client.
  app.frame->SendMessage(MessageId::Command, 101);
  // The enabler travels in the message by pointer and collects the answer, so it has to stay alive
  // until Dispatch returns.
  CommandEnabler ce(101);
  Message m(MessageId::CommandEnable, 101);
  m.enabler = &ce;
  app.frame->Dispatch(m);
  EXPECT_TRUE(ce.Handled());
  EXPECT_FALSE(ce.Enabled());
  screen.Wait(20);
  EXPECT_EQ(log, (std::vector<std::string>{"setup", "new", "timer 54"}));
  // Destroying the client closes the frame, which ends the loop.
  app.client->Destroy();
  // The script offers the loop a full second of waiting. Ending before 1000 ms on the screen's
  // clock shows that the closed frame stopped the loop, not the end of the input.
  screen.Queue(*ParseEventScript("wait 1000", nullptr));
  EXPECT_EQ(RunMessageLoop(), 0);
  EXPECT_FALSE(app.frame->IsCreated());
  EXPECT_LT(screen.NowMs(), 1000u);
}

TEST(WindowFrame, ModalDialogKeepsOtherTimersRunningAndEndsByItsCommands) {
  struct Case {
    const char* name;
    const char* script;
    int result;
  } cases[] = {
      {"enter", "wait 300\nkey RETURN", command::kOk},
      {"escape", "wait 300\nkey ESCAPE", command::kCancel},
      {"close box", "wait 300\nclick 0 0", command::kCancel},  // moved below
      {"input ends", "wait 300", command::kCancel},
  };
  // The plain dialog, without the controls layer's resources and keys.
  SetDialogBuilder(nullptr);
  SetDialogInputFilter(nullptr);
  for (const Case& c : cases) {
    HeadlessScreen& screen = HeadlessScreen::Install();
    std::vector<std::string> log;
    LogWindow other(nullptr, "O", &log);
    testing::PlacePopup(other, 0, 0, 50, 50);
    other.Create();
    // Ticks at 100, 200 and 300 ms fall within the script's wait of 300, which gives the three
    // entries expected below for every way of ending the dialog.
    other.SetTimer(5, 100);
    TDialog dialog(nullptr, 1);
    dialog.attributes.x = 200;
    dialog.attributes.y = 200;
    std::string script = c.script;
    // With the dialog at (200, 200) and a width of 300, the click lands at x = 200 + 300 - 3 - 9 =
    // 488 and y = 200 + 3 + 8 = 211. The sum holds only while the dialog's default width is 300.
    if (std::string(c.name) == "close box") {
      // The close box sits at the right end of the caption.
      script = "wait 300\nclick " + std::to_string(200 + 300 - 3 - 9) + " " + std::to_string(200 + 3 + 8);
    }
    // The script must be queued before Execute, which does not return until the dialog has ended.
    screen.Queue(*ParseEventScript(script, nullptr));
    const int r = dialog.Execute();
    EXPECT_EQ(r, c.result) << c.name;
    EXPECT_FALSE(dialog.IsCreated()) << c.name;
    EXPECT_EQ(Only(log, "O timer").size(), 3u) << c.name;
  }
}

// Knows only resource 7. Returning false for another id makes the dialog's Create fail, as the
// test checks with 99.
bool BuildFromResource(TDialog& d, int id) {
  if (id != 7) return false;
  d.attributes.width = 120;
  d.attributes.height = 80;
  auto* button = new TWindow(&d);
  testing::PlaceChild(*button, 10, 10, 50, 20);
  // PlaceChild sets style and geometry but no id; without this line ChildWithId(1) would not find
  // the window.
  button->attributes.id = 1;
  return true;
}

TEST(WindowFrame, DialogBuilderMakesTheDialogFromItsResource) {
  HeadlessScreen::Install();
  SetDialogInputFilter(nullptr);
  SetDialogBuilder(&BuildFromResource);
  TDialog missing(nullptr, 99);
  EXPECT_FALSE(missing.Create());
  TDialog page(nullptr, 7);
  ASSERT_TRUE(page.Create());
  EXPECT_EQ(page.GetWindowRect().Width(), 120);
  ASSERT_NE(page.ChildWithId(1), nullptr);
  EXPECT_TRUE(page.ChildWithId(1)->IsCreated());
  // No modal loop is running here: closing destroys the window, while the dialog object lives on
  // and keeps the result.
  page.CloseWindow(command::kOk);
  EXPECT_EQ(page.Result(), command::kOk);
  EXPECT_FALSE(page.IsCreated());
  // The builder is a global setting and would otherwise stay in force for tests that run later.
  SetDialogBuilder(nullptr);
}

}  // namespace
}  // namespace platform
