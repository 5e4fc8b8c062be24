#pragma once
// The lesson engine's two updates of j.dat in the workplace folder while a
// course runs: read the record, change one field, write it back in place. A
// missing, short or locked file is passed over silently.
#include <cstdint>

// The wrong-answer text := count in upper-case hexadecimal.
void SaveErrorCount(uint32_t count);
// The tasks-shown counter + 1 (modulo 256).
void CountTaskInJDat();
