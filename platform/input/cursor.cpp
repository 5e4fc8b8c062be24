/*
 * Holds the cursor's shape, image, position and clip in one static CursorState and tells the
 * current driver about changes to them. Built-in shapes are drawn in code as 32 × 32 colour and
 * mask surfaces, on first request, and kept by SystemCursor. A custom image stays in force until
 * SetCursorShape clears it.
 */
#include "platform/input/cursor.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "platform/driver/driver.h"

namespace platform {

namespace {

struct CursorState {
  CursorShape shape = CursorShape::Arrow;
  // Borrowed: the image has to outlive its time as the current cursor.
  const CursorImage* image = nullptr;
  Point pos{0, 0};
  // Empty means the cursor is not confined.
  Rect clip{};
  bool shown = true;
};

CursorState& State() {
  static CursorState s;
  return s;
}

// A 32 × 32 picture drawn from rows of characters: '#' black, '.' white,
// anything else transparent.
CursorImage FromRows(const std::vector<const char*>& rows, Point hotspot) {
  CursorImage c{Surface(32, 32, 0), Surface(32, 32, 0), hotspot};
  for (int y = 0; y < static_cast<int>(rows.size()) && y < 32; ++y)
    for (int x = 0; rows[static_cast<size_t>(y)][x] && x < 32; ++x) {
      const char ch = rows[static_cast<size_t>(y)][x];
      if (ch == '#' || ch == '.') {
        c.color.SetPixel(x, y, ch == '#' ? 0x000000 : 0xFFFFFF);
        // A mask of 1 marks an opaque pixel; elsewhere both surfaces stay 0.
        c.mask.SetPixel(x, y, 1);
      }
    }
  return c;
}

// Lines with a white outline: the shapes built from strokes.
CursorImage Strokes(const std::vector<Rect>& bars, Point hotspot) {
  CursorImage c{Surface(32, 32, 0), Surface(32, 32, 0), hotspot};
  for (const Rect& b : bars)
    for (int y = b.top - 1; y <= b.bottom; ++y)
      for (int x = b.left - 1; x <= b.right; ++x) {
        // Bars exclude their right and bottom edges, so the outline is one pixel on each side:
        // {15, 4, 16, 27} whitens columns 14 to 16 and rows 3 to 27.
        c.color.SetPixel(x, y, 0xFFFFFF);
        c.mask.SetPixel(x, y, 1);
      }
  // A second pass, after all the outlines: in a single one, the outline of a later bar would paint
  // white over the black of a bar it touches.
  for (const Rect& b : bars)
    for (int y = b.top; y < b.bottom; ++y)
      for (int x = b.left; x < b.right; ++x) c.color.SetPixel(x, y, 0x000000);
  return c;
}

CursorImage Make(CursorShape shape) {
  switch (shape) {
    case CursorShape::Cross:
      return Strokes({{15, 4, 16, 27}, {4, 15, 27, 16}}, {15, 15});
    case CursorShape::IBeam:
      return Strokes({{15, 6, 16, 25}, {12, 5, 15, 6}, {16, 5, 19, 6}, {12, 25, 15, 26}, {16, 25, 19, 26}}, {15, 15});
    case CursorShape::SizeNS:
      return Strokes({{15, 4, 16, 27}, {13, 6, 18, 7}, {14, 5, 17, 6}, {13, 24, 18, 25}, {14, 25, 17, 26}}, {15, 15});
    case CursorShape::SizeWE:
      return Strokes({{4, 15, 27, 16}, {6, 13, 7, 18}, {5, 14, 6, 17}, {24, 13, 25, 18}, {25, 14, 26, 17}}, {15, 15});
    case CursorShape::SizeAll:
      return Strokes({{15, 4, 16, 27}, {4, 15, 27, 16}, {13, 6, 18, 7}, {13, 24, 18, 25}, {6, 13, 7, 18}, {24, 13, 25, 18}},
                     {15, 15});
    case CursorShape::SizeNWSE:
    case CursorShape::SizeNESW: {
      std::vector<Rect> bars;
      for (int i = 6; i < 26; ++i) {
        // One-pixel bars along a diagonal; the other direction mirrors x, so i = 6 lands on column
        // 25.
        const int x = shape == CursorShape::SizeNWSE ? i : 31 - i;
        bars.push_back({x, i, x + 1, i + 1});
      }
      return Strokes(bars, {15, 15});
    }
    case CursorShape::UpArrow:
      return FromRows({"       .", "      .#.", "     .###.", "    .#####.", "   .#######.", "  .#########.",
                       "     .###.", "     .###.", "     .###.", "     .###.", "     .###.", "     .###.",
                       "     .###.", "     .....",},
                      {7, 0});
    case CursorShape::Wait:
      return FromRows({"############", "#..........#", " #........#", "  #......#", "   #....#", "    #..#",
                       "    #..#", "   #....#", "  #......#", " #........#", "#..........#", "############"},
                      {6, 6});
    case CursorShape::No:
      return Strokes({{8, 8, 24, 9}, {8, 23, 24, 24}, {8, 8, 9, 24}, {23, 8, 24, 24}, {12, 12, 20, 13}}, {15, 15});
    // These have no picture of their own here and get the arrow below.
    case CursorShape::Hand:
    case CursorShape::Arrow:
    case CursorShape::Custom:
      break;
  }
  return FromRows({"#", "##", "#.#", "#..#", "#...#", "#....#", "#.....#", "#......#", "#.......#",
                   "#........#", "#.....#####", "#..#..#", "#.# #..#", "##  #..#", "#    #..#", "     #..#",
                   "      ##"},
                  {0, 0});
}

}  // namespace

// The shape's value indexes the arrays, so a new shape needs them to stay larger than the highest
// value. The returned reference stays valid, as the array is static and each picture is made once.
const CursorImage& SystemCursor(CursorShape shape) {
  static std::array<CursorImage, 13> images;
  static std::array<bool, 13> made{};
  const size_t i = static_cast<size_t>(shape);
  if (!made[i]) {
    images[i] = Make(shape);
    made[i] = true;
  }
  return images[i];
}

void SetCursorShape(CursorShape shape) {
  CursorState& s = State();
  // The image test matters: asking for Custom while an image is set must still clear it and tell
  // the driver.
  if (s.shape == shape && !s.image) return;
  s.shape = shape;
  s.image = nullptr;
  CurrentDriver().CursorChanged(shape, nullptr);
}

void SetCursorImage(const CursorImage* image) {
  CursorState& s = State();
  if (!image) {
    SetCursorShape(CursorShape::Arrow);
    return;
  }
  s.shape = CursorShape::Custom;
  s.image = image;
  CurrentDriver().CursorChanged(CursorShape::Custom, image);
}

CursorShape CurrentCursorShape() { return State().shape; }
const CursorImage* CurrentCursorImage() { return State().image; }

void SetCursorPos(Point p) {
  CursorState& s = State();
  if (!s.clip.IsEmpty()) {
    // The right and bottom edges are exclusive: a clip from 0 to 800 lets x reach 799.
    p.x = std::max(s.clip.left, std::min(p.x, s.clip.right - 1));
    p.y = std::max(s.clip.top, std::min(p.y, s.clip.bottom - 1));
  }
  // Compared after clamping, so pushing against the edge of the clip causes no warp.
  if (p == s.pos) return;
  s.pos = p;
  CurrentDriver().WarpCursor(p);
}

Point GetCursorPos() { return State().pos; }

// Records a position without clamping it or warping the cursor, unlike SetCursorPos.
void TrackCursorPos(Point p) { State().pos = p; }

void ClipCursor(const Rect& r) {
  CursorState& s = State();
  s.clip = r.IsEmpty() ? Rect{} : r;
  CurrentDriver().CursorClipChanged(s.clip);
  // Pulls a cursor left outside back in at once; s.clip must be stored before, because
  // SetCursorPos reads it.
  if (!s.clip.IsEmpty()) SetCursorPos(s.pos);
}

Rect GetCursorClip() { return State().clip; }

void ShowCursor(bool show) { State().shown = show; }

}  // namespace platform
