#pragma once
// The box both programs show first when the drive table they read maps no
// drive: which file, which line, what is wrong.
#include <optional>
#include <string>

// 1251; nothing when the table in use was read, or there is no table file.
std::optional<std::string> DriveTableFaultText();
