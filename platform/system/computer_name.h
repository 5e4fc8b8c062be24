#pragma once
#include <string>

namespace platform::system {

// This computer's name as Windows shows it: the host name's first label in capitals,
// at most 15 characters, in 1251. VELAN_COMPUTER_NAME, when set, names it instead
// (computers of one classroom that share a host name, containers).
std::string ComputerName();

}  // namespace platform::system
