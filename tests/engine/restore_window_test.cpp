// The restore window: the screen gives the display up when the focus goes to
// another program and takes it back after a click in the restore window.
#include <gtest/gtest.h>

#include "engine/screen/restore_window.h"
#include "engine/screen/sova_window.h"
#include "tests/engine/screen_fixture.h"

namespace screen_test {
namespace {

class RestoreTest : public RunTest {
 protected:
  void GiveUp() {
    headless->ClearCalls();
    headless->TakeFocusAway();
    headless->Wait(20);
  }
};

TEST_F(RestoreTest, GivesTheDisplayUpAndTakesItBack) {
  headless->modes = {{800, 600, 16, 60}};
  Course({{"readall", ""}});
  ASSERT_EQ(Start(), std::nullopt);
  GiveUp();
  ASSERT_EQ(screen->Inactive, 1);
  EXPECT_TRUE(Called("RestoreDisplayMode"));
  EXPECT_FALSE(screen->IsShown());
  EXPECT_TRUE(screen->RestoreWindow->IsShown());
  EXPECT_FALSE(screen->Sova->IsShown()) << "no owl over the other program";
  EXPECT_EQ(screen->RestoreWindow->GetWindowRect(), (platform::Rect{100, 100, 230, 250}));
  headless->Wait(100);
  EXPECT_GT(screen->RestoreWindow->StripPos, 0) << "the strip runs";

  screen->SetTimer(601, 5000);  // a double-click wait, dropped by the return
  screen->DblClickTimer = 601;
  headless->ClearCalls();
  headless->GiveFocusBack();
  headless->Click(150, 150);
  headless->Wait(30);
  EXPECT_EQ(screen->Inactive, 0);
  EXPECT_TRUE(Called("SetDisplayMode 800x600x16@60 ok"));
  EXPECT_TRUE(screen->IsShown());
  EXPECT_FALSE(screen->RestoreWindow->IsShown());
  EXPECT_TRUE(screen->Sova->IsShown());
  EXPECT_EQ(screen->DblClickTimer, 0);
  // The watch goes on: losing the focus again gives the display up again.
  GiveUp();
  EXPECT_EQ(screen->Inactive, 1);
}

TEST_F(RestoreTest, TheStripScrollsTwoColumnsATick) {
  Course({{"readall", ""}});
  ASSERT_EQ(Start(), std::nullopt);
  TVMes& w = *screen->RestoreWindow;
  ASSERT_TRUE(w.Strip);
  w.Strip->FillRect({0, 0, 500, 17}, 0x112233);
  w.Strip->FillRect({10, 0, 12, 17}, 0xABCDEF);
  w.StripPos = 8;
  w.StripStep();
  EXPECT_EQ(w.StripPos, 10);
  EXPECT_EQ(w.Picture->surface().Pixel(128, 106), 0xABCDEFu);
  EXPECT_EQ(w.Picture->surface().Pixel(129, 120), 0xABCDEFu);
  w.StripStep();
  EXPECT_EQ(w.Picture->surface().Pixel(126, 106), 0xABCDEFu);
  EXPECT_EQ(w.Picture->surface().Pixel(128, 106), 0x112233u);
  w.StripPos = 500;
  w.StripStep();
  EXPECT_EQ(w.StripPos, 0);
}

TEST_F(RestoreTest, ClosingItWhileGivenUpEndsTheRunOnceWithSaving) {
  Course({{"readall", ""}});
  ASSERT_EQ(Start(), std::nullopt);
  GiveUp();
  screen->RestoreWindow->CloseWindow();
  EXPECT_TRUE(screen->RunEnded);
  EXPECT_TRUE(std::filesystem::exists(CourseFolder() / "temp.$$$"));
  EXPECT_EQ(std::filesystem::file_size(CourseFolder() / "temp.$$$"), SaveFile::kSize);
}

TEST_F(RestoreTest, ClosingItDuringAnAttestationGivesTheMarkOne) {
  Course({{"readall", ""}}, "_KURS");
  start.Exam = 1;
  ASSERT_EQ(Start(), std::nullopt);
  AttMark = 5;  // the mark of an earlier attestation
  GiveUp();
  screen->RestoreWindow->CloseWindow();
  EXPECT_TRUE(screen->RunEnded);
  EXPECT_EQ(AttMark, 1);
}

TEST_F(RestoreTest, ClosingItWhileTheScreenIsUpOnlyClosesIt) {
  Course({{"readall", ""}});
  ASSERT_EQ(Start(), std::nullopt);
  screen->RestoreWindow->CloseWindow();
  EXPECT_FALSE(screen->RunEnded);
  EXPECT_FALSE(std::filesystem::exists(CourseFolder() / "temp.$$$"));
}

}  // namespace
}  // namespace screen_test
