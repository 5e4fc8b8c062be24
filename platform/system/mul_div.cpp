/*
 * Rounds on 64-bit magnitudes and puts the sign back last: -7 × 1 / 2 gives (7 + 1) / 2 = 4, so
 * -4.
 */
#include "platform/system/mul_div.h"

#include <cstdint>

namespace platform {

int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  int64_t p = static_cast<int64_t>(a) * b;
  bool negative = (p < 0) != (c < 0);
  int64_t ap = p < 0 ? -p : p;
  int64_t ac = c < 0 ? -static_cast<int64_t>(c) : c;
  int64_t q = (ap + ac / 2) / ac;
  return static_cast<int>(negative ? -q : q);
}

}  // namespace platform
