// screen(, setcursor( and restoreall on a screen without a window.
#include "engine_fixture.h"
#include "platform/text/cp1251.h"

namespace enginetest {
namespace {

constexpr const char* kCourse =
    "[script]\nframe welcome\n| readall | |\n"
    "[region.sit]\nbox:\n4,10,10,50,10,50,40,10,40\nother:\n4,60,10,90,10,90,40,60,40\n"
    "a_rather_long_region:\n4,0,0,5,0,5,5,0,5\n";

class ScreenCursorTest : public EngineTest {
 protected:
  int UsedHotRegions() {
    int n = 0;
    for (const SaveHotRegion& h : screen_->Session->HotRegions) n += h.Free ? 0 : 1;
    return n;
  }
};

TEST_F(ScreenCursorTest, HotRegionsBySameShapeAndTheirLimit) {
  Start(kCourse);
  SaveFile& s = *screen_->Session;
  RunStatement("setcursor(box,2)");
  RunStatement("setcursor(box,3)");  // the same shape: the first entry changes
  EXPECT_EQ(UsedHotRegions(), 1);
  EXPECT_EQ(s.HotRegions[0].Cursor, 3);
  EXPECT_EQ(s.HotRegions[0].Name, "box");
  EXPECT_TRUE(screen_->Regions[10].Contains({20, 20}));
  RunStatement("setcursor((100,100,200,200),4)");
  EXPECT_EQ(s.HotRegions[1].Name, "(100");  // the argument's text up to its ","
  EXPECT_TRUE(screen_->Regions[11].Contains({150, 150}));
  RunStatement("setcursor(a_rather_long_region,1)");
  EXPECT_EQ(s.HotRegions[2].Name, "a_rather_long_");  // cut to its field
  RunStatement("setcursor(box,-1)");
  EXPECT_EQ(s.HotRegions[0].Free, 1);
  EXPECT_TRUE(screen_->Regions[10].IsEmpty());
  RunStatement("setcursor(0)");
  EXPECT_EQ(UsedHotRegions(), 0);
  EXPECT_TRUE(screen_->Regions[11].IsEmpty());

  // With slots 0-98 in use nothing is added, though slot 99 is free.
  for (int i = 0; i < 99; ++i) {
    RunStatement("setcursor((" + std::to_string(i) + ",0," + std::to_string(i + 1) + ",1),1)");
  }
  EXPECT_EQ(UsedHotRegions(), 99);
  RunStatement("setcursor(other,2)");
  EXPECT_EQ(UsedHotRegions(), 99);
  EXPECT_EQ(s.HotRegions[99].Free, 1);
}

TEST_F(ScreenCursorTest, ScreenSwitch) {
  Start(kCourse);
  SaveFile& s = *screen_->Session;
  RunStatement("screen(off)");
  EXPECT_EQ(s.ScreenOn, 0);
  RunStatement("screen(10,20,5,8)");  // one rectangle, the switch unchanged
  EXPECT_EQ(s.ScreenOn, 0);
  RunStatement("screen(on)");
  EXPECT_EQ(s.ScreenOn, 1);
}

TEST_F(ScreenCursorTest, RestoreAllKeepsTextsOnlyWithSettext) {
  Start(kCourse);
  SaveFile& s = *screen_->Session;
  s.TextAreas[2].Free = 0;
  s.TextAreas[2].Slot = 0;
  s.MessageName = "m1:\n";
  RunStatement("restoreall(settext)");
  EXPECT_EQ(s.TextAreas[2].Free, 0);
  EXPECT_EQ(s.MessageName, "");
  RunStatement("restoreall");
  EXPECT_EQ(s.TextAreas[2].Free, 1);
  EXPECT_EQ(s.TextAreas[2].Slot, -1);
}

}  // namespace
}  // namespace enginetest
