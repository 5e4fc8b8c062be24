// The owl: its question answered both ways, in training and in an attestation,
// the author panel on a right double-click, its corners and the layout it shows.
#include <gtest/gtest.h>

#include "engine/screen/sova_window.h"
#include "platform/input/keyboard.h"
#include "tests/engine/screen_fixture.h"

namespace screen_test {
namespace {

// Each test writes a course that waits at readall, starts it, and then reaches the owl by a
// simulated click, a message sent to its window or a direct call. What the owl did is read from
// the run's end flag, the saved temp.$$$, the message boxes shown and the global AttMark. A test
// has to start the run before it touches the owl, because the owl belongs to the screen that Start
// creates.
class OwlTest : public RunTest {
 protected:
  void ClickOwl(platform::MessageBoxResult answer) {
    // The answer is handed over before the click so that it is ready when the question comes up.
    headless->Answer(answer);
    // This point is inside the owl's bottom right place, (756, 562) to (800, 600), so the helper
    // does not suit a course that moves the owl to another corner.
    headless->Click(770, 580);
    headless->Wait(30);
  }
  std::vector<char> TempFile() {
    auto bytes = platform::file::ReadAll(std::string(screen->CourseFolder.view()) + "temp.$$$");
    // A file that cannot be read and an empty one both give an empty vector.
    return bytes ? *bytes : std::vector<char>{};
  }
};

TEST_F(OwlTest, NoLeavesTheRunAsItWas) {
  Course({{"readall", ""}});
  ASSERT_EQ(Start(), std::nullopt);
  ClickOwl(platform::MessageBoxResult::No);
  ASSERT_EQ(headless->MessageBoxes().size(), 1u);
  const platform::ShownMessageBox& box = headless->MessageBoxes()[0];
  EXPECT_EQ(platform::text::Utf8From1251(box.text), "Прервать обучение?");
  EXPECT_EQ(platform::text::Utf8From1251(box.title), "Предупреждение");
  EXPECT_EQ(box.buttons, platform::MessageBoxButtons::YesNo);
  EXPECT_EQ(box.icon, platform::MessageBoxIcon::Question);
  // The question must leave the main window usable again and the owl's answer cleared, or the run
  // could not go on after No.
  EXPECT_TRUE(screen->IsEnabled());
  EXPECT_FALSE(screen->RunEnded);
  EXPECT_EQ(screen->Sova->Answer, TSovaWind::kNothing);
  EXPECT_TRUE(TempFile().empty());
}

TEST_F(OwlTest, YesSavesTheRunAndEndsIt) {
  Course({{"readall", ""}});
  ASSERT_EQ(Start(), std::nullopt);
  ClickOwl(platform::MessageBoxResult::Yes);
  EXPECT_TRUE(screen->RunEnded);
  const std::vector<char> saved = TempFile();
  // The size is asserted first because the next check reads at offset 48010, up to the first zero
  // byte.
  ASSERT_EQ(saved.size(), SaveFile::kSize);
  EXPECT_EQ(std::string(saved.data() + 48010), platform::text::Cp1251FromUtf8("Иванов"));
  // Ending the run also leaves the matrix list in the course folder, with the frame's picture as
  // number 0.
  EXPECT_EQ(ReadText(CourseFolder() / platform::text::Utf8From1251("Массив матриц.txt"_cp1251)),
            platform::text::Cp1251FromUtf8("Имя: welcome  Матрица: main.bmp  Номер: 0\r\n"));
  EXPECT_EQ(AttMark, 0);
}

TEST_F(OwlTest, AnAttestationInterruptedGivesTheMarkOne) {
  Course({{"readall", ""}}, "_KURS");
  start.Exam = 1;
  ASSERT_EQ(Start(), std::nullopt);
  // A value other than 0 and 1 lets the test tell No, which must keep it, from Yes, which must
  // replace it with 1.
  AttMark = 4;  // an earlier attestation's
  ClickOwl(platform::MessageBoxResult::No);
  EXPECT_EQ(platform::text::Utf8From1251(headless->MessageBoxes()[0].text),
            "Сохранение невозможно!\r\nПрервать аттестацию?");
  EXPECT_EQ(headless->MessageBoxes()[0].icon, platform::MessageBoxIcon::Warning);
  EXPECT_EQ(AttMark, 4);
  EXPECT_FALSE(screen->RunEnded);
  headless->Wait(platform::GetDoubleClickTime());  // the next click is no double click
  ClickOwl(platform::MessageBoxResult::Yes);
  EXPECT_EQ(AttMark, 1);
  EXPECT_TRUE(screen->RunEnded);
  EXPECT_EQ(TempFile().size(), SaveFile::kSize);
}

TEST_F(OwlTest, RightDoubleClickOpensTheAuthorPanelOutsideAttestations) {
  struct Case {
    const char* name;
    uint8_t exam;
    const char* settings;
    bool opens;
  } cases[] = {
      {"training", 0, "000000000", true},
      {"attestation", 1, "000000000", false},
      {"attestation in author mode", 1, "000000100", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Course({{"readall", ""}}, c.exam ? "_KURS" : "KURS1");
    start.Exam = c.exam;
    start.Settings = c.settings;
    ASSERT_EQ(Start(), std::nullopt);
    screen->Sova->SendMessage(platform::MessageId::RButtonDblClk);
    headless->Wait(30);
    EXPECT_EQ(screen->Author != nullptr, c.opens);
    // The screen is dropped before the next case writes its course and starts again.
    screen.reset();
  }
}

TEST_F(OwlTest, PanelMovesHidesAndShowsTheOwl) {
  Course({{"panel(b)", ""}, {"readall", ""}});
  ASSERT_EQ(Start(), std::nullopt);
  // The owl is 44 by 38, so the top right corner of the 800 by 600 screen puts its left edge at
  // 800 - 44 = 756.
  EXPECT_EQ(screen->Sova->GetWindowRect(), (platform::Rect{756, 0, 800, 38}));
  EXPECT_EQ(screen->Session->OwlCorner, 'b');
  // '0' only hides the owl and '1' shows it again; neither is a corner, so the rectangle stays.
  screen->PlaceSova('0');
  EXPECT_FALSE(screen->Sova->IsShown());
  EXPECT_EQ(screen->Sova->GetWindowRect(), (platform::Rect{756, 0, 800, 38}));
  screen->PlaceSova('1');
  EXPECT_TRUE(screen->Sova->IsShown());
  screen->PlaceSova('a');
  EXPECT_EQ(screen->OwlRect, (platform::Rect{0, 0, 44, 38}));
  // A letter that names no corner puts the owl at the bottom right.
  screen->PlaceSova('x');
  EXPECT_EQ(screen->OwlRect, (platform::Rect{756, 562, 800, 600}));
}

TEST_F(OwlTest, TheLayoutShownFollowsTheActiveLayout) {
  Course({{"readall", ""}});
  ASSERT_EQ(Start(), std::nullopt);
  platform::ActivateLayout(platform::kLayoutUs);
  headless->Wait(60);
  EXPECT_EQ(screen->Sova->LayoutName.view(), platform::kLayoutUs);
  EXPECT_EQ(screen->Session->Layout, 1);
  // The picture is kept in a variable of its own because the owl draws the next layout into the
  // same OwlDC.
  const platform::Surface english = screen->Sova->OwlDC->surface();
  platform::ActivateLayout(platform::kLayoutRussian);
  headless->Wait(60);
  EXPECT_EQ(screen->Session->Layout, 0);
  EXPECT_FALSE(screen->Sova->OwlDC->surface() == english) << "Ru is drawn over En";
}

}  // namespace
}  // namespace screen_test
