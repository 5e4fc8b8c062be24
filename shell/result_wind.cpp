/*
 * Draws a timed answer log as a chart and reveals its curve column by column. Two off-screen
 * pictures carry the work: ChartPicture holds the axes and the part of the curve revealed so far,
 * and CurvePicture holds the finished curve until the reveal ends. SetupWindow starts the timer
 * and loads the log, EvTimer moves red pixels from one picture to the other, and Paint copies from
 * ChartPicture alone, so a repaint does not read the log again.
 */
#include "shell/result_wind.h"

#include <optional>
#include <string>
#include <vector>

#include "common/display_colors.h"
#include "platform/file/file_layer.h"
#include "platform/text/cp1251.h"
#include "platform/text/text_out.h"
#include "platform/widgets/dialog_metrics.h"
#include "platform/window/message_box.h"
#include "shell/main_wind.h"
#include "shell/shell_globals.h"

using namespace platform::text::literals;
namespace file = platform::file;

namespace {

constexpr uint32_t kLightGrey = 0xC0C0C0;
constexpr uint32_t kGrey = 0x808080;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr int kSweepTimer = 54;
constexpr int kSweepStart = 31;
// The sweep covers columns 31 to 309: it starts just right of the hint axis at LeftMargin 30, and
// the end, 30 + PlotWidth 280, is exclusive.
constexpr int kSweepEnd = 310;

}  // namespace

const platform::ResponseTable TResultWind::Responses{
    &platform::TWindow::Responses,
    {
        platform::OnCommand<&TResultWind::CmOk>(platform::command::kOk),
        platform::On<&TResultWind::EvTimer>(platform::MessageId::Timer),
    }};

TResultWind::TResultWind(platform::Window* parent, std::string_view title1251, std::string_view answers_path)
    : TWindow(parent, title1251), AnswersPath(answers_path) {
  const int caption = platform::kCaptionHeight;
  const platform::Rect owner = parent != nullptr ? parent->GetWindowRect() : platform::Rect{};
  attributes.style = platform::style::kPopup | platform::style::kCaption | platform::style::kSysMenu |
                     platform::style::kVisible;
  attributes.x = owner.left + 100;
  attributes.y = owner.top + 40;
  attributes.width = kWidth;
  attributes.height = kHeight + caption;
  ChartPicture = std::make_unique<platform::DeviceContext>(kWidth, kHeight, kLightGrey);
  // A TextHeight of zero or less falls back to 16, which keeps the division below valid and gives
  // 144 / 16 = 9 points.
  const int height = TextHeight > 0 ? TextHeight : 16;
  ChartFont = platform::Font::Create({"Arial Cyr", platform::HeightForPoints(144 / height), 400, false, false});
  if (ChartFont) ChartPicture->SelectFont(ChartFont);
  OkButton = new platform::TButton(this, platform::command::kOk, "OK");
  OkButton->attributes.x = 135;
  OkButton->attributes.y = 210 - caption;
  OkButton->attributes.width = 70;
  OkButton->attributes.height = caption;
}

void TResultWind::GetWindowClass(platform::WindowClass& wc) const {
  TWindow::GetWindowClass(wc);
  wc.background = platform::Background::LightGrey;
  wc.icon = 1002;
}

void TResultWind::SetupWindow() {
  TWindow::SetupWindow();
  // The timer starts before the load because LoadAnswers kills it when the file cannot be read; in
  // the other order it would keep ticking with no curve.
  SetTimer(kSweepTimer, 0);
  LoadAnswers();
}

void TResultWind::Paint(platform::DeviceContext& dc, bool, const platform::Rect& rect) {
  dc.Blit(rect.left, rect.top, rect.Width(), rect.Height(), *ChartPicture, rect.left, rect.top);
}

void TResultWind::DrawMark(int x, int y, uint32_t colour) {
  ChartPicture->FrameRect({ChartX(x) - 1, ChartY(y) - 1, ChartX(x) + 2, ChartY(y) + 2}, colour);
}

void TResultWind::DrawLine(int x1, int y1, int x2, int y2, uint32_t colour) {
  // The pen stays selected after the call: the axis methods draw their short tick lines through
  // dc.Line with the pen left here.
  ChartPicture->SetPen(colour, 1);
  ChartPicture->Line({ChartX(x1), ChartY(y1)}, {ChartX(x2), ChartY(y2)});
}

void TResultWind::LoadAnswers() {
  const std::optional<std::vector<char>> log = file::ReadAll(AnswersPath.view());
  if (!log) {
    KillTimer(kSweepTimer);
    std::optional<ShellModal> modal;
    if (TMainWind* main = MainWindow()) modal.emplace(*main);
    platform::ShowMessageBox(this, "Файл ответов не найден"_cp1251, "Ошибка"_cp1251);
    return;
  }
  const AnswerGroups groups = ReadAnswerGroups({log->data(), log->size()});
  TotalTime = groups.total_time;
  GroupCount = groups.n;
  DrawTimeAxis();
  DrawHintAxis();
  DrawCurve(groups);
  SweepX = kSweepStart;
}

void TResultWind::DrawTimeAxis() {
  platform::DeviceContext& dc = *ChartPicture;
  // The transparent mode and the black text colour also serve DrawHintAxis, which sets neither, so
  // this method must run first.
  dc.SetBackgroundMode(platform::BackgroundMode::Transparent);
  dc.SetTextColor(kBlack);
  const int text_height = platform::text::GetTextMetrics(dc).height;
  DrawLine(0, 0, PlotWidth, 0, kBlack);
  dc.Line({306, 154}, {306, 158});
  const bool minutes = TotalTime > 360;
  const char* unit_name = minutes ? "мин."_cp1251 : "сек."_cp1251;
  std::string unit = "Время, "_cp1251;
  unit += unit_name;
  const int unit_width = platform::text::TextExtent(dc, unit).cx;
  platform::text::TextOut(dc, kSweepEnd - unit_width, 158 + text_height, unit);
  DrawMark(0, 0, kBlack);
  // A total of 360 still counts in seconds, labelled 0, 60 and so on to 300; a total of 600 counts
  // in minutes, and i * 600 / 360 gives 0, 1, 3, 5, 6, 8.
  const int divisor = minutes ? 360 : 6;
  for (int i = 0; i < 6; ++i) {
    const int x = PlotWidth * i / 6;
    DrawMark(x, 0, kBlack);
    // i × step, step being T / 6 seconds or T / 360 minutes, in whole units.
    platform::text::TextOut(dc, x + 26, 159, std::to_string(static_cast<int64_t>(i) * TotalTime / divisor));
  }
}

void TResultWind::DrawHintAxis() {
  platform::DeviceContext& dc = *ChartPicture;
  const int text_height = platform::text::GetTextMetrics(dc).height;
  DrawLine(0, 0, 0, -142, kBlack);
  dc.Line({29, 16}, {32, 16});
  platform::text::TextOut(dc, 35, 23 - text_height, "Среднее число подсказок"_cp1251);
  for (int i = 0; i < 4; ++i) {
    // Values grow downward: ChartY(0) is 155, so 0 stands at 25, 1 at 58, 2 at 90 and 3 at 123,
    // the same heights as the grey lines.
    platform::text::TextOut(dc, 20, ChartY(0) - (4 - i) * PlotHeight / 4, std::to_string(i));
    const int y = -(i + 1) * PlotHeight / 4;
    DrawLine(0, y, PlotWidth, y, kGrey);
    DrawMark(0, y, kBlack);
  }
}

void TResultWind::DrawCurve(const AnswerGroups& groups) {
  // Made even when there is no time to draw over, since EvTimer needs it to run the sweep to its
  // end and stop the timer.
  CurvePicture = std::make_unique<platform::DeviceContext>(kWidth, kHeight, kWhite);
  // A log without time has no span to draw over.
  if (TotalTime <= 0) return;
  platform::DeviceContext& dc = *CurvePicture;
  dc.SetPen(ColorRed, 2);
  dc.MoveTo(LeftMargin, VerticalMargin / 2);
  int64_t sum_t = groups.groups[1].time;
  int64_t sum_c = groups.groups[1].count;
  for (int k = 2; k < groups.n; ++k) {
    const int x = static_cast<int>(PlotWidth * sum_t / TotalTime + LeftMargin);
    const int y = static_cast<int>((PlotHeight * sum_c / k) / 4 + VerticalMargin / 2);
    dc.LineTo(x, y);
    sum_t += groups.groups[static_cast<size_t>(k)].time;
    sum_c += groups.groups[static_cast<size_t>(k)].count;
  }
}

void TResultWind::CmOk() { PostMessage(platform::MessageId::Close); }

void TResultWind::EvTimer(int id) {
  if (id != kSweepTimer || !CurvePicture) return;
  // Only exact ColorRed pixels are copied, so the white background of the curve leaves the axes
  // and labels intact.
  for (int y = 0; y < kHeight; ++y)
    if (CurvePicture->GetPixel(SweepX, y) == ColorRed) ChartPicture->SetPixel(SweepX, y, ColorRed);
  InvalidateRect({SweepX - 1, 0, SweepX + 2, kHeight}, false);
  ++SweepX;
  if (SweepX >= kSweepEnd) {
    KillTimer(kSweepTimer);
    CurvePicture.reset();
  }
}
