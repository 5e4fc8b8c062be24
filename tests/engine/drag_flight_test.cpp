// Drag objects and flying pictures on the headless screen: limits and axis,
// the drop's rectangle and point in the record and the answer log, the masked
// and ANDed looks, the flight's steps (with the short and still cases), its
// blocked input and its arrival, and the demonstration pointer mode.
#include <gtest/gtest.h>

#include "engine/elements/moving_structs.h"
#include "engine/run/answer_line.h"
#include "platform/input/cursor.h"
#include "platform/window/screen.h"
#include "tests/engine/screen_fixture.h"

namespace screen_test {
namespace {

constexpr uint32_t kFrame = 0x336699, kObject = 0xC04020;

// icon: a masked 40 x 20 object at (100, 100) kept inside (50, 50, 400, 300);
// slider: opaque, horizontal only; lift: vertical only; shade: ANDed.
constexpr const char* kToolFiles =
    "[moving.sit]\n"
    "icon:\n"
    "1,obj,objm,,100,100,140,120,50,50,400,300,0,0,1\n"
    "slider:\n"
    "0,obj,,,100,100,140,120,0,0,800,600,0,1,0\n"
    "lift:\n"
    "0,obj,,,100,100,140,120,0,0,800,600,0,2,0\n"
    "shade:\n"
    "2,shade,,,100,100,140,120,0,0,800,600,0,0,0\n"
    "[run.sit]\n"
    "fly:\n"
    "1,obj,objm,,100,100,300,100,50,1000\n"
    "lost:\n"
    "0,gone,,,100,100,300,100,50,20\n"
    "far:\n"
    "1,obj,objm,,2000000000,-2000000000,-2000000000,2000000000,2000000000,20\n";

class DragTest : public RunTest {
 protected:
  void Frame(const std::string& lines) {
    const std::string source = "[script]\nframe welcome main 0 0\n" + lines + "| readall | |\n";
    ASSERT_EQ(coursebuild::BuildCourse(source + kToolFiles, CourseFolder()), "");
    // The object: kObject on its left half, transparent (black, mask white) on the right.
    platform::Surface obj(40, 20, 0), mask(40, 20, 0xFFFFFF), shade(40, 20, 0xFFFFFF);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) {
        obj.SetPixel(x, y, kObject);
        mask.SetPixel(x, y, 0);
        shade.SetPixel(x, y, 0);
      }
    Picture("obj", obj);
    Picture("objm", mask);
    Picture("shade", shade);
    ASSERT_EQ(Start(), std::nullopt);
    headless->Wait(600);
  }
  uint32_t Pixel(int x, int y) const { return screen->BackBuffer->GetPixel(x, y); }
  const CadrArrayStruct& ObjectSlot() const {
    for (const CadrArrayStruct& m : screen->Session->Matrices)
      if (m.Level >= 0 && m.File == "_obj.bmp") return m;
    return screen->Session->Matrices[0];
  }
  std::string AnswerLine() const {
    const std::string all = ReadText(CourseFolder() / "answers.txt");
    if (all.size() < 2 * kAnswerLineSize) return "";
    const std::string cell = all.substr(kAnswerLineSize, kAnswerLineSize);
    return cell.substr(0, cell.find('\0'));
  }
};

TEST_F(DragTest, TheObjectStaysInsideItsLimitAndItsSlotMovesToTheDrop) {
  Frame("| write(100,100,_obj) | |\n| moving(icon) | |\n");
  ASSERT_EQ(screen->Session->InputState, 3);
  headless->Play("down 110 105\nmove 200 150\n");
  EXPECT_EQ(screen->Dragging, 1);
  EXPECT_EQ(Pixel(195, 148), kObject);  // drawn at the grab offset
  EXPECT_EQ(Pixel(215, 148), kFrame);   // its transparent half shows the frame
  // The pointer is held so that the whole object stays in the limit.
  EXPECT_EQ(platform::GetCursorClip(), (platform::Rect{60, 55, 370, 285}));
  headless->Play("move 500 500\nup 500 500\n");
  const SaveFile& s = *screen->Session;
  EXPECT_EQ(s.InputState, 0);
  EXPECT_EQ(ObjectSlot().Rect, (platform::Rect{359, 279, 399, 299}));
  EXPECT_EQ(s.DragRect, (platform::Rect{110, 105, 369, 284}));
  EXPECT_EQ(s.DragX, 369);
  EXPECT_EQ(s.DragY, 284);
  EXPECT_EQ(Pixel(105, 105), kFrame);  // the old place shows the frame again
  EXPECT_EQ(Pixel(365, 285), kObject);
  EXPECT_EQ(s.CurLine, 2);  // the readall
  EXPECT_EQ(AnswerLine(), "welcome,1,[1],110,105,key=VOID,keys=,menu=,rnd=0,time=0,count=0\r\n");
}

struct AxisCase {
  const char* name;
  const char* section;
  platform::Rect slot;
};

class DragAxisTest : public DragTest, public testing::WithParamInterface<AxisCase> {};

TEST_P(DragAxisTest, AnAxisKeepsTheOtherCoordinate) {
  Frame(std::string("| write(100,100,_obj) | |\n| moving(") + GetParam().section + ") | |\n");
  headless->Play("down 110 105\nmove 200 180\nmove 300 250\nup 300 250\n");
  EXPECT_EQ(ObjectSlot().Rect, GetParam().slot);
  EXPECT_EQ(screen->Session->DragX, 300);
}

INSTANTIATE_TEST_SUITE_P(Drags, DragAxisTest,
                         testing::Values(AxisCase{"Horizontal", "slider", {290, 100, 330, 120}},
                                         AxisCase{"Vertical", "lift", {100, 245, 140, 265}}),
                         [](const testing::TestParamInfo<AxisCase>& info) { return std::string(info.param.name); });

TEST_F(DragTest, APressBesideTheObjectIsAnOrdinaryClick) {
  Frame("| write(100,100,_obj) | |\n| moving(icon) | |\n");
  headless->Play("click 600 500\n");
  EXPECT_EQ(screen->Dragging, 0);
  EXPECT_TRUE(platform::GetCursorClip() == screen->CursorClip || platform::GetCursorClip().IsEmpty());
  headless->Wait(600);
  const SaveFile& s = *screen->Session;
  EXPECT_EQ(s.InputState, 0);
  EXPECT_EQ(s.CurLine, 2);
  EXPECT_EQ(ObjectSlot().Rect, (platform::Rect{100, 100, 140, 120}));
  EXPECT_EQ(s.DragRect, (platform::Rect{600, 500, 600, 500}));
  EXPECT_EQ(s.DragX, 600);
}

TEST_F(DragTest, ADropWithoutMovementLeavesAPointRectangle) {
  Frame("| write(100,100,_obj) | |\n| moving(icon) | |\n");
  headless->Play("down 110 105\nup 110 105\n");
  const SaveFile& s = *screen->Session;
  EXPECT_EQ(s.InputState, 0);
  EXPECT_EQ(s.DragRect, (platform::Rect{110, 105, 110, 105}));
  EXPECT_EQ(ObjectSlot().Rect, (platform::Rect{100, 100, 140, 120}));
}

TEST_F(DragTest, AnAndedObjectShowsTheBackgroundThroughItsWhite) {
  Frame("| moving(shade) | |\n");
  headless->Play("down 110 105\nmove 310 305\n");
  EXPECT_EQ(Pixel(305, 305), 0u);      // its black half
  EXPECT_EQ(Pixel(325, 305), kFrame);  // white lets the frame through
  headless->Play("up 310 305\n");
  // No slot starts at the object's place: the frame is as its matrices draw it.
  EXPECT_EQ(Pixel(305, 305), kFrame);
}

TEST(FlightPath, StepsOfATick) {
  struct Case {
    int x1, y1, x2, y2, step;
    std::vector<platform::Point> ticks;  // the positions drawn; the last arrives
  } cases[] = {
      {0, 0, 100, 25, 4, {{16, 4}, {32, 8}, {48, 12}, {64, 16}, {80, 20}, {96, 24}}},
      {0, 50, 30, 50, 10, {{10, 50}, {20, 50}}},  // horizontal: exactly a step a tick
      {100, 0, 0, 0, 30, {{70, 0}, {40, 0}, {10, 0}}},
      {0, 0, 3, 0, 5, {{5, 0}}},   // shorter than a step: arrives at once
      {0, 0, 0, 4, 5, {{0, 5}}},
      {10, 10, 10, 10, 5, {{10, 10}}},  // start and end equal: the first tick arrives
      {0, 0, 3, 0, 0, {{1, 0}, {2, 0}}},  // a step of 0 is 1
  };
  for (const Case& c : cases) {
    FlightPath path = FlightPath::Make(c.x1, c.y1, c.x2, c.y2, c.step);
    platform::Point p{c.x1, c.y1};
    for (size_t i = 0; i < c.ticks.size(); ++i) {
      const bool arrived = path.Advance(p, c.x2, c.y2);
      EXPECT_EQ(p, c.ticks[i]) << c.x1 << "," << c.y1 << " tick " << i;
      EXPECT_EQ(arrived, i + 1 == c.ticks.size()) << c.x1 << "," << c.y1 << " tick " << i;
      if (arrived) break;
    }
  }
}

TEST_F(DragTest, AFlightBlocksInputAndVanishesOnArrival) {
  Frame("| write(100,100,_obj) | |\n| move(fly) | |\n");
  // Ticking every second: 150, 200, then 250 arrives.
  ASSERT_NE(screen->Move, nullptr);
  EXPECT_EQ(screen->InputBlocked, 1);
  headless->Play("click 600 500\n");
  EXPECT_EQ(screen->Session->CurLine, 1);
  headless->Wait(3000);
  EXPECT_EQ(screen->Move, nullptr);
  EXPECT_EQ(screen->Session->CurLine, 2);  // the readall after the flight
  EXPECT_EQ(Pixel(255, 105), kFrame);
  EXPECT_EQ(Pixel(105, 105), kObject);  // the slot stays where it was
  EXPECT_EQ(ReadText(CourseFolder() / "answers.txt").size(), kAnswerLineSize);  // no answer was given
}

// The flight's picture is read on its first tick; the error's box is modal,
// and the flight's timer must not tick under it and report again.
TEST_F(DragTest, AFlightWithoutItsPictureIsReportedOnce) {
  SetScriptErrorBoxForTests(nullptr);
  const std::string source = "[script]\nframe welcome main 0 0\n| move(lost) | |\n| readall | |\n";
  ASSERT_EQ(coursebuild::BuildCourse(source + kToolFiles, CourseFolder()), "");
  ASSERT_EQ(Start(), std::nullopt);
  try {
    headless->Wait(1000);
    ADD_FAILURE() << "the run went on";
  } catch (const ProcessExit& e) {
    EXPECT_EQ(e.code, 1);
  }
  ASSERT_EQ(headless->MessageBoxes().size(), 1u);
  EXPECT_EQ(headless->MessageBoxes()[0].title, "Ошибка"_cp1251);
}

// Ends and steps far past the int's half: the picture or the pointer flies
// as between the screen's limits and arrives, and the script goes on.
TEST_F(DragTest, AFlightBetweenEndsFarPastTheScreenArrives) {
  for (const char* line : {"| write(100,100,_obj) | |\n| move(far) | |\n",
                           "| write(100,100,_obj) | |\n| cursor(move,2147483647,0,-2147483647,0,255) | |\n"}) {
    SCOPED_TRACE(line);
    Frame(line);
    headless->Wait(3000);
    EXPECT_EQ(screen->Move, nullptr);
    EXPECT_EQ(screen->Session->CurLine, 2);
    EXPECT_EQ(Pixel(105, 105), kObject);
  }
}

TEST_F(DragTest, APointerFlightToItsOwnStartArrivesOnTheFirstTick) {
  Frame("| cursor(move,10,10,10,10,5) | |\n");
  headless->Wait(50);
  EXPECT_EQ(screen->Move, nullptr);
  EXPECT_EQ(screen->Session->CurLine, 1);
}

TEST_F(DragTest, APointerFlightThatIsNoMoveGoesOn) {
  Frame("| cursor(arrow) | |\n");
  EXPECT_EQ(screen->Move, nullptr);
  EXPECT_EQ(screen->Session->CurLine, 1);  // the readall, not a wait for ever
}

TEST_F(DragTest, SetCursorHidesThePointerAndBringsItBackToTheMiddle) {
  Frame("| setcursor(-1) | |\n| readall | |\n| setcursor(1) | |\n");
  EXPECT_EQ(screen->CursorShown, 0);
  headless->Play("click 700 100\n");
  headless->Wait(600);
  EXPECT_EQ(screen->CursorShown, 1);
  const platform::Size display = platform::GetScreenSize();
  EXPECT_EQ(platform::GetCursorPos(), (platform::Point{display.cx / 2, display.cy / 2}));
}

}  // namespace
}  // namespace screen_test
