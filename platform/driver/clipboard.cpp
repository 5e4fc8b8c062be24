/*
 * Converts clipboard text between code page 1251 and the UTF-8 of the current driver, keeping no
 * copy.
 */
#include "platform/driver/clipboard.h"

#include "platform/driver/driver.h"
#include "platform/text/cp1251.h"

namespace platform {

void SetClipboardText(std::string_view text1251) { CurrentDriver().SetClipboardUtf8(text::Utf8From1251(text1251)); }

std::string GetClipboardText() { return text::Cp1251FromUtf8(CurrentDriver().ClipboardUtf8()); }

}  // namespace platform
