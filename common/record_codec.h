/*
 * Moves typed fields between memory and a fixed-size byte buffer owned by the caller. Writer and
 * reader offer the same method names, so one templated field list can drive either. Both keep a
 * cursor that advances by each field's width, and both abort the process on an overrun or a wrong
 * offset.
 */
#pragma once
// The one way records become bytes: a record's field list is written once as a
// template over an Io (RecordWriter or RecordReader), with At(offset) marking
// where each group of fields must begin. Little-endian, no padding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "common/fixed_string.h"
#include "platform/graphics/geometry.h"

class RecordWriter {
 public:
  RecordWriter(void* out, size_t size) : out_(static_cast<uint8_t*>(out)), size_(size) {}
  static constexpr bool kReading = false;

  void At(size_t offset) {
    if (pos_ != offset) std::abort();  // the field list disagrees with the layout
  }
  void U8(uint8_t v) { Put(&v, 1); }
  void Char(char v) { Put(&v, 1); }
  void I16(int16_t v) { PutLe(static_cast<uint16_t>(v), 2); }
  void I32(int32_t v) { PutLe(static_cast<uint32_t>(v), 4); }
  void U32(uint32_t v) { PutLe(v, 4); }
  void Rect(const platform::Rect& r) {
    I32(r.left);
    I32(r.top);
    I32(r.right);
    I32(r.bottom);
  }
  template <size_t N>
  void Str(const FixedString<N>& s) {
    // The full width N goes out whatever the text's length, so later offsets never depend on
    // content.
    Put(s.data(), N);
  }
  void Bytes(const void* p, size_t n) { Put(p, n); }
  size_t Position() const { return pos_; }

 private:
  void Put(const void* p, size_t n) {
    if (pos_ + n > size_) std::abort();
    std::memcpy(out_ + pos_, p, n);
    pos_ += n;
  }
  // Shifts fix the byte order regardless of the host, and only the low n bytes are stored. I16(-2)
  // arrives as 0xFFFE and leaves as FE FF.
  void PutLe(uint32_t v, int n) {
    uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                    static_cast<uint8_t>(v >> 24)};
    Put(b, n);
  }
  uint8_t* out_;
  size_t size_;
  size_t pos_ = 0;
};

class RecordReader {
 public:
  RecordReader(const void* in, size_t size) : in_(static_cast<const uint8_t*>(in)), size_(size) {}
  static constexpr bool kReading = true;

  void At(size_t offset) {
    if (pos_ != offset) std::abort();
  }
  void U8(uint8_t& v) { Get(&v, 1); }
  void Char(char& v) { Get(&v, 1); }
  void I16(int16_t& v) { v = static_cast<int16_t>(GetLe(2)); }
  void I32(int32_t& v) { v = static_cast<int32_t>(GetLe(4)); }
  void U32(uint32_t& v) { v = GetLe(4); }
  void Rect(platform::Rect& r) {
    I32(r.left);
    I32(r.top);
    I32(r.right);
    I32(r.bottom);
  }
  template <size_t N>
  void Str(FixedString<N>& s) {
    // SetRaw reads straight from the buffer instead of through Get, so the bound is checked and
    // the cursor moved here.
    if (pos_ + N > size_) std::abort();
    s.SetRaw(in_ + pos_);
    pos_ += N;
  }
  void Bytes(void* p, size_t n) { Get(p, n); }
  size_t Position() const { return pos_; }

 private:
  void Get(void* p, size_t n) {
    if (pos_ + n > size_) std::abort();
    std::memcpy(p, in_ + pos_, n);
    pos_ += n;
  }
  // Bytes past n stay zero, so a 2-byte FE FF gives 0xFFFE, which I16 casts back to -2. The top
  // byte is widened to unsigned before its shift, since it could otherwise reach the sign bit of
  // an int.
  uint32_t GetLe(int n) {
    uint8_t b[4] = {};
    Get(b, n);
    return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
  }
  const uint8_t* in_;
  size_t size_;
  size_t pos_ = 0;
};
