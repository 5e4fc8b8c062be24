#pragma once
// Small drawing helpers for the artwork: filled shapes and lines on a Surface.
#include <cstddef>  // before surface.h, which uses size_t
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "platform/graphics/surface.h"

namespace artwork {

void FillRect(platform::Surface& s, int x, int y, int w, int h, uint32_t c);
void FrameRect(platform::Surface& s, int x, int y, int w, int h, uint32_t c);
void Line(platform::Surface& s, int x0, int y0, int x1, int y1, uint32_t c, int thickness = 1);
void FillEllipse(platform::Surface& s, int cx, int cy, int rx, int ry, uint32_t c);
void Ellipse(platform::Surface& s, int cx, int cy, int rx, int ry, uint32_t c);
// Even-odd filled polygon over pixel centres.
void FillPolygon(platform::Surface& s, std::initializer_list<std::pair<int, int>> points, uint32_t c);
// A raised (or sunken) 3-D edge in the grey scheme.
void Edge3D(platform::Surface& s, int x, int y, int w, int h, bool raised);
// Capital letters of a 5 × 7 pixel face, scaled; knows the letters the artwork writes.
void DrawWord(platform::Surface& s, int x, int y, const char32_t* word, uint32_t c, int scale = 1);

}  // namespace artwork
