#pragma once
// The folder that holds the course folders, ending in "\"; set by the shell.
#include "common/fixed_string.h"

extern FixedString<260> CourseRoot;
