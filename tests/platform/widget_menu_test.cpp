// Popup menus, the menu bar, status bar hints and the control bar of a
// decorated frame, and the folder-browse dialog.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/file/file_layer.h"
#include "platform/image/dib_reader.h"
#include "platform/text/cp1251.h"
#include "platform/widgets/bars.h"
#include "platform/widgets/folder_browser.h"
#include "platform/widgets/menu.h"
#include "platform/window/frame_window.h"
#include "tests/platform/widget_test_support.h"

namespace platform {
namespace {

using namespace platform::text::literals;

// The client of the test frame: handles some commands, disables 102.
class Client : public TWindow {
 public:
  explicit Client(Window* parent) : TWindow(parent) {}
  static const ResponseTable Responses;
  const ResponseTable& GetResponseTable() const override { return Responses; }
  std::vector<int> commands;
  // Read by CeLoad whenever the enablers are asked, so a test can switch 102 and 302 on while the
  // window is open.
  bool can_load = false;
  // For a command message param is the command's id.
  void Cm(const Message& m) { commands.push_back(m.param); }
  void CeLoad(CommandEnabler& e) { e.Enable(can_load); }
  void CeNew(CommandEnabler& e) { e.Enable(true); }
};
// Builds a table entry that sends one command id to Cm. On sets the message and handler, and the
// id is filled in afterwards.
ResponseEntry Handled(int id) {
  ResponseEntry e = On<&Client::Cm>(MessageId::Command);
  e.command = id;
  return e;
}
// 101 and 301 are enabled, 102 and 302 follow can_load, and the other ids have a handler but no
// enabler, which leaves them enabled. 103 has no entry, so the tests expect it disabled.
const ResponseTable Client::Responses{&TWindow::Responses,
                                      {
                                          OnEnable<&Client::CeLoad>(102),
                                          OnEnable<&Client::CeNew>(101),
                                          OnEnable<&Client::CeNew>(301),
                                          OnEnable<&Client::CeLoad>(302),
                                          Handled(100), Handled(101), Handled(102), Handled(118),
                                          Handled(301), Handled(302), Handled(303), Handled(304),
                                      }};

TEST(WidgetMenu, PopupMenuChoosesByMouseAndKeysAndSkipsDisabledItems) {
  HeadlessScreen& screen = testing::InstallWidgetScreen(resources::Velan());
  auto* owner = new Client(nullptr);
  testing::PlacePopupWindow(*owner, 0, 0, 600, 400);
  ASSERT_TRUE(owner->Create());
  Menu menu(*resources::Velan().FindMenu(1002));
  ASSERT_EQ(menu.items.size(), 5u);
  // Rows of 18 pixels from y = 2: 301, 302 (disabled), 303, separator, 304.
  testing::QueueEvents(screen, "move 120 145\nclick 120 129\nclick 120 111");
  std::vector<int> hints;
  // TrackPopupMenu runs until the menu closes, so its input has to be queued beforehand. The
  // menu's top is at y = 100: 145 is 45 pixels down, on 303; 129 falls on the disabled 302; 111
  // falls on 301.
  TrackResult r = TrackPopupMenu(menu.items, {100, 100}, owner, [&](int id) { hints.push_back(id); });
  EXPECT_EQ(r.command, 301) << "the click on the disabled item did nothing";
  // The command reaches the owner through the message queue, so it must be pumped before the
  // check.
  ProcessPendingMessages();
  EXPECT_EQ(owner->commands, (std::vector<int>{301}));
  EXPECT_EQ(hints.front(), 303);
  // A final hint of 0 says that no item is highlighted any more, so the caller can take its text
  // away.
  EXPECT_EQ(hints.back(), 0);

  // Enter on the disabled 302 does nothing; the next one is chosen.
  testing::QueueEvents(screen, "key DOWN\nkey DOWN\nkey RETURN\nkey DOWN\nkey RETURN");
  // The DOWN keys stop on 301, 302 and 303 in turn. The first RETURN finds 302 disabled and leaves
  // the menu open.
  r = TrackPopupMenu(menu.items, {100, 100}, owner);
  EXPECT_EQ(r.command, 303);
  testing::QueueEvents(screen, "key ESCAPE");
  EXPECT_EQ(TrackPopupMenu(menu.items, {100, 100}, owner).command, 0);
  testing::QueueEvents(screen, "click 500 380");
  // A click outside the menu closes it with command 0, the same answer as ESCAPE.
  EXPECT_EQ(TrackPopupMenu(menu.items, {100, 100}, owner).command, 0);
  testing::QueueEvents(screen, "type й");  // the mnemonic of "Сво&йства"
  EXPECT_EQ(TrackPopupMenu(menu.items, {100, 100}, owner).command, 304);
  owner->Destroy();
  delete owner;
}

TEST(WidgetMenu, DecoratedFrameWithMenuBarHintsAndControlBar) {
  HeadlessScreen& screen = testing::InstallWidgetScreen(resources::Velan());
  auto* client = new Client(nullptr);
  auto* frame = new TDecoratedFrame(nullptr, "Велан"_cp1251, client);
  frame->attributes.x = 100;
  frame->attributes.y = 100;
  frame->attributes.width = 525;
  frame->attributes.height = 360;
  auto* menu_bar = new TMenuBar(frame, *resources::Velan().FindMenu(1001));
  auto* status = new TStatusBar(frame);
  // The returned index names the gadget for SetText later on.
  int gadget = status->AddTextGadget({0, 50, true, false, ""});
  auto* control = new TControlBar(frame);
  for (int id : {6, 7, 8}) {
    auto dib = image::ReadDib(resources::Velan().FindFile(FileKind::Bitmap, id)->bytes);
    ASSERT_TRUE(dib);
    // Bitmaps 6, 7 and 8 become the buttons for commands 101, 102 and 103.
    control->AddButton(*dib.picture, 95 + id);
  }
  control->AddSeparator();
  control->AddButton(*image::ReadDib(resources::Velan().FindFile(FileKind::Bitmap, 9)->bytes).picture, 100);
  // Joins the bars to the frame before it is created; the resources passed here hold the texts
  // shown as hints.
  DecorateFrame(*frame, menu_bar, control, status, &resources::Velan());
  ASSERT_TRUE(frame->Create());
  status->SetText(gadget, "Нажмите Enter для запуска курса "_cp1251);
  ProcessPendingMessages();
  EXPECT_TRUE(control->IsButtonEnabled(101));
  EXPECT_FALSE(control->IsButtonEnabled(102));
  EXPECT_FALSE(control->IsButtonEnabled(103)) << "nothing handles 103";
  EXPECT_TRUE(control->IsButtonEnabled(100)) << "the client handles 100";
  client->can_load = true;
  // The buttons are not told of the change; the bar has to ask again on its own within this wait.
  screen.Wait(600);
  EXPECT_TRUE(control->IsButtonEnabled(102)) << "the enablers are asked again";

  // Hovering a button shows its hint; leaving it takes the hint away.
  Rect b = control->ButtonRect(100);
  // ButtonRect is relative to the bar, while the script needs screen coordinates.
  Point bp = control->ClientToScreen(Point{b.left + 5, b.top + 5});
  screen.Play("move " + std::to_string(bp.x) + " " + std::to_string(bp.y));
  EXPECT_EQ(status->ShownText(), "Получить информацию о разработчиках"_cp1251);
  testing::SaveArtefact(screen, *frame, "frame_with_bars");
  // The click has to reach the client through the frame. Moving to a far corner then ends the
  // hover, and the gadget's own text returns.
  screen.Play("click " + std::to_string(bp.x) + " " + std::to_string(bp.y) + "\nmove 5 5");
  EXPECT_EQ(client->commands, (std::vector<int>{100}));
  EXPECT_EQ(status->ShownText(), "Нажмите Enter для запуска курса "_cp1251);

  // "Сервис", then "&Настройки..." (the fourth row, after a separator).
  Rect service = menu_bar->ClientToScreen(menu_bar->ItemRect(1));
  // Below the bar item come two pixels of border, two rows of 18, a separator of 8 and half a row:
  // 55 pixels in all, the middle of the wanted row.
  int x = service.left + 30, y = service.bottom + 2 + 18 + 18 + 8 + 9;
  const std::string at = std::to_string(x) + " " + std::to_string(y);
  testing::QueueEvents(screen, "move " + at + "\nclick " + at);
  std::string hint_seen;
  // Like TrackPopupMenu, this returns when the popup closes, so the mouse events were queued
  // first.
  menu_bar->OpenPopup(1, false);
  ProcessPendingMessages();
  EXPECT_EQ(client->commands, (std::vector<int>{100, 118}));
  EXPECT_EQ(status->ShownText(), "Нажмите Enter для запуска курса "_cp1251);
  // Left and Right move between the popups of the bar.
  testing::QueueEvents(screen, "key RIGHT\nkey DOWN\nkey RETURN");
  // The keys leave popup 1 for its neighbour, and the command chosen there is 100.
  menu_bar->OpenPopup(1, true);
  ProcessPendingMessages();
  EXPECT_EQ(client->commands.back(), 100);
  // F10 opens the first popup with its first item highlighted.
  client->SetFocus();
  // RETURN follows F10 directly: the highlighted first item is 101, with no DOWN needed. The focus
  // is in the client, so the key must find its way to the menu bar.
  screen.Play("key F10\nkey RETURN");
  ProcessPendingMessages();
  EXPECT_EQ(client->commands.back(), 101);
  frame->Destroy();
  delete frame;
}

TEST(WidgetFolderBrowser, ChoosesAFolderOfTheFileLayersDrives) {
  HeadlessScreen& screen = testing::InstallWidgetScreen();
  // The process id keeps test programs running at the same time out of each other's folders.
  auto root = std::filesystem::temp_directory_path() / ("velan-browse-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "Велан" / "Курсы");
  std::filesystem::create_directories(root / "Архив");
  // The drive table is shared by the whole process, so it is saved here and put back at the end of
  // the test.
  auto saved = file::CurrentDriveTable();
  // Drive C: now stands for the temporary folder, and the browser shows just the folders made
  // above.
  file::SetDriveTable({{"C:", root.string(), file::DriveType::Fixed}});
  // The list has the focus: the first folder after "..", OK.
  testing::QueueEvents(screen, "key DOWN\nkey DOWN\nkey RETURN");
  // The dialog runs until it is closed. The first DOWN reaches "..", the second "Архив", which
  // sorts before "Велан" although it was created later.
  auto chosen = BrowseForFolder(nullptr, "Выберите папку для установки"_cp1251, "C:\\");
  ASSERT_TRUE(chosen);
  EXPECT_EQ(*chosen, "C:\\Архив"_cp1251);
  // From the drive list: the drive itself.
  testing::QueueEvents(screen, "key DOWN\nkey RETURN");
  // With no starting path the dialog opens on the list of drives, where one DOWN reaches C: and
  // the result is its root.
  chosen = BrowseForFolder(nullptr, "Выберите папку для установки"_cp1251);
  ASSERT_TRUE(chosen);
  EXPECT_EQ(*chosen, "C:\\");
  testing::QueueEvents(screen, "key ESCAPE");
  // ESCAPE gives an empty optional, which a caller can tell from a chosen folder.
  EXPECT_FALSE(BrowseForFolder(nullptr, "Выберите папку для установки"_cp1251));
  file::SetDriveTable(saved);
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace platform
