#include "platform/window/message_box_icons.h"

namespace platform {
namespace {

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlue = 0x0000FF;
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kYellow = 0xFFFF00;
constexpr int kCentre = 15;
constexpr int kRadius = 15;

void Put(Surface& s, Point at, int x, int y, uint32_t c) {
  if (x >= 0 && x < kMessageBoxIconSize && y >= 0 && y < kMessageBoxIconSize) s.SetPixel(at.x + x, at.y + y, c);
}

void Fill(Surface& s, Point at, int left, int top, int right, int bottom, uint32_t c) {
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) Put(s, at, x, y, c);
}

// A disc of the fill colour with a one-pixel black rim.
void Disc(Surface& s, Point at, uint32_t fill) {
  for (int y = 0; y < kMessageBoxIconSize; ++y)
    for (int x = 0; x < kMessageBoxIconSize; ++x) {
      const int dx = x - kCentre, dy = y - kCentre, d = dx * dx + dy * dy;
      if (d <= (kRadius - 1) * (kRadius - 1)) {
        Put(s, at, x, y, fill);
      } else if (d <= kRadius * kRadius) {
        Put(s, at, x, y, kBlack);
      }
    }
}

void Information(Surface& s, Point at) {
  Disc(s, at, kBlue);
  Fill(s, at, 14, 6, 18, 10, kWhite);   // the dot
  Fill(s, at, 12, 12, 18, 15, kWhite);  // the stem's top serif
  Fill(s, at, 14, 12, 18, 24, kWhite);  // the stem
  Fill(s, at, 11, 24, 21, 26, kWhite);  // its foot
}

void Question(Surface& s, Point at) {
  Disc(s, at, kWhite);
  Fill(s, at, 11, 6, 20, 9, kBlue);    // the hook's top
  Fill(s, at, 9, 8, 13, 12, kBlue);    // its left end
  Fill(s, at, 18, 8, 22, 14, kBlue);   // its right side
  Fill(s, at, 15, 13, 20, 16, kBlue);  // turning down
  Fill(s, at, 14, 15, 18, 19, kBlue);  // the stem
  Fill(s, at, 14, 22, 18, 26, kBlue);  // the dot
}

void Exclamation(Surface& s, Point at) {
  // A triangle standing on its base, with a black edge.
  for (int y = 1; y < kMessageBoxIconSize; ++y) {
    const int half = y / 2;
    for (int x = kCentre + 1 - half; x < kCentre + 1 + half; ++x) {
      const bool edge = x == kCentre + 1 - half || x == kCentre + half || y == kMessageBoxIconSize - 1;
      Put(s, at, x, y, edge ? kBlack : kYellow);
    }
  }
  Fill(s, at, 14, 10, 18, 22, kBlack);  // the bar
  Fill(s, at, 14, 25, 18, 29, kBlack);  // the dot
}

void Stop(Surface& s, Point at) {
  Disc(s, at, kRed);
  // A cross of two strokes, three pixels wide.
  for (int i = 8; i <= 22; ++i)
    for (int w = -1; w <= 1; ++w) {
      Put(s, at, i + w, i, kWhite);
      Put(s, at, i + w, 30 - i, kWhite);
    }
}

}  // namespace

void DrawMessageBoxIcon(Surface& s, Point at, MessageBoxIcon icon) {
  switch (icon) {
    case MessageBoxIcon::Information: Information(s, at); break;
    case MessageBoxIcon::Question: Question(s, at); break;
    case MessageBoxIcon::Warning: Exclamation(s, at); break;
    case MessageBoxIcon::Error: Stop(s, at); break;
    case MessageBoxIcon::None: break;
  }
}

}  // namespace platform
