// Modal loops own the input: while a modal dialog, a message box or a menu
// runs its loop, the windows behind it (a frame's menu bar, its client) take
// no key and no click, and the loop itself takes all of them. A menu or a
// drop list leaves the captions as they are.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/text/cp1251.h"
#include "platform/widgets/bars.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/edit.h"
#include "platform/widgets/menu.h"
#include "platform/window/frame_window.h"
#include "platform/window/message_box.h"
#include "platform/window/window_system.h"
#include "tests/platform/widget_test_support.h"
#include "tests/platform/window_test_support.h"

namespace platform {
namespace {

using namespace platform::text::literals;

std::string At(Point p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

// A menu bar whose popups have mnemonics: Alt+А opens «Файл», Alt+С «Сервис».
const MenuItemTemplate kBarItems[] = {
    {0, "&Файл"_cp1251, kMenuPopup},
    {101, "&Новый"_cp1251, kMenuEnd},
    {0, "&Сервис"_cp1251, kMenuPopup | kMenuEnd},
    {118, "&Настройки"_cp1251, kMenuEnd},
};
const MenuTemplate kBar{1, kBarItems};

// The frame's client: writes down every command that reaches it.
class Client : public TWindow {
 public:
  explicit Client(Window* parent) : TWindow(parent) {}
  static const ResponseTable Responses;
  const ResponseTable& GetResponseTable() const override { return Responses; }
  std::vector<int> commands;
  int clicks = 0;
  void Cm(const Message& m) { commands.push_back(m.param); }
  void EvLButtonDown(Point) { ++clicks; }
};
ResponseEntry Handled(int id) {
  ResponseEntry e = On<&Client::Cm>(MessageId::Command);
  e.command = id;
  return e;
}
const ResponseTable Client::Responses{&TWindow::Responses,
                                      {Handled(101), Handled(118), On<&Client::EvLButtonDown>(MessageId::LButtonDown)}};

// A decorated frame at 100,100 with the menu bar above its client.
struct FrameWithMenu {
  Client* client = new Client(nullptr);
  TDecoratedFrame* frame = new TDecoratedFrame(nullptr, "Велан"_cp1251, client);
  TMenuBar* bar = new TMenuBar(frame, kBar);
  FrameWithMenu() {
    frame->attributes.x = 100;
    frame->attributes.y = 100;
    frame->attributes.width = 525;
    frame->attributes.height = 360;
    DecorateFrame(*frame, bar, nullptr, nullptr, nullptr);
  }
  ~FrameWithMenu() {
    frame->Destroy();
    delete frame;
  }
  Point BarItem(int i) const {
    Rect r = bar->ClientToScreen(bar->ItemRect(i));
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  Point ClientPoint() const { return client->ClientToScreen(Point{300, 200}); }
};

// What a student tries on the window behind a modal one.
struct Intrusion {
  const char* name;
  std::function<std::string(const FrameWithMenu&)> events;
};
const Intrusion kIntrusions[] = {
    {"F10", [](const FrameWithMenu&) { return "key F10\n"; }},
    {"F10 and Down", [](const FrameWithMenu&) { return "key F10\nkey DOWN\n"; }},
    {"Alt with the letter of a popup", [](const FrameWithMenu&) { return "key MENU+F\nkey MENU+C\n"; }},
    {"a click on the menu bar",
     [](const FrameWithMenu& f) { return "click " + At(f.BarItem(0)) + "\nclick " + At(f.BarItem(1)) + "\n"; }},
    {"a click on the client", [](const FrameWithMenu& f) { return "click " + At(f.ClientPoint()) + "\n"; }},
};

// The registration dialog (its name field 117) owned by the client, as the
// shell's dialogs are: the typing and Enter after the intrusion are its own.
TEST(ModalInput, AModalDialogKeepsTheKeysAndClicksFromTheFrameBehindIt) {
  for (const Intrusion& in : kIntrusions) {
    SCOPED_TRACE(in.name);
    HeadlessScreen& screen = testing::InstallWidgetScreen(resources::Velan());
    FrameWithMenu f;
    ASSERT_TRUE(f.frame->Create());
    f.client->SetFocus();
    ProcessPendingMessages();
    testing::QueueEvents(screen, "wait 50\n" + in.events(f) + "wait 50\ntype Петров\nkey RETURN\n");
    testing::CommandLog dialog(f.client, 116);
    EXPECT_EQ(dialog.Execute(), command::kOk);
    auto* name = dynamic_cast<TEdit*>(dialog.ChildWithId(117));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetText(), "Петров"_cp1251);
    ProcessPendingMessages();
    EXPECT_TRUE(f.client->commands.empty());
    EXPECT_EQ(f.client->clicks, 0);
    EXPECT_TRUE(WindowSystem::Get().modal.empty());
  }
}

TEST(ModalInput, AMessageBoxKeepsTheKeysAndClicksFromTheFrameBehindIt) {
  for (const Intrusion& in : kIntrusions) {
    SCOPED_TRACE(in.name);
    HeadlessScreen& screen = testing::InstallWidgetScreen(resources::Velan());
    FrameWithMenu f;
    ASSERT_TRUE(f.frame->Create());
    f.client->SetFocus();
    ProcessPendingMessages();
    testing::QueueEvents(screen, "wait 50\n" + in.events(f) + "wait 50\nkey N\n");
    EXPECT_EQ(ShowMessageBox(f.client, "Продолжить?"_cp1251, "Вопрос"_cp1251, MessageBoxButtons::YesNo),
              MessageBoxResult::No);
    ProcessPendingMessages();
    EXPECT_TRUE(f.client->commands.empty());
    EXPECT_EQ(f.client->clicks, 0);
  }
}

// A menu that opens while a modal dialog is up, for a window behind it (as
// the course list's menu does on its timer): its loop takes the keys, and
// the dialog has them again once the menu has closed.
class MenuDialog : public testing::CommandLog {
 public:
  MenuDialog(Window* parent, int resource, Window* menu_owner) : CommandLog(parent, resource), menu_owner_(menu_owner) {}
  static const ResponseTable Responses;
  const ResponseTable& GetResponseTable() const override { return Responses; }
  void SetupWindow() override {
    CommandLog::SetupWindow();
    SetTimer(1, 20);
  }
  int chosen = -1;

 private:
  void EvTimer(int) {
    KillTimer(1);
    Menu menu(*resources::Velan().FindMenu(1001));
    chosen = TrackPopupMenu(menu.items[0].children, {200, 200}, menu_owner_, {}, false).command;
  }
  Window* menu_owner_;
};
const ResponseTable MenuDialog::Responses{&CommandLog::Responses,
                                          {On<&MenuDialog::EvTimer>(MessageId::Timer)}};

TEST(ModalInput, AMenuOpenedUnderAModalDialogTakesTheKeys) {
  HeadlessScreen& screen = testing::InstallWidgetScreen(resources::Velan());
  FrameWithMenu f;
  ASSERT_TRUE(f.frame->Create());
  // «Начать новый» is the first row; then Enter is the dialog's OK.
  testing::QueueEvents(screen, "wait 100\nkey DOWN\nkey RETURN\nwait 50\nkey RETURN\n");
  MenuDialog dialog(f.client, 116, f.client);
  EXPECT_EQ(dialog.Execute(), command::kOk);
  EXPECT_EQ(dialog.chosen, 101);
  EXPECT_EQ(dialog.commands, std::vector<std::string>{"1/0"});
  EXPECT_TRUE(f.client->commands.empty()) << "the tracking posts nothing";
}

// The caption of the window whose menu or drop list is open stays active
// (navy) while it is open; a timer looks at it from inside the menu's loop.
TEST(ModalInput, CaptionStaysActiveWhileItsMenuOrDropListIsOpen) {
  constexpr uint32_t kNavy = 0x000080;
  struct Case {
    const char* name;
    const char* kind;  // "frame" or "combo"
    bool click;        // the frame's menu opened by a click on the bar, else by F10 / F4
  } cases[] = {
      {"the frame's own menu, by F10", "frame", false},
      {"the frame's own menu, by a click on the bar", "frame", true},
      {"the drop list of a combo box", "combo", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessScreen& screen = testing::InstallWidgetScreen(resources::Velan());
    std::vector<std::string> log;
    testing::LogWindow look(nullptr, "look", &log);
    look.attributes.style = style::kPopup;
    ASSERT_TRUE(look.Create());
    std::unique_ptr<FrameWithMenu> f;
    std::unique_ptr<TWindow> owner;
    Window* w = nullptr;
    std::string open;
    if (std::string(c.kind) == "frame") {
      f = std::make_unique<FrameWithMenu>();
      ASSERT_TRUE(f->frame->Create());
      f->client->SetFocus();
      w = f->frame;
      open = c.click ? "click " + At(f->BarItem(1)) + "\n" : "key F10\n";
    } else {
      owner = std::make_unique<TWindow>(nullptr, "Выбор"_cp1251);
      owner->attributes.x = 100;
      owner->attributes.y = 100;
      auto* combo = new TComboBox(owner.get(), 1);
      combo->attributes.x = 10;
      combo->attributes.y = 10;
      combo->attributes.width = 150;
      combo->attributes.height = 100;
      ASSERT_TRUE(owner->Create());
      combo->AddString("один"_cp1251);
      combo->AddString("два"_cp1251);
      combo->SetFocus();
      w = owner.get();
      open = "key F4\n";
    }
    ProcessPendingMessages();
    ASSERT_EQ(WindowSystem::Get().active, w);
    uint32_t caption = 0;
    Window* active = nullptr;
    size_t windows = 0;
    look.on_timer = [&](int) {
      look.KillTimer(1);
      caption = w->WindowSurface().Pixel(200, 8);
      active = WindowSystem::Get().active;
      windows = WindowSystem::Get().TopLevels().size();
    };
    look.SetTimer(1, 100);
    screen.Play(open + "wait 200\nkey ESCAPE\nwait 50\n");
    EXPECT_GT(windows, 2u) << "the menu or list was open at the look";
    EXPECT_EQ(active, w);
    EXPECT_EQ(caption, kNavy);
    EXPECT_EQ(w->WindowSurface().Pixel(200, 8), kNavy) << "and after it closed";
    EXPECT_EQ(WindowSystem::Get().TopLevels().size(), 2u) << "closed again";
  }
}

}  // namespace
}  // namespace platform
