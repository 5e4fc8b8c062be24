// readtext( and the description of its input field in textarea.sit: size,
// font, the keys that end the input, colours, limits and the initial text.
#include <algorithm>
#include <cstring>
#include <string>

#include "common/string_helpers.h"
#include "engine/elements/description_limits.h"
#include "engine/screen/scrn_window.h"

namespace {

// Key names are compared with the first 167 rows of the key table, so the
// Windows keys and the context-menu key are not accepted.
constexpr int kEditKeyRows = 167;

}  // namespace

uint32_t TScrnWindow::DescColour(int field) {
  const int r = Atoi(DescField(field, LineBuffer));
  const int g = Atoi(DescField(field + 1, LineBuffer));
  const int b = Atoi(DescField(field + 2, LineBuffer));
  return static_cast<uint32_t>(r & 0xFF) | static_cast<uint32_t>(g & 0xFF) << 8 | static_cast<uint32_t>(b & 0xFF) << 16;
}

bool TScrnWindow::ReadTextCmd() {
  SaveFile& s = *Session;
  ArgPos = 9;
  FixedString<15> name = StrArg(",");
  name.Append(":\n");
  s.InputName = name;
  EditArea.Name = name;
  s.InputX = IntArg(",");
  s.InputY = IntArg(")");
  EditArea.Rect.left = s.InputX + PictureOrigin.x;
  EditArea.Rect.top = s.InputY + PictureOrigin.y;
  LoadTextArea(false);
  InputBlocked = 1;
  ArmTimer(64, 1);
  PendingElements |= 0x40;
  AnswerPending = 1;
  return false;
}

// One key name of a description: its modifier prefixes, then its row.
EditKeyStruct TScrnWindow::EditKeyOf(const char* text) {
  EditKeyStruct key;
  std::string name = UpperText(text);
  char modifiers[5] = "0000";
  struct Prefix {
    const char* word;
    int flag;
  } prefixes[] = {{"MENU", 0}, {"CONTROL", 1}, {"SHIFT", 2}};
  for (const Prefix& p : prefixes) {
    const size_t n = std::strlen(p.word);
    if (name.compare(0, n, p.word) != 0) continue;
    modifiers[p.flag] = '1';
    // The prefix and one separator go. A name that is modifiers alone is left
    // empty and names no key: Ctrl pressed to type a combination must not end
    // the input by itself.
    name.erase(0, std::min(n + 1, name.size()));
  }
  key.Modifiers = modifiers;
  for (int row = 0; row < kEditKeyRows && row < kKeyNameRows; ++row)
    if (!name.empty() && KeyNames[static_cast<size_t>(row)].Name == name) key.VirtualKey = KeyNames[static_cast<size_t>(row)].Code;
  return key;
}

void TScrnWindow::LoadTextArea(bool keep_text) {
  SaveFile& s = *Session;
  EditAreaStruct& a = EditArea;
  char label[32] = {};
  std::strncpy(label, s.InputName.c_str(), sizeof label - 1);
  SitPos = FindSitSection("textarea", label);
  NextSitLine();
  a.Rect.left = description_limits::ScreenX(a.Rect.left);
  a.Rect.top = description_limits::ScreenY(a.Rect.top);
  a.Rect.right = a.Rect.left + description_limits::ScreenWidth(Atoi(DescField(0, LineBuffer)));
  a.Rect.bottom = a.Rect.top + description_limits::ScreenHeight(Atoi(DescField(1, LineBuffer)));
  a.AnyKey = Atoi(DescField(2, LineBuffer)) != 0 ? 1 : 0;
  a.KeepBlanks = Atoi(DescField(3, LineBuffer)) != 0 ? 1 : 0;
  a.FontName = DescField(4, LineBuffer);
  a.FontSize = description_limits::PointSize(Atoi(DescField(5, LineBuffer)));
  a.Bold = Atoi(DescField(6, LineBuffer)) != 0 ? 1 : 0;
  a.Italic = Atoi(DescField(7, LineBuffer)) != 0 ? 1 : 0;
  a.Underline = Atoi(DescField(8, LineBuffer)) != 0 ? 1 : 0;
  // The names follow the count; only the record's ten are kept.
  const int names = MaxInt(Atoi(DescField(9, LineBuffer)), 0);
  a.KeyCount = MinInt(names, kEditMaxKeys);
  for (int i = 0; i < a.KeyCount; ++i) {
    const std::string name = DescField(10 + i, LineBuffer);
    a.Keys[static_cast<size_t>(i)] = EditKeyOf(name.c_str());
  }
  const int last = 9 + MinInt(names, 100);
  DescField(last, LineBuffer);
  if (MoreFields) {
    a.BackColour = DescColour(last + 1);
    a.TextColour = DescColour(last + 4);
    a.SelBackColour = DescColour(last + 7);
    a.SelTextColour = DescColour(last + 10);
    a.MaxLength = Atoi(DescField(last + 13, LineBuffer));
    a.CaretStart = Atoi(DescField(last + 14, LineBuffer));
    a.SelFirst = Atoi(DescField(last + 15, LineBuffer));
    a.SelLast = Atoi(DescField(last + 16, LineBuffer));
    a.Overwrite = Atoi(DescField(last + 17, LineBuffer)) != 0 ? 1 : 0;
  } else {
    a.BackColour = 0xFFFFFF;
    a.TextColour = 0;
    a.SelBackColour = 0x800000;
    a.SelTextColour = 0xFFFFFF;
    a.MaxLength = 999;
    a.CaretStart = 999;
    a.SelFirst = 0;
    a.SelLast = 0;
    a.Overwrite = 0;
  }
  if (s.InputName[0] == '$' || (s.InputName[0] == '0' && s.InputName[1] == '$')) a.Overwrite = 1;
  if (!keep_text) {
    FixedString<128>& text = s.StrValues[kVarText];
    text.Clear();
    for (bool first = true;; first = false) {
      std::string line = NextSitLine();
      if (line == "<stop>\n") break;
      if (!line.empty() && line.back() == '\n') line.pop_back();
      if (!first) text.Append("\r\n");
      if (!text.Append(SubstVars(line.c_str()))) break;
    }
  }
  KeyModifiers = "0000";
  s.StrValues[kVarKeys].Clear();
}
