// Whole start-ups of the training screen on the headless display: the order of
// the start-up, what it takes from the desktop and gives back, the timers.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/screen/display_takeover.h"
#include "engine/screen/restore_window.h"
#include "engine/screen/sova_window.h"
#include "tests/engine/screen_fixture.h"

namespace screen_test {
namespace {

using StartUpTest = RunTest;

// The fixture's modes offer 85 Hz only at 32 bits, so the 16-bit request is refused and the run
// must go on without the switch.
TEST_F(StartUpTest, AFreshStartTakesTheDisplayAndRunsTheWelcomeFrame) {
  Course({{"n=5", ""}, {"readall", ""}});
  ASSERT_EQ(Start(), std::nullopt);
  EXPECT_EQ(screen->Session->ScriptName.view(), "KURS1.tps");
  EXPECT_EQ(screen->Session->CurLine, 1);  // waiting at readall
  EXPECT_EQ(screen->Session->Matrices[0].Name.view(), "welcome");
  EXPECT_EQ(screen->CursorId, -1);
  EXPECT_TRUE(screen->IsShown());
  // The window measures 44 x 38 and sits in the lower right corner of the 800 x 600 screen: 800 -
  // 44 = 756, 600 - 38 = 562.
  EXPECT_EQ(screen->Sova->GetWindowRect(), (platform::Rect{756, 562, 800, 600}));
  EXPECT_TRUE(std::filesystem::exists(CourseFolder() / "answers.txt"));
  EXPECT_FALSE(std::filesystem::exists(CourseFolder() / "errors.mst"));
  // The screen saver goes off before the mode is asked for; the best refresh of
  // any 800 x 600 mode is asked for at 16 bits.
  EXPECT_LT(IndexOf("SetScreenSaverActive off"), IndexOf("SetDisplayMode 800x600x16@85 refused"));
  EXPECT_EQ(screen->BackBuffer->surface().Pixel(400, 300), 0x336699u);
  // The seconds counter runs.
  const int seconds = screen->Session->Seconds;
  // The headless clock moves by exactly the time asked for, so 3000 ms must give three ticks of
  // the counter.
  headless->Wait(3000);
  EXPECT_EQ(screen->Session->Seconds, seconds + 3);

  // Drops the calls of the start-up, so that what is found below comes from the destruction of the
  // screen.
  headless->ClearCalls();
  screen.reset();
  EXPECT_TRUE(Called("SetScreenSaverActive on"));
  EXPECT_TRUE(Called("SetScreenSaverTimeout 600"));
  EXPECT_TRUE(platform::GetCursorClip().IsEmpty());
}

TEST_F(StartUpTest, AClickOnTheScreenAnswersTheWait) {
  Course({{"readall", ""}, {"n=7", ""}, {"readall", ""}});
  ASSERT_EQ(Start(), std::nullopt);
  ASSERT_EQ(screen->Session->CurLine, 0);
  headless->Wait(250);  // input reopens 200 ms after the wait began
  headless->Click(400, 300);
  headless->Wait(30);
  EXPECT_EQ(screen->Session->CurLine, 2);
  // The newest variable sits at index IntCount itself, not one below it, so n is found here
  // without a search by name.
  EXPECT_EQ(screen->Session->IntValues[screen->Session->IntCount], 7);
}

// The rate asked for is the highest one listed for 800 x 600, but at least 60. With 0 and 56
// listed the request is for 60, which the headless display refuses because no such mode is in its
// list. A desktop that already has the right size gets no request at all, even when a mode is on
// offer.
TEST_F(StartUpTest, DisplayModeRequests) {
  struct Case {
    const char* name;
    platform::Size desktop;
    std::vector<platform::DisplayMode> modes;
    const char* expected;  // nullptr: no switch asked
  } cases[] = {
      {"best refresh", {1024, 768}, {{800, 600, 16, 60}, {800, 600, 16, 72}}, "SetDisplayMode 800x600x16@72 ok"},
      {"rates below 60 ask for 60", {1024, 768}, {{800, 600, 16, 0}, {800, 600, 16, 56}}, "SetDisplayMode 800x600x16@60 refused"},
      {"already 800 wide", {800, 600}, {{800, 600, 16, 75}}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Install gives a new display, so the pointer, the echo flag and the modes must all be set
    // again before the screen is built.
    headless = &platform::HeadlessScreen::Install(c.desktop);
    headless->echo_message_boxes = false;
    headless->modes = c.modes;
    Course({{"readall", ""}});
    ASSERT_EQ(Start(), std::nullopt);
    const auto& calls = headless->Calls();
    // rfind with position 0 can match only at the start of the string, so this is a prefix test.
    const bool asked = std::any_of(calls.begin(), calls.end(), [](const std::string& s) { return s.rfind("SetDisplayMode", 0) == 0; });
    if (c.expected) EXPECT_TRUE(Called(c.expected));
    else EXPECT_FALSE(asked);
    // Only a switch that succeeded may be undone: after a refused request, or none,
    // RestoreDisplayMode must not be called.
    const bool switched = c.expected && std::string(c.expected).ends_with(" ok");
    headless->ClearCalls();
    screen.reset();
    EXPECT_EQ(Called("RestoreDisplayMode"), switched);
    // Clears the window system for the next case, after the screen of this one is gone.
    platform::WindowSystem::Get().Reset();
  }
}

TEST_F(StartUpTest, TheHeadlessDisplayIsTheTrainingScreensSizeDuringARun) {
  headless = &platform::HeadlessScreen::Install({1024, 768});  // its own display modes
  headless->echo_message_boxes = false;
  Course({{"readall", ""}});
  ASSERT_EQ(Start(), std::nullopt);
  EXPECT_TRUE(Called("SetDisplayMode 800x600x16@75 ok"));
  // The accepted mode changes the desktop size itself, and the destruction of the screen must
  // bring back 1024 x 768.
  EXPECT_EQ(headless->DesktopSize(), (platform::Size{800, 600}));
  const platform::Surface shot = headless->Screenshot();
  EXPECT_EQ(shot.width, 800);
  EXPECT_EQ(shot.height, 600);
  EXPECT_EQ(shot.Pixel(400, 300), 0x336699u);
  screen.reset();
  EXPECT_EQ(headless->DesktopSize(), (platform::Size{1024, 768}));
  EXPECT_EQ(headless->Screenshot().width, 1024);
}

// On an 800 x 600 display under a window manager the shell's desktop is its
// window, shorter by the title bar: the training screen still covers the
// whole display once switched, and the mouse reaches its bottom rows (the
// task bar of a course's picture).
TEST_F(StartUpTest, ADesktopShorterThanTheTrainingScreenIsCoveredWholeAfterTheSwitch) {
  // The width already fits, but 579 rows are too few, so unlike the 800 x 600 desktop of
  // DisplayModeRequests this one does lead to a switch.
  headless = &platform::HeadlessScreen::Install({800, 579});
  headless->echo_message_boxes = false;
  Course({{"readall", ""}});
  ASSERT_EQ(Start(), std::nullopt);
  ASSERT_TRUE(Called("SetDisplayMode 800x600x16@75 ok"));
  EXPECT_EQ(screen->GetWindowRect(), (platform::Rect{0, 0, 800, 600}));
  // The area left to the mouse ends at 598, two rows short of the window's 600 but well past the
  // old bottom at 579.
  EXPECT_EQ(screen->CursorClip, (platform::Rect{0, 0, 800, 598}));
  const platform::Surface shot = headless->Screenshot();
  ASSERT_EQ(shot.height, 600);
  // Row 578 is the last one of the old desktop and 579 the first below it, so a window still cut
  // to the old height would show here.
  for (int y : {0, 578, 579, 599}) EXPECT_EQ(shot.Pixel(400, y), 0x336699u) << "row " << y;
}

TEST_F(StartUpTest, ScreenSaverThatWasOffIsLeftAlone) {
  // Must be set before Start, which looks at the saver's state when it takes over the display.
  headless->saver_active = false;
  Course({{"readall", ""}});
  ASSERT_EQ(Start(), std::nullopt);
  screen.reset();
  // The calls are not cleared after Start, so this covers both the start-up and the way out.
  for (const std::string& call : headless->Calls()) EXPECT_EQ(call.rfind("SetScreenSaver", 0), std::string::npos) << call;
}

TEST_F(StartUpTest, AttestationUsesItsOwnScriptAndCreatesTheErrorFile) {
  // The base "_KURS" makes Course write an [attestation] section, which is what a start with Exam
  // = 1 runs.
  Course({{"readall", ""}}, "_KURS");
  start.Exam = 1;
  ASSERT_EQ(Start(), std::nullopt);
  EXPECT_EQ(screen->Session->ScriptName.view(), "_KURS.tps");
  ASSERT_TRUE(screen->Snapshot);
  EXPECT_TRUE(std::filesystem::exists(CourseFolder() / "errors.mst"));
}

TEST_F(StartUpTest, AnErrorReviewReadsTheErrorFileAndLeavesItAsItWas) {
  Course({{"readall", ""}}, "_KURS");
  start.Exam = 1;
  ASSERT_EQ(Start(), std::nullopt);
  // A copy, because the session goes with the screen below. Taking it from a real attestation
  // gives a complete record in which only the name has to be changed.
  SaveFile wrong = *screen->Session;
  wrong.UserName = "Ошибка 1"_cp1251;
  screen.reset();
  platform::WindowSystem::Get().Reset();
  const SaveFileBytes bytes = EncodeSaveFile(wrong);
  const std::vector<uint8_t> file(bytes.begin(), bytes.end());
  // Replaces the file that the attestation created, so that it holds exactly this one record and
  // can be compared byte for byte at the end.
  WriteFile(CourseFolder() / "errors.mst", file);

  start.Exam = 0;
  // In an error review the start marker carries the name of the record to load, here the name
  // written into the file above.
  start.StartMarker = "Ошибка 1"_cp1251;
  // The same steps as Start(true), but an exit of the process is not caught here and so fails the
  // test.
  screen = std::make_unique<TScrnWindow>(nullptr, "", start);
  screen->ErrorReview = 1;
  screen->Create();
  headless->Wait(platform::GetDoubleClickTime() + 20);
  EXPECT_EQ(screen->Session->UserName.view(), "Ошибка 1"_cp1251);
  EXPECT_TRUE(screen->ErrorsFile.empty());
  const std::string after = ReadText(CourseFolder() / "errors.mst");
  EXPECT_EQ(std::vector<uint8_t>(after.begin(), after.end()), file);
}

TEST_F(StartUpTest, AResumeHidesTheTaskBarAgainThatTheRunHadHidden) {
  Course({{"readall", ""}});
  ASSERT_EQ(Start(), std::nullopt);
  // Must come before F12, since the record that the resume reads is written from the session when
  // the key ends the run.
  screen->Session->WinKeyOption = 1;  // as option(winkey,1) leaves it
  headless->Wait(250);
  headless->Key("F12");
  ASSERT_EQ(screen->RunEnded, 1);
  // The old screen and its windows go, but the course folder stays on disk, and with it temp.$$$
  // for the second start.
  screen.reset();
  platform::WindowSystem::Get().Reset();

  headless->ClearCalls();
  start.StartMarker = "temp.$$$";
  ASSERT_EQ(Start(), std::nullopt);
  // A refused resume would also return nullopt from Start, so RunEnded is what shows that the run
  // really went on.
  ASSERT_EQ(screen->RunEnded, 0);
  EXPECT_TRUE(Called("ShowTaskBar off"));
  // Without this, a call from the start-up could be taken for the one that EndRun must make.
  headless->ClearCalls();
  screen->EndRun(false);
  EXPECT_TRUE(Called("ShowTaskBar on"));
}

TEST_F(StartUpTest, AResumeWhoseSlotDoesNotMatchItsPictureIsRefused) {
  Course({{"readall", ""}});
  ASSERT_EQ(Start(), std::nullopt);
  // Spoils only the rectangle in the session. F12 then saves it, so the record is well formed and
  // fails just the comparison with the 800 x 600 picture.
  screen->Session->Matrices[0].Rect = {0, 0, 400, 600};  // the picture is 800 wide
  headless->Wait(250);
  headless->Key("F12");
  ASSERT_EQ(screen->RunEnded, 1);
  screen.reset();
  platform::WindowSystem::Get().Reset();

  start.StartMarker = "temp.$$$";
  // A refused resume ends the run but not the process: Start returns nullopt, and the reason is in
  // a message box, not in the script error boxes.
  ASSERT_EQ(Start(), std::nullopt);
  EXPECT_EQ(screen->RunEnded, 1);
  ASSERT_FALSE(headless->MessageBoxes().empty());
  EXPECT_EQ(platform::text::Utf8From1251(headless->MessageBoxes().back().text),
            "Сохранённое обучение повреждено и не может быть продолжено (matrix rectangle)");
}

// The script ends on its first line, so the start-up must stop there: no snapshot and no
// errors.mst, both of which an attestation that reaches readall does get. The list of matrices is
// written all the same.
TEST_F(StartUpTest, AnAttestationThatEndsBeforeItsFirstWaitStopsTheStartUp) {
  Course({{"end", ""}}, "_KURS");
  start.Exam = 1;
  ASSERT_EQ(Start(), std::nullopt);
  EXPECT_TRUE(screen->RunEnded);
  EXPECT_FALSE(std::filesystem::exists(CourseFolder() / "errors.mst"));
  EXPECT_EQ(screen->Snapshot, nullptr);
  EXPECT_EQ(ReadText(CourseFolder() / "Массив матриц.txt"), platform::text::Cp1251FromUtf8("Имя: welcome  Матрица: main.bmp  Номер: 0\r\n"));
  headless->Wait(2000);  // no timer of the start-up's end is left to fire
  EXPECT_EQ(screen->Session->Seconds, 0);
}

TEST_F(StartUpTest, AScriptErrorEndsTheRunAndTheProcess) {
  // The only mode left is one the display accepts. With the fixture's own list the request for 85
  // Hz would be refused, and there would be no switch to undo.
  headless->modes = {{800, 600, 16, 60}};
  Course({{"n=1", ""}, {"nosuchthing", ""}});
  // The exit handler throws in place of ending the process, and Start turns the exception into the
  // exit code. The fixture still owns the screen, so the checks below see what was given back
  // before any destructor ran.
  EXPECT_EQ(Start(), 1);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(platform::text::Utf8From1251(boxes[0]),
            "Неизвестный оператор\r\nКадр - welcome\r\nстрока - 2\r\nnosuchthing");
  EXPECT_TRUE(screen->RunEnded);
  // The way out gives the desktop back: display mode, screen saver, cursor.
  EXPECT_TRUE(Called("SetDisplayMode 800x600x16@60 ok"));
  EXPECT_TRUE(Called("RestoreDisplayMode"));
  EXPECT_TRUE(Called("SetScreenSaverActive on"));
  EXPECT_TRUE(platform::GetCursorClip().IsEmpty());
  EXPECT_EQ(DisplayModeChanged, 0);
}

// The screen's object lives on after its run until the next run or the
// program's end; the desktop must not wait for it.
TEST_F(StartUpTest, TheEndOfARunGivesTheDesktopBackAtOnce) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> lines;
    // The wait of 300 ms in both cases outlasts the 200 ms for which input stays closed after a
    // wait begins; an earlier key or click would be lost.
    const char* events;
  } cases[] = {
      {"F12", {{"readall", ""}}, "wait 300\nkey F12\nwait 20\n"},
      {"end statement", {{"readall", ""}, {"end", ""}}, "wait 300\nclick 400 300\nwait 20\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    headless = &platform::HeadlessScreen::Install({1024, 768});
    headless->echo_message_boxes = false;
    Course(c.lines);
    ASSERT_EQ(Start(), std::nullopt);
    // Makes sure that the switch took place, since otherwise there would be nothing for the end of
    // the run to restore.
    ASSERT_EQ(headless->Screenshot().width, 800);
    headless->ClearCalls();
    headless->Play(c.events);
    ASSERT_TRUE(screen->RunEnded);
    EXPECT_TRUE(Called("RestoreDisplayMode"));
    EXPECT_TRUE(Called("SetScreenSaverActive on"));
    EXPECT_EQ(DisplayModeChanged, 0);
    EXPECT_TRUE(platform::GetCursorClip().IsEmpty());
    const platform::Surface shot = headless->Screenshot();
    EXPECT_EQ(shot.width, 1024);
    EXPECT_EQ(shot.height, 768);
    headless->ClearCalls();
    screen.reset();
    EXPECT_FALSE(Called("RestoreDisplayMode"));  // nothing is left to give back
    platform::WindowSystem::Get().Reset();
  }
}

// The two checks run in a fixed order, pictures first and vld.sit second, so each start can reach
// only the error meant for it.
TEST_F(StartUpTest, MissingPicturesOrVldEndTheProcess) {
  std::filesystem::remove(DataFolder() / "main.bmp");
  Course({{"readall", ""}});
  EXPECT_EQ(Start(), 1);
  ASSERT_EQ(boxes.size(), 1u);
  const std::string text = platform::text::Utf8From1251(boxes[0]);
  EXPECT_TRUE(text.ends_with("data\\*.vld\r\nне найдена или не содержит матриц")) << text;

  // A picture of any size gets past the first check, so the second start fails on vld.sit alone.
  Picture("main", platform::Surface(8, 8));
  std::filesystem::remove(CourseFolder() / "vld.sit");
  EXPECT_EQ(Start(), 1);
  // The boxes of both starts add up because nothing clears them in between; the new one is at
  // index 1.
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(platform::text::Utf8From1251(boxes[1]), "Файл vld.sit не найден");
}

TEST_F(StartUpTest, ACourseFolderNameTooLongForTheRecordIsRefused) {
  // Eleven characters, one more than allowed. No course is built here, so the refusal must come
  // before a script is needed.
  start.CourseFolder = "KURSNAME123";
  EXPECT_EQ(Start(), 1);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(platform::text::Utf8From1251(boxes[0]),
            "Имя папки курса длиннее 10 символов:\r\nKURSNAME123");
}

TEST_F(StartUpTest, TimersWaitWhileTheDisplayIsGivenUp) {
  Course({{"readall", ""}});
  ASSERT_EQ(Start(), std::nullopt);
  headless->TakeFocusAway();
  // Gives the loss of focus time to reach the screen. The counter is read only after Inactive is
  // set, so no tick can fall between the two.
  headless->Wait(20);
  ASSERT_EQ(screen->Inactive, 1);
  const int seconds = screen->Session->Seconds;
  headless->Wait(3000);
  EXPECT_EQ(screen->Session->Seconds, seconds) << "the counter stands still";
  headless->GiveFocusBack();
  // The test returns to the run by a click on the restore window, sent to it directly as a
  // message.
  screen->RestoreWindow->SendMessage(platform::MessageId::LButtonDown);
  headless->Wait(20);
  EXPECT_EQ(screen->Inactive, 0);
  headless->Wait(1000);
  // One more second and not four: the 3000 ms spent inactive are not made up afterwards.
  EXPECT_EQ(screen->Session->Seconds, seconds + 1);
}

}  // namespace
}  // namespace screen_test
