// velan_artwork <folder>: draws the programs' pictures, cursors, icons, the
// search clip and the sounds into the folder.
#include <cstdio>

#include "tools/artwork/artwork.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: velan_artwork <folder>\n");
    return 2;
  }
  return artwork::WriteAll(argv[1]) ? 0 : 1;
}
