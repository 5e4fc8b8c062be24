// dibconv IN.bmp OUT.ppm: decodes a bitmap with the programs' own reader and
// writes it as binary PPM (P6). Exit 0 on success; 1 with a one-line error on
// a rejected picture or a file that cannot be written; 2 on wrong usage.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/image/dib_reader.h"
#include "platform/system/command_line.h"

namespace {
constexpr const char* kUsage = "usage: dibconv IN.bmp OUT.ppm";
}  // namespace

int main(int argc, char** argv) {
  if (auto code = platform::AnswerHelp(argc, argv, "dibconv", kUsage, {})) return *code;
  if (argc != 3) {
    std::fprintf(stderr, "%s\n", kUsage);
    return 2;
  }
  const platform::image::DibResult r = platform::image::ReadDibFile(argv[1]);
  if (!r) {
    std::fprintf(stderr, "dibconv: %s: %s\n", argv[1], r.error.c_str());
    return 1;
  }
  const platform::Surface& s = *r.picture;
  std::vector<char> out;
  const std::string head = "P6\n" + std::to_string(s.width) + " " + std::to_string(s.height) + "\n255\n";
  out.assign(head.begin(), head.end());
  out.reserve(out.size() + static_cast<size_t>(s.width) * s.height * 3);
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x) {
      const uint32_t c = s.Row(y)[x];
      out.push_back(static_cast<char>(c >> 16));
      out.push_back(static_cast<char>(c >> 8));
      out.push_back(static_cast<char>(c));
    }
  std::ofstream f(argv[2], std::ios::binary | std::ios::trunc);
  if (!f.write(out.data(), static_cast<std::streamsize>(out.size())) || !f.flush()) {
    std::fprintf(stderr, "dibconv: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
