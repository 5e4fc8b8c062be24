/*
 * Turns the text of units.aux into a table of courses, each line filling the next free entry, and
 * reads a course's size back as a number. Parsing begins by emptying the table, and a list that is
 * too long still leaves its first ten courses there.
 */
#include "setup/units_aux.h"

#include "setup/safe_path.h"
#include "setup/setup_text.h"

namespace setup {

int64_t Units::SizeKb() const {
  int64_t kb = LeadingDecimal(size, int64_t{1} << 40);
  return kb < 0 ? 0 : kb;
}

UnitsAuxResult ParseUnitsAux(std::string_view text, UnitsTable& table) {
  table = UnitsTable{};
  UnitsAuxResult result = UnitsAuxResult::Ok;
  ForEachLine(text, [&](std::string_view line) {
    if (table.count == kMaxUnits) {
      result = UnitsAuxResult::TooMany;
      return false;
    }
    if (line.size() > kUnitsLineLimit) line = line.substr(0, kUnitsLineLimit);
    // The stored line carries its line end, so an empty line is shorter than 2.
    if (line.size() + 1 < 2) return false;
    // Four fields end at colons and the rest is the description: "A:b:120:1:x:y" keeps "x:y"
    // whole. Fields that the line lacks come out empty.
    std::string_view fields[4];
    for (auto& field : fields) {
      size_t colon = line.find(':');
      field = line.substr(0, colon);
      line = colon == std::string_view::npos ? std::string_view() : line.substr(colon + 1);
    }
    Units& u = table.units[table.count];
    u.title = fields[0];
    u.icon = IsSafeName(fields[1]) ? std::string(fields[1]) : std::string();
    u.size = fields[2];
    u.default_flag = u.selected = AtoiLike(fields[3], 1) != 0;
    u.description = line;
    ++table.count;
    return true;
  });
  return result;
}

}  // namespace setup
