// mkdist: writes a small distribution of the network edition for the installer.
//   mkdist FOLDER   makes FOLDER/SETUP with its list files, icons and sources.
#include <cstdio>

#include "tools/mkdist/distribution.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: mkdist FOLDER\n", stderr);
    return 2;
  }
  if (!mkdist::WriteDistribution(argv[1], mkdist::StandardDistribution())) {
    std::fprintf(stderr, "mkdist: cannot write the distribution under %s\n", argv[1]);
    return 1;
  }
  return 0;
}
