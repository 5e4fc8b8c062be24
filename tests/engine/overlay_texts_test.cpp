// Hot-region cursors and the texts drawn on matrix slots when slots go away.
#include <gtest/gtest.h>

#include "platform/input/cursor.h"
#include "tests/engine/screen_fixture.h"

namespace screen_test {
namespace {

// Each test sets up a small screen from two plain pictures, blue in slot 0 at (10, 20) and red in
// slot 1 at (50, 50), changes it through the window's own methods and then checks the session's
// records next to the pixels. The colours differ, so one pixel of the back buffer tells which
// layer is on top there. The cursor tests need only regions and the current cursor id, and they
// call the timer handler directly instead of letting the clock run.
constexpr uint32_t kBlue = 0x0000FF, kRed = 0xFF0000, kText = 0xFFFF00;

class OverlayTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    Picture("blue", platform::Surface(300, 300, kBlue));
    Picture("red", platform::Surface(100, 100, kRed));
    Frame(0, "f1", "blue", 10, 20);
    screen->CurCadr = 0;
    screen->LoadFrameMatrix("blue.bmp", 10, 20);  // slot 0
    screen->AddMatrix("red.bmp", 50, 50);           // slot 1, level 1
  }
  // A text of settext( drawn on slot 1 at (60, 60): its rectangle relative to
  // the slot, its pixels in the slot's picture.
  void TextOnRedSlot(int area) {
    SaveTextArea& t = screen->Session->TextAreas[area];
    t.Name = "t:\n";
    t.X = 60;
    t.Y = 60;
    t.Free = 0;
    // The text's screen position less the slot's corner: 60 - 50 = 10 on both axes, 20 wide and 10
    // high.
    t.Rect = {10, 10, 30, 20};
    t.Slot = 1;
    // No script statement runs here, so the record and the pixels are made by hand and have to
    // agree. RedrawAll then carries the slot's picture to the back buffer, which is what Shown
    // reads.
    screen->SlotDCs[1].dc->FillRect(t.Rect, kText);
    screen->RedrawAll();
  }
  uint32_t Shown(int x, int y) { return screen->BackBuffer->surface().Pixel(x, y); }
  void HotRegion(int i, int cursor, const platform::Rect& r) {
    screen->Session->HotRegions[i].Free = 0;
    screen->Session->HotRegions[i].Cursor = cursor;
    // The region belonging to record i is kept at 10 + i; a test that filled only one of the two
    // would describe half a hot region.
    screen->Regions[10 + i] = platform::Region(r);
  }
};

TEST_F(OverlayTest, RemovingASlotMovesItsTextOntoThePictureUnder) {
  TextOnRedSlot(0);
  EXPECT_EQ(Shown(65, 65), kText);
  screen->DeleteMatrix(1);
  const SaveTextArea& t = screen->Session->TextAreas[0];
  EXPECT_EQ(t.Slot, 0);
  // The text stays at (60, 60) on the screen, so its left becomes 60 - 10 = 50 and its top 60 - 20
  // = 40, with the size unchanged.
  EXPECT_EQ(t.Rect, (platform::Rect{50, 40, 70, 50}));  // now relative to the blue slot at (10, 20)
  EXPECT_EQ(screen->SlotDCs[0].dc->surface().Pixel(55, 45), kText);
  EXPECT_EQ(Shown(65, 65), kText) << "the text stays on the screen";
  // This point was inside the red picture but outside the text, so blue here shows that the slot
  // itself has gone.
  EXPECT_EQ(Shown(95, 95), kBlue);
}

TEST_F(OverlayTest, WithSettextOnRemovingASlotDropsItsTexts) {
  TextOnRedSlot(0);
  // With this option at 1 the text is not handed down to the picture below: its record is freed
  // and its slot becomes -1.
  screen->Session->SetTextOption = 1;
  screen->DeleteMatrix(1);
  EXPECT_EQ(screen->Session->TextAreas[0].Free, 1);
  EXPECT_EQ(screen->Session->TextAreas[0].Slot, -1);
  EXPECT_EQ(Shown(65, 65), kBlue);
}

TEST_F(OverlayTest, TextsOnHigherSlotsKeepNamingTheirSlotAfterRenumbering) {
  screen->AddMatrix("red.bmp", 200, 200);  // slot 2, level 2
  SaveTextArea& t = screen->Session->TextAreas[3];
  t.Free = 0;
  t.Slot = 2;
  t.X = 210;
  t.Y = 210;
  screen->DeleteMatrix(1);
  // The matrix keeps index 2 while its level drops from 2 to 1. The text's Slot drops with the
  // level, so it must not be read as the array index.
  EXPECT_EQ(screen->Session->Matrices[2].Level, 1);
  EXPECT_EQ(t.Slot, 1);
}

TEST_F(OverlayTest, RestoreOfATextPutsItsBackgroundBack) {
  TextOnRedSlot(0);
  // TextOnRedSlot saves no background, so one is planted here in the size of the text's rectangle,
  // 20 by 10.
  screen->AreaBackgrounds[0].dc = std::make_unique<platform::DeviceContext>(20, 10, kRed);
  screen->AreaBackgrounds[0].width = 20;
  screen->AreaBackgrounds[0].height = 10;
  EXPECT_FALSE(screen->RemoveText("t:\n", 60, 61));  // another position
  EXPECT_TRUE(screen->RemoveText("t:\n", 60, 60));
  EXPECT_EQ(screen->Session->TextAreas[0].Free, 1);
  // Slot point (15, 15) is screen point (65, 65): both the slot's picture and the back buffer must
  // have lost the text.
  EXPECT_EQ(screen->SlotDCs[1].dc->surface().Pixel(15, 15), kRed);
  EXPECT_EQ(Shown(65, 65), kRed);
  EXPECT_EQ(screen->AreaBackgrounds[0].dc, nullptr);
}

TEST_F(OverlayTest, CursorOfTheHotRegionWithTheHighestIndex) {
  HotRegion(3, 2, {0, 0, 100, 100});   // I-beam
  HotRegion(7, 1, {50, 50, 150, 150});  // cross
  screen->CursorId = -1;
  // (60, 60) lies in both regions and index 7 wins over 3; (10, 10) lies in region 3 alone.
  screen->UpdateRegionCursor(60, 60, false);
  EXPECT_EQ(screen->CursorId, 1);
  EXPECT_EQ(platform::CurrentCursorShape(), platform::CursorShape::Cross);
  screen->UpdateRegionCursor(10, 10, false);
  EXPECT_EQ(screen->CursorId, 2);
  EXPECT_EQ(platform::CurrentCursorShape(), platform::CursorShape::IBeam);
  screen->UpdateRegionCursor(300, 300, false);
  EXPECT_EQ(screen->CursorId, -1);
  EXPECT_EQ(platform::CurrentCursorShape(), platform::CursorShape::Arrow);
  screen->Session->InputState = 4;  // a menu is open
  screen->UpdateRegionCursor(60, 60, false);
  EXPECT_EQ(screen->CursorId, -1);
  EXPECT_EQ(platform::CurrentCursorShape(), platform::CursorShape::Arrow);
}

TEST_F(OverlayTest, BusyCursorAnimatesOnlyAfterThePointerWasOnceSet) {
  screen->UpdateRegionCursor(10, 10, true);  // right after construction: nothing
  EXPECT_EQ(screen->CursorId, INT32_MAX);
  screen->CursorId = -1;
  screen->UpdateRegionCursor(10, 10, true);
  EXPECT_EQ(screen->CursorId, 1001);
  ASSERT_EQ(screen->ArmedTimers.size(), 1u);
  EXPECT_EQ(screen->ArmedTimers[0].id, 65);
  EXPECT_EQ(screen->ArmedTimers[0].period_ms, 500);
  EXPECT_NE(platform::CurrentCursorImage(), nullptr);
  // Set by hand to a middle frame, so that a restart would show as a return to 1001.
  screen->CursorId = 1003;
  screen->UpdateRegionCursor(10, 10, true);
  EXPECT_EQ(screen->CursorId, 1003) << "a running animation is not restarted";
  // The frames run from 1001 to 1004 and wrap, so three ticks from 1003 pass through the wrap.
  for (int expected : {1004, 1001, 1002}) {
    screen->EvTimer(65);
    EXPECT_EQ(screen->CursorId, expected);
  }
  screen->CursorId = -1;
  screen->EvTimer(65);
  EXPECT_TRUE(screen->ArmedTimers.empty()) << "timer 65 stops itself";
}

TEST_F(OverlayTest, DumpListsTheUsedSlotsInSlotOrder) {
  // Red falls to level 0 when blue goes, and the new blue gets level 1. Listing by slot therefore
  // puts number 1 before number 0.
  screen->DeleteMatrix(0);
  screen->AddMatrix("blue.bmp", 0, 0);  // takes slot 0 again, on top
  screen->DumpMatrixList();
  EXPECT_EQ(ReadText(CourseFolder() / platform::text::Utf8From1251("Массив матриц.txt"_cp1251)),
            platform::text::Cp1251FromUtf8("Имя: +++++++  Матрица: _blue.bmp  Номер: 1\r\n"
                                           "Имя: +++++++  Матрица: _red.bmp  Номер: 0\r\n"));
}

}  // namespace
}  // namespace screen_test
