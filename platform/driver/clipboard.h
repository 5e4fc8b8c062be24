#pragma once
// Clipboard text: 1251 inside, UTF-8 for the desktop.
#include <string>
#include <string_view>

namespace platform {

void SetClipboardText(std::string_view text1251);
// Characters without a 1251 form become '?'.
std::string GetClipboardText();

}  // namespace platform
