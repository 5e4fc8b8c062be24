// Painting: invalid areas, erasing with the class background, Paint's device
// context, and the composed screen.
#include <gtest/gtest.h>

#include "platform/graphics/device_context.h"
#include "platform/window/application.h"
#include "platform/window/screen.h"
#include "tests/platform/window_test_support.h"

namespace platform {
namespace {

class Painter : public TWindow {
 public:
  Painter(Window* parent, Background bg, uint32_t color = 0) : TWindow(parent), bg_(bg), color_(color) {}
  void GetWindowClass(WindowClass& wc) const override {
    wc.background = bg_;
    wc.color = color_;
  }
  void Paint(DeviceContext& dc, bool erase, const Rect& rect) override {
    ++paints;
    last_erase = erase;
    last_rect = rect;
    dc.SetPixel(0, 0, 0x123456);
  }
  int paints = 0;
  bool last_erase = false;
  Rect last_rect;

 private:
  Background bg_;
  uint32_t color_;
};

TEST(WindowPaint, InvalidAreaErasePaintAndCompose) {
  HeadlessScreen::Install({640, 480});
  Painter top(nullptr, Background::Solid, 0x00FF00);
  testing::PlacePopup(top, 10, 20, 100, 80);
  auto* child = new Painter(&top, Background::None);
  testing::PlaceChild(*child, 30, 30, 20, 10);
  ASSERT_TRUE(top.Create());
  ProcessPendingMessages();
  EXPECT_EQ(top.paints, 1);
  EXPECT_TRUE(top.last_erase);
  EXPECT_EQ(top.last_rect, (Rect{0, 0, 100, 80}));
  EXPECT_EQ(child->paints, 1);

  // Two invalid rectangles make one paint of their bounds, without erasing.
  top.InvalidateRect({5, 5, 10, 10}, false);
  top.InvalidateRect({20, 30, 25, 35}, false);
  ProcessPendingMessages();
  EXPECT_EQ(top.paints, 2);
  EXPECT_FALSE(top.last_erase);
  EXPECT_EQ(top.last_rect, (Rect{5, 5, 25, 35}));

  // The screen: desktop, the green window, the child's unerased pixels, and
  // the pixel each Paint set at its client origin.
  const Surface s = ScreenSurface();
  ASSERT_EQ(s.width, 640);
  EXPECT_EQ(s.Pixel(5, 5), 0x008080u);
  EXPECT_EQ(s.Pixel(10, 20), 0x123456u);
  EXPECT_EQ(s.Pixel(60, 60), 0x00FF00u);
  EXPECT_EQ(s.Pixel(40, 50), 0x123456u);  // the child's (0, 0)
  EXPECT_EQ(s.Pixel(41, 51), 0x000000u);  // never erased

  // Hidden windows are not on screen; a validated window is not painted.
  child->Show(ShowCommand::Hide);
  EXPECT_EQ(ScreenSurface().Pixel(41, 51), 0x00FF00u);
  top.Invalidate();
  top.Validate();
  ProcessPendingMessages();
  EXPECT_EQ(top.paints, 2);
}

// A window that paints its whole invalid area in one colour.
class Filler : public TWindow {
 public:
  Filler(Window* parent, uint32_t ink) : TWindow(parent), ink(ink) {}
  void GetWindowClass(WindowClass& wc) const override { wc.background = Background::None; }
  void Paint(DeviceContext& dc, bool, const Rect& rect) override {
    ++paints;
    last_rect = rect;
    dc.FillRect(rect, ink);
  }
  uint32_t ink;
  int paints = 0;
  Rect last_rect;
};

// What a child covered may have changed under it: hiding the child makes the
// parent paint that area again, and only that area.
TEST(WindowPaint, HidingAChildRepaintsWhatItUncoveredInTheParent) {
  HeadlessScreen::Install({640, 480});
  Filler top(nullptr, 0x0000FF);
  testing::PlacePopup(top, 10, 20, 100, 80);
  auto* child = new Filler(&top, 0xFF0000);
  testing::PlaceChild(*child, 30, 30, 20, 10);
  auto* hidden = new Filler(&top, 0x00FF00);
  testing::PlaceChild(*hidden, 60, 10, 10, 10);
  hidden->attributes.style &= ~style::kVisible;
  ASSERT_TRUE(top.Create());
  ProcessPendingMessages();
  ASSERT_EQ(ScreenSurface().Pixel(10 + 35, 20 + 35), 0xFF0000u);
  const int paints = top.paints;
  top.ink = 0xFFFF00;  // what the parent would paint now, not yet painted
  child->Show(ShowCommand::Hide);
  ProcessPendingMessages();
  EXPECT_EQ(top.paints, paints + 1);
  EXPECT_EQ(top.last_rect, (Rect{30, 30, 50, 40}));
  EXPECT_EQ(ScreenSurface().Pixel(10 + 35, 20 + 35), 0xFFFF00u);
  EXPECT_EQ(ScreenSurface().Pixel(10 + 29, 20 + 35), 0x0000FFu);  // beside it: as painted before
  // Hiding again, or hiding a child that never showed, uncovers nothing.
  child->Show(ShowCommand::Hide);
  hidden->Show(ShowCommand::Hide);
  ProcessPendingMessages();
  EXPECT_EQ(top.paints, paints + 1);
}

TEST(WindowPaint, OwnedPopupsStayAboveTheirOwnerAndTopmostAboveAll) {
  HeadlessScreen::Install({640, 480});
  Painter owner(nullptr, Background::Solid, 0x0000FF);
  Painter other(nullptr, Background::Solid, 0xFF0000);
  testing::PlacePopup(owner, 0, 0, 100, 100);
  testing::PlacePopup(other, 50, 0, 100, 100);
  auto* popup = new Painter(&owner, Background::Solid, 0xFFFF00);
  testing::PlacePopup(*popup, 40, 40, 30, 30);
  Painter topmost(nullptr, Background::Solid, 0xFFFFFF);
  testing::PlacePopup(topmost, 90, 90, 20, 20);
  topmost.attributes.style |= style::kTopmost;
  topmost.Create();
  owner.Create();
  other.Create();
  ProcessPendingMessages();
  EXPECT_EQ(ScreenSurface().Pixel(60, 50), 0xFF0000u);  // other is on top
  owner.BringToTop();
  EXPECT_EQ(ScreenSurface().Pixel(60, 50), 0xFFFF00u);  // the popup came up with its owner
  EXPECT_EQ(ScreenSurface().Pixel(75, 50), 0x0000FFu);
  EXPECT_EQ(ScreenSurface().Pixel(95, 95), 0xFFFFFFu);  // topmost stays above
  owner.SetWindowPos(ZOrder::Bottom, {}, position::kNoMove | position::kNoSize);
  EXPECT_EQ(ScreenSurface().Pixel(60, 50), 0xFF0000u);
}

// A popup of a topmost window (a dialog of a topmost panel) stands above its
// owner, as every owned popup does, though it is not topmost itself.
TEST(WindowPaint, PopupOfATopmostOwnerStaysAboveIt) {
  HeadlessScreen::Install({640, 480});
  Painter panel(nullptr, Background::Solid, 0x0000FF);
  testing::PlacePopup(panel, 0, 0, 100, 100);
  panel.attributes.style |= style::kTopmost;
  panel.Create();
  Painter below(nullptr, Background::Solid, 0xFF0000);
  testing::PlacePopup(below, 0, 0, 200, 200);
  below.Create();
  auto* dialog = new Painter(&panel, Background::Solid, 0xFFFF00);
  testing::PlacePopup(*dialog, 50, 50, 100, 100);
  dialog->Create();
  ProcessPendingMessages();
  EXPECT_EQ(ScreenSurface().Pixel(60, 60), 0xFFFF00u) << "the dialog over its panel";
  EXPECT_EQ(ScreenSurface().Pixel(20, 20), 0x0000FFu) << "the panel over the other window";
  below.BringToTop();
  EXPECT_EQ(ScreenSurface().Pixel(60, 60), 0xFFFF00u) << "both stay above";
  EXPECT_EQ(ScreenSurface().Pixel(180, 180), 0xFF0000u);
}

}  // namespace
}  // namespace platform
