#pragma once
// Bounds-checked little-endian reads over a byte span, for the file readers.
#include <cstddef>
#include <cstdint>
#include <span>

namespace platform::media {

class ByteReader {
 public:
  explicit ByteReader(std::span<const unsigned char> bytes) : bytes_(bytes) {}

  size_t size() const { return bytes_.size(); }
  // Whether [offset, offset + count) lies inside the bytes.
  bool Has(uint64_t offset, uint64_t count) const {
    return offset <= bytes_.size() && count <= bytes_.size() - offset;
  }
  // Reads outside the bytes give 0; callers check Has first where it matters.
  uint8_t U8(size_t at) const { return at < bytes_.size() ? bytes_[at] : 0; }
  uint16_t U16(size_t at) const { return static_cast<uint16_t>(U8(at) | (U8(at + 1) << 8)); }
  uint32_t U32(size_t at) const { return U16(at) | (static_cast<uint32_t>(U16(at + 2)) << 16); }
  int32_t I32(size_t at) const { return static_cast<int32_t>(U32(at)); }
  bool Tag(size_t at, const char* tag) const {
    for (int i = 0; i < 4; ++i) {
      if (U8(at + i) != static_cast<unsigned char>(tag[i])) return false;
    }
    return Has(at, 4);
  }
  std::span<const unsigned char> Sub(size_t at, size_t count) const { return bytes_.subspan(at, count); }

 private:
  std::span<const unsigned char> bytes_;
};

}  // namespace platform::media
