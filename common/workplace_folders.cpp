/*
 * Defines the shared folder strings, which start-up code must set before use.
 */
#include "common/workplace_folders.h"

FixedString<260> WorkplaceFolder;
FixedString<260> ServerWorkplaceFolder;
FixedString<260> ClassFolder;
