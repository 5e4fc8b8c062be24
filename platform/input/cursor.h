#pragma once
// The mouse cursor: system shapes, the program's own pictures, position and
// confinement.
#include <cstddef>
#include <cstdint>

#include "platform/graphics/geometry.h"
#include "platform/graphics/surface.h"

namespace platform {

enum class CursorShape { Arrow, Cross, IBeam, Wait, SizeAll, SizeNS, SizeWE, SizeNWSE, SizeNESW, UpArrow, No, Hand, Custom };

// A cursor picture: colour pixels, a mask (non-zero = drawn) and the hot spot.
struct CursorImage {
  Surface color;
  Surface mask;
  Point hotspot;
};

// The picture of a system shape, drawn by our own code (32 × 32).
const CursorImage& SystemCursor(CursorShape shape);

void SetCursorShape(CursorShape shape);
// The program's own cursor; the image must live as long as it is set.
void SetCursorImage(const CursorImage* image);
CursorShape CurrentCursorShape();
const CursorImage* CurrentCursorImage();

// Screen coordinates.
void SetCursorPos(Point p);
Point GetCursorPos();
// Where the host's pointer is now (the input router; no warp).
void TrackCursorPos(Point p);
// Confines the cursor to r (screen coordinates, right and bottom excluded);
// an empty rectangle releases it.
void ClipCursor(const Rect& r);
Rect GetCursorClip();  // empty when free

void ShowCursor(bool show);

}  // namespace platform
