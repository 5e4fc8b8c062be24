#include "engine/collation_1251.h"

#include <cstddef>
#include <cstdint>

namespace {

// Primary weight: the letter without its case; everything else by its byte,
// below the digits and letters.
int Primary(uint8_t c) {
  if (c >= '0' && c <= '9') return 1000 + (c - '0');
  if (c >= 'a' && c <= 'z') return 2000 + (c - 'a') * 4;
  if (c >= 'A' && c <= 'Z') return 2000 + (c - 'A') * 4;
  if (c == 0xB8 || c == 0xA8) return 3000 + 5 * 4 + 2;  // ё/Ё just after е/Е
  if (c >= 0xE0) return 3000 + (c - 0xE0) * 4;
  if (c >= 0xC0) return 3000 + (c - 0xC0) * 4;
  return c;
}

// Secondary: a small letter before its capital.
int Secondary(uint8_t c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDF) || c == 0xA8) return 1;
  return 0;
}

}  // namespace

int Collate1251(const char* a, const char* b) {
  const auto* x = reinterpret_cast<const uint8_t*>(a);
  const auto* y = reinterpret_cast<const uint8_t*>(b);
  size_t i = 0;
  for (; x[i] && y[i]; ++i) {
    int d = Primary(x[i]) - Primary(y[i]);
    if (d != 0) return d;
  }
  if (x[i] || y[i]) return x[i] ? 1 : -1;
  for (i = 0; x[i]; ++i) {
    int d = Secondary(x[i]) - Secondary(y[i]);
    if (d != 0) return d;
  }
  for (i = 0; x[i] || y[i]; ++i) {
    if (x[i] != y[i]) return x[i] - y[i];
  }
  return 0;
}
