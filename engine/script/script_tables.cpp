/*
 * Fills the lookup tables that the script interpreter works from: key names with their codes,
 * keywords, the built-in variables of the session, and the names of months and weekdays. The
 * constant key lists are copied row by row into KeyNames, between generated runs for digits,
 * letters, numeric keypad and function keys. Other code finds entries by position, so the order of
 * the lists and loops is part of the result.
 */
#include "common/script_keywords.h"
#include "engine/screen/scrn_window.h"
#include "platform/text/cp1251.h"

using namespace platform::text::literals;

namespace {

struct KeyRow {
  const char* name;
  int code;
};
// These are the Windows virtual-key codes, named without their VK_ prefix.
constexpr KeyRow kFixedKeys[] = {
    {"LBUTTON", 1}, {"RBUTTON", 2}, {"CANCEL", 3}, {"MBUTTON", 4}, {"BACK", 8}, {"TAB", 9},
    {"CLEAR", 12}, {"RETURN", 13}, {"SHIFT", 16}, {"CONTROL", 17}, {"MENU", 18}, {"PAUSE", 19},
    {"CAPITAL", 20}, {"ESCAPE", 27}, {"SPACE", 32}, {"PRIOR", 33}, {"NEXT", 34}, {"END", 35},
    {"HOME", 36}, {"LEFT", 37}, {"UP", 38}, {"RIGHT", 39}, {"DOWN", 40}, {"SELECT", 41},
    {"EXECUTE", 43}, {"SNAPSHOT", 44}, {"INSERT", 45}, {"DELETE", 46}, {"HELP", 47},
};
constexpr KeyRow kOperatorKeys[] = {
    {"MULTIPLY", 106}, {"ADD", 107}, {"SEPARATOR", 108}, {"SUBTRACT", 109}, {"DECIMAL", 110}, {"DIVIDE", 111},
};
constexpr KeyRow kPunctuationKeys[] = {
    {"[", 219}, {"]", 221}, {"'", 222}, {"\\", 220}, {";", 186}, {",", 188}, {".", 190}, {"/", 191},
};
constexpr KeyRow kWindowsKeys[] = {{"LWIN", 91}, {"RWIN", 92}, {"CONMENU", 93}};

}  // namespace

// Needs Session to exist, and resets the values of its first 21 integer and string variables, so a
// call in the middle of a run would lose them.
void TScrnWindow::InitScriptTables() {
  int row = 0;
  // The running row gives each key its place. IsNumpadName counts on NUMPAD0 landing in row 65, so
  // a new key ahead of it means changing the range there.
  auto add = [&](std::string_view name, int code) {
    KeyNames[row].Name = name;
    KeyNames[row].Code = code;
    ++row;
  };
  for (const auto& k : kFixedKeys) add(k.name, k.code);
  // For digits and capital Latin letters the virtual-key code equals the character code.
  for (char c = '0'; c <= '9'; ++c) add(std::string_view(&c, 1), c);
  for (char c = 'A'; c <= 'Z'; ++c) add(std::string_view(&c, 1), c);
  for (int i = 0; i <= 9; ++i) {
    char name[8] = "NUMPAD0";
    // Only the seventh character changes: i = 7 gives "NUMPAD7" with code 103.
    name[6] = static_cast<char>('0' + i);
    add(name, 96 + i);
  }
  for (const auto& k : kOperatorKeys) add(k.name, k.code);
  for (int i = 1; i <= 12; ++i) {
    char name[4] = {'F', 0, 0, 0};
    if (i < 10) {
      name[1] = static_cast<char>('0' + i);
    } else {
      // For i = 12 the name is "F12", its last digit being 12 - 10, and the code is 123.
      name[1] = '1';
      name[2] = static_cast<char>('0' + i - 10);
    }
    add(name, 111 + i);
  }
  add("NUMLOCK", 144);
  add("SCROLL", 145);
  for (const auto& k : kPunctuationKeys) add(k.name, k.code);
  for (int b = 192; b <= 255; ++b) {  // А..Я then а..я, each named by its own byte
    char c = static_cast<char>(b);
    // Codes are not unique in this table: 219 belongs to "[" above and to the letter byte 219
    // here.
    add(std::string_view(&c, 1), b);
  }
  for (const auto& k : kWindowsKeys) add(k.name, k.code);

  // All entries are cleared first, so those past the last keyword are empty.
  for (auto& k : Keywords) k.Clear();
  for (size_t i = 0; i < kScriptKeywordCount; ++i) Keywords[i] = kScriptKeywords[i];

  SaveFile& s = *Session;
  // A name's place in these lists is its variable slot. Constants such as kVarRnd and kVarKey
  // index the same arrays, so the order must agree with them.
  constexpr const char* kIntNames[] = {"time", "tdat", "tmoni", "tyear", "tclock", "tmin", "tsec",
                                       "note", "rnd", "count", "tmsec", "length", "xcount", "fmode"};
  constexpr const char* kStrNames[] = {"text", "tday", "tmons", "excadr", "dlist", "menu", "res", "res",
                                       "", "key", "keys", "", "strnd", "glob1", "glob2", "glob3"};
  // Covers slots 0 to 20; those past the 14 integer and 16 string names get an empty name. The
  // counts set below equal the last index filled.
  for (int i = 0; i <= 20; ++i) {
    s.IntNames[i] = i < 14 ? kIntNames[i] : "";
    s.IntValues[i] = 0;
    s.StrNames[i] = i < 16 ? kStrNames[i] : "";
    s.StrValues[i].Clear();
  }
  // Set after the loop, which zeroes every integer slot it covers.
  s.IntValues[kVarFmode] = NetworkEdition ? 1 : 0;
  s.IntCount = 20;
  s.StrCount = 20;

  const char* months[] = {"Январь"_cp1251, "Февраль"_cp1251, "Март"_cp1251,     "Апрель"_cp1251,
                          "Май"_cp1251,    "Июнь"_cp1251,    "Июль"_cp1251,     "Август"_cp1251,
                          "Сентябрь"_cp1251, "Октябрь"_cp1251, "Ноябрь"_cp1251, "Декабрь"_cp1251};
  // January is at index 0, so a month numbered from 1 needs one taken off.
  for (int i = 0; i < 12; ++i) MonthNames[i] = months[i];
  const char* days[] = {"воскресенье"_cp1251, "понедельник"_cp1251, "вторник"_cp1251, "среда"_cp1251,
                        "четверг"_cp1251,     "пятница"_cp1251,     "суббота"_cp1251};
  // The week starts with Sunday at index 0.
  for (int i = 0; i < 7; ++i) WeekdayNames[i] = days[i];
}
