// settext( blocks in whole runs: placed by their alignment into the topmost
// picture under the point, drawn transparently or on their background, taken
// back by restore(, drawn again in place, and back after a resume.
#include <gtest/gtest.h>

#include <string>

#include "platform/text/text_out.h"
#include "tests/engine/screen_fixture.h"

namespace screen_test {
namespace {

constexpr uint32_t kMain = 0x336699, kRedPicture = 0xCC0000, kInk = 0xFFFFFF, kGreen = 0x008000;

class TextBlockTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    Picture("red", platform::Surface(200, 100, kRedPicture));
  }
  // A course whose frame "welcome" runs the lines, with the text.sit sections.
  void Build(const std::string& lines, const std::string& text_sit) {
    ASSERT_EQ(coursebuild::BuildCourse("[script]\nframe welcome main 0 0\n" + lines + "[text.sit]\n" + text_sit,
                                       CourseFolder()),
              "");
    ASSERT_FALSE(Start());
    headless->Wait(1000);
  }
  int Width(const std::string& text_utf8) {
    platform::DeviceContext dc(1, 1);
    screen->MakeFont(dc, "Arial Cyr", 12, false, false, false);
    return platform::text::TextExtent(dc, platform::text::Cp1251FromUtf8(text_utf8)).cx;
  }
  int LineHeight() {
    platform::DeviceContext dc(1, 1);
    screen->MakeFont(dc, "Arial Cyr", 12, false, false, false);
    return platform::text::TextExtent(dc, "").cy;
  }
  const platform::Surface& Slot(int i) { return screen->SlotDCs[i].dc->surface(); }
  // The first column of ink in rows top to bottom of a slot's picture, -1 none.
  int FirstInk(int slot, int top, int bottom) {
    for (int x = 0; x < Slot(slot).width; ++x)
      for (int y = top; y < bottom; ++y)
        if (Slot(slot).Pixel(x, y) == kInk) return x;
    return -1;
  }
  int LastInk(int slot, int top, int bottom) {
    for (int x = Slot(slot).width - 1; x >= 0; --x)
      for (int y = top; y < bottom; ++y)
        if (Slot(slot).Pixel(x, y) == kInk) return x;
    return -1;
  }
};

// Two lines: "Ива" and the widest, "Иванов Пётр".
std::string Section(const char* label, int alignment, const char* background = "251,251,251") {
  return std::string(label) + ":\nArial Cyr,12,0,0,0,255,255,255," + background + "," + std::to_string(alignment) +
         "\nИва\nИванов Пётр\n<stop>\n";
}

TEST_F(TextBlockTest, AlignmentPlacesTheBlockByItsWidestLine) {
  struct Case {
    const char* name;
    int alignment;
  };
  for (const Case& c : {Case{"starts at x", 0}, Case{"ends at x", 1}, Case{"centred on x", 2}, Case{"other", 7}}) {
    SCOPED_TRACE(c.name);
    Build("| settext(b,400,300) | |\n| readall | |\n", Section("b", c.alignment));
    const int l = Width("Иванов Пётр"), h = LineHeight();
    const int left = c.alignment == 1 ? 400 - l : c.alignment == 2 ? 400 - (l + 1) / 2 : 400;
    const SaveTextArea& t = screen->Session->TextAreas[0];
    EXPECT_EQ(t.Free, 0);
    EXPECT_EQ(t.Slot, 0);
    EXPECT_EQ(t.Name, "b:\n");
    EXPECT_EQ(t.Rect, (platform::Rect{left, 300, left + l, 300 + 2 * h}));
    EXPECT_EQ(t.Text, "ИваИванов Пётр"_cp1251);
    EXPECT_EQ(t.LineStart[1], 3);
    EXPECT_EQ(t.LineStart[2], 14);
    // Both lines start at the block's left edge; only the widest reaches its right.
    EXPECT_EQ(FirstInk(0, 300, 300 + h), FirstInk(0, 300 + h, 300 + 2 * h));
    EXPECT_NEAR(FirstInk(0, 300, 300 + h), left, 2);
    EXPECT_LT(LastInk(0, 300, 300 + h), left + Width("Ива") + 1);
    EXPECT_NEAR(LastInk(0, 300 + h, 300 + 2 * h), left + l - 1, 2);
    // Drawn into the picture and shown.
    EXPECT_EQ(screen->BackBuffer->surface().Pixel(FirstInk(0, 300, 300 + h), 300 + h / 2),
              Slot(0).Pixel(FirstInk(0, 300, 300 + h), 300 + h / 2));
    TearDown();
    SetUp();
  }
}

TEST_F(TextBlockTest, TransparentShowsThePictureAndOpaqueFillsEachLinesCell) {
  for (const char* background : {"251,251,251", "0,128,0"}) {
    SCOPED_TRACE(background);
    Build("| settext(b,100,100) | |\n| readall | |\n", Section("b", 0, background));
    const bool opaque = std::string(background) != "251,251,251";
    const int h = LineHeight();
    const SaveTextArea& t = screen->Session->TextAreas[0];
    EXPECT_EQ(Slot(0).Pixel(t.Rect.left, t.Rect.top), opaque ? kGreen : kMain) << "between the letters";
    // Right of the short first line, inside the block: its cell ends with the line.
    EXPECT_EQ(Slot(0).Pixel(100 + Width("Ива") + 3, 100 + 1), kMain);
    EXPECT_EQ(Slot(0).Pixel(100 + Width("Ива") + 3, 100 + h + 1), opaque ? kGreen : kMain);
    TearDown();
    SetUp();
  }
}

TEST_F(TextBlockTest, TopmostPictureAtThePointTakesTheBlockCutToItsSize) {
  Build(
      "| write(100,50,_red) | |\n"
      "| settext(b,150,80) | |\n"
      "| settext(w,290,60) | |\n"
      "| settext(b,900,80) | |\n"
      "| readall | |\n",
      Section("b", 0) + "w:\nArial Cyr,12,0,0,0,255,255,255,251,251,251,0\nИванов Пётр Иванов Пётр Иванов Пётр\n<stop>\n");
  const SaveFile& s = *screen->Session;
  const SaveTextArea& b = s.TextAreas[0];
  EXPECT_EQ(b.Slot, 1);
  EXPECT_EQ(b.Rect.left, 50);  // relative to the picture at (100, 50)
  EXPECT_EQ(b.Rect.top, 30);
  EXPECT_NE(FirstInk(1, 30, 30 + LineHeight()), -1);
  EXPECT_EQ(FirstInk(0, 80, 80 + LineHeight()), -1) << "nothing on the picture below";
  // Near the right edge: cut at the picture's edge.
  const SaveTextArea& w = s.TextAreas[1];
  EXPECT_EQ(w.Slot, 1);
  EXPECT_EQ(w.Rect.left, 190);
  EXPECT_EQ(w.Rect.right, 200);
  // A point on no picture draws nothing and keeps no entry.
  EXPECT_EQ(s.TextAreas[2].Free, 1);
  EXPECT_EQ(s.TextAreas[2].Slot, -1);
}

TEST_F(TextBlockTest, WhileTheScreenIsOffTheBlockGoesOnlyIntoItsPicture) {
  Build("| screen(off) | |\n| settext(b,100,100) | |\n| readall | |\n", Section("b", 0));
  const int x = FirstInk(0, 100, 100 + LineHeight());
  ASSERT_NE(x, -1);
  int ink = 0;
  for (int y = 100; y < 100 + LineHeight(); ++y) ink += screen->BackBuffer->surface().Pixel(x, y) == kInk;
  EXPECT_EQ(ink, 0);
}

// A block cut at its picture's left edge is drawn again where it was drawn
// first, not moved to the edge: here block a is redrawn when block b on the
// same picture is taken away.
TEST_F(TextBlockTest, BlockCutAtTheLeftEdgeIsRedrawnInPlace) {
  Build(
      "| write(100,50,_red) | |\n"
      "| settext(a,130,60) | |\n"
      "| settext(b,150,110) | |\n"
      "| readall | gone |\n"
      "frame gone main 0 0\n"
      "| restore(&b,150,110) | |\n"
      "| readall | |\n",
      Section("a", 1) + Section("b", 0));
  const SaveTextArea& a = screen->Session->TextAreas[0];
  ASSERT_EQ(a.Slot, 1);
  ASSERT_EQ(a.Rect.left, 0) << "the block starts left of the picture";
  const platform::Surface before = Slot(1);
  const SaveTextArea& b = screen->Session->TextAreas[1];
  EXPECT_EQ(b.Free, 0);
  headless->Click(700, 500);
  ASSERT_EQ(screen->Session->CadrName, "gone");
  EXPECT_EQ(b.Free, 1);
  // Block b is gone: its rows show the picture again; block a is unchanged.
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 200; ++x) {
      const uint32_t want = y < 60 - 50 + 2 * LineHeight() ? before.Pixel(x, y) : kRedPicture;
      ASSERT_EQ(Slot(1).Pixel(x, y), want) << x << "," << y;
    }
  }
}

// A right-aligned block wider than its picture that starts left of it: its
// rectangle is the part of the picture it covers, so it shows and restore(&
// takes it back.
TEST_F(TextBlockTest, BlockWiderThanItsPictureIsClippedToIt) {
  const std::string line = "Иванов Пётр Иванов Пётр Иванов Пётр Иванов Пётр";
  Build("| write(100,50,_red) | |\n| settext(w,150,60) | |\n| readall | gone |\nframe gone main 0 0\n"
        "| restore(&w,150,60) | |\n| readall | |\n",
        "w:\nArial Cyr,12,0,0,0,255,255,255,251,251,251,1\n" + line + "\n<stop>\n");
  ASSERT_GT(Width(line), 250) << "wider than the picture and the point's 50 pixels into it";
  const SaveTextArea& w = screen->Session->TextAreas[0];
  ASSERT_EQ(w.Free, 0);
  EXPECT_EQ(w.Rect, (platform::Rect{0, 10, 50, 10 + LineHeight()}));
  // Its right end stands at the point, on the screen as in the picture.
  const int last = LastInk(1, 10, 10 + LineHeight());
  EXPECT_LT(last, 50);
  EXPECT_GE(last, 45);
  int ink = 0;
  for (int y = 60; y < 60 + LineHeight(); ++y)
    for (int x = 100; x < 150; ++x) ink += screen->BackBuffer->surface().Pixel(x, y) == kInk;
  EXPECT_GT(ink, 0);
  headless->Click(700, 500);
  ASSERT_EQ(screen->Session->CadrName, "gone");
  EXPECT_EQ(w.Free, 1);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) ASSERT_EQ(Slot(1).Pixel(x, y), kRedPicture) << x << "," << y;
}

TEST_F(TextBlockTest, ResumedRunDrawsTheBlocksAgainAndCanTakeThemBack) {
  Build("| write(100,50,_red) | |\n| settext(b,150,60) | |\n| readall | back |\nframe back main 0 0\n"
        "| restore(&b,150,60) | |\n| readall | |\n",
        Section("b", 2, "0,128,0"));
  const platform::Surface drawn = Slot(1);
  ASSERT_TRUE(screen->SaveRunRecord());
  screen.reset();
  platform::WindowSystem::Get().Reset();
  start.StartMarker = "temp.$$$";
  ASSERT_FALSE(Start());
  headless->Wait(300);
  EXPECT_TRUE(Slot(1).pixels == drawn.pixels) << "drawn again in place";
  headless->Click(700, 500);
  headless->Wait(600);  // a resumed wait tells single clicks from double ones
  ASSERT_EQ(screen->Session->CadrName, "back");
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) ASSERT_EQ(Slot(1).Pixel(x, y), kRedPicture) << x << "," << y;
}

}  // namespace
}  // namespace screen_test
