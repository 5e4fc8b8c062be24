// courseplay [--headless] [--exam] [--resume] [--student NAME] [--events FILE]
// COURSE_FOLDER: runs one course on the training screen, for course authors
// and tests, and exits with the run's exit code.
#include <cstdio>
#include <string>

#include "tools/courseplay/course_player.h"
#include "tools/courseplay/player_window.h"

int main(int argc, char** argv) {
  return courseplay::RunCourse(argc, argv);
}
