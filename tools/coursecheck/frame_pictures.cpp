/*
 * Compares the size of each frame's picture with the screen, given the place in the frame's
 * header. The size comes from the first bytes of the bitmap alone, so no pixels are decoded. A
 * picture that is missing or has no bitmap signature is passed over in silence.
 */
#include "tools/coursecheck/frame_pictures.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <set>

#include "platform/text/cp1251.h"
#include "tools/coursecheck/course_frames.h"

namespace coursecheck {
namespace {


constexpr int kScreenWidth = 800, kScreenHeight = 600;

// Reads four bytes with the lowest first, whatever the byte order of the host; the caller makes
// sure that at + 3 lies inside b.
uint32_t Get32(const std::vector<char>& b, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(b[at + static_cast<size_t>(i)]);
  return v;
}

// Width and height from the headers of a bitmap file.
std::optional<std::pair<int, int>> PictureSize(const std::vector<char>& b) {
  // The furthest read below takes bytes 22 to 25, hence the 26.
  if (b.size() < 26 || b[0] != 'B' || b[1] != 'M') return std::nullopt;
  // A header of 12 bytes packs both sizes as 16-bit halves: 0x01E00280 is 640 wide and 480 high.
  if (Get32(b, 14) == 12) return std::pair<int, int>(Get32(b, 18) & 0xFFFF, Get32(b, 18) >> 16);
  // The height is negative in a bitmap stored top row first; its size is what counts here.
  const int height = static_cast<int32_t>(Get32(b, 22));
  return std::pair<int, int>(static_cast<int32_t>(Get32(b, 18)), std::abs(height));
}

}  // namespace

std::vector<std::string> FramePictureWarnings(const std::string& host_folder) {
  std::vector<std::string> out;
  const std::optional<BuiltCourse> course = ReadBuiltCourse(host_folder);
  if (!course) return out;
  std::set<std::string> told;
  for (const BuiltFrame& f : course->frames) {
    const CadrHeaderStruct& header = f.header;
    if (header.Picture.empty()) continue;
    const std::string file = std::string(header.Picture.view()) + course->ext;
    const std::optional<std::vector<char>> bytes = ReadDataFile(*course, file);
    const std::optional<std::pair<int, int>> size = bytes ? PictureSize(*bytes) : std::nullopt;
    if (!size) continue;
    const auto [w, h] = *size;
    const int x = header.X, y = header.Y;
    const std::string shown = platform::text::Utf8From1251(file);
    const std::string frame = platform::text::Utf8From1251(std::string(header.Name.view()));
    const std::string measures = std::to_string(w) + "x" + std::to_string(h);
    std::string what;
    // Place 0,0 stands for no place, so even a smaller picture is reported there. Elsewhere only
    // the edge matters: 400 wide at x 500 ends at 900 and is reported.
    if (x == 0 && y == 0 && (w != kScreenWidth || h != kScreenHeight)) {
      what = "the picture " + shown + " of frame " + frame + " is " + measures +
             ", not the screen's 800x600: a frame picture without a place fills the training screen, and the "
             "script's places are those of an 800x600 picture";
    } else if (x + w > kScreenWidth || y + h > kScreenHeight) {
      what = "the picture " + shown + " of frame " + frame + " is " + measures + " at " + std::to_string(x) + "," +
             std::to_string(y) + " and passes the edge of the 800x600 screen";
    }
    // The key leaves out the frame, so a picture that several frames show at the same place is
    // told once, for the first of them.
    if (!what.empty() && told.insert(shown + "@" + std::to_string(x) + "," + std::to_string(y)).second)
      out.push_back(what);
  }
  return out;
}

}  // namespace coursecheck
