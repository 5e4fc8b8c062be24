/*
 * Converts sizes to tenths of a megabyte, rounding up, and prints them with a decimal comma.
 * FormatTenths takes whole tenths, as the two converters at the end give them, while RowSizeText
 * goes from kilobytes to text by itself.
 */
#include "setup/space_text.h"

#include <cmath>
#include <cstdio>

#include "platform/text/cp1251.h"

namespace setup {

using namespace platform::text::literals;

std::string FormatTenths(int64_t t) {
  if (t < 0) t = 0;
  std::string digits = std::to_string(t);
  std::string out;
  if (t < 10) {
    out = "0," + digits;
  } else if (t < 10000) {
    out = digits.substr(0, digits.size() - 1) + "," + digits.substr(digits.size() - 1);
  } else {
    size_t n = digits.size();
    // The last digit is the tenth and the three before it form the group after the space: 12345
    // gives "1 234,5".
    out = digits.substr(0, n - 4) + " " + digits.substr(n - 4, 3) + "," + digits.substr(n - 1);
  }
  return out + " Мбайт"_cp1251;
}

std::string RowSizeText(int64_t kilobytes) {
  // 1500 KB is about 1.46 MB, raised to 1.5; 1000 KB becomes a whole 1, which "%.3g" prints
  // without a point, hence the ",0" below.
  double mb = std::ceil(static_cast<double>(kilobytes) / 1024 * 10) / 10;
  char text[32];
  std::snprintf(text, sizeof text, "%.3g", mb);
  std::string out = text;
  size_t dot = out.find('.');
  if (dot == std::string::npos) {
    out += ",0";
  } else {
    out[dot] = ',';
  }
  return out + " Мбайт"_cp1251;
}

// 1024 gives 10, and 1025 already 11.
int64_t TenthsOfKilobytes(double kilobytes) { return static_cast<int64_t>(std::ceil(kilobytes * 10 / 1024)); }

int64_t TenthsOfBytes(double bytes) { return static_cast<int64_t>(std::ceil(bytes / 1024 / 1024 * 10)); }

}  // namespace setup
