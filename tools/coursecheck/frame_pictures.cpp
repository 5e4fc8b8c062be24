#include "tools/coursecheck/frame_pictures.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>

#include "common/cadr_struct.h"
#include "platform/file/file_layer.h"
#include "platform/text/cp1251.h"

namespace coursecheck {
namespace {

namespace fs = std::filesystem;

constexpr int kScreenWidth = 800, kScreenHeight = 600;

uint32_t Get32(const std::vector<char>& b, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(b[at + static_cast<size_t>(i)]);
  return v;
}

// Width and height from the headers of a bitmap file.
std::optional<std::pair<int, int>> PictureSize(const std::vector<char>& b) {
  if (b.size() < 26 || b[0] != 'B' || b[1] != 'M') return std::nullopt;
  if (Get32(b, 14) == 12) return std::pair<int, int>(Get32(b, 18) & 0xFFFF, Get32(b, 18) >> 16);
  const int height = static_cast<int32_t>(Get32(b, 22));
  return std::pair<int, int>(static_cast<int32_t>(Get32(b, 18)), std::abs(height));
}

// The extension the screen gives the pictures: ".bmp", or ".vld" when the
// picture folder holds no ".bmp" file.
std::string PictureExtension(const fs::path& data) {
  std::error_code ec;
  for (fs::directory_iterator it(data, ec), end; !ec && it != end; it.increment(ec)) {
    std::string ext = it->path().extension().string();
    for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (ext == ".bmp") return ".bmp";
  }
  return ".vld";
}

}  // namespace

std::vector<std::string> FramePictureWarnings(const std::string& host_folder) {
  std::vector<std::string> out;
  fs::path folder = fs::absolute(fs::path(host_folder)).lexically_normal();
  if (folder.filename().empty()) folder = folder.parent_path();
  const std::string course = platform::text::Cp1251FromUtf8(folder.filename().string());
  const std::string windows = platform::file::WindowsPathOf(folder.string());
  if (course.empty() || windows.empty()) return out;
  const std::string ext = PictureExtension(folder / "data");
  std::set<std::string> told;
  // The lesson's script, then the attestation's.
  for (const std::string& script : {course, "_" + course.substr(0, course.size() - 1)}) {
    const std::optional<std::vector<char>> index = platform::file::ReadAll(windows + "\\" + script + ".ips");
    const std::optional<std::vector<char>> records = platform::file::ReadAll(windows + "\\" + script + ".tps");
    if (!index || !records) continue;
    for (size_t at = 0; at + CadrIndexStruct::kSize <= index->size(); at += CadrIndexStruct::kSize) {
      CadrIndexStruct entry;
      DecodeCadrIndex(reinterpret_cast<const uint8_t*>(index->data()) + at, entry);
      const size_t header_at = static_cast<size_t>(entry.Record) * kLineRecordSize;
      if (entry.InUse != '0' || entry.Record < 0 || header_at + kLineRecordSize > records->size()) continue;
      CadrHeaderStruct header;
      DecodeCadrHeader(reinterpret_cast<const uint8_t*>(records->data()) + header_at, header);
      if (header.Picture.empty()) continue;
      const std::string file = std::string(header.Picture.view()) + ext;
      const std::optional<std::vector<char>> bytes = platform::file::ReadAll(windows + "\\data\\" + file);
      const std::optional<std::pair<int, int>> size = bytes ? PictureSize(*bytes) : std::nullopt;
      if (!size) continue;
      const auto [w, h] = *size;
      const int x = header.X, y = header.Y;
      const std::string shown = platform::text::Utf8From1251(file);
      const std::string frame = platform::text::Utf8From1251(std::string(header.Name.view()));
      const std::string measures = std::to_string(w) + "x" + std::to_string(h);
      std::string what;
      if (x == 0 && y == 0 && (w != kScreenWidth || h != kScreenHeight)) {
        what = "the picture " + shown + " of frame " + frame + " is " + measures +
               ", not the screen's 800x600: a frame picture without a place fills the training screen, and the "
               "script's places are those of an 800x600 picture";
      } else if (x + w > kScreenWidth || y + h > kScreenHeight) {
        what = "the picture " + shown + " of frame " + frame + " is " + measures + " at " + std::to_string(x) + "," +
               std::to_string(y) + " and passes the edge of the 800x600 screen";
      }
      if (!what.empty() && told.insert(shown + "@" + std::to_string(x) + "," + std::to_string(y)).second)
        out.push_back(what);
    }
  }
  return out;
}

}  // namespace coursecheck
