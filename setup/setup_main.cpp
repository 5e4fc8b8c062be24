// setup: the installer of the network edition.
#include <cstdio>

int main() {
  std::fputs("setup: not built yet\n", stderr);
  return 0;
}
