/*
 * Converts one line of text character by character, stopping at a line feed, and returns it in
 * ResultText, so a later call overwrites an earlier result.
 */
#include "common/case_1251.h"
#include "engine/screen/scrn_window.h"

namespace {

template <class Convert>
const char* ConvertLine(FixedString<5120>& out, const char* text, Convert convert) {
  char buf[5120];
  size_t n = 0;
  // The result is built in buf first, so text may itself point into ResultText.
  for (; text[n] != 0 && text[n] != '\n' && n + 1 < sizeof buf; ++n) buf[n] = convert(text[n]);
  out.Assign(std::string_view(buf, n));
  return out.c_str();
}

}  // namespace

const char* TScrnWindow::UpperText(const char* text) { return ConvertLine(ResultText, text, case1251::Upper); }

const char* TScrnWindow::LowerText(const char* text) { return ConvertLine(ResultText, text, case1251::Lower); }
