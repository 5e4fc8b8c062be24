// The headless screen: message boxes drawn and answered, screenshots, the
// record of display, kiosk, cursor and sound calls, clipboard, caret, focus.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/driver/clipboard.h"
#include "platform/driver/sound.h"
#include "platform/input/caret.h"
#include "platform/input/cursor.h"
#include "platform/text/cp1251.h"
#include "platform/window/application.h"
#include "platform/window/message_box.h"
#include "platform/window/message_box_window.h"
#include "platform/window/window_system.h"
#include "platform/window/screen.h"
#include "tests/platform/window_test_support.h"

namespace platform {
namespace {

using namespace platform::text::literals;
using testing::LogWindow;
using testing::Only;

// Makes a folder named after the running test, so tests do not write over each other's files. Call
// it only inside a test body, as there is no current test info elsewhere; the caller removes the
// folder.
std::filesystem::path TempDir() {
  auto dir = std::filesystem::temp_directory_path() /
             ("velan_headless_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::create_directories(dir);
  return dir;
}

// ShowMessageBox returns only once the box is answered, so most of this test runs inside that
// call. The first click enters on_lbutton_down, which opens the box; the box's loop then fires the
// window's timer, and the timer looks at the screen and queues the click that closes the box.
TEST(HeadlessScreen, MessageBoxIsDrawnModalAndAnsweredByItsButton) {
  HeadlessScreen& screen = HeadlessScreen::Install({800, 600});
  screen.echo_message_boxes = false;
  std::vector<std::string> log;
  LogWindow w(nullptr, "W", &log);
  testing::PlacePopup(w, 0, 0, 800, 600);
  w.Create();
  MessageBoxResult r = MessageBoxResult::Yes;
  Surface during;
  w.on_lbutton_down = [&](Point) {
    r = ShowMessageBox(&w, "Строка один\r\nСтрока два"_cp1251, "Ошибка"_cp1251, MessageBoxButtons::OkCancel,
                       MessageBoxIcon::Error);
  };
  Point cancel;
  w.on_timer = [&](int) {
    // The timer would come again every 100 ms and queue further clicks, so it is stopped at its
    // first call.
    w.KillTimer(1);
    during = ScreenSurface();
    auto* box = dynamic_cast<MessageBoxWindow*>(WindowSystem::Get().TopLevels().back());
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->Buttons().size(), 2u);
    // A button's rectangle is in the box's client coordinates, while a script clicks in screen
    // coordinates. The middle of the button is used, so its exact size does not matter.
    const Rect b = box->ClientToScreen(box->Buttons()[1].rect);
    cancel = {(b.left + b.right) / 2, (b.top + b.bottom) / 2};
    screen.Queue(*ParseEventScript("click " + std::to_string(cancel.x) + " " + std::to_string(cancel.y), nullptr));
  };
  w.SetTimer(1, 100);
  // The box is up from the first click to the click on Cancel that the
  // timer queues; the second click at (5, 5) meets the box's modal loop.
  screen.Play("click 5 5\nwait 200\nclick 5 5\nwait 10\n");
  ASSERT_EQ(during.width, 800);
  // A caption bar in navy, a light-grey body, black text pixels in it.
  int top = -1;
  // Looks down the middle column for the first navy pixel, which is the top of the caption bar.
  // The checks below are relative to it, so they do not depend on the box's exact height.
  for (int y = 0; y < 600 && top < 0; ++y)
    if (during.Pixel(400, y) == 0x000080) top = y;
  ASSERT_GT(top, 100);
  int dark = 0;
  // Searches 40 rows by 200 columns under the caption for black text pixels. The limit of 20 is
  // loose, so that the check does not hang on the shape of the letters.
  for (int y = top + 20; y < top + 60; ++y)
    for (int x = 300; x < 500; ++x) dark += during.Pixel(x, y) == 0x000000;
  EXPECT_GT(dark, 20);
  // The second click at (5, 5) came while the box was up, so the window below must have logged
  // only the first.
  EXPECT_EQ(Only(log, "W down").size(), 1u);
  EXPECT_EQ(r, MessageBoxResult::Cancel);
  ASSERT_EQ(screen.MessageBoxes().size(), 1u);
  EXPECT_EQ(screen.MessageBoxes()[0].icon, MessageBoxIcon::Error);
  // The box is gone from the screen.
  EXPECT_NE(ScreenSurface().Pixel(400, top), 0x000080u);
}

TEST(HeadlessScreen, AnswersQueuedBeforeTheBoxAndKeysOnTheBox) {
  // An answer may be queued before the box opens or arrive while it is up. The last case leaves
  // the box with no input at all: Play must still return, and a yes/no box then gives No.
  struct Case {
    const char* name;
    const char* script;
    MessageBoxButtons buttons;
    MessageBoxResult expected;
  } cases[] = {
      {"answer yes first", "answer yes\nclick 1 1", MessageBoxButtons::YesNo, MessageBoxResult::Yes},
      {"answer no after", "click 1 1\nwait 50\nanswer no", MessageBoxButtons::YesNo, MessageBoxResult::No},
      {"answer ok on ok/cancel", "click 1 1\nanswer ok", MessageBoxButtons::OkCancel, MessageBoxResult::Ok},
      {"enter takes the first button", "click 1 1\nkey RETURN", MessageBoxButtons::YesNo, MessageBoxResult::Yes},
      {"esc cancels", "click 1 1\nkey ESCAPE", MessageBoxButtons::OkCancel, MessageBoxResult::Cancel},
      {"input ends under a yes/no box", "click 1 1", MessageBoxButtons::YesNo, MessageBoxResult::No},
  };
  for (const Case& c : cases) {
    // A screen is installed for each case, so that an answer or event left by one case is not
    // taken by the next.
    HeadlessScreen& screen = HeadlessScreen::Install();
    screen.echo_message_boxes = false;
    std::vector<std::string> log;
    LogWindow w(nullptr, "W", &log);
    testing::PlacePopup(w, 0, 0, 100, 100);
    w.Create();
    // Empty until the box has returned, which tells a box that never opened from one with a wrong
    // answer.
    std::optional<MessageBoxResult> r;
    w.on_lbutton_down = [&](Point) { r = ShowMessageBox(&w, "?", "Q", c.buttons); };
    screen.Play(c.script);
    ASSERT_TRUE(r.has_value()) << c.name;
    EXPECT_EQ(*r, c.expected) << c.name;
  }
}

TEST(HeadlessScreen, ScreenshotsAsPngAndBmp) {
  HeadlessScreen& screen = HeadlessScreen::Install({64, 48});
  const auto dir = TempDir();
  const std::string png = (dir / "shot.png").string();
  screen.Play("shot " + png);
  ASSERT_TRUE(std::filesystem::exists(png));
  std::ifstream in(png, std::ios::binary);
  char sig[8];
  in.read(sig, 8);
  // The first byte of a PNG signature is not a letter; the name stands in bytes 1 to 3.
  EXPECT_EQ(std::string(sig + 1, 3), "PNG");
  const std::string bmp = (dir / "shot.bmp").string();
  ASSERT_TRUE(screen.SaveScreenshot(bmp));
  // 54 bytes of headers, then 48 rows of 64 * 3 = 192 bytes. 192 divides by 4, so the rows need no
  // padding, and the file has 9270 bytes. Another width could need padding in this sum.
  EXPECT_EQ(std::filesystem::file_size(bmp), 54u + 64u * 3u * 48u);
  std::ifstream b(bmp, std::ios::binary);
  std::vector<char> bytes(std::filesystem::file_size(bmp));
  b.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // The desktop colour, stored blue, green, red.
  EXPECT_EQ(static_cast<unsigned char>(bytes[54]), 0x80);
  EXPECT_EQ(static_cast<unsigned char>(bytes[55]), 0x80);
  EXPECT_EQ(static_cast<unsigned char>(bytes[56]), 0x00);
  std::filesystem::remove_all(dir);
}

TEST(HeadlessScreen, DisplayAndKioskCallsAreRecordedAndGivenBack) {
  HeadlessScreen& screen = HeadlessScreen::Install({1024, 768});
  EXPECT_EQ(GetScreenSize(), (Size{1024, 768}));
  std::vector<DisplayMode> modes;
  // The modes are numbered from 0 without gaps, and the first index that gives no mode ends the
  // loop.
  for (int i = 0; auto m = EnumDisplayModes(i); ++i) modes.push_back(*m);
  EXPECT_EQ(modes.size(), 6u);
  // A refused mode must leave the screen size as it was, yet the attempt still goes into the
  // record.
  EXPECT_FALSE(ChangeDisplayMode({800, 600, 16, 85}));
  EXPECT_EQ(GetScreenSize(), (Size{1024, 768}));
  EXPECT_TRUE(ChangeDisplayMode({800, 600, 16, 60}));
  EXPECT_EQ(GetScreenSize(), (Size{800, 600}));
  EXPECT_EQ(ScreenSurface().width, 800);
  EXPECT_EQ(screen.DesktopSize(), (Size{800, 600}));  // the display itself changed its mode
  EXPECT_TRUE(GetScreenSaverActive());
  const int timeout = GetScreenSaverTimeout();
  SetScreenSaverActive(false);
  ShowTaskBar(false);
  ClipCursor({0, 0, 800, 598});
  RestoreDisplayMode();
  EXPECT_EQ(GetScreenSize(), (Size{1024, 768}));
  EXPECT_EQ(screen.DesktopSize(), (Size{1024, 768}));
  // The record holds calls that change something, in the order made and with their outcome where
  // they can be refused. Reading the size, the modes or the screen saver's state leaves no entry.
  EXPECT_EQ(screen.Calls(), (std::vector<std::string>{"SetDisplayMode 800x600x16@85 refused",
                                                      "SetDisplayMode 800x600x16@60 ok", "SetScreenSaverActive off",
                                                      "ShowTaskBar off", "ClipCursor 0,0,800,598",
                                                      "RestoreDisplayMode"}));
  EXPECT_EQ(timeout, 600);
}

TEST(HeadlessScreen, CursorIsClippedAndMoved) {
  HeadlessScreen& screen = HeadlessScreen::Install();
  ClipCursor({0, 0, 800, 598});
  // The clip's right and bottom edges are outside it, so a move to (900, 700) stops at (799, 597).
  screen.Play("move 900 700");
  EXPECT_EQ(GetCursorPos(), (Point{799, 597}));
  SetCursorPos({10, 20});
  EXPECT_EQ(GetCursorPos(), (Point{10, 20}));
  // An empty rectangle lifts the clip, and the same move now reaches its point.
  ClipCursor({});
  screen.Play("move 900 700");
  EXPECT_EQ(GetCursorPos(), (Point{900, 700}));
  SetCursorShape(CursorShape::Wait);
  EXPECT_EQ(CurrentCursorShape(), CursorShape::Wait);
  const CursorImage& arrow = SystemCursor(CursorShape::Arrow);
  EXPECT_EQ(arrow.mask.Pixel(0, 0), 1u);
  EXPECT_EQ(arrow.color.Pixel(0, 0), 0u);
  // An image set by hand counts as Custom, even when it is the system's own arrow.
  SetCursorImage(&arrow);
  EXPECT_EQ(CurrentCursorShape(), CursorShape::Custom);
}

// Builds a WAV file in memory: a 44-byte header, then data_bytes zero bytes, which are silence for
// the 16-bit samples used here. Numbers are written low byte first, as the format demands.
std::vector<uint8_t> Wav(int rate, int channels, int bits, uint32_t data_bytes) {
  std::vector<uint8_t> w;
  // Copies the four letters of a chunk name without the closing null, so the name must have
  // exactly four.
  auto s = [&](const char* t) { w.insert(w.end(), t, t + 4); };
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) w.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&](uint16_t v) {
    w.push_back(static_cast<uint8_t>(v));
    w.push_back(static_cast<uint8_t>(v >> 8));
  };
  s("RIFF");
  // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the data.
  u32(36 + data_bytes);
  s("WAVE");
  s("fmt ");
  u32(16);
  u16(1);
  u16(static_cast<uint16_t>(channels));
  u32(static_cast<uint32_t>(rate));
  // Bytes per second, from which a duration follows: 8000 * 1 * 16 / 8 = 16000, so 8000 bytes of
  // data last 500 ms.
  u32(static_cast<uint32_t>(rate * channels * bits / 8));
  u16(static_cast<uint16_t>(channels * bits / 8));
  u16(static_cast<uint16_t>(bits));
  s("data");
  u32(data_bytes);
  w.resize(w.size() + data_bytes, 0);
  return w;
}

// Notes the time and the completed flag of the sound-done messages it gets, so a test can check
// when a sound ended and whether it ran to its end.
class SoundWindow : public TWindow {
 public:
  using TWindow::TWindow;
  static const ResponseTable Responses;
  const ResponseTable& GetResponseTable() const override { return Responses; }
  std::vector<std::pair<uint64_t, int>> ends;

 private:
  void EvSoundDone(int completed) { ends.push_back({NowMs(), completed}); }
};
// The table names the base class's table as its parent, which keeps TWindow's own responses
// reachable. The private handler can be named here because the initializer of a static member has
// the class's access.
const ResponseTable SoundWindow::Responses{&TWindow::Responses,
                                           {On<&SoundWindow::EvSoundDone>(MessageId::SoundDone)}};

// The first sound starts at 0 and is cut off at 200 by the second, which gives {200, 0}. The
// second runs its full 500 ms and gives {700, 1}; the wait goes on to 1200, so a further message
// would show.
TEST(HeadlessScreen, SoundsPlayOneAtATimeAndTellTheirEnd) {
  HeadlessScreen& screen = HeadlessScreen::Install();
  SoundWindow w(nullptr);
  testing::PlacePopup(w, 0, 0, 10, 10);
  w.Create();
  const auto half_second = Wav(8000, 1, 16, 8000);  // 16000 bytes a second
  ASSERT_EQ(ReadWavInfo(half_second)->duration_ms, 500u);
  // Four bytes are no WAV file. The refused call leaves no entry either, as the record holds two
  // PlaySound calls at the end.
  EXPECT_FALSE(PlaySound({'R', 'I', 'F', 'F'}, &w));
  ASSERT_TRUE(PlaySound(half_second, &w));
  screen.Wait(200);
  ASSERT_TRUE(PlaySound(half_second, &w));  // stops the first
  screen.Wait(1000);
  EXPECT_EQ(w.ends, (std::vector<std::pair<uint64_t, int>>{{200, 0}, {700, 1}}));
  EXPECT_FALSE(SoundPlaying());
  EXPECT_EQ(Only(screen.Calls(), "PlaySound").size(), 2u);
  // Only the replaced sound is recorded as stopped; the one that ran out is not.
  EXPECT_EQ(Only(screen.Calls(), "StopSound").size(), 1u);
}

TEST(HeadlessScreen, AClipLongerInItsHeaderThanItsFileReachesTheDriverTrimmed) {
  HeadlessScreen& screen = HeadlessScreen::Install();
  std::vector<uint8_t> wav = Wav(8000, 1, 16, 4);  // 48 bytes
  const uint32_t claimed = 0xFFFE0000;
  // Bytes 40 to 43 hold the size of the data chunk. They now claim almost 4 GB, while 4 bytes of
  // data follow.
  for (int i = 0; i < 4; ++i) wav[40 + i] = static_cast<uint8_t>(claimed >> (8 * i));
  ASSERT_TRUE(PlaySound(wav));
  std::vector<uint8_t> want = Wav(8000, 1, 16, 4);
  EXPECT_EQ(screen.last_wav, want);  // RIFF size 40, data size 4
  StopSound();
  // A file that ends inside the data chunk's header plays nothing.
  std::vector<uint8_t> cut = Wav(8000, 1, 16, 0);
  // With two bytes gone, 42 of the 44 header bytes are left, so the data size itself is cut in
  // half.
  cut.pop_back();
  cut.pop_back();
  EXPECT_FALSE(PlaySound(cut));
}

TEST(HeadlessScreen, ClipboardHoldsUtf8ForTheDesktop) {
  HeadlessScreen& screen = HeadlessScreen::Install();
  SetClipboardText("Привет\r\n"_cp1251);
  EXPECT_EQ(screen.ClipboardText(), "Привет\r\n");
  screen.SetClipboardUtf8("Ёлка €");
  EXPECT_EQ(GetClipboardText(), "Ёлка €"_cp1251);
  // Both characters are missing from code page 1251 and become one '?' each, not one for each of
  // their UTF-8 bytes.
  screen.SetClipboardUtf8("日本");
  EXPECT_EQ(GetClipboardText(), "??");
}

TEST(HeadlessScreen, CaretBlinksOverTheScreen) {
  HeadlessScreen& screen = HeadlessScreen::Install({200, 100});
  TWindow w(nullptr);
  testing::PlacePopup(w, 0, 0, 200, 100);
  w.Create();
  // Lets the window paint first: the checks below expect white under the caret, and inverting
  // white gives black.
  ProcessPendingMessages();
  CreateCaret(&w, 2, 10);
  SetCaretPos({20, 30});
  EXPECT_EQ(ScreenSurface().Pixel(20, 30), 0xFFFFFFu);  // created hidden
  ShowCaret(&w);
  EXPECT_EQ(ScreenSurface().Pixel(20, 30), 0x000000u);  // white inverted
  // At (20, 30) with a size of 2 by 10 the caret covers x 20 to 21 and y 30 to 39. This is its
  // last corner, and (22, 30) is just outside.
  EXPECT_EQ(ScreenSurface().Pixel(21, 39), 0x000000u);
  EXPECT_EQ(ScreenSurface().Pixel(22, 30), 0xFFFFFFu);
  screen.Wait(GetCaretBlinkTime());
  EXPECT_EQ(ScreenSurface().Pixel(20, 30), 0xFFFFFFu);  // off phase
  screen.Wait(GetCaretBlinkTime());
  EXPECT_EQ(ScreenSurface().Pixel(20, 30), 0x000000u);
  HideCaret(&w);
  EXPECT_EQ(ScreenSurface().Pixel(20, 30), 0xFFFFFFu);
  DestroyCaret();
  EXPECT_EQ(CaretOwner(), nullptr);
}

// Keys played while the focus is away are dropped, not kept for later: after the focus returns,
// the log holds one key 65, from the second Play.
TEST(HeadlessScreen, FocusGoesAwayAndComesBack) {
  HeadlessScreen& screen = HeadlessScreen::Install();
  std::vector<std::string> log;
  LogWindow w(nullptr, "W", &log);
  testing::PlacePopup(w, 0, 0, 100, 100);
  w.Create();
  w.SetFocus();
  EXPECT_EQ(Window::GetFocus(), &w);
  screen.TakeFocusAway();
  EXPECT_EQ(Window::GetFocus(), nullptr);
  screen.Play("key A");
  EXPECT_TRUE(Only(log, "W key ").empty());
  screen.GiveFocusBack();
  EXPECT_EQ(Window::GetFocus(), &w);
  screen.Play("key A");
  EXPECT_EQ(Only(log, "W key "), (std::vector<std::string>{"W key 65"}));
}

// One screen reused run after run (as the whole-run fuzz targets do) shows
// the next run nothing of the last: no box, answer, call, clip, display
// mode, lost focus, time or event left to play, and no window.
TEST(HeadlessScreen, ResetLeavesNothingOfTheRunBefore) {
  HeadlessScreen& screen = HeadlessScreen::Install({800, 600});
  // Never installed; it only shows what a new screen's modes and screen saver timeout are, for
  // comparison after the reset.
  const HeadlessScreen fresh({800, 600});
  screen.echo_message_boxes = false;
  std::vector<std::string> log;
  {
    LogWindow w(nullptr, "W", &log);
    testing::PlacePopup(w, 0, 0, 100, 100);
    w.Create();
    w.SetFocus();
    // Queued ahead, so that ShowMessageBox below is answered at once and needs no script.
    screen.Answer(MessageBoxResult::Ok);
    ShowMessageBox(&w, "text", "title");
    w.SetTimer(1, 50);
    ASSERT_TRUE(screen.SetDisplayMode({640, 480, 32, 60}));
    screen.SetClipboardUtf8("clip");
    screen.SetScreenSaverTimeout(5);
    screen.Play("wait 250");
    screen.TakeFocusAway();
    // This answer and the events queued next are left unused on purpose. They are what a reset
    // could let slip into the next run.
    screen.Answer(MessageBoxResult::Cancel);
    screen.Queue(*ParseEventScript("wait 100\nkey A", nullptr));
    screen.modes.clear();
    // Without these two checks the empty lists after the reset would prove nothing.
    ASSERT_FALSE(screen.MessageBoxes().empty());
    ASSERT_FALSE(screen.Calls().empty());
  }
  screen.Reset({800, 600});
  EXPECT_EQ(HeadlessScreen::Current(), &screen);
  // Reset also puts the public settings back, so a caller that wants the boxes silent has to say
  // so again.
  EXPECT_TRUE(screen.echo_message_boxes);
  screen.echo_message_boxes = false;
  EXPECT_TRUE(screen.MessageBoxes().empty());
  EXPECT_TRUE(screen.Calls().empty());
  EXPECT_EQ(screen.TakeMessageBoxAnswer(), std::nullopt);
  EXPECT_EQ(screen.NowMs(), 0u);
  EXPECT_EQ(screen.DesktopSize(), (Size{800, 600}));
  EXPECT_EQ(screen.modes, fresh.modes);
  EXPECT_TRUE(screen.ProgramHasFocus());
  EXPECT_TRUE(screen.ClipboardText().empty());
  EXPECT_EQ(screen.saver_timeout, fresh.saver_timeout);
  EXPECT_TRUE(WindowSystem::Get().TopLevels().empty());
  // UINT64_MAX means that nothing is due: the 50 ms timer went with its window.
  EXPECT_EQ(WindowSystem::Get().NextDeadline(), UINT64_MAX);
  // What was queued before is not played into the next run's window.
  log.clear();
  LogWindow next(nullptr, "N", &log);
  testing::PlacePopup(next, 0, 0, 100, 100);
  next.Create();
  next.SetFocus();
  // Long enough for the old "wait 100, key A" to have played if it were still queued. The clock
  // must also read exactly 500, not 500 on top of the earlier time.
  screen.Play("wait 500");
  EXPECT_TRUE(Only(log, "N key ").empty());
  EXPECT_EQ(screen.NowMs(), 500u);
  screen.Play("key B");
  EXPECT_EQ(Only(log, "N key "), (std::vector<std::string>{"N key 66"}));
}

}  // namespace
}  // namespace platform
