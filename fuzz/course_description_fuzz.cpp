// The chooser's course description: the ":descript" lines of the frame
// "welcome" and the count of live frames, read from a course's index and
// script. The first two bytes give the length of the index; the rest after it
// is the script.
#include <algorithm>

#include "fuzz/fuzz_support.h"
#include "shell/course_description.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const size_t index = std::min<size_t>(size - 2, data[0] | (data[1] << 8));
  fuzz::WriteFile("DESC.ips", {data + 2, index});
  fuzz::WriteFile("DESC.tps", {data + 2 + index, size - 2 - index});
  const std::string folder = fuzz::WindowsFolder();
  ReadCourseDescription(folder + "DESC.ips", folder + "DESC.tps");
  CountLiveFrames(folder + "DESC.ips");
  return 0;
}
