#pragma once
// One run of a course FZ on a fresh headless screen: a frame "welcome" over an
// 800 x 600 picture, small pictures p1 to p3 beside it, the script from a
// source or from raw .ips/.tps bytes, and one tool file from raw lines. A
// script error or an exit ends the run; the screen and its windows are gone
// when the object is.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "common/course_root.h"
#include "common/display_colors.h"
#include "common/tool_scramble.h"
#include "engine/screen/scrn_window.h"
#include "fuzz/fuzz_support.h"
#include "platform/headless/headless_screen.h"
#include "platform/window/window_system.h"
#include "tools/coursebuild/course_builder.h"

namespace fuzz {

class ElementRun {
 public:
  ElementRun() {
    headless_ = &platform::HeadlessScreen::Install({1024, 768});
    headless_->echo_message_boxes = false;
    ColorBlack = 0x000000;
    ColorGray = 0x808080;
    ColorLtGray = 0xC0C0C0;
    ColorWhite = 0xFFFFFF;
    ColorRed = 0xFF0000;
    ColorYellow = 0xFFFF00;
    ColorNavy = 0x000080;
    namespace fs = std::filesystem;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(Course(), ec)) {
      if (entry.is_regular_file()) fs::remove(entry.path(), ec);
    }
    Pictures();
  }
  ~ElementRun() {
    screen_.reset();
    platform::WindowSystem::Get().Reset();
  }
  ElementRun(const ElementRun&) = delete;
  ElementRun& operator=(const ElementRun&) = delete;

  // A course whose frame "welcome" runs these source lines, with `section`
  // (1251 lines, LF or CR LF) under `label` as the only content of `file`.
  void Build(const std::string& lines_utf8, const char* file, const char* label, std::span<const uint8_t> section) {
    const std::string source = "[script]\nframe welcome main 0 0\n" + lines_utf8 + "| readall | |\n";
    if (!coursebuild::BuildCourse(source, Course()).empty()) return;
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

  // A course of the script files as given and no tool files.
  void BuildScript(std::span<const uint8_t> ips, std::span<const uint8_t> tps) {
    WriteFile("FZ/FZ.ips", ips);
    WriteFile("FZ/FZ.tps", tps);
    WriteFile("FZ/vld.sit", {});
    built_ = true;
  }

  // Starts the run at "welcome" and plays the events (the events-file format).
  void Play(std::string_view events) {
    if (!built_) return;
    CourseRoot = WindowsFolder();
    StartStruct start;
    start.CourseFolder = "FZ";
    start.StartMarker = "+++";
    start.Settings = "000000000";
    start.UserName = "student";
    try {
      screen_ = std::make_unique<TScrnWindow>(nullptr, "", start);
      screen_->Create();
      headless_->Play(events);
    } catch (const Exit&) {
    }
  }

 private:
  static std::filesystem::path Course() { return Folder() / "FZ"; }

  // Written once per process: the frame's picture and three small ones with
  // grey and light grey edges, such as grids and buttons are found by.
  static void Pictures() {
    static bool written = false;
    if (written) return;
    written = true;
    std::filesystem::create_directories(Course() / "data");
    Bmp("FZ/data/main.bmp", 800, 600);
    Bmp("FZ/data/p1.bmp", 40, 20);
    Bmp("FZ/data/p2.bmp", 64, 48);
    Bmp("FZ/data/p3.bmp", 12, 12);
  }
  static void Bmp(const std::string& name, int w, int h) {
    const int row = (w * 3 + 3) / 4 * 4;
    std::vector<uint8_t> b = {'B', 'M'};
    auto put = [&](uint32_t v, int n) {
      for (int i = 0; i < n; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    put(static_cast<uint32_t>(54 + row * h), 4), put(0, 4), put(54, 4);
    put(40, 4), put(static_cast<uint32_t>(w), 4), put(static_cast<uint32_t>(h), 4), put(1, 2), put(24, 2);
    put(0, 4), put(static_cast<uint32_t>(row * h), 4), put(2835, 4), put(2835, 4), put(0, 4), put(0, 4);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const uint8_t v = x % 8 == 0 || y % 8 == 0 ? 0x80 : x % 8 == 1 || y % 8 == 1 ? 0xC0 : 0xFF;
        b.insert(b.end(), {v, v, v});
      }
      b.resize(b.size() + static_cast<size_t>(row - w * 3), 0);
    }
    WriteFile(name, b);
  }

  platform::HeadlessScreen* headless_ = nullptr;
  std::unique_ptr<TScrnWindow> screen_;
  bool built_ = false;
};

}  // namespace fuzz
