#pragma once
// TResultWind: the chart of the last run of a course from its answers.txt:
// time across, the average number of hints down, the red curve revealed one
// pixel column per timer tick.
#include <cstdint>
#include <memory>
#include <string_view>

#include "common/fixed_string.h"
#include "platform/font/font.h"
#include "platform/graphics/device_context.h"
#include "platform/widgets/button.h"
#include "platform/window/window.h"
#include "shell/answer_groups.h"

class TResultWind : public platform::TWindow {
 public:
  static constexpr int kWidth = 340;
  static constexpr int kHeight = 230;

  TResultWind(platform::Window* parent, std::string_view title1251, std::string_view answers_path);
  static const platform::ResponseTable Responses;
  const platform::ResponseTable& GetResponseTable() const override { return Responses; }
  const char* GetClassName() const override { return "TResultWind"; }
  void GetWindowClass(platform::WindowClass& wc) const override;
  void SetupWindow() override;
  void Paint(platform::DeviceContext& dc, bool erase, const platform::Rect& rect) override;

  void LoadAnswers();
  // A 3×3 outline centred on chart point (x, y).
  void DrawMark(int x, int y, uint32_t colour);
  void DrawLine(int x1, int y1, int x2, int y2, uint32_t colour);

  std::unique_ptr<platform::DeviceContext> ChartPicture;  // what Paint shows
  std::unique_ptr<platform::DeviceContext> CurvePicture;  // the whole curve, until the sweep ends
  FixedString<261> AnswersPath;
  int32_t TotalTime = 0;
  int32_t PlotWidth = kWidth - 2 * 30;
  int32_t PlotHeight = kHeight - 2 * 50;
  int32_t LeftMargin = 30;
  int32_t VerticalMargin = 50;
  std::shared_ptr<const platform::Font> ChartFont;
  platform::TButton* OkButton = nullptr;
  int32_t SweepX = 0;
  int32_t GroupCount = 0;

 private:
  void DrawTimeAxis();
  void DrawHintAxis();
  void DrawCurve(const AnswerGroups& groups);
  void CmOk();
  void EvTimer(int id);
  // Chart point (x, y) in the client area.
  int ChartX(int x) const { return x + LeftMargin; }
  int ChartY(int y) const { return y + PlotHeight + VerticalMargin / 2; }
};
