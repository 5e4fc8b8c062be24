// Scroll bar, gauge and animation control.
#include <gtest/gtest.h>

#include "platform/widgets/animate.h"
#include "platform/widgets/gauge.h"
#include "platform/widgets/scroll_bar.h"
#include "tests/platform/widget_test_support.h"

namespace platform {
namespace {

// Writes a point as "x y", the form the event scripts take after a mouse verb.
std::string At(Point p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

// The agreement page's bar: range 0 to 53, line step 1, page step 6.
TEST(WidgetScrollBar, ArrowsPagingThumbAndNotifications) {
  HeadlessScreen& screen = testing::InstallWidgetScreen();
  auto* d = new testing::CommandLog(nullptr, 1045);
  auto* bar = new TScrollBar(d, 1046);
  ASSERT_TRUE(d->Create());
  bar->SetRange(0, 53);
  bar->LineMagnitude = 1;
  bar->PageMagnitude = 6;
  ProcessPendingMessages();
  Rect r = bar->GetWindowRect();
  int cx = (r.left + r.right) / 2;
  // Four pixels above the bottom is the down arrow, which adds one line step: 0 to 1. The log
  // holds the control's id and the notification code, and one click yields two entries.
  screen.Play("click " + At({cx, r.bottom - 4}));
  EXPECT_EQ(bar->GetPosition(), 1);
  EXPECT_EQ(d->commands, (std::vector<std::string>{"1046/21", "1046/28"}));
  // Thirty pixels above the bottom is the track below the thumb, so the position moves a page: 1 +
  // 6 = 7.
  screen.Play("click " + At({cx, r.bottom - 30}));
  EXPECT_EQ(bar->GetPosition(), 7);
  screen.Play("click " + At({cx, r.top + 4}));
  EXPECT_EQ(bar->GetPosition(), 6);
  // Held down, the arrow repeats.
  screen.Play("down " + At({cx, r.bottom - 4}) + "\nwait 600\nup " + At({cx, r.bottom - 4}));
  // The press itself moves 6 to 7; passing 9 takes at least three repeats within the 600 ms.
  EXPECT_GT(bar->GetPosition(), 9);
  // The thumb dragged to the bottom reaches the largest position.
  ScrollBarGeometry g({r.Width(), r.Height()}, true);
  // Computed from the current position in the bar's own coordinates, then shifted to screen
  // coordinates for the script.
  Rect thumb = g.Thumb({0, 53, 0, bar->GetPosition()}).Offset(r.left, r.top);
  d->commands.clear();
  // The pointer ends 40 pixels below the bar, so the drag must keep following it outside the
  // control and stop at the range's end.
  screen.Play("down " + At({cx, thumb.top + 2}) + "\nmove " + At({cx, r.bottom + 40}) + "\nup " +
              At({cx, r.bottom + 40}));
  EXPECT_EQ(bar->GetPosition(), 53);
  ASSERT_GE(d->commands.size(), 3u);
  EXPECT_EQ(d->commands[d->commands.size() - 2], "1046/25");
  // At 53 the arrow has nowhere to go; the position must not pass the range.
  screen.Play("click " + At({cx, r.bottom - 4}));
  EXPECT_EQ(bar->GetPosition(), 53);
  d->Destroy();
  delete d;
}

TEST(WidgetGauge, LabelAndFill) {
  HeadlessScreen& screen = testing::InstallWidgetScreen();
  auto* d = new TDialog(nullptr, 3001);
  auto* gauge = new TGauge(d, "%d%%", 310, 10, 30, 200, 20);
  ASSERT_TRUE(d->Create());
  EXPECT_EQ(gauge->Label(), "0%");
  // Values above the maximum are clamped: 250 is stored as 100.
  gauge->SetValue(250);
  EXPECT_EQ(gauge->GetValue(), 100);
  gauge->SetValue(40);
  EXPECT_EQ(gauge->Label(), "40%");
  ProcessPendingMessages();
  Surface all = screen.Screenshot();
  Rect r = gauge->GetWindowRect();
  // At 40 percent the fill covers the left two fifths, so a pixel near the left edge is filled and
  // one near the right edge is not.
  EXPECT_EQ(all.Pixel(r.left + 5, r.top + 4), 0x000080u);   // filled part
  EXPECT_EQ(all.Pixel(r.right - 5, r.top + 4), 0xC0C0C0u);  // the rest
  // Just %d and %% are replaced. Another specifier such as %s, or a lone % at the end, stays as
  // written.
  TGauge odd(nullptr, "%s %d%% %");
  EXPECT_EQ(odd.Label(), "%s 0% %");
  d->Destroy();
  delete d;
}

TEST(WidgetAnimate, PlaysTheSearchClipOnceAndKeepsTheLastFrame) {
  HeadlessScreen& screen = testing::InstallWidgetScreen(resources::Velan());
  auto* host = new TDialog(nullptr, 7);
  auto* anim = new TAnimateCtrl(host, 256, 10, 10, 200, 200);
  ASSERT_TRUE(host->Create());
  EXPECT_FALSE(anim->Open("C:\\velan\\missing.avi"));
  ASSERT_TRUE(anim->OpenBytes(resources::Velan().FindFileByName("search.avi")->bytes));
  ASSERT_TRUE(anim->Seek(0));
  // The end frame 65535 lies beyond the clip, and playback has to stop at its last frame.
  ASSERT_TRUE(anim->Play(0, 65535, 1));
  int frames = anim->FrameCount();
  // Three frame periods of 67 ms and a small margin. Frame 2 is accepted, which leaves room for
  // one late step.
  screen.Wait(67 * 3 + 5);
  EXPECT_GE(anim->CurrentFrame(), 2);
  EXPECT_TRUE(anim->IsPlaying());
  // Long enough for the whole clip again, with 100 ms to spare.
  screen.Wait(67 * frames + 100);
  EXPECT_FALSE(anim->IsPlaying());
  EXPECT_EQ(anim->CurrentFrame(), frames - 1);

  ProcessPendingMessages();
  host->Destroy();
  delete host;
}

}  // namespace
}  // namespace platform
