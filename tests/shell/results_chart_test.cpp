// The results chart: answers.txt read into task groups, and the chart drawn
// from logs of known shape, probed pixel by pixel once the sweep has run.
#include <string>
#include <vector>

#include "common/display_colors.h"
#include "engine/run/answer_line.h"
#include "in_process_fixture.h"
#include "platform/text/text_out.h"
#include "shell/answer_groups.h"
#include "shell/result_wind.h"

namespace velan_testing {
namespace {

// One logged answer: the time it took, and the hint count written with it, which decides where one
// task ends and the next begins.
struct Step {
  int seconds;
  int count;
};

// Builds a log through the program's own FormatAnswerLine, the blocks joined with nothing between
// them. Only time and count vary; the other fields are fixed, since these tests look at nothing
// but those two.
std::string Log(const std::vector<Step>& steps) {
  std::string log;
  for (const Step& s : steps) {
    AnswerStep a;
    a.cadr = "start";
    a.line = 3;
    a.key = "VOID";
    a.keys = "";
    a.menu = "9999";
    a.seconds = s.seconds;
    a.count = s.count;
    AnswerLine line = FormatAnswerLine(a);
    log.append(line.data(), line.size());
  }
  return log;
}

// Six tasks of two answers each: 30 s without a hint, 30 s after two.
std::vector<Step> SixTasks(int seconds) {
  // The count falls from 2 back to 0 at each new pair, and that fall is what splits the log into
  // six groups. SixTasks(30) therefore gives six groups of 60 s, 360 s in all.
  std::vector<Step> steps;
  for (int i = 0; i < 6; ++i) steps.insert(steps.end(), {{seconds, 0}, {seconds, 2}});
  return steps;
}

// A log and what ReadAnswerGroups must make of it. The groups are listed from index 0 to n
// inclusive, so an empty log still expects one group, {0, 0}.
struct GroupCase {
  const char* name;
  std::string log;
  int total;
  std::vector<AnswerGroup> groups;  // 0 .. n
};

TEST(AnswerGroups, Shapes) {
  // The counts 0 and 1 rise, so both answers fall into one group of 5 + 7 = 12 s. The cut block
  // has a time but no count; it reads as 0, which is below 1 and so opens a second group of 45 s.
  std::string cut = Log({{5, 0}, {7, 1}});
  cut += std::string("start,4,[1],1,1,key=VOID,time=45,cou");  // a last block cut inside "count="
  std::string no_time = Log({{5, 0}});
  // The filler is exactly one block long, so the answer after it still starts on a block boundary
  // and must be read: 5 + 9 = 14.
  no_time += std::string(128, 'x');  // not an answer
  no_time += Log({{9, 0}});
  std::string no_comma = Log({{5, 0}}) + "start,1,time=77";
  const GroupCase cases[] = {
      {"empty", "", 0, {{0, 0}}},
      {"rising counts stay one task", Log({{10, 0}, {20, 1}, {30, 3}}), 60, {{60, 0}}},
      {"equal and falling counts start tasks", Log({{10, 1}, {20, 1}, {30, 0}, {5, 2}}), 65,
       {{10, 1}, {20, 1}, {35, 0}}},
      {"cut last block read within its bytes", cut, 57, {{12, 1}, {45, 0}}},
      {"a block without time= is skipped", no_time, 14, {{5, 0}, {9, 0}}},
      {"a block without the comma after the time is skipped", no_comma, 5, {{5, 0}}},
      {"three digits of the time only", Log({{1234, 0}}), 123, {{123, 0}}},
  };
  for (const GroupCase& c : cases) {
    SCOPED_TRACE(c.name);
    AnswerGroups g = ReadAnswerGroups(c.log);
    EXPECT_EQ(g.total_time, c.total);
    // n is the index of the last group, not the number of groups. The ASSERT also keeps the loop
    // below from comparing groups that were never filled.
    ASSERT_EQ(g.n + 1, static_cast<int>(c.groups.size()));
    for (size_t i = 0; i < c.groups.size(); ++i) {
      EXPECT_EQ(g.groups[i].time, c.groups[i].time) << "group " << i;
      // The last group is still open: its count is that of its first answer.
      EXPECT_EQ(g.groups[i].count, c.groups[i].count) << "group " << i;
    }
  }
}

TEST(AnswerGroups, ReadingStopsAtThe340thGroup) {
  // Equal counts each start a group, so 400 answers would make 400 groups, more than the reader
  // takes.
  std::vector<Step> steps(400, {1, 0});
  AnswerGroups g = ReadAnswerGroups(Log(steps));
  EXPECT_EQ(g.n, kMaxAnswerGroups);
  EXPECT_EQ(g.total_time, 341) << "the answer that opened the 341st group is the last one read";
}

class ResultsChartTest : public InProcessFixture {
 public:
  void SetUp() override {
    InProcessFixture::SetUp();
    SampleColours();
  }
  // The chart of log (none: no file), after the sweep has run.
  TResultWind& Chart(const std::string* log, int wait_ms = 3500) {
    // The file has to be there before Create. A null log leaves it out, which is how the
    // missing-file case is made.
    if (log) WriteHost(program_ / "DEMO" / "answers.txt", *log);
    chart_ = std::make_unique<TResultWind>(nullptr, "Последний результат"_cp1251, "C:\\VELAN\\DEMO\\answers.txt");
    chart_->Create();
    // The sweep runs on a timer and moves only while the screen plays. At one column per 10 ms the
    // 280 columns of the time axis take about 2.8 s, so the default wait covers all of it; a
    // shorter one stops midway.
    screen_->Play("wait " + std::to_string(wait_ms) + "\n");
    return *chart_;
  }
  // Reads the chart's own picture, not the screen, so coordinates don't depend on where the window
  // stands. Chart must have been called first.
  uint32_t Pixel(int x, int y) const { return chart_->ChartPicture->GetPixel(x, y); }
  bool RedIn(int x, int y1, int y2) const {
    // Both ends are included. Callers pass a short span of rows around the expected height rather
    // than one exact row.
    for (int y = y1; y <= y2; ++y)
      if (Pixel(x, y) == ColorRed) return true;
    return false;
  }
  bool AnyRed() const {
    for (int x = 0; x < TResultWind::kWidth; ++x)
      if (RedIn(x, 0, TResultWind::kHeight - 1)) return true;
    return false;
  }
  // Every pixel that text drawn at (x, y) in the chart font inks is black in the chart.
  bool Inked(std::string_view text, int x, int y) const {
    // The probe is as large as the chart, so its coordinates match the chart's one to one. The
    // check goes one way: further black pixels in the chart go unnoticed.
    platform::DeviceContext probe(TResultWind::kWidth, TResultWind::kHeight, 0xFFFFFF);
    probe.SelectFont(chart_->ChartFont);
    probe.SetBackgroundMode(platform::BackgroundMode::Transparent);
    platform::text::TextOut(probe, x, y, text);
    int inked = 0;
    for (int py = 0; py < probe.Height(); ++py)
      for (int px = 0; px < probe.Width(); ++px)
        if (probe.GetPixel(px, py) == 0) {
          ++inked;
          if (Pixel(px, py) != 0) return false;
        }
    // Text that inks nothing, being empty or outside the picture, counts as not shown; otherwise
    // such a check would pass without testing anything.
    return inked > 0;
  }
  int TextHeight() const {
    // The small context only carries the font for measuring; nothing is drawn in it.
    platform::DeviceContext probe(4, 4);
    probe.SelectFont(chart_->ChartFont);
    return platform::text::GetTextMetrics(probe).height;
  }
  int TextWidth(std::string_view text) const {
    platform::DeviceContext probe(4, 4);
    probe.SelectFont(chart_->ChartFont);
    return platform::text::TextExtent(probe, text).cx;
  }
  bool UnitShown(bool minutes) const {
    const std::string unit = "Время, "_cp1251 + std::string(minutes ? "мин."_cp1251 : "сек."_cp1251);
    // The unit is right-aligned to x = 310, where the time axis ends (30 + 280), so its start
    // depends on the measured width.
    return Inked(unit, 310 - TextWidth(unit), 158 + TextHeight());
  }
  std::unique_ptr<TResultWind> chart_;
};

TEST_F(ResultsChartTest, CurveOfSixTasksRevealedColumnByColumn) {
  const std::string log = Log(SixTasks(30));
  Chart(&log, 500);
  // (30,25) → (76,57) → (123,68) → (170,73); after 50 ticks only up to column 80.
  EXPECT_TRUE(RedIn(60, 40, 55));
  EXPECT_FALSE(RedIn(100, 55, 70)) << "not yet revealed";
  screen_->Play("wait 3000\n");
  // Each task is 60 of 360 s, so the points lie 280 / 6 pixels apart: x = 30, 76, 123, 170.
  EXPECT_TRUE(RedIn(76, 54, 60));
  EXPECT_TRUE(RedIn(100, 58, 66));
  EXPECT_TRUE(RedIn(123, 65, 71));
  EXPECT_TRUE(RedIn(168, 70, 76));
  EXPECT_FALSE(RedIn(100, 20, 55)) << "the curve's own height only";
  EXPECT_FALSE(RedIn(175, 0, 229)) << "the curve ends at its last full group";
  EXPECT_EQ(chart_->CurvePicture, nullptr) << "freed at the end of the sweep";
  // Axes, grid, marks.
  EXPECT_EQ(Pixel(200, 155), 0u);
  EXPECT_EQ(Pixel(30, 100), 0u);
  EXPECT_EQ(Pixel(30, 14), 0u);
  EXPECT_EQ(Pixel(30, 13), 0xC0C0C0u) << "the line's end point is not drawn";
  EXPECT_EQ(Pixel(200, 123), 0x808080u) << "grid line of 1";
  EXPECT_EQ(Pixel(200, 25), 0x808080u) << "grid line of 4";
  EXPECT_EQ(Pixel(306, 157), 0u);
  EXPECT_EQ(Pixel(76, 154), 0u) << "tick mark at 280 x 1 / 6";
  EXPECT_EQ(Pixel(200, 200), 0xC0C0C0u);
  // Seconds up to 360: 0, 60, ... 300.
  EXPECT_TRUE(UnitShown(false));
  EXPECT_FALSE(UnitShown(true));
  // Each label starts four pixels left of its tick: for i = 1 it is at 46 + 26 = 72, the tick at
  // 76.
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(Inked(std::to_string(60 * i), 280 * i / 6 + 26, 159)) << i;
  EXPECT_TRUE(Inked("Среднее число подсказок"_cp1251, 35, 23 - TextHeight()));
  // The numbers grow downwards: 0 stands at y = 25 and 3 at y = 123. A curve that sinks therefore
  // means more hints.
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(Inked(std::to_string(i), 20, 155 - (4 - i) * 130 / 4)) << i;
}

TEST_F(ResultsChartTest, MinutesAbove360Seconds) {
  std::vector<Step> steps = SixTasks(30);
  // The total of 360 s still shows seconds, as the test above checks; one second more switches the
  // axis to minutes.
  steps.push_back({1, 0});  // 361 seconds
  const std::string log = Log(steps);
  Chart(&log);
  EXPECT_TRUE(UnitShown(true));
  EXPECT_FALSE(UnitShown(false));
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(Inked(std::to_string(i), 280 * i / 6 + 26, 159)) << i;
}

TEST_F(ResultsChartTest, FewerThanThreeGroupsDrawNoCurve) {
  // The counts 0, 3 and 1, 2 rise within each pair and fall between them, so four answers make
  // only two groups.
  const std::string log = Log({{10, 0}, {20, 3}, {30, 1}, {40, 2}});
  Chart(&log);
  EXPECT_FALSE(AnyRed());
  EXPECT_EQ(Pixel(200, 155), 0u) << "the axes are there";
}

TEST_F(ResultsChartTest, ZeroTotalTimeDrawsAxesWithoutCurve) {
  // There are groups enough for a curve, but a total of 0 gives no time scale to place them on,
  // and all six marks read 0.
  std::vector<Step> steps = SixTasks(0);
  const std::string log = Log(steps);
  Chart(&log);
  EXPECT_FALSE(AnyRed());
  EXPECT_EQ(Pixel(200, 155), 0u);
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(Inked("0", 280 * i / 6 + 26, 159)) << i;
}

TEST_F(ResultsChartTest, MissingLogIsReportedAndTheChartStaysEmpty) {
  Chart(nullptr);
  EXPECT_TRUE(BoxShown("Ошибка", "Файл ответов не найден"));
  // Every seventh pixel is sampled, and all must be background: without a log not even the axes
  // are drawn. ASSERT stops at the first mismatch instead of reporting hundreds.
  for (int x = 0; x < TResultWind::kWidth; x += 7)
    for (int y = 0; y < TResultWind::kHeight; y += 7) ASSERT_EQ(Pixel(x, y), 0xC0C0C0u) << x << "," << y;
}

TEST_F(ResultsChartTest, ThroughTheMenuBesideTheMainWindow) {
  // These settings skip the registration dialog, which would otherwise take the menu keys. They
  // must be set before WriteTree.
  tree_.settings = "011111000";
  WriteTree();
  WriteHost(program_ / "DEMO" / "answers.txt", Log(SixTasks(30)));
  Start();
  screen_->Play("wait 100\nkey F10\nkey RIGHT\nkey DOWN\nkey RETURN\nwait 3500\n");
  EXPECT_TRUE(screen_->MessageBoxes().empty());
  TResultWind* chart = nullptr;
  ASSERT_NE(MainWindow(), nullptr);
  for (platform::Window* w : MainWindow()->Children())
    if (auto* c = dynamic_cast<TResultWind*>(w)) chart = c;
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(chart->GetCaption(), "Последний результат"_cp1251);
  const platform::Rect owner = chart->Parent()->GetWindowRect();
  const platform::Rect r = chart->GetWindowRect();
  EXPECT_EQ(r.left, owner.left + 100);
  EXPECT_EQ(r.top, owner.top + 40);
  EXPECT_EQ(r.Width(), 340);
  EXPECT_EQ(r.Height(), 230 + 18);
  // The screen shows the revealed curve.
  platform::Surface shot = screen_->Screenshot();
  // The third point of the curve, turned from chart to screen coordinates because the screenshot
  // covers the whole screen.
  const platform::Point at = chart->ClientToScreen(platform::Point{123, 68});
  bool red = false;
  for (int dy = -3; dy <= 3; ++dy) red = red || shot.Row(at.y + dy)[at.x] == ColorRed;
  EXPECT_TRUE(red);
  // OK closes it.
  const platform::Point ok = chart->ClientToScreen(platform::Point{170, 201});
  screen_->Play("click " + std::to_string(ok.x) + " " + std::to_string(ok.y) + "\nwait 100\n");
  EXPECT_FALSE(chart->IsCreated());
}

}  // namespace
}  // namespace velan_testing
