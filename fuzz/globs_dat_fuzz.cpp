// globs.dat: the course's persistent variables glob1 to glob3. The first
// byte of the input picks the variable stored (its low two bits) and the
// length of its new value (the rest), the bytes after it are the value and
// then the file as another run or a damaged disk left it. The values read
// stay within their slots, and a store changes its own variable only.
#include <cstdlib>
#include <string>

#include "common/globs_file.h"
#include "fuzz/screen_fixture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  TScrnWindow& w = fuzz::Screen();
  const int var = data[0] & 3;
  const size_t length = std::min<size_t>(data[0] >> 2, size - 1);
  const std::string value(reinterpret_cast<const char*>(data + 1), length);
  fuzz::WriteFile("FZ/globs.dat", {data + 1 + length, size - 1 - length});
  SaveFile& s = *w.Session;
  for (int i = 0; i < 3; ++i) s.StrValues[kVarGlob1 + i] = "unset";
  LoadGlobVars(w.CourseFolder.c_str(), s);
  SaveFile before = s;
  for (int i = 0; i < 3; ++i)
    if (s.StrValues[kVarGlob1 + i].size() > 127 || s.StrValues[kVarGlob1 + i].view().find('\0') != std::string::npos)
      std::abort();
  if (var == 3) return 0;
  s.StrValues[kVarGlob1 + var] = value;
  const std::string stored(s.StrValues[kVarGlob1 + var].view());
  if (!SaveGlobVar(w.CourseFolder.c_str(), s, kGlobVarCodeFirst + var)) std::abort();
  for (int i = 0; i < 3; ++i) s.StrValues[kVarGlob1 + i] = "unset";
  LoadGlobVars(w.CourseFolder.c_str(), s);
  // The stored value reads back up to its first NUL; the others as they were
  // read, or empty where the file was too short to hold them.
  const std::string back = stored.substr(0, stored.find('\0'));
  if (s.StrValues[kVarGlob1 + var].view() != back) std::abort();
  for (int i = 0; i < 3; ++i) {
    if (i == var) continue;
    const std::string_view was = before.StrValues[kVarGlob1 + i].view();
    const std::string_view now = s.StrValues[kVarGlob1 + i].view();
    if (now != was && !(was == "unset" && now.empty())) std::abort();
  }
  return 0;
}
