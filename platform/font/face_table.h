#pragma once
// Our table of the faces that the programs and courses name, onto families that
// keep their widths and heights. Faces the table does not know are drawn with
// Liberation Sans on purpose (the program's own "Велан" among them), so a layout
// never depends on what else a computer has installed.
#include <string_view>

namespace platform::font {

// The host family for a face name (1251), compared without regard to case.
std::string_view FamilyForFace(std::string_view face1251);

}  // namespace platform::font
