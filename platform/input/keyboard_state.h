#pragma once
// The live key-state table, written by the input router.
#include "platform/input/keyboard.h"

namespace platform {

KeyboardState& KeyState();

}  // namespace platform
