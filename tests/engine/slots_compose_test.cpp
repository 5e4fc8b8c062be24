// Matrix slots on a screen without a window: loading, levels, composition into
// the back buffer, write(, button( and restore(.
#include <gtest/gtest.h>

#include "controls/picture_window.h"
#include "tests/engine/screen_fixture.h"

namespace screen_test {
namespace {

// Drives the screen's matrix slots directly, mostly without a window, and checks each step both in
// the session's slot records and in the pixels of the back buffer. SetUp stores plain-coloured
// pictures and two frames; LoadFrame, AddMatrix, WriteMatrix and AddButton then fill slots, and
// Shown reads the composed result, so one pixel tells which slot is on top there. A slot's index
// and its level are separate things: the index is where the record lies, the level is its place in
// the stack, and a free slot has level -1.
constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kYellow = 0xFFFF00;

class SlotsTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    Picture("red", platform::Surface(200, 100, kRed));
    Picture("green", platform::Surface(50, 40, kGreen));
    Picture("blue", platform::Surface(300, 300, kBlue));
    // The upper 20 rows stay yellow and the lower 20 turn blue, so a single pixel shows which half
    // of the button picture is drawn.
    platform::Surface button(30, 40, kYellow);
    for (int y = 20; y < 40; ++y)
      for (int x = 0; x < 30; ++x) button.SetPixel(x, y, kBlue);
    Picture("btn", button);
    Frame(0, "f1", "red", 10, 20);
    Frame(1, "f2", "green", 400, 300);
    screen->CurCadr = 0;
  }
  // The position comes from the current frame's header, whatever file is named: with frame 0
  // current, blue.bmp also lands at 10,20 and covers up to 310,320. A test that wants another
  // position must set CurCadr first.
  void LoadFrame(const char* file) {
    const CadrHeaderStruct& h = screen->Cadrs[screen->CurCadr].Header;
    screen->LoadFrameMatrix(file, h.X, h.Y);
  }
  uint32_t Shown(int x, int y) { return screen->BackBuffer->surface().Pixel(x, y); }
  const CadrArrayStruct& Slot(int i) { return screen->Session->Matrices[i]; }
};

TEST_F(SlotsTest, LevelsFollowTheOrderOfLoading) {
  EXPECT_EQ(screen->TopMatrixLevel(), -1);
  LoadFrame("red.bmp");
  EXPECT_EQ(Slot(0).Level, 0);
  EXPECT_EQ(Slot(0).Name.view(), "f1");
  EXPECT_EQ(Slot(0).File.view(), "red.bmp");
  // Right and bottom are exclusive: 10 + 200 = 210 and 20 + 100 = 120.
  EXPECT_EQ(Slot(0).Rect, (platform::Rect{10, 20, 210, 120}));
  screen->AddMatrix("green.bmp", 100, 50);
  EXPECT_EQ(Slot(0).Level, 0);
  EXPECT_EQ(Slot(1).Level, 1);
  // A picture that belongs to no frame gets this fixed name, and its file is kept with a leading
  // "_".
  EXPECT_EQ(Slot(1).Name.view(), "+++++++");
  EXPECT_EQ(Slot(1).File.view(), "_green.bmp");
  EXPECT_EQ(Slot(1).Rect, (platform::Rect{100, 50, 150, 90}));
  EXPECT_EQ(screen->TopMatrixLevel(), 1);
  EXPECT_EQ(screen->SlotOfLevel(1), 1);
  // No slot has level 7, and the answer is then 0, so a result of 0 alone does not prove that the
  // level was found.
  EXPECT_EQ(screen->SlotOfLevel(7), 0);
  EXPECT_EQ(Shown(11, 21), kRed);
  EXPECT_EQ(Shown(120, 60), kGreen);
  EXPECT_EQ(Shown(5, 5), 0u);  // black where no slot lies
  EXPECT_EQ(screen->FindMatrixSlot("green.bmp", 100, 50), 1);
  EXPECT_EQ(screen->FindMatrixSlot("", 10, 20), 0);
  // The file is in slot 1 but at 100,50; file and position must both match. The file is asked for
  // without its "_".
  EXPECT_EQ(screen->FindMatrixSlot("green.bmp", 10, 20), -1);
}

// The message box is a window of the screen, so this one runs on a screen
// whose window stands: its frame shows a 300 x 300 picture at 10,20.
class OverlayRepaintTest : public RunTest {};

TEST_F(OverlayRepaintTest, OverlaysAreComposedAgainUnderTheBoxesAndTheTaskList) {
  Picture("blue", platform::Surface(300, 300, kBlue));
  ASSERT_EQ(coursebuild::BuildCourse("[script]\nframe welcome blue 10 20\n| readall | |\n", CourseFolder()), "");
  ASSERT_EQ(Start(), std::nullopt);
  auto shown = [&](int x, int y) { return screen->BackBuffer->surface().Pixel(x, y); };
  platform::DeviceContext picture(30, 20);
  auto* box = new TMatrWind(*screen, picture, nullptr, 40, 50, 70, 70, false);  // a child: the screen deletes it
  box->Create();
  ASSERT_TRUE(box->IsCreated());
  screen->MessageWindow = box;
  screen->Session->TaskBoxRect = {200, 200, 220, 210};
  screen->Session->TaskListRect = {300, 300, 400, 400};
  // The yellow fill marks what RepaintOverlays leaves alone; blue can come only from composing the
  // slot again.
  screen->BackBuffer->FillRect({0, 0, 800, 600}, kYellow);
  screen->RepaintOverlays();
  EXPECT_EQ(shown(50, 60), kYellow);  // the message box is not shown
  // The slot ends at 310,320, so it shares only the corner from 300,300 to 310,320 with the task
  // list.
  EXPECT_EQ(shown(305, 305), kBlue);  // the task list overlaps the slot
  EXPECT_EQ(shown(350, 350), kYellow);  // no slot there
  // This point lies in the slot but under no overlay, so it shows that composition is limited to
  // the overlay rectangles.
  EXPECT_EQ(shown(100, 100), kYellow);

  screen->MessageShown = 1;
  screen->TaskBoxShown = 1;
  screen->RepaintOverlays();
  EXPECT_EQ(shown(40, 50), kBlue);
  EXPECT_EQ(shown(69, 69), kBlue);
  // Column 70 is the first one outside the message box, whose right edge is exclusive.
  EXPECT_EQ(shown(70, 69), kYellow);
  EXPECT_EQ(shown(210, 205), kBlue);
  EXPECT_EQ(shown(100, 100), kYellow);
  screen->MessageShown = 0;
  screen->TaskBoxShown = 0;
}

TEST_F(SlotsTest, RemovingTheMiddleSlotRenumbersAndRecomposes) {
  LoadFrame("blue.bmp");  // 10,20 .. 310,320
  screen->AddMatrix("red.bmp", 50, 50);
  screen->AddMatrix("green.bmp", 60, 60);
  // The argument is a slot index. The levels above the removed one close up, while the records
  // stay at their indexes: green remains in slot 2 and drops from level 2 to 1.
  screen->DeleteMatrix(1);
  EXPECT_EQ(Slot(1).Level, -1);
  EXPECT_TRUE(Slot(1).Name.empty());
  EXPECT_EQ(Slot(0).Level, 0);
  EXPECT_EQ(Slot(2).Level, 1);
  EXPECT_EQ(Shown(240, 140), kBlue);  // under the removed picture
  EXPECT_EQ(Shown(70, 70), kGreen);   // the top one drawn again over it
  // A new picture takes the freed slot and comes on top.
  screen->AddMatrix("red.bmp", 0, 0);
  // From here index and level orders differ: slot 1 is above slot 2, so drawing must follow Level
  // and not the index.
  EXPECT_EQ(Slot(1).Level, 2);
  EXPECT_EQ(Shown(70, 70), kRed);
}

TEST_F(SlotsTest, RedrawOfALowerSlotKeepsTheUpperOnTop) {
  LoadFrame("blue.bmp");
  screen->AddMatrix("green.bmp", 20, 30);
  // A colour that no picture has, to tell pixels drawn by RedrawMatrix from pixels it left
  // untouched.
  screen->BackBuffer->FillRect({0, 0, 800, 600}, 0x123456);
  screen->RedrawMatrix(0);
  EXPECT_EQ(Shown(25, 35), kGreen);
  EXPECT_EQ(Shown(200, 200), kBlue);
  EXPECT_EQ(Shown(400, 400), 0x123456u);  // outside the slot's area
}

TEST_F(SlotsTest, ScreenOffLoadsWithoutDrawing) {
  screen->Session->ScreenOn = 0;
  LoadFrame("red.bmp");
  // The slot is filled while the back buffer stays black; RedrawAll can therefore show the picture
  // later without loading it again.
  EXPECT_EQ(Shown(11, 21), 0u);
  screen->Session->ScreenOn = 1;
  screen->RedrawAll();
  EXPECT_EQ(Shown(11, 21), kRed);
}

TEST_F(SlotsTest, WriteWithAFrameNameMovesThatFramesPicture) {
  LoadFrame("red.bmp");
  // WriteMatrix and RemoveMatrixByName take no arguments: the name is read from ScratchName and
  // the target point from WorkPoint, so both are set before the call.
  screen->ScratchName = "f2";
  screen->WorkPoint = {50, 60};
  screen->WriteMatrix();
  EXPECT_EQ(Slot(1).Name.view(), "f2");
  EXPECT_EQ(Slot(1).Rect, (platform::Rect{50, 60, 100, 100}));
  EXPECT_EQ(Shown(60, 70), kGreen);
  EXPECT_EQ(Shown(410, 310), 0u) << "nothing at the frame's own position";
  screen->ScratchName = "f2";
  screen->RemoveMatrixByName();
  EXPECT_EQ(Slot(1).Level, -1);
  EXPECT_EQ(Shown(60, 70), kRed);
}

TEST_F(SlotsTest, WriteAndRestoreOfAnExtraPicture) {
  LoadFrame("blue.bmp");
  // The leading "_" names a picture file instead of a frame.
  screen->ScratchName = "_green";
  screen->WorkPoint = {100, 50};
  screen->WriteMatrix();
  EXPECT_EQ(Shown(110, 60), kGreen);
  screen->AddMatrix("green.bmp", 0, 0);  // the same picture twice
  screen->ScratchName = "_green";
  screen->RemoveMatrixByName();
  EXPECT_EQ(Slot(1).Level, -1) << "the lower slot index goes first";
  EXPECT_EQ(Slot(2).Level, 1);
  // The remaining copy covers only 0,0 to 50,40, so the frame's blue shows at this point again.
  EXPECT_EQ(Shown(110, 60), kBlue);
  // A name that matches no slot removes nothing, and the top level stays 1.
  screen->ScratchName = "_nothing";
  screen->RemoveMatrixByName();
  EXPECT_EQ(screen->TopMatrixLevel(), 1);
}

TEST_F(SlotsTest, ButtonOverlayShowsItsUpperHalfAndPresses) {
  LoadFrame("red.bmp");
  screen->AddButton("btn", 40, 30);
  screen->AddButton("btn", 40, 30);  // the same overlay again: nothing new
  EXPECT_EQ(Slot(1).Name.view(), "+butto+");
  EXPECT_EQ(Slot(1).File.view(), "_btn.bmp");
  // The slot is half as high as the picture: 30 + 40 / 2 = 50.
  EXPECT_EQ(Slot(1).Rect, (platform::Rect{40, 30, 70, 50}));
  EXPECT_EQ(Slot(2).Level, -1);
  EXPECT_EQ(Shown(45, 35), kYellow);
  EXPECT_EQ(Shown(45, 55), kRed);  // 20 rows covered, not 40

  EXPECT_FALSE(screen->PressButtonOverlay(100, 100));
  EXPECT_EQ(platform::GetCursorClip(), screen->CursorClip);
  // 69,49 is the last pixel inside the overlay. A hit switches to the blue half and confines the
  // cursor to the slot's rectangle until the release.
  ASSERT_TRUE(screen->PressButtonOverlay(69, 49));
  EXPECT_EQ(Shown(45, 35), kBlue);
  EXPECT_EQ(platform::GetCursorClip(), (platform::Rect{40, 30, 70, 50}));
  // Cleared first, so that the 1 found below must come from the release.
  screen->ClickKind = 0;
  EXPECT_TRUE(screen->ReleaseButtonOverlay());
  EXPECT_EQ(Shown(45, 35), kYellow);
  EXPECT_EQ(screen->ClickKind, 1);
  EXPECT_EQ(platform::GetCursorClip(), screen->CursorClip);
  EXPECT_FALSE(screen->ReleaseButtonOverlay());
}

TEST_F(SlotsTest, APressOnOverlappingOverlaysTakesTheLowerSlot) {
  screen->AddButton("btn", 0, 0);
  screen->AddButton("btn", 10, 0);
  ASSERT_TRUE(screen->PressButtonOverlay(15, 5));
  // 15,5 lies in both overlays, 0 to 30 and 10 to 40. The search goes by slot index, so slot 0
  // wins although slot 1 is drawn above it.
  EXPECT_EQ(screen->PressedOverlay, 0);
  EXPECT_EQ(Shown(5, 5), kBlue);
}

TEST_F(SlotsTest, AFullStackRefusesThe41stPicture) {
  for (int i = 0; i < kMatrixSlots; ++i) screen->AddMatrix("green.bmp", i, 0);
  // Levels count from 0, so the top level of 39 means 40 slots in use.
  EXPECT_EQ(screen->TopMatrixLevel(), 39);
  ExpectScriptError([&] { screen->AddMatrix("green.bmp", 0, 0); }, "Нет свободной матрицы");
}

TEST_F(SlotsTest, UnreadablePicturesEndTheRunWithTheirMessage) {
  // The bytes begin with the bitmap signature but end before the header is complete; the message
  // is the same as for a missing file.
  WriteFile(DataFolder() / "broken.bmp", {'B', 'M', 1, 2, 3});
  ExpectScriptError([&] { LoadFrame("missing.bmp"); }, "Невозможно прочитать файл missing.bmp");
  ExpectScriptError([&] { LoadFrame("broken.bmp"); }, "Невозможно прочитать файл broken.bmp");
}

}  // namespace
}  // namespace screen_test

namespace screen_test {
namespace {

// A window picture: light grey frame, white inner edge, navy caption rows 3-20.
platform::Surface Window(int width, int height) {
  platform::Surface p(width, height, 0xC0C0C0);
  for (int y = 1; y < height; ++y) p.SetPixel(1, y, 0xFFFFFF);
  for (int y = 3; y <= 20; ++y)
    for (int x = 4; x < width - 3; ++x) p.SetPixel(x, y, 0x000080);
  return p;
}

TEST_F(SlotsTest, ANewActiveWindowDimsTheOneBeforeAndItsRemovalUndimsIt) {
  Picture("win1", Window(300, 200));
  Picture("win2", Window(200, 100));
  Frame(2, "w", "win1", 0, 0);
  screen->CurCadr = 2;
  LoadFrame("win1.bmp");
  EXPECT_EQ(screen->ActiveSlot, 0);
  // The two windows do not overlap, so the grey at 50,10 comes from dimming and not from being
  // covered.
  screen->AddMatrix("win2.bmp", 400, 300);
  EXPECT_EQ(screen->ActiveSlot, 1);
  EXPECT_EQ(Slot(0).Dimmed, 1);
  EXPECT_EQ(Shown(50, 10), 0x808080u) << "the caption before is grey now";
  EXPECT_EQ(Shown(450, 310), 0x000080u);
  EXPECT_TRUE(screen->TestCaption(0, ColorGray));

  screen->DeleteMatrix(1);
  EXPECT_EQ(screen->ActiveSlot, 0);
  EXPECT_EQ(Slot(0).Dimmed, 0);
  EXPECT_EQ(Shown(50, 10), 0x000080u) << "the caption comes back from the file";

  screen->CaptionDimming = 0;  // testwin( off
  screen->AddMatrix("win2.bmp", 400, 300);
  EXPECT_EQ(Slot(0).Dimmed, 0);
  // With dimming off, the new window does not become the active slot either.
  EXPECT_EQ(screen->ActiveSlot, 0);
}

}  // namespace
}  // namespace screen_test
