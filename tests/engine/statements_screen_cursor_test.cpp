// screen(, setcursor( and restoreall on a screen without a window.
#include "engine_fixture.h"
#include "platform/text/cp1251.h"

namespace enginetest {
namespace {

// Runs setcursor(, screen( and restoreall one at a time on a started course and reads their
// effects from the session, the screen's regions and the back buffer. The course holds the named
// regions that setcursor( looks up, each written as a point count followed by x,y pairs: "box" has
// 4 points and spans 10,10 to 50,40. Hot region entry i of the session goes with Regions[10 + i]
// of the screen, so the tests check both sides.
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
  // A cursor of -1 frees the entry of that shape and empties its region; the other entries keep
  // their places.
  RunStatement("setcursor(box,-1)");
  EXPECT_EQ(s.HotRegions[0].Free, 1);
  EXPECT_TRUE(screen_->Regions[10].IsEmpty());
  // A lone 0 frees all entries at once.
  RunStatement("setcursor(0)");
  EXPECT_EQ(UsedHotRegions(), 0);
  EXPECT_TRUE(screen_->Regions[11].IsEmpty());

  // With slots 0-98 in use nothing is added, though slot 99 is free.
  for (int i = 0; i < 99; ++i) {
    // Each pass gives a different one-pixel square, (0,0,1,1), (1,0,2,1) and so on, because an
    // equal shape would change an existing entry instead of taking a new one.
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

TEST_F(ScreenCursorTest, ScreenRectangleKeepsTheDefaultsOfFieldsThatDoNotFollow) {
  struct Case {
    const char* statement;
    platform::Rect redrawn;
  } cases[] = {
      {"screen(700,500)", {700, 500, 800, 600}},
      {"screen(700,500,720)", {700, 500, 720, 600}},
      {"screen(720,580,700,500)", {700, 500, 720, 580}},
  };
  for (const Case& c : cases) {
    Start(kCourse);
    TScrnWindow& w = *screen_;
    CadrArrayStruct& m = w.Session->Matrices[0];
    m.Name = "pic";
    m.Rect = {0, 0, 800, 600};
    m.Level = 0;
    // The slot is filled by hand with a green picture as large as the screen, so each redrawn
    // pixel turns green and the others keep the fill colour.
    w.SlotDCs[0].dc = std::make_unique<platform::DeviceContext>(800, 600, 0x00FF00);
    w.SlotDCs[0].picture = {0, 0, 800, 600};
    w.BackBuffer->FillRect({0, 0, 800, 600}, 0x123456);
    RunStatement(c.statement);
    // 710,550 is inside all three rectangles and 750,590 only inside the first; 699,550 and
    // 710,499 lie one pixel outside the left and top edges.
    for (platform::Point p : {platform::Point{100, 100}, platform::Point{699, 550}, platform::Point{710, 550},
                              platform::Point{750, 590}, platform::Point{710, 499}}) {
      const bool inside = c.redrawn.Contains(p);
      EXPECT_EQ(w.BackBuffer->GetPixel(p.x, p.y), inside ? 0x00FF00u : 0x123456u)
          << c.statement << " at " << p.x << "," << p.y;
    }
  }
}

TEST_F(ScreenCursorTest, RestoreAllKeepsTextsOnlyWithSettext) {
  Start(kCourse);
  SaveFile& s = *screen_->Session;
  s.TextAreas[2].Free = 0;
  s.TextAreas[2].Slot = 0;
  s.MessageName = "m1:\n";
  RunStatement("restoreall(settext)");
  EXPECT_EQ(s.TextAreas[2].Free, 0);
  // The message name is cleared even with settext; only the text areas are spared.
  EXPECT_EQ(s.MessageName, "");
  RunStatement("restoreall");
  EXPECT_EQ(s.TextAreas[2].Free, 1);
  EXPECT_EQ(s.TextAreas[2].Slot, -1);
}

}  // namespace
}  // namespace enginetest
