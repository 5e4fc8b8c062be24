#pragma once
// The system's key names and their virtual-key codes, as the course scripts
// and the event files write keys. Names are 1251 text.
#include <span>
#include <string_view>

namespace platform {

struct KeyName {
  const char* name;  // 1251
  int code;
};

std::span<const KeyName> KeyNames();  // the 170 rows, in their order
// The code of the last row with that name; 0 when none.
int VirtualKeyFromName(std::string_view name1251);
// The name of the last row with that code; null when none.
const char* NameOfVirtualKey(int code);

}  // namespace platform
