#pragma once
// A text field of fixed capacity: N bytes, a NUL-terminated 1251 string of at
// most N-1 characters. Assignments and appends cut what does not fit, so a
// record field is never written past its end.
#include <cstddef>
#include <cstring>
#include <string_view>

template <size_t N>
class FixedString {
  static_assert(N >= 1);

 public:
  static constexpr size_t kCapacity = N - 1;

  FixedString() = default;
  FixedString(std::string_view s) { Assign(s); }  // NOLINT: fields take texts directly
  FixedString(const char* s) { Assign(s); }  // NOLINT
  FixedString& operator=(std::string_view s) {
    Assign(s);
    return *this;
  }
  FixedString& operator=(const char* s) {
    Assign(s);
    return *this;
  }

  // True when the whole text fitted.
  bool Assign(std::string_view s) {
    if (s.data() >= buf_ && s.data() < buf_ + N) {  // a part of itself
      size_t n = s.size() < kCapacity ? s.size() : kCapacity;
      std::memmove(buf_, s.data(), n);
      buf_[n] = 0;
      return n == s.size();
    }
    size_t n = s.size() < kCapacity ? s.size() : kCapacity;
    std::memcpy(buf_, s.data(), n);
    buf_[n] = 0;
    return n == s.size();
  }
  bool Append(std::string_view s) {
    size_t len = size();
    size_t room = kCapacity - len;
    size_t n = s.size() < room ? s.size() : room;
    std::memmove(buf_ + len, s.data(), n);
    buf_[len + n] = 0;
    return n == s.size();
  }
  bool Append(char c) { return Append(std::string_view(&c, 1)); }
  // Cuts the text at n characters.
  void Truncate(size_t n) {
    if (n < size()) buf_[n] = 0;
  }
  void Clear() { buf_[0] = 0; }

  size_t size() const { return strnlen(buf_, N); }
  bool empty() const { return buf_[0] == 0; }
  const char* c_str() const { return buf_; }
  // The raw N bytes, for codecs and for operations that edit the text in place;
  // whoever writes through it keeps a NUL inside the N bytes.
  char* data() { return buf_; }
  const char* data() const { return buf_; }
  std::string_view view() const { return std::string_view(buf_, size()); }
  operator std::string_view() const { return view(); }  // NOLINT
  char operator[](size_t i) const { return i < N ? buf_[i] : 0; }

  // Raw bytes from a file record; a field without a NUL is cut at its last byte.
  void SetRaw(const void* bytes) {
    std::memcpy(buf_, bytes, N);
    if (std::memchr(buf_, 0, N) == nullptr) buf_[N - 1] = 0;
  }

  friend bool operator==(const FixedString& a, std::string_view b) { return a.view() == b; }
  friend bool operator==(const FixedString& a, const char* b) { return a.view() == std::string_view(b); }
  friend bool operator==(const FixedString& a, const FixedString& b) { return a.view() == b.view(); }

 private:
  char buf_[N] = {};
};
