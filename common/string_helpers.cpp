/*
 * Parses, cuts, joins and searches C strings, mostly by way of one static buffer. Text arguments
 * may themselves be an earlier result in that buffer, which is why copies overlap-proof or taken
 * first matter here. FindSubStr returns only an index, yet it overwrites the buffer too.
 */
#include "common/string_helpers.h"

#include <cstdint>
#include <cstring>

char ResultBuffer[kResultBufferSize];

namespace {

// Copies at most the buffer's room; texts are shorter than 1 KB by contract, a
// longer one is cut rather than written past the buffer.
void CopyBounded(char* out, const char* text) {
  size_t n = strnlen(text, kResultBufferSize - 1);
  std::memmove(out, text, n);
  out[n] = 0;
}

}  // namespace

int Atoi(const char* text) {
  const char* p = text;
  while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == '\v') ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  // Unsigned arithmetic wraps by definition: 4294967295 comes back as -1.
  uint32_t value = 0;
  while (*p >= '0' && *p <= '9') value = value * 10u + static_cast<uint32_t>(*p++ - '0');
  if (negative) value = 0u - value;
  return static_cast<int32_t>(value);
}

int AtoiN(const char* text, int n) {
  CopyBounded(ResultBuffer, text);
  // A negative or too large n cuts nothing: AtoiN("1234", 2) is 12, with -1 it is 1234.
  if (n >= 0 && static_cast<size_t>(n) < kResultBufferSize) ResultBuffer[n] = 0;
  return Atoi(ResultBuffer);
}

char* SubStr(const char* text, int start, int length) {
  size_t len = strnlen(text, kResultBufferSize - 1);
  size_t from = start < 0 ? 0 : static_cast<size_t>(start);
  if (from > len) from = len;
  // For ("abcdef", 2, 3) the tail "cdef" moves to the front and is then cut to "cde".
  std::memmove(ResultBuffer, text + from, len - from);
  ResultBuffer[len - from] = 0;
  if (length < 0) length = 0;
  if (static_cast<size_t>(length) < len - from) ResultBuffer[length] = 0;
  return ResultBuffer;
}

char* AddPath(const char* folder, const char* file) {
  char name[kResultBufferSize];
  // Saved before the folder is written, since file may point into ResultBuffer.
  CopyBounded(name, file);
  CopyBounded(ResultBuffer, folder);
  size_t used = std::strlen(ResultBuffer);
  // The folder has priority; the name gets only the room left.
  size_t n = strnlen(name, kResultBufferSize - 1 - used);
  std::memcpy(ResultBuffer + used, name, n);
  ResultBuffer[used + n] = 0;
  return ResultBuffer;
}

int FindSubStr(const char* text, const char* needle) {
  char copy[kResultBufferSize];
  // SubStr overwrites ResultBuffer on each pass, so text is copied first; needle is not, and must
  // not lie there.
  CopyBounded(copy, text);
  size_t needle_len = std::strlen(needle);
  int len = static_cast<int>(std::strlen(copy));
  for (int i = 0; i < len; ++i) {
    // An empty needle matches at 0 unless text is empty too.
    if (std::strcmp(SubStr(copy, i, static_cast<int>(needle_len)), needle) == 0) return i;
  }
  return -1;
}

int MaxInt(int a, int b) { return a > b ? a : b; }
int MinInt(int a, int b) { return a < b ? a : b; }
