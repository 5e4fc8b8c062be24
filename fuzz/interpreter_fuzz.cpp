// The interpreter running a course's statements: the input is a course's
// index and script (the first two bytes give the length of the index), played
// from "welcome" on the headless screen over the demo course's tool files,
// with a picture under every name the demo lists, and a few clicks, keys and
// waits for its elements and timers.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "fuzz/element_run.h"

namespace {

// The demo course built into FZI once, its pictures stood in by small ones.
void PrepareCourse() {
  static bool done = false;
  if (done) return;
  done = true;
  std::ifstream in(std::string(VELAN_SOURCE_DIR) + "/demo/demo.src", std::ios::binary);
  std::stringstream source;
  source << in.rdbuf();
  const std::filesystem::path course = fuzz::Folder() / "FZI";
  coursebuild::BuildCourse(source.str(), course);
  std::filesystem::create_directories(course / "data");
  // vld.sit: 19-byte records, the name in the first 15.
  std::ifstream vld(course / "vld.sit", std::ios::binary);
  char record[19];
  while (vld.read(record, sizeof record)) {
    const std::string name(record, strnlen(record, 15));
    if (!name.empty()) fuzz::ElementRun::Bmp("FZI/data/" + name, 96, 64);
  }
}

constexpr const char* kPlay =
    "wait 600\n"
    "click 70 140\nwait 600\ndblclick 70 140\nwait 600\n"
    "down 300 200\nmove 320 220\nup 340 240\nwait 600\n"
    "key DOWN\nkey RETURN\ntype ab\nkey RETURN\nwait 600\n"
    "click 40 30\nwait 600\nclick 120 60\nwait 600\nkey ESCAPE\nwait 2000\n"
    "click 400 300\nwait 5000\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  PrepareCourse();
  const size_t index = std::min<size_t>(size - 2, data[0] | (data[1] << 8));
  fuzz::ElementRun run("FZI");
  run.BuildScript({data + 2, index}, {data + 2 + index, size - 2 - index});
  run.Play(kPlay);
  return 0;
}

// A whole run touches so many counters that the entropic schedule's search
// of its rarest features costs more than the run itself; and no other process
// adds to the corpus, which the fuzzer would otherwise list again and again.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::DefaultFlags(argc, argv, {"-entropic=0", "-reload=0"});
  return 0;
}
