// velan: the student's training program.
#include <cstdio>

int main() {
  std::fputs("velan: not built yet\n", stderr);
  return 0;
}
