/*
 * Draws solid-colour shapes and block letters pixel by pixel into a caller's Surface. FillRect is
 * the base for frames, lines, 3-D edges and letters, so they inherit its clipping to the surface
 * bounds. Ellipses and polygons work out their own pixels and hand them to SetPixel. Nothing is
 * blended, so a later call overwrites an earlier one and the order of calls decides what stays
 * visible.
 */
#include "tools/artwork/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace artwork {

// Covers x to x + w - 1 and y to y + h - 1. Clamping both loop ranges keeps Row(j)[i] inside the
// surface, and a zero or negative size draws nothing.
void FillRect(platform::Surface& s, int x, int y, int w, int h, uint32_t c) {
  for (int j = std::max(0, y); j < std::min(s.height, y + h); ++j) {
    for (int i = std::max(0, x); i < std::min(s.width, x + w); ++i) s.Row(j)[i] = c;
  }
}

void FrameRect(platform::Surface& s, int x, int y, int w, int h, uint32_t c) {
  FillRect(s, x, y, w, 1, c);
  FillRect(s, x, y + h - 1, w, 1, c);
  FillRect(s, x, y, 1, h, c);
  FillRect(s, x + w - 1, y, 1, h, c);
}

// Integer error stepping in the Bresenham manner, with both end points drawn. The square brush
// starts thickness / 2 left and up, so thickness 3 covers x0 - 1 to x0 + 1, while 2 covers x0 - 1
// and x0.
void Line(platform::Surface& s, int x0, int y0, int x1, int y1, uint32_t c, int thickness) {
  int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    FillRect(s, x0 - thickness / 2, y0 - thickness / 2, thickness, thickness, c);
    if (x0 == x1 && y0 == y1) break;
    // Both tests use this one value, taken before err changes, so a single pass can step in x and
    // y together and move diagonally.
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

void FillEllipse(platform::Surface& s, int cx, int cy, int rx, int ry, uint32_t c) {
  // Zero radii would divide by zero below.
  if (rx <= 0 || ry <= 0) return;
  for (int y = -ry; y <= ry; ++y) {
    for (int x = -rx; x <= rx; ++x) {
      double v = double(x * x) / (rx * rx) + double(y * y) / (ry * ry);
      if (v <= 1.0) s.SetPixel(cx + x, cy + y, c);
    }
  }
}

void Ellipse(platform::Surface& s, int cx, int cy, int rx, int ry, uint32_t c) {
  // One step moves at most 2π / 8, about 0.79 pixel, along either axis, so the outline has no
  // gaps. The extra 8 keeps the count above zero when both radii are 0.
  int steps = 8 * (rx + ry) + 8;
  for (int i = 0; i < steps; ++i) {
    double a = 2 * M_PI * i / steps;
    s.SetPixel(cx + static_cast<int>(std::lround(rx * std::cos(a))),
               cy + static_cast<int>(std::lround(ry * std::sin(a))), c);
  }
}

void FillPolygon(platform::Surface& s, std::initializer_list<std::pair<int, int>> points, uint32_t c) {
  std::vector<std::pair<int, int>> p(points);
  for (int y = 0; y < s.height; ++y) {
    double yc = y + 0.5;
    std::vector<double> xs;
    for (size_t i = 0; i < p.size(); ++i) {
      auto [x0, y0] = p[i];
      auto [x1, y1] = p[(i + 1) % p.size()];
      // Vertices are whole numbers and yc ends in .5, so no vertex lies on the scan line.
      // Horizontal edges fail both tests, which also keeps y1 - y0 from being zero in the
      // division.
      if ((y0 <= yc && y1 > yc) || (y1 <= yc && y0 > yc)) {
        xs.push_back(x0 + (yc - y0) * (x1 - x0) / double(y1 - y0));
      }
    }
    std::sort(xs.begin(), xs.end());
    for (size_t i = 0; i + 1 < xs.size(); i += 2) {
      // A pixel is filled when its centre lies in the span: crossings at 2.0 and 5.0 fill x = 2, 3
      // and 4. The right end is exclusive, so polygons sharing an edge do not overlap.
      for (int x = static_cast<int>(std::ceil(xs[i] - 0.5)); x < std::ceil(xs[i + 1] - 0.5); ++x) s.SetPixel(x, y, c);
    }
  }
}

void Edge3D(platform::Surface& s, int x, int y, int w, int h, bool raised) {
  uint32_t light = raised ? 0xFFFFFF : 0x808080;
  uint32_t dark = raised ? 0x808080 : 0xFFFFFF;
  FillRect(s, x, y, w, 1, light);
  FillRect(s, x, y, 1, h, light);
  // Drawn after the light strips, so the dark side takes the shared top-right and bottom-left
  // corners. Raised edges get black outside and grey inside; sunken ones are white in both strips.
  FillRect(s, x, y + h - 1, w, 1, raised ? 0x000000 : dark);
  FillRect(s, x + w - 1, y, 1, h, raised ? 0x000000 : dark);
  FillRect(s, x + 1, y + h - 2, w - 2, 1, dark);
  FillRect(s, x + w - 2, y + 1, 1, h - 2, dark);
}

namespace {

struct Glyph {
  char32_t ch;
  const char* rows[7];
};

const Glyph kGlyphs[] = {
    {U'В', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {U'Е', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {U'Л', {"..###", ".#..#", ".#..#", ".#..#", ".#..#", "#...#", "#...#"}},
    {U'А', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {U'Н', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {U'К', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {U'У', {"#...#", "#...#", "#...#", ".####", "....#", "#...#", ".###."}},
    {U'Р', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {U'С', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {U'О', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {U'Б', {"#####", "#....", "#....", "####.", "#...#", "#...#", "####."}},
    {U'Ч', {"#...#", "#...#", "#...#", ".####", "....#", "....#", "....#"}},
    {U'Ю', {"#..#.", "#.#.#", "#.#.#", "###.#", "#.#.#", "#.#.#", "#..#."}},
    {U'Щ', {"#.#.#", "#.#.#", "#.#.#", "#.#.#", "#.#.#", "#####", "....#"}},
    {U'Я', {".####", "#...#", "#...#", ".####", "..#.#", ".#..#", "#...#"}},
    {U'И', {"#...#", "#...#", "#..##", "#.#.#", "##..#", "#...#", "#...#"}},
    {U'Т', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {U'М', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {U'?', {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."}},
    {U'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
    {U'+', {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
    {U'*', {".....", "#.#.#", ".###.", "#####", ".###.", "#.#.#", "....."}},
};

}  // namespace

void DrawWord(platform::Surface& s, int x, int y, const char32_t* word, uint32_t c, int scale) {
  // Five columns plus one blank make the advance of 6. A character without a glyph still advances,
  // leaving a gap like a space.
  for (; *word; ++word, x += 6 * scale) {
    for (const auto& g : kGlyphs) {
      if (g.ch != *word) continue;
      for (int r = 0; r < 7; ++r) {
        for (int k = 0; k < 5; ++k) {
          if (g.rows[r][k] == '#') FillRect(s, x + k * scale, y + r * scale, scale, scale, c);
        }
      }
    }
  }
}

}  // namespace artwork
