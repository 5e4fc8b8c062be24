#pragma once
// The keyboard as the program sees it: the state of every key (held down,
// toggled), the simulated layouts that turn keys into 1251 characters, and
// the layout hot key, which is a setting of ours and never the desktop's.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Bit 0x80 held down, bit 0x01 toggled (NumLock, CapsLock, ScrollLock).
using KeyboardState = std::array<uint8_t, 256>;

// Negative while held down; bit 0 set when toggled on.
int16_t GetKeyState(int vk);
KeyboardState GetKeyboardState();
// Sets the toggles and held flags as given (the lights are not switched).
void SetKeyboardState(const KeyboardState& state);

inline constexpr const char* kLayoutUs = "00000409";
inline constexpr const char* kLayoutRussian = "00000419";

// The active layout's eight-digit name.
std::string ActiveLayoutName();
// Activates "00000409" or "00000419"; false for any other name.
bool ActivateLayout(std::string_view name);

// How long a held key waits before it repeats (the desktop's default delay);
// simulated buttons that repeat while held wait as long.
inline constexpr int kKeyRepeatDelayMs = 500;

enum class LayoutHotKey { AltShift = 1, CtrlShift = 2, None = 3 };
LayoutHotKey GetLayoutHotKey();
void SetLayoutHotKey(LayoutHotKey hot_key);

// The 1251 character a key gives in a layout with the given state (Shift,
// CapsLock, Ctrl); 0 when it gives none.
unsigned char CharForKey(std::string_view layout, int vk, bool shift, bool caps, bool ctrl);
// Which key, with or without Shift, types a 1251 character in a layout;
// false when none does.
bool KeyForChar(std::string_view layout, unsigned char ch, int* vk, bool* shift);

}  // namespace platform
