#pragma once
// The space figures of the course page, in megabytes with one decimal.
#include <cstdint>
#include <string>

namespace setup {

// t tenths of a megabyte: "0,5", "13,3", "1 234,5", then " Мбайт".
std::string FormatTenths(int64_t tenths);

// A course row's size: kilobytes as megabytes rounded up to a tenth, three
// significant digits, "," for the point (",0" added when there is none).
std::string RowSizeText(int64_t kilobytes);

// ⌈kilobytes · 10 / 1024⌉ and ⌈bytes / 1024 / 1024 · 10⌉.
int64_t TenthsOfKilobytes(double kilobytes);
int64_t TenthsOfBytes(double bytes);

}  // namespace setup
