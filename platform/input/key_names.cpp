/*
 * Builds a table of 170 key names with their codes on first use, and looks names and codes up in
 * it by a linear scan. The scans run to the end and keep the last match, so the order of the add
 * calls decides which row wins when a code occurs twice.
 */
#include "platform/input/key_names.h"

#include <array>
#include <string>

namespace platform {

namespace {

// Letter, digit and Cyrillic names are built; the rest are listed.
struct Table {
  // names owns the text that rows points into. The add calls fill exactly 170 entries and add does
  // not check the bound, so a new key means raising both sizes.
  std::array<std::string, 170> names;
  std::array<KeyName, 170> rows{};
  Table() {
    size_t n = 0;
    auto add = [&](std::string name, int code) {
      names[n] = std::move(name);
      rows[n].code = code;
      ++n;
    };
    const std::pair<const char*, int> head[] = {
        {"LBUTTON", 1}, {"RBUTTON", 2}, {"CANCEL", 3},  {"MBUTTON", 4},  {"BACK", 8},      {"TAB", 9},
        {"CLEAR", 12},  {"RETURN", 13}, {"SHIFT", 16},  {"CONTROL", 17}, {"MENU", 18},     {"PAUSE", 19},
        {"CAPITAL", 20}, {"ESCAPE", 27}, {"SPACE", 32}, {"PRIOR", 33},   {"NEXT", 34},     {"END", 35},
        {"HOME", 36},   {"LEFT", 37},   {"UP", 38},     {"RIGHT", 39},   {"DOWN", 40},     {"SELECT", 41},
        {"EXECUTE", 43}, {"SNAPSHOT", 44}, {"INSERT", 45}, {"DELETE", 46}, {"HELP", 47}};
    for (auto& [name, code] : head) add(name, code);
    for (int d = 0; d < 10; ++d) add(std::string(1, static_cast<char>('0' + d)), 48 + d);
    for (int c = 0; c < 26; ++c) add(std::string(1, static_cast<char>('A' + c)), 65 + c);
    for (int d = 0; d < 10; ++d) add("NUMPAD" + std::to_string(d), 96 + d);
    const std::pair<const char*, int> ops[] = {{"MULTIPLY", 106}, {"ADD", 107},     {"SEPARATOR", 108},
                                               {"SUBTRACT", 109}, {"DECIMAL", 110}, {"DIVIDE", 111}};
    for (auto& [name, code] : ops) add(name, code);
    for (int f = 1; f <= 12; ++f) add("F" + std::to_string(f), 111 + f);
    add("NUMLOCK", 144);
    add("SCROLL", 145);
    const std::pair<const char*, int> oem[] = {{"[", 219}, {"]", 221}, {"'", 222}, {"\\", 220},
                                               {";", 186}, {",", 188}, {".", 190}, {"/", 191}};
    for (auto& [name, code] : oem) add(name, code);
    // These codes equal the 1251 bytes and so overlap the bracket, backslash and quote rows: 219
    // is both "[" and the letter 0xDB, and the letter, being later, is what NameOfVirtualKey
    // gives.
    for (int c = 0; c < 32; ++c) add(std::string(1, static_cast<char>(0xC0 + c)), 192 + c);
    for (int c = 0; c < 32; ++c) add(std::string(1, static_cast<char>(0xE0 + c)), 224 + c);
    add("LWIN", 91);
    add("RWIN", 92);
    add("CONMENU", 93);
    // Pointers are taken once every name is in place, because assigning a string can move its
    // characters.
    for (size_t i = 0; i < n; ++i) rows[i].name = names[i].c_str();
  }
};

const Table& TheTable() {
  static const Table t;
  return t;
}

}  // namespace

std::span<const KeyName> KeyNames() { return TheTable().rows; }

int VirtualKeyFromName(std::string_view name1251) {
  int code = 0;
  for (const KeyName& k : KeyNames())
    if (name1251 == k.name) code = k.code;
  return code;
}

const char* NameOfVirtualKey(int code) {
  const char* name = nullptr;
  for (const KeyName& k : KeyNames())
    if (k.code == code) name = k.name;
  return name;
}

}  // namespace platform
