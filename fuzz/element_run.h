#pragma once
// One run of a course on a fresh headless screen. The course FZ has a frame
// "welcome" over an 800 x 600 picture, small pictures p1 to p3 beside it, its
// script from a source and one tool file from raw lines; any other course
// keeps its tool files and pictures and takes its script as raw .ips/.tps
// bytes. A script error or an exit ends the run; the screen and its windows
// are gone when the object is, and the next run starts without the files that
// this one wrote. The headless screen is installed once and reset to a fresh
// one's state at the end of every run, keeping the room its lists took, so
// that a run leaves nothing behind that the next could see and allocates what
// it frees (the fuzzer's leak check then has no reason to run an input twice).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/course_root.h"
#include "common/display_colors.h"
#include "common/tool_scramble.h"
#include "engine/screen/scrn_window.h"
#include "fuzz/fuzz_support.h"
#include "platform/driver/event_script.h"
#include "platform/headless/headless_screen.h"
#include "platform/system/process_exit.h"
#include "platform/window/window_system.h"
#include "tools/coursebuild/course_builder.h"

namespace fuzz {

class ElementRun {
 public:
  explicit ElementRun(std::string course = "FZ") : course_(std::move(course)) {
    headless_ = platform::HeadlessScreen::Current();
    if (headless_ == nullptr) headless_ = &FreshScreen();
    ColorBlack = 0x000000;
    ColorGray = 0x808080;
    ColorLtGray = 0xC0C0C0;
    ColorWhite = 0xFFFFFF;
    ColorRed = 0xFF0000;
    ColorYellow = 0xFFFF00;
    ColorNavy = 0x000080;
    RemoveRunFiles(Course());
    if (course_ == "FZ") Pictures();
  }
  ~ElementRun() {
    screen_.reset();
    platform::RunExitRestores();
    FreshScreen();
  }
  ElementRun(const ElementRun&) = delete;
  ElementRun& operator=(const ElementRun&) = delete;

  // A course whose frame "welcome" runs these source lines, with `section`
  // (1251 lines, LF or CR LF) under `label` as the only content of `file`.
  void Build(const std::string& lines_utf8, const char* file, const char* label, std::span<const uint8_t> section) {
    const std::string source = "[script]\nframe welcome main 0 0\n" + lines_utf8 + "| readall | |\n";
    for (const char* f : kToolFiles) std::filesystem::remove(Course() / f);
    if (!BuildOrRewrite(source)) return;
    std::string text = std::string(label) + ":\n";
    text.append(reinterpret_cast<const char*>(section.data()), section.size());
    text += "\n<stop>\n";
    std::string bytes;
    for (size_t at = 0; at < text.size();) {
      size_t end = text.find('\n', at);
      if (end == std::string::npos) end = text.size();
      std::string_view line(text.data() + at, end - at);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      for (char c : line) bytes += static_cast<char>(c ^ kToolScramble);
      bytes += "\r\n";
      at = end + 1;
    }
    WriteFile(std::string("FZ/") + file, {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
    built_ = true;
  }

  // The course's script files as given.
  void BuildScript(std::span<const uint8_t> ips, std::span<const uint8_t> tps) {
    WriteFile(course_ + "/" + course_ + ".ips", ips);
    WriteFile(course_ + "/" + course_ + ".tps", tps);
    built_ = true;
  }

  // A small picture of grey cells, as grids and buttons are found by: four
  // bits a pixel over the three greys, so that reading it is cheap.
  static void Bmp(const std::string& name, int w, int h) {
    const int row = (w * 4 + 31) / 32 * 4;
    constexpr uint32_t kHeader = 54 + 3 * 4;
    std::vector<uint8_t> b = {'B', 'M'};
    auto put = [&](uint32_t v, int n) {
      for (int i = 0; i < n; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    put(static_cast<uint32_t>(kHeader + row * h), 4), put(0, 4), put(kHeader, 4);
    put(40, 4), put(static_cast<uint32_t>(w), 4), put(static_cast<uint32_t>(h), 4), put(1, 2), put(4, 2);
    put(0, 4), put(static_cast<uint32_t>(row * h), 4), put(2835, 4), put(2835, 4), put(3, 4), put(0, 4);
    put(0x808080, 4), put(0xC0C0C0, 4), put(0xFFFFFF, 4);
    for (int y = 0; y < h; ++y) {
      std::vector<uint8_t> line(static_cast<size_t>(row), 0);
      for (int x = 0; x < w; ++x) {
        const uint8_t v = x % 8 == 0 || y % 8 == 0 ? 0 : x % 8 == 1 || y % 8 == 1 ? 1 : 2;
        line[static_cast<size_t>(x / 2)] |= static_cast<uint8_t>(x % 2 == 0 ? v << 4 : v);
      }
      b.insert(b.end(), line.begin(), line.end());
    }
    WriteFile(name, b);
  }

  // Starts the run at "welcome" and plays the events (the events-file format),
  // parsed the first time they come.
  void Play(std::string_view events) {
    if (!built_) return;
    static auto* parsed = new std::map<std::string, std::vector<platform::EventAction>, std::less<>>;  // never destroyed
    auto it = parsed->find(events);
    if (it == parsed->end()) {
      std::string error;
      auto actions = platform::ParseEventScript(events, &error);
      if (!actions) {
        std::fprintf(stderr, "bad event script: %s\n", error.c_str());
        std::abort();
      }
      it = parsed->emplace(std::string(events), std::move(*actions)).first;
    }
    CourseRoot = WindowsFolder();
    StartStruct start;
    start.CourseFolder = course_;
    start.StartMarker = "+++";
    start.Settings = "000000000";
    start.UserName = "student";
    try {
      screen_ = std::make_unique<TScrnWindow>(nullptr, "", start);
      // A script that loops without a wait ends as in the player, only sooner.
      screen_->MaxStatementsWithoutWait = 20000;
      // The same draws every time, so that an input that fails fails again.
      screen_->RandSeed = 1;
      screen_->Create();
      headless_->Queue(it->second);
      headless_->Run();
    } catch (const Exit&) {
    }
  }

 private:
  static constexpr const char* kToolFiles[] = {"message.sit", "task.sit", "textarea.sit", "moving.sit",
                                               "rubber.sit",  "menu.sit", "list.sit",     "run.sit",
                                               "region.sit",  "text.sit"};
  std::filesystem::path Course() const { return Folder() / course_; }

  // The course of source, built the first time and written again from the
  // bytes kept then: the few sources come back with every input.
  bool BuildOrRewrite(const std::string& source) const {
    using Files = std::vector<std::pair<std::filesystem::path, std::string>>;
    static std::map<std::string, Files>* built = new std::map<std::string, Files>;  // never destroyed
    const std::filesystem::path course = Course();
    if (auto it = built->find(source); it != built->end()) {
      for (const auto& [path, bytes] : it->second)
        std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      return true;
    }
    // The section is written beside the built files, so the builder's check
    // of the labels the script names would find none.
    if (!coursebuild::BuildCourse(source, course, coursebuild::FlowCheck::Off).empty()) return false;
    Files files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(course, ec)) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      files.emplace_back(entry.path(), std::string(std::istreambuf_iterator<char>(in), {}));
    }
    built->emplace(source, std::move(files));
    return true;
  }

  // The desktop is the training screen's size, so that no display mode is
  // switched and no surface is larger than the screen needs.
  static platform::HeadlessScreen& FreshScreen() {
    platform::HeadlessScreen* screen = platform::HeadlessScreen::Current();
    if (screen == nullptr) screen = &platform::HeadlessScreen::Install({800, 600});
    else screen->Reset({800, 600});
    screen->echo_message_boxes = false;
    return *screen;
  }

  // Written once per process: the frame's picture and three small ones.
  static void Pictures() {
    static bool written = false;
    if (written) return;
    written = true;
    std::filesystem::create_directories(Folder() / "FZ" / "data");
    Bmp("FZ/data/main.bmp", 800, 600);
    Bmp("FZ/data/p1.bmp", 40, 20);
    Bmp("FZ/data/p2.bmp", 64, 48);
    Bmp("FZ/data/p3.bmp", 12, 12);
  }
  platform::HeadlessScreen* headless_ = nullptr;
  std::string course_;
  std::unique_ptr<TScrnWindow> screen_;
  bool built_ = false;
};

}  // namespace fuzz
