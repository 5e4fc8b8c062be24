#pragma once
// The drag object's description (moving(, moving.sit) and a flight's
// (move( from run.sit, cursor(), one of each at a time.
#include <cstdint>

#include "common/fixed_string.h"
#include "platform/graphics/geometry.h"

struct MovingStruct {
  int32_t Kind = 0;  // 0 opaque, 1 through a mask, 2 ANDed over the background
  FixedString<15> Picture;
  FixedString<15> Mask;
  FixedString<15> Background;
  platform::Rect GrabRect;   // points 1 and 2; its corner is the object's start
  platform::Rect LimitRect;  // points 3 and 4
  int32_t Axis = 0;          // 1 only horizontal, 2 only vertical, other free
  uint8_t KeepInside = 0;    // 1: the whole object stays in LimitRect
};

struct MoveStruct {
  uint8_t Masked = 0;
  FixedString<15> PictureFile;
  FixedString<15> MaskFile;
  FixedString<15> BackgroundFile;
  int32_t X1 = 0, Y1 = 0;  // the start; the end once arrived
  int32_t X2 = 0, Y2 = 0;
  int32_t Step = 1;  // pixels a step on the long axis, at least 1
  int32_t Period = 0;
};

// The steps of a straight flight from (x1, y1) to (x2, y2): whole steps on the
// long axis, the short axis gathered in a fraction.
struct FlightPath {
  float StepX = 0;
  float StepY = 0;
  float Fraction = 0;
  int32_t Step = 1;
  uint8_t YLong = 0;  // y is the long axis
  uint8_t Still = 0;  // start and end are one point: the first tick arrives

  static FlightPath Make(int x1, int y1, int x2, int y2, int step);
  // One tick from pos towards (x2, y2): pos moves; true when the flight
  // arrives (the next step would reach or pass the end, or it already has).
  bool Advance(platform::Point& pos, int x2, int y2);
};
