// The SDL screen under Xvfb: host events become messages, the program holds
// the focus without a window manager, the desktop is the window, the display
// switch takes the whole display and gives it back, clipboard, a machine
// without sound, and an events file played in real time.
#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

#include "platform/driver/clipboard.h"
#include "platform/driver/sound.h"
#include "platform/input/keyboard.h"
#include "platform/sdl/picture_placement.h"
#include "platform/sdl/sdl_screen.h"
#include "platform/text/cp1251.h"
#include "platform/window/application.h"
#include "platform/window/screen.h"
#include "platform/window/window_system.h"
#include "tests/platform/window_test_support.h"

namespace platform {
namespace {

using namespace platform::text::literals;
using testing::LogWindow;
using testing::Only;

// These tests share one X server without a window manager, and each window
// takes the same place: one test's window would cover another's whole, and a
// window covered whole is given no frames. One test at a time has the display.
class DisplayTurn {
 public:
  DisplayTurn() {
    std::string name = "/tmp/velan-display";
    for (const char* d = std::getenv("DISPLAY"); d && *d; ++d) name += std::isalnum(static_cast<unsigned char>(*d)) ? *d : '_';
    fd_ = ::open((name + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ >= 0) ::flock(fd_, LOCK_EX);
  }
  ~DisplayTurn() {
    if (fd_ >= 0) ::close(fd_);
  }
  DisplayTurn(const DisplayTurn&) = delete;
  DisplayTurn& operator=(const DisplayTurn&) = delete;

 private:
  int fd_ = -1;
};

class SdlScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (test.sh runs these under xvfb-run)";
    turn_ = std::make_unique<DisplayTurn>();
    HeadlessScreen::Install();  // resets the window system and input
    std::string error;
    auto s = SdlScreen::Open(&error);
    ASSERT_NE(s, nullptr) << error;
    sdl = s.get();
    InstallDriver(std::move(s));
    window = std::make_unique<LogWindow>(nullptr, "W", &log);
    testing::PlacePopup(*window, 0, 0, 300, 200);
    ASSERT_TRUE(window->Create());
    window->SetFocus();
  }
  void TearDown() override {
    window.reset();
    WindowSystem::Get().Reset();
    InstallDriver(nullptr);
  }
  // Runs the loop for ms of real time.
  void RunFor(int ms) {
    const uint64_t end = NowMs() + static_cast<uint64_t>(ms);
    window->SetTimer(999, 10);
    WindowSystem::Get().RunUntil([&] { return NowMs() >= end; });
    window->KillTimer(999);
  }
  std::unique_ptr<DisplayTurn> turn_;
  SdlScreen* sdl = nullptr;
  std::vector<std::string> log;
  std::unique_ptr<LogWindow> window;
};

TEST_F(SdlScreenTest, HostKeysAndButtonsBecomeMessages) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = SDL_SCANCODE_A;
  sdl->HandleEvent(&e);
  e.type = SDL_KEYUP;
  sdl->HandleEvent(&e);
  ActivateLayout(kLayoutRussian);
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = SDL_SCANCODE_SEMICOLON;
  sdl->HandleEvent(&e);
  SDL_Event b{};
  b.type = SDL_MOUSEBUTTONDOWN;
  b.button.button = SDL_BUTTON_LEFT;
  b.button.x = 40;
  b.button.y = 30;
  sdl->HandleEvent(&b);
  ProcessPendingMessages();
  EXPECT_EQ(Only(log, "W char"), (std::vector<std::string>{"W char 97", "W char " + std::to_string(0xE6)}));
  EXPECT_EQ(Only(log, "W key "), (std::vector<std::string>{"W key 65", "W key 186"}));
  EXPECT_EQ(Only(log, "W down"), (std::vector<std::string>{"W down 40,30"}));
}

TEST_F(SdlScreenTest, ProgramKeepsTheFocusWithoutAWindowManager) {
  RunFor(300);
  EXPECT_TRUE(sdl->HasHostWindow());
  EXPECT_TRUE(sdl->ProgramHasFocus());
  EXPECT_EQ(Window::GetFocus(), window.get());
}

TEST_F(SdlScreenTest, TheDesktopIsTheWindowDrawnPixelForPixel) {
  const std::optional<Rect> area = sdl->HostWindowArea();
  ASSERT_TRUE(area.has_value());
  EXPECT_EQ(GetScreenSize(), (Size{area->Width(), area->Height()}));
  const Rect display = sdl->DisplayArea();
  EXPECT_LT(area->Width(), display.Width());
  EXPECT_GE(area->Width(), 800);
  RunFor(100);
  EXPECT_EQ(sdl->Placement().shown, (Rect{0, 0, area->Width(), area->Height()}));
  EXPECT_FALSE(sdl->Placement().filtered);
}

// xvfb-run's display has no window manager: nobody honours a full-screen
// request there, so the window must take the display by itself.
TEST_F(SdlScreenTest, DisplaySwitchFillsTheDisplayAndGoesBackToTheWindow) {
  const Size before = GetScreenSize();
  const std::optional<Rect> window_before = sdl->HostWindowArea();
  ASSERT_TRUE(window_before.has_value());
  EXPECT_FALSE(ChangeDisplayMode({1280, 1024, 32, 60}));
  ASSERT_TRUE(ChangeDisplayMode({800, 600, 16, 60}));
  EXPECT_EQ(GetScreenSize(), (Size{800, 600}));
  RunFor(100);
  EXPECT_TRUE(sdl->IsFullScreen());
  const Rect display = sdl->DisplayArea();
  EXPECT_EQ(sdl->HostWindowArea(), display);
  EXPECT_EQ(ScreenSurface().width, 800);
  const PicturePlacement expected = PlaceFitted({800, 600}, {display.Width(), display.Height()});
  EXPECT_EQ(sdl->Placement().shown, expected.shown);
  EXPECT_EQ(sdl->Placement().filtered, expected.filtered);
  // A press at the display's middle is the screen's middle.
  SDL_Event b{};
  b.type = SDL_MOUSEBUTTONDOWN;
  b.button.button = SDL_BUTTON_LEFT;
  const Point middle = PictureToHost(expected, {150, 100});
  b.button.x = middle.x;
  b.button.y = middle.y;
  sdl->HandleEvent(&b);
  ProcessPendingMessages();
  EXPECT_EQ(Only(log, "W down"), (std::vector<std::string>{"W down 150,100"}));
  RestoreDisplayMode();
  EXPECT_EQ(GetScreenSize(), before);
  EXPECT_FALSE(sdl->IsFullScreen());
  EXPECT_EQ(sdl->HostWindowArea(), window_before);
  RunFor(100);
  EXPECT_EQ(sdl->Placement().shown, (Rect{0, 0, before.cx, before.cy}));
}

TEST(SdlScreenSound, AMachineWithoutSoundSaysSoOnceAndPlaysOnSilently) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (test.sh runs these under xvfb-run)";
  DisplayTurn turn;
  HeadlessScreen::Install();
  ::testing::internal::CaptureStderr();
  std::string error;
  auto s = SdlScreen::Open(&error);
  ASSERT_NE(s, nullptr) << error;
  SdlScreen* sdl = s.get();
  InstallDriver(std::move(s));
  // Half a second of silence, 8-bit mono at 8 kHz.
  const uint32_t samples = 4000;
  std::vector<uint8_t> wav = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0,
                              1, 0, 1, 0, 0x40, 0x1F, 0, 0, 0x40, 0x1F, 0, 0, 1, 0, 8, 0, 'd', 'a', 't', 'a'};
  for (int i = 0; i < 4; ++i) wav.push_back(static_cast<uint8_t>(samples >> (8 * i)));
  wav.resize(wav.size() + samples, 0x80);
  const uint32_t riff = static_cast<uint32_t>(wav.size() - 8);
  for (int i = 0; i < 4; ++i) wav[4 + i] = static_cast<uint8_t>(riff >> (8 * i));
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(PlaySound(wav));
    EXPECT_TRUE(SoundPlaying());
    StopSound();
  }
  const std::string said = ::testing::internal::GetCapturedStderr();
  if (sdl->SoundWorks()) EXPECT_EQ(said, "");
  else EXPECT_EQ(said.rfind("no sound: ", 0), 0u) << said;
  EXPECT_LE(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_EQ(said.find("ALSA lib"), std::string::npos) << said;
  WindowSystem::Get().Reset();
  InstallDriver(nullptr);
}

// The program reads the screen (screenshots, the list and menu stand-ins);
// a change made before such a read must still reach the host window.
// The driver keeps each frame by taking its pixels and hands the old ones
// back for the next: frames that change a part, then change it back, must
// each reach the window whole.
TEST_F(SdlScreenTest, TheWindowShowsEveryFrameAsComposed) {
  const auto shows_the_screen = [&] {
    RunFor(50);
    return sdl->ShownPixels().pixels == ScreenSurface().pixels;
  };
  EXPECT_TRUE(shows_the_screen());
  window->MoveWindow({100, 40, 400, 240});
  EXPECT_TRUE(shows_the_screen()) << "moved";
  window->Show(ShowCommand::Hide);
  EXPECT_TRUE(shows_the_screen()) << "hidden";
  window->Show(ShowCommand::Show);
  EXPECT_TRUE(shows_the_screen()) << "shown again";
  window->MoveWindow({0, 0, 300, 200});
  EXPECT_TRUE(shows_the_screen()) << "moved back";
}

TEST_F(SdlScreenTest, AReadOfTheScreenLeavesTheChangeToBePresented) {
  RunFor(100);
  window->Show(ShowCommand::Hide);
  ASSERT_TRUE(WindowSystem::Get().Dirty());
  const Surface read = ScreenSurface();
  EXPECT_TRUE(WindowSystem::Get().Dirty());
  RunFor(50);
  EXPECT_FALSE(WindowSystem::Get().Dirty());
}

TEST_F(SdlScreenTest, ClipboardRoundTripsThroughTheDesktop) {
  SetClipboardText("Текст 1251"_cp1251);
  EXPECT_EQ(sdl->ClipboardUtf8(), "Текст 1251");
  EXPECT_EQ(GetClipboardText(), "Текст 1251"_cp1251);
}

TEST_F(SdlScreenTest, EventsPlayInRealTime) {
  window->on_lbutton_down = [](Point) {};
  sdl->Queue(*ParseEventScript("wait 120\nclick 20 20\n", nullptr));
  const uint64_t start = NowMs();
  WindowSystem::Get().RunUntil([&] { return !Only(log, "W up").empty() || NowMs() > start + 3000; });
  EXPECT_GE(NowMs() - start, 120u);
  EXPECT_EQ(Only(log, "W down").size(), 1u);
}

}  // namespace
}  // namespace platform
