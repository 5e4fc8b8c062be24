/*
 * Holds the key-state table, the active layout and the layout hot key, each in a function-local
 * static, and maps keys to 1251 characters and back. KeyState hands out the live table by
 * reference for the input router to write, while GetKeyboardState gives a copy. CharForKey works
 * from its arguments alone, and KeyForChar inverts it by trying keys, so a change to a layout
 * table serves both directions.
 */
#include "platform/input/keyboard.h"

#include <cstring>

#include "platform/input/keyboard_state.h"
#include "platform/input/virtual_keys.h"

namespace platform {

namespace {

struct KeyChars {
  int vk;
  unsigned char normal;
  unsigned char shifted;
  bool letter;  // CapsLock swaps the two
};

// The US layout's printing keys.
constexpr KeyChars kUs[] = {
    {key::kOemSemicolon, ';', ':', false}, {key::kOemPlus, '=', '+', false},
    {key::kOemComma, ',', '<', false},     {key::kOemMinus, '-', '_', false},
    {key::kOemPeriod, '.', '>', false},    {key::kOemSlash, '/', '?', false},
    {key::kOemTilde, '`', '~', false},     {key::kOemLBracket, '[', '{', false},
    {key::kOemBackslash, '\\', '|', false}, {key::kOemRBracket, ']', '}', false},
    {key::kOemQuote, '\'', '"', false},
};
// Indexed by the digit, so the character for Shift+0 comes first and index 1 gives '!'.
constexpr char kUsShiftedDigits[] = ")!@#$%^&*(";

// ЙЦУКЕН in 1251: the letter each key gives, small and capital.
constexpr KeyChars kRussian[] = {
    {'Q', 0xE9, 0xC9, true}, {'W', 0xF6, 0xD6, true}, {'E', 0xF3, 0xD3, true},
    {'R', 0xEA, 0xCA, true}, {'T', 0xE5, 0xC5, true}, {'Y', 0xED, 0xCD, true},
    {'U', 0xE3, 0xC3, true}, {'I', 0xF8, 0xD8, true}, {'O', 0xF9, 0xD9, true},
    {'P', 0xE7, 0xC7, true}, {key::kOemLBracket, 0xF5, 0xD5, true},
    {key::kOemRBracket, 0xFA, 0xDA, true}, {'A', 0xF4, 0xD4, true},
    {'S', 0xFB, 0xDB, true}, {'D', 0xE2, 0xC2, true}, {'F', 0xE0, 0xC0, true},
    {'G', 0xEF, 0xCF, true}, {'H', 0xF0, 0xD0, true}, {'J', 0xEE, 0xCE, true},
    {'K', 0xEB, 0xCB, true}, {'L', 0xE4, 0xC4, true}, {key::kOemSemicolon, 0xE6, 0xC6, true},
    {key::kOemQuote, 0xFD, 0xDD, true}, {'Z', 0xFF, 0xDF, true}, {'X', 0xF7, 0xD7, true},
    {'C', 0xF1, 0xD1, true}, {'V', 0xEC, 0xCC, true}, {'B', 0xE8, 0xC8, true},
    {'N', 0xF2, 0xD2, true}, {'M', 0xFC, 0xDC, true}, {key::kOemComma, 0xE1, 0xC1, true},
    {key::kOemPeriod, 0xFE, 0xDE, true}, {key::kOemTilde, 0xB8, 0xA8, true},
    {key::kOemSlash, '.', ',', false}, {key::kOemBackslash, '\\', '/', false},
    {key::kOemMinus, '-', '_', false}, {key::kOemPlus, '=', '+', false},
};
// "!\"№;%:?*()" for 1..9, 0.
constexpr unsigned char kRussianShiftedDigits[] = {')', '!', '"', 0xB9, ';', '%', ':', '?', '*', '('};

std::string& Layout() {
  static std::string layout = kLayoutUs;
  return layout;
}

LayoutHotKey& HotKey() {
  static LayoutHotKey hot = LayoutHotKey::AltShift;
  return hot;
}

}  // namespace

KeyboardState& KeyState() {
  static KeyboardState state{};
  return state;
}

int16_t GetKeyState(int vk) {
  if (vk < 0 || vk > 255) return 0;
  const uint8_t s = KeyState()[static_cast<size_t>(vk)];
  int16_t r = (s & 0x01) ? 1 : 0;
  // The high bits make the result negative: a held key gives -128, or -127 (0xFF81) when it is
  // toggled as well; toggled alone it gives 1.
  if (s & 0x80) r = static_cast<int16_t>(r | static_cast<int16_t>(0xFF80));
  return r;
}

KeyboardState GetKeyboardState() { return KeyState(); }

void SetKeyboardState(const KeyboardState& state) { KeyState() = state; }

std::string ActiveLayoutName() { return Layout(); }

bool ActivateLayout(std::string_view name) {
  // An unknown name leaves the active layout as it was.
  if (name != kLayoutUs && name != kLayoutRussian) return false;
  Layout() = std::string(name);
  return true;
}

LayoutHotKey GetLayoutHotKey() { return HotKey(); }
void SetLayoutHotKey(LayoutHotKey hot_key) { HotKey() = hot_key; }

unsigned char CharForKey(std::string_view layout, int vk, bool shift, bool caps, bool ctrl) {
  // Ctrl is handled first and ignores Shift and layout: Ctrl+A gives 1, Ctrl+Z gives 26, and Ctrl
  // with any other key gives nothing, Enter and Space included.
  if (ctrl) {
    if (vk >= 'A' && vk <= 'Z') return static_cast<unsigned char>(vk - 'A' + 1);
    return 0;
  }
  switch (vk) {
    case key::kBack:
      return 8;
    case key::kTab:
      return 9;
    case key::kReturn:
      return 13;
    case key::kEscape:
      return 27;
    case key::kSpace:
      return ' ';
    case key::kMultiply:
      return '*';
    case key::kAdd:
      return '+';
    case key::kSubtract:
      return '-';
    case key::kDivide:
      return '/';
    default:
      break;
  }
  if (vk >= key::kNumpad0 && vk <= key::kNumpad0 + 9) return static_cast<unsigned char>('0' + vk - key::kNumpad0);
  if (vk == key::kDecimal) return layout == kLayoutRussian ? ',' : '.';
  // Any layout name other than the Russian one is handled as US.
  const bool russian = layout == kLayoutRussian;
  if (vk >= '0' && vk <= '9') {
    if (!shift) return static_cast<unsigned char>(vk);
    return russian ? kRussianShiftedDigits[vk - '0'] : static_cast<unsigned char>(kUsShiftedDigits[vk - '0']);
  }
  if (russian) {
    // For letters Shift and CapsLock cancel out: Q with both gives the small 0xE9. For the other
    // keys CapsLock is masked off, so the slash key with CapsLock alone still gives '.'.
    for (const KeyChars& k : kRussian)
      if (k.vk == vk) return (shift != (k.letter && caps)) ? k.shifted : k.normal;
    // There is no fall back to the US rows: a key absent from the Russian table types nothing.
    return 0;
  }
  if (vk >= 'A' && vk <= 'Z') {
    const bool upper = shift != caps;
    return static_cast<unsigned char>(upper ? vk : vk - 'A' + 'a');
  }
  for (const KeyChars& k : kUs)
    if (k.vk == vk) return shift ? k.shifted : k.normal;
  return 0;
}

// Tries letters, then digits, then the listed keys, each without Shift first, and stops at the
// first hit; vk and shift stay untouched when there is none. The numeric pad is not tried, so '*'
// comes back as Shift+8. The answer holds only with CapsLock and Ctrl off, as that is how the keys
// are tried.
bool KeyForChar(std::string_view layout, unsigned char ch, int* vk, bool* shift) {
  static constexpr int kCandidates[] = {
      key::kSpace, key::kReturn, key::kTab, key::kBack,
      key::kOemSemicolon, key::kOemPlus, key::kOemComma, key::kOemMinus, key::kOemPeriod,
      key::kOemSlash, key::kOemTilde, key::kOemLBracket, key::kOemBackslash, key::kOemRBracket,
      key::kOemQuote};
  auto try_key = [&](int k) {
    for (bool sh : {false, true}) {
      if (CharForKey(layout, k, sh, false, false) == ch) {
        *vk = k;
        *shift = sh;
        return true;
      }
    }
    return false;
  };
  for (int k = 'A'; k <= 'Z'; ++k)
    if (try_key(k)) return true;
  for (int k = '0'; k <= '9'; ++k)
    if (try_key(k)) return true;
  for (int k : kCandidates)
    if (try_key(k)) return true;
  return false;
}

}  // namespace platform
