#include "platform/font/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "platform/font/face_table.h"
#include "platform/font/font_files.h"
#include "platform/text/cp1251.h"
#include "platform/system/mul_div.h"

namespace platform {
namespace {

std::mutex& LibraryMutex() {
  static std::mutex m;
  return m;
}

FT_Library Library() {
  static FT_Library library = [] {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) lib = nullptr;
    return lib;
  }();
  return library;
}

int Round(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

struct Font::Face {
  FT_Face face = nullptr;
  ~Face() {
    if (face) {
      std::lock_guard lock(LibraryMutex());
      FT_Done_Face(face);
    }
  }
};

// More than the program and a course draw with; a font beyond is made again
// when it comes back.
constexpr size_t kKeptFonts = 64;

int HeightForPoints(int points) { return -MulDiv(points, kScreenDpi, 72); }

std::shared_ptr<const Font> Font::Create(const FontSpec& spec, std::string* error) {
  // Fonts are asked for around every drawing operation: each spec is made once
  // and kept while it is among the latest asked for. A course may ask for any
  // face and size; the rest are dropped, the oldest first (whoever still holds
  // one keeps it).
  static std::mutex cache_mutex;
  static std::vector<std::shared_ptr<const Font>> cache;  // latest last
  std::lock_guard cache_lock(cache_mutex);
  for (auto it = cache.begin(); it != cache.end(); ++it) {
    if ((*it)->spec_ != spec) continue;
    std::rotate(it, it + 1, cache.end());
    return cache.back();
  }

  auto fail = [&](const std::string& why) -> std::shared_ptr<const Font> {
    std::string message = "font \"" + text::Utf8From1251(spec.face) + "\": " + why;
    std::fprintf(stderr, "velan: %s\n", message.c_str());
    if (error) *error = message;
    return nullptr;
  };

  bool bold = spec.weight >= 600;
  std::string family(font::FamilyForFace(spec.face));
  std::string why;
  auto file = font::FindFontFile(family, bold, spec.italic, &why);
  if (!file) return fail(why);

  auto font = std::shared_ptr<Font>(new Font());
  font->spec_ = spec;
  font->family_ = file->family;
  font->file_ = file->path;
  font->face_ = std::make_unique<Face>();
  {
    std::lock_guard lock(LibraryMutex());
    if (!Library()) return fail("FreeType cannot be initialised");
    if (FT_New_Face(Library(), file->path.c_str(), file->index, &font->face_->face) != 0) {
      font->face_->face = nullptr;
      return fail("cannot read " + file->path);
    }
  }
  FT_Face face = font->face_->face;
  auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
  if (!FT_IS_SCALABLE(face) || !os2 || !hhea || face->units_per_EM == 0) return fail(file->path + " has no metrics tables");

  // The Windows metrics of a TrueType font: the cell is the OS/2 table's Windows
  // ascent and descent; a negative height asks for the em, a positive one for the cell.
  const double upem = face->units_per_EM;
  const double win_ascent = os2->usWinAscent;
  const double win_descent = os2->usWinDescent;
  const double cell_units = win_ascent + win_descent;
  int height = spec.height == 0 ? 16 : spec.height;
  int ppem;
  TextMetrics& m = font->metrics_;
  if (height < 0) {
    ppem = -height;
    m.ascent = Round(win_ascent * ppem / upem);
    m.descent = Round(win_descent * ppem / upem);
  } else {
    ppem = Round(height * upem / cell_units);
    m.ascent = Round(win_ascent * height / cell_units);
    m.descent = height - m.ascent;
  }
  if (ppem < 1) ppem = 1;
  m.height = m.ascent + m.descent;
  m.internal_leading = m.height - ppem;
  if (m.internal_leading < 0) m.internal_leading = 0;
  double line_gap = hhea->Line_Gap - (cell_units - (hhea->Ascender - hhea->Descender));
  m.external_leading = line_gap > 0 ? Round(line_gap * ppem / upem) : 0;
  m.average_char_width = Round(os2->xAvgCharWidth * ppem / upem);
  m.max_char_width = Round((face->bbox.xMax - face->bbox.xMin) * ppem / upem);
  m.weight = bold ? 700 : 400;
  m.italic = spec.italic;
  m.underline = spec.underline;
  m.fixed_pitch = FT_IS_FIXED_WIDTH(face);
  font->underline_offset_ = Round(-face->underline_position * ppem / upem);
  font->underline_thickness_ = Round(face->underline_thickness * ppem / upem);
  if (font->underline_thickness_ < 1) font->underline_thickness_ = 1;
  if (font->underline_offset_ < 1) font->underline_offset_ = 1;
  if (font->underline_offset_ + font->underline_thickness_ > m.descent) {
    font->underline_offset_ = m.descent - font->underline_thickness_;
    if (font->underline_offset_ < 0) font->underline_offset_ = 0;
  }
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(ppem)) != 0) return fail("cannot be sized");

  if (cache.size() == kKeptFonts) cache.erase(cache.begin());
  cache.push_back(font);
  return font;
}

std::shared_ptr<const Font> Font::DefaultScreenFont() {
  // The desktop's system font is a bold sans 16 pixels high.
  static std::shared_ptr<const Font> font = Create(FontSpec{"System", 16, 700, false, false});
  return font;
}

Font::~Font() = default;

uint8_t* Font::GlyphRoom(size_t n) const {
  constexpr size_t kBlock = 16384;
  // A glyph larger than a quarter block has a block of its own.
  if (n > kBlock / 4) {
    glyph_blocks_.push_back(std::make_unique<uint8_t[]>(n));
    uint8_t* room = glyph_blocks_.back().get();
    // The block being filled stays the last one.
    if (glyph_blocks_.size() > 1) std::swap(glyph_blocks_.back(), glyph_blocks_[glyph_blocks_.size() - 2]);
    return room;
  }
  if (block_left_ < n) {
    glyph_blocks_.push_back(std::make_unique<uint8_t[]>(kBlock));
    block_left_ = kBlock;
  }
  uint8_t* room = glyph_blocks_.back().get() + (kBlock - block_left_);
  block_left_ -= n;
  return room;
}

const Glyph& Font::GlyphOf(unsigned char c) const {
  std::lock_guard lock(cache_mutex_);
  Glyph& glyph = glyphs_[c];
  if (rendered_[c]) return glyph;
  rendered_[c] = true;
  FT_Face face = face_->face;
  FT_UInt index = FT_Get_Char_Index(face, text::CodePointOf1251(c));
  // One bit a pixel with the font's hinting: the same pixels on every machine.
  if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) == 0) {
    FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    if (bm.pixel_mode == FT_PIXEL_MODE_MONO && bm.buffer && bm.width > 0 && bm.rows > 0) {
      glyph.width = static_cast<int>(bm.width);
      glyph.height = static_cast<int>(bm.rows);
      uint8_t* bits = GlyphRoom(static_cast<size_t>(glyph.width) * glyph.height);
      for (int y = 0; y < glyph.height; ++y) {
        const unsigned char* row = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
        for (int x = 0; x < glyph.width; ++x) {
          bits[static_cast<size_t>(y) * glyph.width + x] = (row[x >> 3] >> (7 - (x & 7))) & 1;
        }
      }
      glyph.bits = bits;
    }
  }
  return glyph;
}

}  // namespace platform
