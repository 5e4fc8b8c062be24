// The keys of dialogs: Enter's one rule, Esc, Tab and arrows, Space on
// buttons, and the hooks of subclassed edits and buttons.
#include <gtest/gtest.h>

#include "platform/driver/event_script.h"
#include "platform/input/virtual_keys.h"
#include "platform/text/cp1251.h"
#include "platform/widgets/button.h"
#include "platform/widgets/dialog_metrics.h"
#include "platform/widgets/edit.h"
#include "tests/platform/widget_test_support.h"

namespace platform {
namespace {

using namespace platform::text::literals;

// A dialog class that maps IDOK itself, as the registration dialog does.
class OwnOk : public TDialog {
 public:
  using TDialog::TDialog;
  static const ResponseTable Responses;
  const ResponseTable& GetResponseTable() const override { return Responses; }
  // Counts the kOk commands that arrived; the tests read it after the window has closed, so the
  // object must outlive its window.
  int oks = 0;
  // When false, kOk is counted and the dialog stays open, which shows whether Enter did anything
  // besides sending kOk.
  bool close_on_ok = true;

 private:
  void CmOk() {
    ++oks;
    if (close_on_ok) CloseWindow(command::kOk);
  }
};
// Names TDialog's table as the base and adds one entry, which brings kOk to CmOk.
const ResponseTable OwnOk::Responses{&TDialog::Responses, {OnCommand<&OwnOk::CmOk>(command::kOk)}};

// Enter turns into Tab in this edit, as in the registration's name field.
class EnterToTab : public TEdit {
 public:
  EnterToTab(Window* parent, int id) : TEdit(parent, id) {}
  int queries = 0;
  // The key comes by reference, so the changed param is what the dialog goes on to handle: it sees
  // Tab and moves the focus instead of sending kOk. Other messages and keys pass unchanged.
  int GetDialogCode(Message& key) override {
    ++queries;
    if (key.id == MessageId::KeyDown && key.param == key::kReturn) key.param = key::kTab;
    return TEdit::GetDialogCode(key);
  }
};

TEST(DialogKeys, EnterFollowsOneRule) {
  // The closes field tells whether Enter alone ends the dialog. The third case has no button to
  // press, so only the table entry of OwnOk can answer.
  struct Case {
    const char* name;
    const ResourceModule& module;
    int resource;
    bool own_ok;
    bool closes;
  } cases[] = {
      {"a dialog with an OK button", resources::Velan(), 111, false, true},
      {"the progress dialog, which maps no IDOK", resources::Setup(), 3001, false, false},
      {"a dialog without buttons that maps IDOK", resources::Velan(), 112, true, true},
  };
  for (const auto& c : cases) {
    HeadlessScreen& screen = testing::InstallWidgetScreen(c.module);
    TDialog* d = c.own_ok ? new OwnOk(nullptr, c.resource) : new TDialog(nullptr, c.resource);
    ASSERT_TRUE(d->Create()) << c.name;
    d->SetFocus();
    screen.Play("key RETURN");
    // Closing destroys the window but not the object, so Result can still be read below.
    EXPECT_EQ(!d->IsCreated(), c.closes) << c.name;
    if (c.closes) {
      EXPECT_EQ(d->Result(), command::kOk) << c.name;
    }
    // Only the dialog that ignored Enter is still open here; Esc must close it although it maps no
    // kOk.
    if (d->IsCreated()) {
      screen.Play("key ESCAPE");
      EXPECT_FALSE(d->IsCreated()) << c.name << ": Esc is Cancel";
      EXPECT_EQ(d->Result(), command::kCancel) << c.name;
    }
    delete d;
  }
}

TEST(DialogKeys, EnterDoesNotPressTheFocusedButtonOfAPageWhoseOkDoesNothing) {
  HeadlessScreen& screen = testing::InstallWidgetScreen();
  auto* page = new OwnOk(nullptr, 2002);
  // With an OK that leaves the page open, a press of the focused button could not hide behind the
  // closing.
  page->close_on_ok = false;
  std::vector<int> clicks;
  ASSERT_TRUE(page->Create());
  page->ChildWithId(106)->SetFocus();  // "Далее >"
  screen.Play("key RETURN");
  EXPECT_EQ(page->oks, 1);
  EXPECT_TRUE(page->IsCreated());
  page->Destroy();
  delete page;
}

TEST(DialogKeys, TheDialogCodeQueryCanTurnEnterIntoTab) {
  HeadlessScreen& screen = testing::InstallWidgetScreen(resources::Velan());
  auto* d = new OwnOk(nullptr, 112);
  // Made before Create with the id of the template's edit, so the dialog's field 117 is this
  // object and its override is asked.
  auto* name = new EnterToTab(d, 117);
  ASSERT_TRUE(d->Create());
  name->SetFocus();
  screen.Type("Петров");
  // Typing the name asks for the dialog code too, so the count restarts just before Enter.
  name->queries = 0;
  screen.Play("key RETURN");
  EXPECT_TRUE(d->IsCreated());
  EXPECT_EQ(Window::GetFocus(), d->ChildWithId(101));
  EXPECT_EQ(name->queries, 1) << "one query per key down";
  EXPECT_EQ(name->GetText(), "Петров"_cp1251);
  // Field 101 has no such override: Enter there is kOk again. One kOk in total proves that the
  // first Enter never became one.
  screen.Type("11б");
  screen.Play("key RETURN");
  EXPECT_FALSE(d->IsCreated());
  EXPECT_EQ(d->oks, 1);
  delete d;
}

TEST(DialogKeys, AModalDialogOpensWithItsFirstFieldFocused) {
  HeadlessScreen& screen = testing::InstallWidgetScreen(resources::Velan());
  auto* d = new OwnOk(nullptr, 116);
  std::string typed;
  // Typed into the modal dialog's loop: the label first in the template passes the focus on.
  std::string error;
  auto actions = ParseEventScript("type Сидоров\nkey RETURN", &error);
  ASSERT_TRUE(actions) << error;
  // Execute runs its own message loop and returns only when the dialog closes, so the input has to
  // be queued before the call.
  screen.Queue(std::move(*actions));
  EXPECT_EQ(d->Execute(), command::kOk);
  auto* name = dynamic_cast<TEdit*>(d->ChildWithId(117));
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->GetText(), "Сидоров"_cp1251);
  delete d;
}

TEST(DialogKeys, TabAndArrowsMoveThroughTheTargetPage) {
  HeadlessScreen& screen = testing::InstallWidgetScreen();
  auto* d = new testing::CommandLog(nullptr, 2001);
  ASSERT_TRUE(d->Create());
  auto* teacher = dynamic_cast<TRadioButton*>(d->ChildWithId(319));
  auto* courses = dynamic_cast<TRadioButton*>(d->ChildWithId(320));
  ASSERT_TRUE(teacher && courses);
  // Tab enters a radio group at its checked button, so the expected order depends on this choice.
  teacher->Check();
  d->ChildWithId(189)->SetFocus();
  std::vector<int> order;
  for (int i = 0; i < 8; ++i) {
    screen.Play("key TAB");
    order.push_back(Window::GetFocus() ? Window::GetFocus()->Id() : 0);
  }
  // 320 is missing because Tab stops only once in the radio group, at the checked 319. The eighth
  // Tab wraps round to 189, where the walk began.
  EXPECT_EQ(order, (std::vector<int>{1048, 319, 1059, 1060, 103, 102, 104, 189}));
  // Going back from 189 crosses the same wrap the other way, to 104.
  screen.Play("key SHIFT+TAB");
  EXPECT_EQ(Window::GetFocus()->Id(), 104);
  // An arrow in the mode group moves to the other radio and chooses it.
  teacher->SetFocus();
  // Drops what was logged so far, so that the check below sees only the arrow's command.
  d->commands.clear();
  screen.Play("key RIGHT");
  EXPECT_EQ(Window::GetFocus(), courses);
  EXPECT_TRUE(courses->IsChecked());
  EXPECT_FALSE(teacher->IsChecked());
  EXPECT_EQ(d->commands, (std::vector<std::string>{"320/0"}));
  d->Destroy();
  delete d;
}

// The course page's buttons: they take Up and Down for the list, and show no
// focus mark while the list has the keys.
class ListKeysButton : public TButton {
 public:
  ListKeysButton(Window* parent, int id) : TButton(parent, id) {}
  static const ResponseTable Responses;
  const ResponseTable& GetResponseTable() const override { return Responses; }
  int queries = 0;
  int downs = 0;
  bool quiet_focus = true;
  // Claiming all keys for Down makes the dialog hand the key to the button instead of moving the
  // focus; for other keys TButton decides.
  int GetDialogCode(Message& key) override {
    ++queries;
    if (key.id == MessageId::KeyDown && key.param == key::kDown) return dialog_code::kWantAllKeys;
    return TButton::GetDialogCode(key);
  }

 private:
  // Down is counted and goes no further; the other keys keep TButton's behaviour.
  void EvKeyDown(int key) {
    ++downs;
    if (key != key::kDown) TButton::EvKeyDown(key);
  }
  // The button has the focus either way; leaving out the base handler is what keeps the mark from
  // being shown.
  void EvSetFocus() {
    if (!quiet_focus) TButton::EvSetFocus();
  }
};
const ResponseTable ListKeysButton::Responses{&TButton::Responses,
                                              {
                                                  On<&ListKeysButton::EvKeyDown>(MessageId::KeyDown),
                                                  On<&ListKeysButton::EvSetFocus>(MessageId::SetFocus),
                                              }};

bool HasDottedFocus(HeadlessScreen& screen, Window& w) {
  Surface all = screen.Screenshot();
  Rect r = w.GetWindowRect();
  // The focus mark runs 4 pixels inside the button's edge; without it that row is face grey.
  int y = r.top + 4;
  int dark = 0;
  // The scan stays 6 pixels clear of both side edges. The mark is dotted, so a single black pixel
  // is enough.
  for (int x = r.left + 6; x < r.right - 6; ++x) dark += all.Pixel(x, y) == 0x000000;
  return dark > 0;
}

TEST(DialogKeys, SubclassedButtonsAnswerTheQueryOncePerKeyAndHideTheirFocusMark) {
  HeadlessScreen& screen = testing::InstallWidgetScreen();
  auto* page = new testing::CommandLog(nullptr, 2002);
  auto* next = new ListKeysButton(page, 106);
  auto* back = new ListKeysButton(page, 107);
  // This button lets TButton show its mark, which proves that HasDottedFocus can find one and that
  // the false result for next means something.
  back->quiet_focus = false;
  ASSERT_TRUE(page->Create());
  next->SetFocus();
  // The focus change has to be handled and painted before the screenshot is taken.
  ProcessPendingMessages();
  EXPECT_FALSE(HasDottedFocus(screen, *next));
  screen.Play("key DOWN");
  // A second query for the same key press would make this 2.
  EXPECT_EQ(next->queries, 1);
  EXPECT_EQ(next->downs, 1);
  EXPECT_EQ(Window::GetFocus(), next) << "the claimed arrow did not move the focus";
  back->SetFocus();
  ProcessPendingMessages();
  EXPECT_TRUE(HasDottedFocus(screen, *back));
  page->Destroy();
  delete page;
}

TEST(DialogKeys, SpaceArmsOnKeyDownAndClicksOnKeyUp) {
  testing::InstallWidgetScreen(resources::Velan());
  auto* d = new testing::CommandLog(nullptr, 104);
  ASSERT_TRUE(d->Create());
  auto* del = dynamic_cast<TButton*>(d->ChildWithId(109));
  ASSERT_NE(del, nullptr);
  del->SetFocus();
  // Press and release are injected separately, so the armed state between them can be checked; no
  // command may be sent until the release.
  InjectKey(key::kSpace, true);
  ProcessPendingMessages();
  EXPECT_TRUE(del->IsPressed());
  EXPECT_TRUE(d->commands.empty());
  InjectKey(key::kSpace, false);
  ProcessPendingMessages();
  EXPECT_FALSE(del->IsPressed());
  EXPECT_EQ(d->commands, (std::vector<std::string>{"109/0"}));
  d->Destroy();
  delete d;
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// A modal dialog's result is the command that closed it: a click on Cancel of
// the centred settings dialog.
TEST(DialogKeys, ExecuteReturnsTheClosingCommand) {
  HeadlessScreen& screen = testing::InstallWidgetScreen(resources::Velan());
  const DialogTemplate* t = resources::Velan().FindDialog(111);
  ASSERT_NE(t, nullptr);
  Size size = DialogWindowSize(*t);
  // The window is centred on the 1024 by 768 screen; adding the frame, and the caption vertically,
  // gives the corner of the client area, from which controls are measured.
  Point origin{(1024 - size.cx) / 2 + kDialogFrameWidth, (768 - size.cy) / 2 + kDialogFrameWidth + kCaptionHeight};
  // The button's place in the template is in dialog units, so it is turned into pixels before it
  // is moved to the client corner; the click goes to its middle.
  Rect cancel = DialogUnitsToPixels(74, 61, 40, 14).Offset(origin.x, origin.y);
  std::string error;
  auto actions = ParseEventScript("click " + std::to_string((cancel.left + cancel.right) / 2) + " " +
                                      std::to_string((cancel.top + cancel.bottom) / 2),
                                  &error);
  ASSERT_TRUE(actions) << error;
  screen.Queue(std::move(*actions));
  TDialog d(nullptr, 111);
  // The queued click runs inside this call, and the dialog has destroyed its window by the time it
  // returns.
  EXPECT_EQ(d.Execute(), command::kCancel);
  EXPECT_FALSE(d.IsCreated());
}

}  // namespace
}  // namespace platform
