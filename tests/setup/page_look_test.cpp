// Where the installer's pages stand and how their captions look: each page,
// and the progress dialog, holds the focus and shows the active caption.
#include <optional>

#include "platform/window/screen.h"
#include "setup_ui_fixture.h"

namespace setup::testing {
namespace {

constexpr uint32_t kActiveCaption = 0x000080;

class PageLookTest : public SetupUiTest {
 protected:
  // The page is the active window, the focus is inside it, its caption is
  // drawn active, and it stands at its place.
  void ExpectActiveAt(platform::Window* page, platform::Point at) {
    ASSERT_NE(page, nullptr);
    const platform::Rect r = page->GetWindowRect();
    EXPECT_EQ((platform::Point{r.left, r.top}), at);
    EXPECT_EQ(platform::WindowSystem::Get().active, page);
    platform::Window* focus = platform::Window::GetFocus();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->TopLevel(), page);
    const platform::Surface shot = screen_->Screenshot();
    // The caption bar right of the title, left of the close box.
    EXPECT_EQ(shot.Pixel(r.right - 40, r.top + 8), kActiveCaption);
  }
  platform::Point Centred(platform::Window* w) {
    const platform::Rect r = w->GetWindowRect();
    const platform::Size screen = platform::GetScreenSize();
    return {(screen.cx - r.Width()) / 2, (screen.cy - r.Height()) / 2};
  }
};

TEST_F(PageLookTest, EveryPageStandsAtItsPlaceWithTheActiveCaption) {
  const platform::Point place{70, 160};
  Start();
  {
    SCOPED_TRACE("agreement");
    ExpectActiveAt(Install().agreement_page, place);
  }
  screen_->Key("RETURN");
  screen_->Wait(20);
  {
    SCOPED_TRACE("target");
    ExpectActiveAt(Install().target_page, place);
  }
  ClickControl(Install().target_page, 103);  // back
  screen_->Wait(20);
  {
    SCOPED_TRACE("agreement again");
    ExpectActiveAt(Install().agreement_page, place);
  }
  TearDown();
  SetUp();
  GoToCoursePage();
  {
    SCOPED_TRACE("course");
    ExpectActiveAt(Install().course_page, place);
  }
  ClickControl(Install().course_page, 107);  // back
  screen_->Wait(20);
  {
    SCOPED_TRACE("target from the course page");
    ExpectActiveAt(Install().target_page, place);
  }
  TearDown();
  SetUp();
  GoToCoursePage();
  ClickControl(Install().course_page, 106);
  TProgress* progress = Install().course_page->Progress();
  ASSERT_NE(progress, nullptr);
  screen_->Wait(30);
  {
    SCOPED_TRACE("progress");
    ExpectActiveAt(progress, Centred(progress));
  }
}

}  // namespace
}  // namespace setup::testing
