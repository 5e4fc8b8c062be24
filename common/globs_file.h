#pragma once
// globs.dat of a course folder: the persistent string variables glob1 to glob3,
// three 128-byte NUL-terminated slots (384 bytes), kept across runs and students.
#include <cstddef>
#include <string>

#include "common/save_file.h"

inline constexpr int kGlobsFileSize = 384;
inline constexpr int kGlobVarCodeFirst = 333;  // variable code of glob1 (320 + 13)

// Sets glob1..glob3 from the file's bytes; a short file gives empty slots
// where it ends, a value stops at its slot's NUL or after 127 characters.
void DecodeGlobs(const char* bytes, size_t size, SaveFile& session);

std::string GlobsFilePath(const char* course_folder);
// Sets glob1..glob3 from the file; a missing file leaves them as they are.
void LoadGlobVars(const char* course_folder, SaveFile& session);
// Stores the variable of the code (333..335) into the file, creating it when
// missing. The file is replaced whole or left as it was: false when it could
// not be (platform::file::LastFailure says why).
bool SaveGlobVar(const char* course_folder, const SaveFile& session, int code);
