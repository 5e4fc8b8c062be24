#pragma once
// The folders of the workplace, set by the shell at start-up: the workplace
// folder on the server (ending in "\"; the program folder in the local
// fallback without a server), the server's copy kept in that fallback, and
// the class folder above it (ending in CLASS<n>\, empty in that fallback).
#include "common/fixed_string.h"

extern FixedString<260> WorkplaceFolder;
extern FixedString<260> ServerWorkplaceFolder;
extern FixedString<260> ClassFolder;
