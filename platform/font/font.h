#pragma once
// Fonts as the programs ask for them: a face name, a height, a weight, italic and
// underline. The face names of the original are mapped onto metric-compatible
// families (face_table.h); the files come from fontconfig and are drawn with
// FreeType, one bit per pixel as on the screens the courses were made on.
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The screen's logical pixels per inch, vertical and horizontal.
inline constexpr int kScreenDpi = 96;

// The height that asks for a size in points: its em size in pixels, negative
// (-MulDiv(points, 96, 72)).
int HeightForPoints(int points);

struct FontSpec {
  std::string face;     // 1251, as the program names it ("Arial Cyr")
  int height = 0;       // < 0: em size in pixels; > 0: cell height (ascent + descent); 0: 16
  int weight = 400;     // 100..900; 600 and above draw the bold style
  bool italic = false;
  bool underline = false;
  bool operator==(const FontSpec&) const = default;
};

// What the program reads of a font, in pixels, from the font's own tables.
struct TextMetrics {
  int height = 0;             // ascent + descent
  int ascent = 0;             // above the base line
  int descent = 0;            // below it
  int internal_leading = 0;   // height less the em size
  int external_leading = 0;
  int average_char_width = 0;
  int max_char_width = 0;
  int weight = 400;
  bool italic = false;
  bool underline = false;
  bool fixed_pitch = false;
};

// One rendered character: 1 bit a pixel, one byte a pixel here (0 or 1).
struct Glyph {
  int width = 0;
  int height = 0;
  int left = 0;     // from the pen position to the first column
  int top = 0;      // from the base line up to the first row
  int advance = 0;  // whole pixels to the next pen position
  const uint8_t* bits = nullptr;  // width × height, held by the font
};

class Font {
 public:
  // A font for spec, shared with every earlier request of the same spec. Null
  // when the face's family or its file cannot be had; error, when given, says why
  // (fontconfig answering another family than the table's is such a failure).
  static std::shared_ptr<const Font> Create(const FontSpec& spec, std::string* error = nullptr);
  // The font of a whole-screen device context when none is selected: 16 pixels high.
  static std::shared_ptr<const Font> DefaultScreenFont();

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const FontSpec& Spec() const { return spec_; }
  const std::string& Family() const { return family_; }  // the host family drawn
  const std::string& FilePath() const { return file_; }
  const TextMetrics& Metrics() const { return metrics_; }
  // The underline below the base line and its thickness.
  int UnderlineOffset() const { return underline_offset_; }
  int UnderlineThickness() const { return underline_thickness_; }

  // The glyph of a 1251 character; rendered once, then kept.
  const Glyph& GlyphOf(unsigned char c) const;
  int Advance(unsigned char c) const { return GlyphOf(c).advance; }

 private:
  Font() = default;
  struct Face;
  FontSpec spec_;
  std::string family_;
  std::string file_;
  TextMetrics metrics_;
  int underline_offset_ = 0;
  int underline_thickness_ = 1;
  std::unique_ptr<Face> face_;
  // Room for n more glyph pixels that stays put for the font's life.
  uint8_t* GlyphRoom(size_t n) const;
  mutable std::mutex cache_mutex_;
  mutable std::array<Glyph, 256> glyphs_;
  mutable std::array<bool, 256> rendered_{};
  // The glyphs' pixels, many glyphs a block: a glyph drawn for the first time
  // seldom allocates.
  mutable std::vector<std::unique_ptr<uint8_t[]>> glyph_blocks_;
  mutable size_t block_left_ = 0;
};

}  // namespace platform
