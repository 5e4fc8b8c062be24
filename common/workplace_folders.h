#pragma once
// The workplace's folders on the server, each ending in "\"; set by the shell
// at start-up (empty when the program runs without a workplace).
#include "common/fixed_string.h"

// The workplace folder: velan.cfg and j.dat lie there.
extern FixedString<260> WorkplaceFolder;
// The class folder above it: lv.ini, the grading level, lies there.
extern FixedString<260> ClassFolder;
