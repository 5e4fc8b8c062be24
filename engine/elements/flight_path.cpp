// The arithmetic of a flight's ticks.
#include <cmath>
#include <cstdlib>

#include "engine/elements/moving_structs.h"

namespace {

float Signed(int step, int d) { return static_cast<float>(d < 0 ? -step : step); }

// Whether the next step from p along the long axis reaches or passes the end.
bool Reaches(int p, float step, int end) {
  return step > 0 ? end <= p + static_cast<int>(step) : end >= p + static_cast<int>(step);
}

}  // namespace

FlightPath FlightPath::Make(int x1, int y1, int x2, int y2, int step) {
  FlightPath f;
  f.Step = step < 1 ? 1 : step;
  const int dx = x2 - x1, dy = y2 - y1;
  if (dx == 0 && dy == 0) {
    f.Still = 1;
    return f;
  }
  if (std::abs(dy) > std::abs(dx)) {
    f.YLong = 1;
    f.StepY = Signed(f.Step, dy);
    f.StepX = static_cast<float>(f.Step) * static_cast<float>(dx) / static_cast<float>(std::abs(dy));
  } else {
    f.StepX = Signed(f.Step, dx);
    f.StepY = static_cast<float>(f.Step) * static_cast<float>(dy) / static_cast<float>(std::abs(dx));
  }
  return f;
}

bool FlightPath::Advance(platform::Point& pos, int x2, int y2) {
  if (Still) return true;
  const bool x_long = YLong == 0;
  int& along = x_long ? pos.x : pos.y;
  int& across = x_long ? pos.y : pos.x;
  const float step = x_long ? StepX : StepY;
  const float side = x_long ? StepY : StepX;
  const int end = x_long ? x2 : y2;
  bool arrived = false;
  // Whole steps on the long axis until the short one has gathered a step. The
  // end is reached when the next step would reach it or pass it, or when the
  // position already has (a flight shorter than a step arrives at once).
  for (;;) {
    Fraction += side;
    along += static_cast<int>(step);
    if (Reaches(along, step, end)) arrived = true;
    if (std::abs(static_cast<int>(Fraction)) >= Step || side == 0 || arrived) break;
  }
  across += static_cast<int>(Fraction);
  Fraction -= static_cast<float>(static_cast<int>(Fraction));
  return arrived;
}
