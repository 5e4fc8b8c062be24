// demoart FOLDER: draws the demo course's pictures and sounds into FOLDER.
#include <cstdio>
#include <string>

#include "tools/demoart/demo_pictures.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: demoart FOLDER\n");
    return 2;
  }
  std::string error;
  if (!demoart::WriteDemoArt(argv[1], &error)) {
    std::fprintf(stderr, "demoart: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
