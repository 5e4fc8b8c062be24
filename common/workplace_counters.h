#pragma once
// The lesson engine's two updates of j.dat in the workplace folder while a
// course runs: read the record, change one field, write it back in place. A
// missing or short file is passed over silently; one that is there and
// cannot be written is reported.
#include <cstdint>
#include <string>

// The wrong-answer text := count in upper-case hexadecimal.
void SaveErrorCount(uint32_t count);
// The tasks-shown counter + 1 (modulo 256).
void CountTaskInJDat();
// What a failed write of j.dat means for the student, for its box (1251).
std::string WorkplaceWriteConsequence();
