// animate(: the search clip plays once in a 200 x 200 control at the given
// point; a missing clip leaves an empty control and does not block input.
#include "platform/widgets/animate.h"
#include "screen_fixture.h"

namespace screen_test {
namespace {

class AnimateTest : public RunTest {
 protected:
  platform::TAnimateCtrl* Control() {
    for (platform::Window* child : screen->Children())
      if (child->Id() == 256) return dynamic_cast<platform::TAnimateCtrl*>(child);
    return nullptr;
  }
};

TEST_F(AnimateTest, PlaysTheClipOnceInItsControl) {
  Course({{"settimer(5000)", ""}, {"animate(search,30,40)", ""}, {"readall", ""}});
  ASSERT_EQ(Start(), std::nullopt);
  screen->AnimationFile = platform::file::WindowsPathOf(VELAN_BINARY_DIR "/resources/art/search.avi");
  headless->Wait(5000);
  platform::TAnimateCtrl* control = Control();
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->GetWindowRect(), screen->ClientToScreen(platform::Rect{30, 40, 230, 240}));
  ASSERT_TRUE(control->IsOpen());
  EXPECT_GT(control->FrameCount(), 1);
  headless->Wait(60000);
  EXPECT_FALSE(control->IsPlaying());
  EXPECT_EQ(control->CurrentFrame(), control->FrameCount() - 1);
}

TEST_F(AnimateTest, AMissingClipLeavesAnEmptyControl) {
  Course({{"settimer(5000)", ""}, {"animate(search,0,0)", ""}, {"readall", ""}});
  ASSERT_EQ(Start(), std::nullopt);
  screen->AnimationFile = platform::file::WindowsPathOf((temp.path() / "none.avi").string());
  headless->Wait(5000);
  platform::TAnimateCtrl* control = Control();
  ASSERT_NE(control, nullptr);
  EXPECT_FALSE(control->IsOpen());
  // Its result is what animate( leaves in InputBlocked.
  EXPECT_FALSE(screen->StartAnimation(0, 0));
  screen->AnimationFile = platform::file::WindowsPathOf(VELAN_BINARY_DIR "/resources/art/search.avi");
  EXPECT_TRUE(screen->StartAnimation(0, 0));
}

}  // namespace
}  // namespace screen_test
