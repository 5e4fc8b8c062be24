#pragma once
// units.aux: the courses of the distribution, one a line:
// title ":" icon ":" size ":" flag ":" description.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/graphics/surface.h"

namespace setup {

inline constexpr int kMaxUnits = 10;
inline constexpr size_t kUnitsLineLimit = 254;  // characters before the line end

struct Units {
  std::string title;
  std::string icon;  // without ".ico"; emptied when it is not a plain file name
  std::string size;  // kilobytes as written in the file
  bool default_flag = false;
  bool selected = false;
  std::string description;
  platform::Surface normal_picture;    // 16 x 16, the icon on white
  platform::Surface selected_picture;  // 16 x 16, the icon on navy

  int64_t SizeKb() const;
};

struct UnitsTable {
  std::array<Units, kMaxUnits> units;
  int count = 0;
};

enum class UnitsAuxResult { Ok, TooMany };

// Reads the course lines up to the first line shorter than 2 characters. An
// eleventh line of any kind is TooMany. Lines longer than the limit are cut.
UnitsAuxResult ParseUnitsAux(std::string_view text, UnitsTable& table);

}  // namespace setup
