/*
 * Takes a name from the environment or the host, then converts, capitalises and cuts it; a failed
 * gethostname gives an empty name.
 */
#include "platform/system/computer_name.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/text/cp1251.h"

namespace platform::system {

std::string ComputerName() {
  std::string name;
  if (const char* env = std::getenv("VELAN_COMPUTER_NAME"); env && *env) {
    name = env;
  } else {
    char buf[256] = {};
    if (::gethostname(buf, sizeof buf - 1) != 0) return {};
    name = buf;
    name = name.substr(0, name.find('.'));
  }
  name = text::Cp1251FromUtf8(name);
  for (char& c : name) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  // In 1251 a character is one byte, so this counts characters.
  if (name.size() > 15) name.resize(15);
  return name;
}

}  // namespace platform::system
