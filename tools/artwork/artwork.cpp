/*
 * Draws the program's pictures, icons, cursors, search clip and sounds in code and writes them as
 * files into one folder. WriteAll is the entry point: it calls the drawing functions one by one,
 * passes their results through the bmp, ico, cur, avi and wav writers and saves the bytes. Bitmaps
 * go straight from a Surface to the writer, while icons and cursors first pass through IconOf,
 * which turns one reserved colour into a transparency mask. Nothing is shared between the pictures
 * but the colour constants, so the order of the files does not matter.
 */
#include "tools/artwork/artwork.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "tools/artwork/canvas.h"
#include "tools/artwork/file_writers.h"

namespace artwork {
namespace {

using platform::Surface;

// Colours are 0xRRGGBB. Several functions compare pixels with these values for equality, so a
// shape that is looked up later must be painted in exactly the same constant.
constexpr uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF, kLtGray = 0xC0C0C0, kGray = 0x808080;
constexpr uint32_t kNavy = 0x000080, kRed = 0xFF0000, kGreen = 0x008000, kYellow = 0xFFFF00;
constexpr uint32_t kBrown = 0x8B5A2B, kTan = 0xD2B48C, kOrange = 0xFF9900;

// The owl of the program, scaled into the box (x, y, w, h).
void DrawOwl(Surface& s, int x, int y, int w, int h) {
  // X and Y turn fractions of the box into pixels, cutting off the rest. R scales by the width
  // alone, which keeps the eyes round in a box that is not square, and never falls below 1: at w =
  // 26 an eye gets R(0.15) = 3 and its pupil R(0.06) = 1.
  auto X = [&](double f) { return x + static_cast<int>(f * w); };
  auto Y = [&](double f) { return y + static_cast<int>(f * h); };
  auto R = [&](double f) { return std::max(1, static_cast<int>(f * w)); };
  FillPolygon(s, {{X(0.18), Y(0.02)}, {X(0.36), Y(0.22)}, {X(0.16), Y(0.26)}}, kBrown);
  FillPolygon(s, {{X(0.82), Y(0.02)}, {X(0.64), Y(0.22)}, {X(0.84), Y(0.26)}}, kBrown);
  // Later shapes cover earlier ones: the body hides the feet of the ears, the belly lies on the
  // body, and the eyes and beak come on top.
  FillEllipse(s, X(0.5), Y(0.58), R(0.40), std::max(1, static_cast<int>(0.40 * h)), kBrown);
  FillEllipse(s, X(0.5), Y(0.66), R(0.26), std::max(1, static_cast<int>(0.28 * h)), kTan);
  for (double ex : {0.32, 0.68}) {
    FillEllipse(s, X(ex), Y(0.34), R(0.15), R(0.15), kWhite);
    Ellipse(s, X(ex), Y(0.34), R(0.15), R(0.15), kBlack);
    FillEllipse(s, X(ex), Y(0.35), R(0.06), R(0.06), kBlack);
  }
  FillPolygon(s, {{X(0.44), Y(0.44)}, {X(0.56), Y(0.44)}, {X(0.5), Y(0.56)}}, kOrange);
  for (double fx : {0.36, 0.64}) FillRect(s, X(fx) - R(0.05), Y(0.94), R(0.10), std::max(1, h / 20), kOrange);
}

Surface Filled(int w, int h, uint32_t c) { return Surface(w, h, c); }

Surface Logo() {
  Surface s = Filled(120, 105, kLtGray);
  FillRect(s, 0, 0, 120, 105, kLtGray);
  // An open book under the owl.
  FillPolygon(s, {{8, 84}, {60, 92}, {60, 100}, {8, 92}}, kWhite);
  // The right page mirrors the left about x = 60: 8 becomes 112. The owl is drawn after the book
  // and covers its middle.
  FillPolygon(s, {{112, 84}, {60, 92}, {60, 100}, {112, 92}}, kWhite);
  Line(s, 60, 92, 60, 100, kGray);
  DrawOwl(s, 30, 4, 60, 82);
  return s;
}

Surface Strip() {
  Surface s = Filled(500, 17, kLtGray);
  DrawWord(s, 6, 2, U"ВЕЛАН * ОБУЧАЮЩАЯ СИСТЕМА", kNavy, 2);
  // Ten dashes of 46 pixels with gaps of 4 between them, under the words.
  for (int x = 0; x < 500; x += 50) FillRect(s, x + 2, 15, 46, 1, kGray);
  return s;
}

Surface Arrow() {
  // Dark green with a black outline on black, tip in the top-right corner.
  Surface s = Filled(51, 52, kBlack);
  // The body must stay pure kGreen, because ArrowMask finds it by that colour. The outline cannot
  // be seen here, being black on black; only the mask shows it.
  FillPolygon(s, {{50, 0}, {50, 30}, {39, 19}, {8, 50}, {0, 42}, {31, 11}, {20, 0}}, kGreen);
  return s;
}

// Black where the arrow and its outline lie, white elsewhere. It is computed from Arrow(), so a
// change of the arrow's shape carries over to the mask.
Surface ArrowMask() {
  Surface a = Arrow();
  Surface s = Filled(51, 52, kWhite);
  // The outline runs one pixel around the green body.
  for (int y = 0; y < 52; ++y) {
    for (int x = 0; x < 51; ++x) {
      bool near = false;
      // A green pixel counts as its own neighbour, so the body turns black along with the ring
      // around it. near is assigned anew for each neighbour, so both loops must stop at the first
      // hit or the next pixel would overwrite it.
      for (int dy = -1; dy <= 1 && !near; ++dy) {
        for (int dx = -1; dx <= 1 && !near; ++dx) near = a.Pixel(x + dx, y + dy) == kGreen && a.Contains(x + dx, y + dy);
      }
      if (near) s.SetPixel(x, y, kBlack);
    }
  }
  return s;
}

// The drawn pointer: a white arrow with a black outline above, its mask below.
Surface Pointer() {
  // Two halves of 19 rows: the picture on black above, the mask on white below.
  Surface s = Filled(11, 38, kBlack);
  FillRect(s, 0, 19, 11, 19, kWhite);
  const char* rows[19] = {"#..........", "##.........", "#o#........", "#oo#.......", "#ooo#......",
                          "#oooo#.....", "#ooooo#....", "#oooooo#...", "#ooooooo#..", "#oooooooo#.",
                          "#ooooo#####", "#oo#oo#....", "#o#.#oo#...", "##..#oo#...", "#....#oo#..",
                          ".....#oo#..", "......#oo#.", "......#oo#.", ".......##.."};
  for (int y = 0; y < 19; ++y) {
    for (int x = 0; x < 11; ++x) {
      char c = rows[y][x];
      // Only 'o' needs painting in the upper half, since the outline is already black there. In
      // the mask both 'o' and '#' become black, 19 rows further down.
      if (c == 'o') s.SetPixel(x, y, kWhite);
      if (c != '.') s.SetPixel(x, y + 19, kBlack);
    }
  }
  return s;
}

// Kinds 0 to 2 have their own picture; any other number gives the question mark.
Surface Glyph(int kind) {
  Surface s = Filled(20, 20, kLtGray);
  switch (kind) {
    case 0:  // new: a blank page with a folded corner
      FillPolygon(s, {{4, 2}, {12, 2}, {16, 6}, {16, 18}, {4, 18}}, kWhite);
      Line(s, 4, 2, 12, 2, kBlack);
      Line(s, 12, 2, 16, 6, kBlack);
      Line(s, 16, 6, 16, 18, kBlack);
      Line(s, 4, 18, 16, 18, kBlack);
      Line(s, 4, 2, 4, 18, kBlack);
      Line(s, 12, 2, 12, 6, kBlack);
      Line(s, 12, 6, 16, 6, kBlack);
      break;
    case 1:  // load: an open folder
      FillRect(s, 2, 6, 8, 3, kYellow);
      FillRect(s, 2, 8, 15, 9, kYellow);
      FrameRect(s, 2, 8, 15, 9, kBlack);
      Line(s, 2, 6, 9, 6, kBlack);
      FillPolygon(s, {{13, 2}, {18, 5}, {13, 8}}, kGreen);
      break;
    case 2:  // attestation: a sheet with a red tick
      FillRect(s, 4, 2, 12, 16, kWhite);
      FrameRect(s, 4, 2, 12, 16, kBlack);
      for (int y = 5; y < 16; y += 3) Line(s, 6, y, 13, y, kGray);
      // The tick follows the grey text lines so that it lies over them.
      Line(s, 6, 10, 9, 14, kRed, 2);
      Line(s, 9, 14, 16, 4, kRed, 2);
      break;
    default:  // about: a question mark in a navy circle
      FillEllipse(s, 10, 10, 8, 8, kNavy);
      DrawWord(s, 8, 6, U"?", kWhite, 1);
      break;
  }
  return s;
}

// Four 16 x 16 buttons: the up arrow in the left column, the down arrow in the right one, and the
// two states of the edge one above the other.
Surface Arrows() {
  Surface s = Filled(32, 32, kLtGray);
  for (int i = 0; i < 2; ++i) {
    int x = 16 * i;
    Edge3D(s, x, 16, 16, 16, true);
    Edge3D(s, x, 0, 16, 16, false);
    int gx = x + 4, gy = 22;
    for (int r = 0; r < 4; ++r) {
      // The bars are 7, 5, 3 and 1 pixels wide for r = 0 to 3. The up arrow puts the widest at row
      // 3, the down arrow at row 0.
      int row = i == 0 ? 3 - r : r;  // up arrow widens downwards
      FillRect(s, gx + r, gy + row, 7 - 2 * r, 1, kBlack);
      // The upper copy sits one pixel further right and down in its button than the lower one,
      // which gives the pressed look.
      FillRect(s, gx + 1 + r, gy + row - 16 + 1, 7 - 2 * r, 1, kBlack);
    }
  }
  return s;
}

Surface Colors() {
  Surface s(4, 4);
  // Colour i goes to column i % 4 and row i / 4, so colour 6 lands at (2, 1).
  for (int i = 0; i < 16; ++i) s.SetPixel(i % 4, i / 4, kStandardColours[i]);
  return s;
}

// The edges of kinds 0 and 3 follow w and h, but the tick and the cross have fixed coordinates
// meant for a cell of 15 x 15; another size would leave them off centre.
Surface Cell(int w, int h, int kind) {
  Surface s = Filled(w, h, kLtGray);
  if (kind == 0) {  // empty cell of the bar
    Edge3D(s, 0, 0, w, h, false);
  } else if (kind == 1) {  // right: green tick
    FillRect(s, 0, 0, w, h, kWhite);
    Line(s, 2, 7, 6, 11, kGreen, 2);
    Line(s, 6, 11, 12, 3, kGreen, 2);
  } else if (kind == 2) {  // wrong: red cross
    FillRect(s, 0, 0, w, h, kWhite);
    Line(s, 3, 3, 11, 11, kRed, 2);
    Line(s, 11, 3, 3, 11, kRed, 2);
  } else {  // the ends of the bar
    Edge3D(s, 0, 0, w, h, true);
  }
  return s;
}

Surface Tick() {
  Surface s = Filled(9, 10, kWhite);
  const char* rows[10] = {".........", "........#", ".......##", "#.....###", "##...###.",
                          "###.###..", ".#####...", "..###....", "...#.....", "........."};
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 9; ++x) {
      if (rows[y][x] == '#') s.SetPixel(x, y, kBlack);
    }
  }
  return s;
}

Surface Backdrop() {
  Surface s(1, 554);
  for (int y = 0; y < 553; ++y) {
    // Blue fades from 255 at the top to 0 at row 540; row 270 gives 255 - 127 = 128. From row 543
    // on b is negative and must be cut to 0, or the cast would fill the red and green bytes as
    // well.
    int b = 255 - 255 * y / 540;
    s.SetPixel(0, y, static_cast<uint32_t>(b < 0 ? 0 : b));
  }
  s.SetPixel(0, 553, kLtGray);
  return s;
}

// Builds the mask row by row, one entry per pixel, true where the colour equals
// transparent_colour. The hot spot is left to the callers that make cursors.
IconImage IconOf(const Surface& s, uint32_t transparent_colour, int bpp) {
  IconImage img;
  img.colours = s;
  img.bits_per_pixel = bpp;
  img.transparent.resize(static_cast<size_t>(s.width) * s.height);
  for (int y = 0; y < s.height; ++y) {
    for (int x = 0; x < s.width; ++x) img.transparent[y * s.width + x] = s.Pixel(x, y) == transparent_colour;
  }
  return img;
}

constexpr uint32_t kClear = 0xFF00FE;  // a colour the artwork never draws

Surface IconSurface(int kind) {
  Surface s = Filled(32, 32, kClear);
  if (kind == 0) {
    DrawOwl(s, 3, 1, 26, 30);
  } else if (kind == 1) {  // results: a chart
    FillRect(s, 2, 2, 28, 28, kWhite);
    FrameRect(s, 2, 2, 28, 28, kBlack);
    Line(s, 6, 26, 6, 6, kBlack);
    Line(s, 6, 26, 27, 26, kBlack);
    Line(s, 7, 22, 13, 14, kRed, 2);
    Line(s, 13, 14, 18, 18, kRed, 2);
    Line(s, 18, 18, 26, 8, kRed, 2);
  } else {  // a course: a closed book
    // The white page edges overlap the right side of the cover, and the frame comes after both to
    // enclose them.
    FillRect(s, 6, 3, 20, 26, kNavy);
    FillRect(s, 24, 5, 3, 23, kWhite);
    FrameRect(s, 6, 3, 22, 26, kBlack);
    FillRect(s, 10, 8, 12, 5, kYellow);
  }
  return s;
}

// Cursor pictures: '#' black, 'o' white, '.' transparent, 32 × 32 with a hot spot.
IconImage CursorOf(const std::vector<const char*>& rows, int hx, int hy) {
  Surface s = Filled(32, 32, kClear);
  for (size_t y = 0; y < rows.size() && y < 32; ++y) {
    // A row ends at its terminating zero or at 32 pixels, so short rows are allowed and the rest
    // stays transparent. With no rows at all the cursor is wholly transparent, which is how
    // invisible.cur is made.
    for (int x = 0; x < 32 && rows[y][x]; ++x) {
      if (rows[y][x] == '#') s.SetPixel(x, static_cast<int>(y), kBlack);
      if (rows[y][x] == 'o') s.SetPixel(x, static_cast<int>(y), kWhite);
    }
  }
  IconImage img = IconOf(s, kClear, 1);
  img.hot_x = hx;
  img.hot_y = hy;
  return img;
}

// A cursor drawn by a function on a white-on-transparent canvas with a black outline.
IconImage DrawnCursor(const std::function<void(Surface&)>& draw, int hx, int hy) {
  // The shape is drawn on body and the result built on a second surface. Neighbours are read from
  // body only, so the outline stays one pixel wide and does not grow from its own black pixels.
  Surface body = Filled(32, 32, kClear);
  draw(body);
  Surface s = Filled(32, 32, kClear);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      if (body.Pixel(x, y) != kClear) {
        s.SetPixel(x, y, body.Pixel(x, y));
        continue;
      }
      bool near = false;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          // Only white calls for an outline; black details get none. Contains comes first, so
          // neighbours beyond the edge are not read.
          if (body.Contains(x + dx, y + dy) && body.Pixel(x + dx, y + dy) == kWhite) near = true;
        }
      }
      if (near) s.SetPixel(x, y, kBlack);
    }
  }
  IconImage img = IconOf(s, kClear, 1);
  img.hot_x = hx;
  img.hot_y = hy;
  return img;
}

IconImage Hourglass(int phase) {
  return DrawnCursor(
      [phase](Surface& s) {
        FillRect(s, 8, 2, 16, 2, kWhite);
        FillRect(s, 8, 28, 16, 2, kWhite);
        FillPolygon(s, {{9, 4}, {23, 4}, {17, 16}, {23, 28}, {9, 28}, {15, 16}}, kWhite);
        // Sand runs from the top bulb to the bottom one over the four phases.
        int top = 4 * (3 - phase), bottom = 4 * phase;
        // top runs 12, 8, 4, 0 and bottom 0, 4, 8, 12 over phases 0 to 3. In phase 0 the sand is
        // the triangle (9, 3), (23, 3), (16, 15).
        if (top > 0) FillPolygon(s, {{16 - top / 2 - 1, 15 - top}, {16 + top / 2 + 1, 15 - top}, {16, 15}}, kBlack);
        // The pile is half as high as bottom and rests on row 26: phase 1 gives a bar 6 wide and 2
        // high from (13, 25).
        if (bottom > 0) FillRect(s, 16 - bottom / 2 - 1, 27 - bottom / 2, bottom + 2, bottom / 2, kBlack);
        Line(s, 16, 15, 16, 27, phase < 3 ? kBlack : kWhite);
      },
      16, 16);
}

// dx and dy give a direction of one step along one axis. For (1, 0) the tip is (28, 16), the
// head's back corners are (18, 24) and (18, 8), and the shaft runs from (4, 16) to (18, 16). The
// hot spot is the tip.
IconImage ArrowCursor(int dx, int dy) {
  return DrawnCursor(
      [dx, dy](Surface& s) {
        int cx = 16, cy = 16;
        int tx = cx + 12 * dx, ty = cy + 12 * dy;
        int px = -dy, py = dx;  // across the arrow
        FillPolygon(s, {{tx, ty}, {cx + 2 * dx + 8 * px, cy + 2 * dy + 8 * py}, {cx + 2 * dx - 8 * px, cy + 2 * dy - 8 * py}},
                    kWhite);
        Line(s, cx - 12 * dx, cy - 12 * dy, cx + 2 * dx, cy + 2 * dy, kWhite, 5);
      },
      16 + 12 * dx, 16 + 12 * dy);
}

Bytes CursorFile(const IconImage& img) { return WriteCur(std::span<const IconImage>(&img, 1)); }

// The search clip: a magnifying glass sweeping over a page of text.
AviClip SearchClip(bool rle8) {
  AviClip clip;
  clip.width = 80;
  clip.height = 60;
  clip.rle8 = rle8;
  // Must list each colour the frames use, since pixels are stored as positions in this list.
  clip.palette = {kLtGray, kWhite, kBlack, kNavy, kGray, 0x00FFFF, kBrown};
  for (int f = 0; f < 16; ++f) {
    Surface s = Filled(80, 60, kLtGray);
    FillRect(s, 10, 6, 44, 50, kWhite);
    FrameRect(s, 10, 6, 44, 50, kBlack);
    // The line lengths vary from 28 to 36 pixels to look like text: y = 12 gives 28 + 84 % 9 = 31.
    // Even the longest ends inside the page.
    for (int y = 12; y < 52; y += 5) FillRect(s, 14, y, 28 + (y * 7) % 9, 2, kNavy);
    // Sixteen steps make one full turn, and a seventeenth would equal the first, so the clip
    // repeats without a jump.
    double a = 2 * M_PI * f / 16;
    int gx = 40 + static_cast<int>(std::lround(16 * std::cos(a)));
    int gy = 28 + static_cast<int>(std::lround(10 * std::sin(a)));
    // The handle goes first so that the lens covers its inner end.
    Line(s, gx + 6, gy + 6, gx + 14, gy + 14, kBrown, 3);
    FillEllipse(s, gx, gy, 9, 9, 0x00FFFF);
    Ellipse(s, gx, gy, 9, 9, kBlack);
    Ellipse(s, gx, gy, 10, 10, kBlack);
    std::vector<uint8_t> idx(80 * 60);
    for (int y = 0; y < 60; ++y) {
      for (int x = 0; x < 80; ++x) {
        uint32_t c = s.Pixel(x, y);
        // A colour missing from the palette would silently become entry 0, the light grey
        // background.
        uint8_t k = 0;
        for (size_t i = 0; i < clip.palette.size(); ++i) {
          if (clip.palette[i] == c) k = static_cast<uint8_t>(i);
        }
        idx[y * 80 + x] = k;
      }
    }
    clip.frames.push_back(std::move(idx));
  }
  return clip;
}

// Notes as (frequency Hz, milliseconds); 0 Hz is a rest.
Bytes Tune(std::initializer_list<std::pair<int, int>> notes) {
  constexpr int kRate = 22050;
  std::vector<int16_t> samples;
  for (auto [hz, ms] : notes) {
    // Whole samples only: 30 ms gives 661 of 661.5.
    int n = kRate * ms / 1000;
    for (int i = 0; i < n; ++i) {
      // The volume rises over the first 5 ms, about 110 samples, and falls over the last 5. Each
      // note starts its wave afresh, and without these ramps the jumps between notes would be
      // heard as clicks.
      double env = std::min(1.0, std::min(i, n - i) / (kRate * 0.005));
      // A peak of 9000 stays well within 16 bits. A rest still adds its n samples, as zeros, so it
      // takes its time.
      double v = hz == 0 ? 0 : std::sin(2 * M_PI * hz * i / kRate) * 9000 * env;
      samples.push_back(static_cast<int16_t>(v));
    }
  }
  return WriteWav(samples, kRate);
}

}  // namespace

bool WriteAll(const std::string& folder) {
  bool ok = true;
  // A failed file is reported and remembered in ok, but the rest are still written, so one run
  // names each file that could not be saved.
  auto put = [&](const char* name, const Bytes& bytes) {
    if (!SaveFile(folder + "/" + name, bytes)) {
      std::fprintf(stderr, "cannot write %s/%s\n", folder.c_str(), name);
      ok = false;
    }
  };
  put("arrow.bmp", WriteBmp(Arrow(), 4));
  put("arrow_mask.bmp", WriteBmp(ArrowMask(), 1));
  put("logo.bmp", WriteBmp(Logo(), 24));
  put("pointer.bmp", WriteBmp(Pointer(), 1));
  put("strip.bmp", WriteBmp(Strip(), 4));
  put("glyph_new.bmp", WriteBmp(Glyph(0), 4));
  put("glyph_load.bmp", WriteBmp(Glyph(1), 4));
  put("glyph_attest.bmp", WriteBmp(Glyph(2), 4));
  put("glyph_about.bmp", WriteBmp(Glyph(3), 4));
  {
    Surface s = Filled(45, 39, kNavy);
    DrawOwl(s, 2, 1, 40, 37);
    put("owl_small.bmp", WriteBmp(s, 24));
  }
  put("arrows.bmp", WriteBmp(Arrows(), 4));
  {
    Surface s = Filled(80, 90, kLtGray);
    DrawOwl(s, 4, 2, 72, 86);
    put("owl.bmp", WriteBmp(s, 24));
  }
  put("colors.bmp", WriteBmp(Colors(), 4));
  put("cell_right.bmp", WriteBmp(Cell(15, 15, 1), 4));
  put("bar_left.bmp", WriteBmp(Cell(3, 20, 3), 4));
  put("cell_empty.bmp", WriteBmp(Cell(15, 20, 0), 4));
  put("cell_wrong.bmp", WriteBmp(Cell(15, 15, 2), 4));
  put("bar_right.bmp", WriteBmp(Cell(3, 21, 3), 4));
  {
    Surface s = Filled(6, 6, kBlack);
    FrameRect(s, 0, 0, 6, 6, kWhite);
    put("fill_handle.bmp", WriteBmp(s, 1));
  }
  put("tick.bmp", WriteBmp(Tick(), 1));
  put("backdrop.bmp", WriteBmp(Backdrop(), 24));

  // The order matches the kinds of IconSurface: 0 the owl, 1 the chart, 2 the book. Each file
  // holds the same picture twice, at 32 and at 4 bits per pixel.
  const char* icons[3] = {"velan.ico", "results.ico", "course.ico"};
  for (int i = 0; i < 3; ++i) {
    IconImage images[2] = {IconOf(IconSurface(i), kClear, 32), IconOf(IconSurface(i), kClear, 4)};
    put(icons[i], WriteIco(images));
  }

  put("hand.cur", CursorFile(DrawnCursor(
                      [](Surface& s) {
                        FillRect(s, 10, 2, 4, 14, kWhite);
                        FillRect(s, 10, 12, 14, 10, kWhite);
                        FillRect(s, 6, 14, 4, 6, kWhite);
                      },
                      11, 2)));
  put("pen.cur", CursorFile(DrawnCursor([](Surface& s) { Line(s, 4, 28, 24, 8, kWhite, 4); }, 3, 29)));
  put("invisible.cur", CursorFile(CursorOf({}, 0, 0)));
  put("arrow_left.cur", CursorFile(ArrowCursor(-1, 0)));
  put("arrow_right.cur", CursorFile(ArrowCursor(1, 0)));
  put("arrow_up.cur", CursorFile(ArrowCursor(0, -1)));
  put("arrow_down.cur", CursorFile(ArrowCursor(0, 1)));
  put("cross.cur", CursorFile(DrawnCursor(
                       [](Surface& s) {
                         FillRect(s, 15, 4, 2, 24, kWhite);
                         FillRect(s, 4, 15, 24, 2, kWhite);
                       },
                       16, 16)));
  put("copy.cur", CursorFile(DrawnCursor(
                      [](Surface& s) {
                        FillPolygon(s, {{2, 2}, {2, 18}, {6, 14}, {12, 14}}, kWhite);
                        FillRect(s, 16, 18, 12, 12, kWhite);
                      },
                      2, 2)));
  put("move.cur", CursorFile(DrawnCursor(
                      [](Surface& s) {
                        FillRect(s, 14, 4, 4, 24, kWhite);
                        FillRect(s, 4, 14, 24, 4, kWhite);
                        FillPolygon(s, {{16, 0}, {21, 5}, {11, 5}}, kWhite);
                        FillPolygon(s, {{16, 31}, {21, 26}, {11, 26}}, kWhite);
                      },
                      16, 16)));
  put("no.cur", CursorFile(DrawnCursor(
                    [](Surface& s) {
                      FillEllipse(s, 16, 16, 12, 12, kWhite);
                      // Painting in kClear cuts the disc open into a ring; DrawnCursor then
                      // outlines the inner rim too. The bar has to follow, or the hole would erase
                      // it.
                      FillEllipse(s, 16, 16, 8, 8, kClear);
                      Line(s, 8, 8, 24, 24, kWhite, 3);
                    },
                    16, 16)));
  put("help.cur", CursorFile(DrawnCursor(
                      [](Surface& s) {
                        FillPolygon(s, {{2, 2}, {2, 18}, {6, 14}, {12, 14}}, kWhite);
                        DrawWord(s, 16, 10, U"?", kWhite, 2);
                      },
                      2, 2)));
  put("zoom.cur", CursorFile(DrawnCursor(
                      [](Surface& s) {
                        FillEllipse(s, 12, 12, 9, 9, kWhite);
                        Line(s, 18, 18, 28, 28, kWhite, 4);
                      },
                      12, 12)));
  const char* busy[4] = {"busy1.cur", "busy2.cur", "busy3.cur", "busy4.cur"};
  // The file number is one more than the phase: busy1.cur has the full top bulb.
  for (int i = 0; i < 4; ++i) put(busy[i], CursorFile(Hourglass(i)));

  put("search.avi", WriteAvi(SearchClip(true)));
  put("click.wav", Tune({{1200, 30}}));
  put("right.wav", Tune({{660, 120}, {880, 180}}));
  // The rest of 40 ms sets the two notes apart; in hint.wav it separates two equal ones.
  put("wrong.wav", Tune({{330, 150}, {0, 40}, {220, 250}}));
  put("hint.wav", Tune({{990, 80}, {0, 40}, {990, 80}}));
  put("fanfare.wav", Tune({{523, 150}, {659, 150}, {784, 150}, {1047, 400}}));
  return ok;
}

}  // namespace artwork
