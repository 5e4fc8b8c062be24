// Physical keys to virtual-key codes by their place on a US keyboard; the
// simulated layouts decide the characters.
#include <SDL.h>

#include "platform/input/virtual_keys.h"
#include "platform/sdl/sdl_screen.h"

namespace platform {

// Letters, the digits 1 to 9, F1 to F12 and keypad 1 to 9 are computed as an offset from the first
// key of their run, which needs both numberings to be consecutive there; the switch takes the
// other keys one by one. HandleEvent calls this for key presses and releases alike, so both carry
// the same code.
int VirtualKeyOfScancode(int scancode) {
  const auto sc = static_cast<SDL_Scancode>(scancode);
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return 'A' + (sc - SDL_SCANCODE_A);
  // SDL numbers the 0 key after 9, not before 1, so it stays out of this run: '1' + 9 would give
  // ':' instead of '0'. The switch handles it.
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return '1' + (sc - SDL_SCANCODE_1);
  // F5 is four past F1 and gives kF1 + 4. SDL numbers F13 and up apart from these, so they end at
  // the default.
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return key::kF1 + (sc - SDL_SCANCODE_F1);
  // Keypad 5 gives kNumpad0 + 1 + 4. Num Lock's state is not looked at, and keypad 0, numbered
  // after 9 in SDL, has its own case.
  if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) return key::kNumpad0 + 1 + (sc - SDL_SCANCODE_KP_1);
  switch (sc) {
    case SDL_SCANCODE_0: return '0';
    case SDL_SCANCODE_RETURN: return key::kReturn;
    case SDL_SCANCODE_ESCAPE: return key::kEscape;
    case SDL_SCANCODE_BACKSPACE: return key::kBack;
    case SDL_SCANCODE_TAB: return key::kTab;
    case SDL_SCANCODE_SPACE: return key::kSpace;
    case SDL_SCANCODE_MINUS: return key::kOemMinus;
    case SDL_SCANCODE_EQUALS: return key::kOemPlus;
    case SDL_SCANCODE_LEFTBRACKET: return key::kOemLBracket;
    case SDL_SCANCODE_RIGHTBRACKET: return key::kOemRBracket;
    case SDL_SCANCODE_BACKSLASH: return key::kOemBackslash;
    case SDL_SCANCODE_SEMICOLON: return key::kOemSemicolon;
    case SDL_SCANCODE_APOSTROPHE: return key::kOemQuote;
    case SDL_SCANCODE_GRAVE: return key::kOemTilde;
    case SDL_SCANCODE_COMMA: return key::kOemComma;
    case SDL_SCANCODE_PERIOD: return key::kOemPeriod;
    case SDL_SCANCODE_SLASH: return key::kOemSlash;
    case SDL_SCANCODE_CAPSLOCK: return key::kCapital;
    case SDL_SCANCODE_PRINTSCREEN: return key::kSnapshot;
    case SDL_SCANCODE_SCROLLLOCK: return key::kScroll;
    case SDL_SCANCODE_PAUSE: return key::kPause;
    case SDL_SCANCODE_INSERT: return key::kInsert;
    case SDL_SCANCODE_HOME: return key::kHome;
    case SDL_SCANCODE_PAGEUP: return key::kPrior;
    case SDL_SCANCODE_DELETE: return key::kDelete;
    case SDL_SCANCODE_END: return key::kEnd;
    case SDL_SCANCODE_PAGEDOWN: return key::kNext;
    case SDL_SCANCODE_RIGHT: return key::kRight;
    case SDL_SCANCODE_LEFT: return key::kLeft;
    case SDL_SCANCODE_DOWN: return key::kDown;
    case SDL_SCANCODE_UP: return key::kUp;
    case SDL_SCANCODE_NUMLOCKCLEAR: return key::kNumLock;
    case SDL_SCANCODE_KP_DIVIDE: return key::kDivide;
    case SDL_SCANCODE_KP_MULTIPLY: return key::kMultiply;
    case SDL_SCANCODE_KP_MINUS: return key::kSubtract;
    case SDL_SCANCODE_KP_PLUS: return key::kAdd;
    // Shares its code with the main Return key, so the code alone cannot tell them apart.
    case SDL_SCANCODE_KP_ENTER: return key::kReturn;
    case SDL_SCANCODE_KP_0: return key::kNumpad0;
    case SDL_SCANCODE_KP_PERIOD: return key::kDecimal;
    case SDL_SCANCODE_NONUSBACKSLASH: return key::kOemBackslash;
    case SDL_SCANCODE_APPLICATION: return key::kApps;
    case SDL_SCANCODE_HELP: return key::kHelp;
    case SDL_SCANCODE_SELECT: return key::kSelect;
    case SDL_SCANCODE_EXECUTE: return key::kExecute;
    case SDL_SCANCODE_CLEAR: return key::kClear;
    // Left and right Ctrl, Shift and Alt each merge into one code, while the two GUI keys below
    // keep theirs apart.
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL: return key::kControl;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT: return key::kShift;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT: return key::kMenu;
    case SDL_SCANCODE_LGUI: return key::kLWin;
    case SDL_SCANCODE_RGUI: return key::kRWin;
    // Zero means no key: HandleEvent tests for it and injects nothing.
    default: return 0;
  }
}

}  // namespace platform
