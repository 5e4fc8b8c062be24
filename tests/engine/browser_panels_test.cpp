// Browser-style panels on the headless screen: the buttons found in a drawn
// first picture, the panel drawn into the back buffer when shown, the hover
// and press looks of the panel window by pixel probes, the button in "menu",
// modify and delete, and the limits of labels and buttons.
#include <gtest/gtest.h>

#include <string>

#include "controls/ie_button.h"
#include "platform/graphics/blit.h"
#include "tests/engine/screen_fixture.h"

namespace screen_test {
namespace {

constexpr uint32_t kGray = 0x808080;
constexpr uint32_t kLtGray = 0xC0C0C0;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kRed = 0xFF0000;

// A raised button from left to right (exclusive): white top edge, grey right edge.
void Raised(platform::Surface& s, int left, int right, int h) {
  platform::FillRect(s, {left, 0, right - 1, 1}, kWhite);
  platform::FillRect(s, {right - 1, 0, right, h}, kGray);
}
// A sunken text field: grey top edge on row 1, white right edge.
void Sunken(platform::Surface& s, int left, int right, int h) {
  platform::FillRect(s, {left, 1, right - 1, 2}, kGray);
  platform::FillRect(s, {right - 1, 1, right, h}, kWhite);
}

// Buttons: plain 2-21, latched 30-49, text field 60-95; a red icon in each
// button; the rest picture holds the icons only.
platform::Surface PanelPicture(bool raised) {
  platform::Surface s(120, 24, kLtGray);
  if (raised) {
    Raised(s, 2, 22, 24);
    Raised(s, 30, 50, 24);
    Sunken(s, 60, 96, 24);
  }
  platform::FillRect(s, {8, 8, 14, 14}, kRed);
  platform::FillRect(s, {36, 8, 42, 14}, kRed);
  return s;
}

class PanelTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    platform::SetDoubleClickTime(500);
    Picture("raised", PanelPicture(true));
    Picture("rest", PanelPicture(false));
  }
  void Build(const std::string& lines, const std::string& section = kSection) {
    const std::string source = "[script]\nframe welcome main 0 0\n" + lines + "[menu.sit]\n" + section;
    ASSERT_EQ(coursebuild::BuildCourse(source, CourseFolder()), "");
  }
  void Play(const std::string& events) { headless->Play(events); }
  uint32_t Shown(int x, int y) { return screen->BackBuffer->surface().Pixel(x, y); }
  std::string Var(int slot) { return std::string(screen->Session->StrValues[slot].view()); }
  TIEButton& Window(int p) { return *screen->PanelWindows[static_cast<size_t>(p)]; }
  uint32_t Look(int p, int x, int y) { return Window(p).ShownPicture->GetPixel(x, y); }
  static inline const std::string kSection = "tools:\nraised,rest,3\n0,Назад\n3,Избранное\n2,\n";
};

const std::string kShowFrame =
    "| option(iepanel,1) | |\n| iepanel(tools,create,100,200) | |\n| iepanel(tools,show) | |\n| readall | |\n";

TEST_F(PanelTest, ButtonsFoundAndThePanelShown) {
  Build(kShowFrame);
  ASSERT_EQ(Start(), std::nullopt);
  Play("wait 600\n");
  const SavePanel& panel = screen->Session->Panels[0];
  EXPECT_EQ(panel.Free, 0);
  EXPECT_EQ(panel.Visible, 1);
  EXPECT_EQ(panel.Name, "tools:\n");
  EXPECT_EQ(panel.States, "032");
  EXPECT_EQ(panel.Texts, "\n");
  const TIEPanelStruct& ps = *screen->PanelStructs[0];
  ASSERT_EQ(ps.ButtonCount, 3);
  EXPECT_EQ(ps.ButtonRects[0], (platform::Rect{2, 0, 22, 24}));
  EXPECT_EQ(ps.ButtonRects[1], (platform::Rect{30, 0, 50, 24}));
  EXPECT_EQ(ps.ButtonRects[2], (platform::Rect{60, 0, 96, 24}));
  EXPECT_EQ(ps.Rect, (platform::Rect{100, 200, 220, 224}));
  EXPECT_TRUE(Window(0).IsShown());
  EXPECT_EQ(Window(0).GetWindowRect(), (platform::Rect{100, 200, 220, 224}));
  // At rest the plain button is flat: its white edge became light grey.
  EXPECT_EQ(Look(0, 5, 0), kLtGray);
  EXPECT_EQ(Look(0, 10, 10), kRed);
  // The latched button is sunken on a checkered ground, its icon one pixel
  // right and down; the back buffer shows the same.
  EXPECT_EQ(Look(0, 30, 5), kGray);
  EXPECT_EQ(Look(0, 31, 1), kWhite);  // the checkered ground
  EXPECT_EQ(Look(0, 32, 1), kLtGray);
  EXPECT_EQ(Look(0, 42, 14), kRed);
  EXPECT_EQ(Shown(100 + 42, 200 + 14), kRed);
  EXPECT_EQ(Shown(100 + 5, 200), kLtGray);
}

TEST_F(PanelTest, HoverPressAndReleaseAnswerTheButton) {
  Build(kShowFrame);
  ASSERT_EQ(Start(), std::nullopt);
  Play("wait 600\nmove 110 210\n");
  EXPECT_EQ(Window(0).HoverButton, 0);
  EXPECT_EQ(Look(0, 5, 0), kWhite);  // raised under the mouse
  Play("down 110 210\n");
  EXPECT_EQ(Look(0, 5, 0), kGray);   // sunken while held
  EXPECT_EQ(Look(0, 11, 11), kRed);  // the face one pixel right and down
  Play("up 110 210\nwait 20\n");
  EXPECT_EQ(Var(kVarMenu), "00");
  // The latched button: sunken under the mouse, checkered again when left.
  Play("wait 600\nmove 140 210\n");
  EXPECT_EQ(Look(0, 31, 0), kGray);
  Play("move 160 210\n");
  EXPECT_EQ(Window(0).HoverButton, -1);
  EXPECT_EQ(Look(0, 42, 14), kRed);
}

TEST_F(PanelTest, ModifyLatchesAndWritesTheTextField) {
  Build("| option(iepanel,1) | |\n| iepanel(tools,create,100,200) | |\n| iepanel(tools,show) | |\n"
        "| iepanel(tools,modify,0,3) | |\n| iepanel(tools,modify,2,\"http\") | |\n| readall | |\n");
  ASSERT_EQ(Start(), std::nullopt);
  Play("wait 600\n");
  const SavePanel& panel = screen->Session->Panels[0];
  EXPECT_EQ(panel.States, "332");
  EXPECT_EQ(panel.Texts, "http\n");
  EXPECT_EQ(Look(0, 2, 5), kGray);           // button 0 latched
  EXPECT_EQ(Look(0, 64, 3), kWhite);         // the text field's white box
  bool text = false;
  for (int x = 64; x < 80; ++x)
    for (int y = 3; y < 20; ++y) text = text || Look(0, x, y) == 0x000000u;
  EXPECT_TRUE(text);
}

TEST_F(PanelTest, DeleteFreesTheSlotAndLongLabelsAreCut) {
  Build("| option(iepanel,1) | |\n| iepanel(averyverylonglabel,create,0,0) | |\n| delete(iepanel,0) | |\n"
        "| readall | |\n",
        "averyverylon:\nraised,rest,3\n0,\n0,\n2,\n");
  ASSERT_EQ(Start(), std::nullopt);
  Play("wait 600\n");
  EXPECT_EQ(screen->Session->Panels[0].Free, 1);
  EXPECT_EQ(screen->Session->Panels[0].Name, "averyverylon:\n");
  EXPECT_FALSE(screen->PanelStructs[0]);
  EXPECT_FALSE(Window(0).IsShown());
}

}  // namespace
}  // namespace screen_test
