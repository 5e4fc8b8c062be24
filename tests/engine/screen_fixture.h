#pragma once
// Fixtures of the screen tests: a course folder in a fresh temporary root,
// pictures drawn here and written as 24-bit BMP files.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/course_root.h"
#include "common/display_colors.h"
#include "engine/run/answer_line.h"
#include "engine/script/script_error.h"
#include "engine/screen/scrn_window.h"
#include "platform/file/file_layer.h"
#include "platform/graphics/surface.h"
#include "platform/headless/headless_screen.h"
#include "platform/input/input_router.h"
#include "platform/system/process_exit.h"
#include "platform/text/cp1251.h"
#include "platform/window/window_system.h"
#include "tools/coursebuild/course_builder.h"

namespace screen_test {

using namespace platform::text::literals;

inline void PutLe(std::vector<uint8_t>& out, uint32_t v, int n) {
  for (int i = 0; i < n; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A bottom-up 24-bit BMP file of the picture.
inline std::vector<uint8_t> BmpBytes(const platform::Surface& s) {
  const int row = (s.width * 3 + 3) / 4 * 4;
  const uint32_t data = static_cast<uint32_t>(row * s.height);
  std::vector<uint8_t> out;
  out.push_back('B');
  out.push_back('M');
  PutLe(out, 54 + data, 4);
  PutLe(out, 0, 4);
  PutLe(out, 54, 4);
  PutLe(out, 40, 4);
  PutLe(out, static_cast<uint32_t>(s.width), 4);
  PutLe(out, static_cast<uint32_t>(s.height), 4);
  PutLe(out, 1, 2);
  PutLe(out, 24, 2);
  PutLe(out, 0, 4);
  PutLe(out, data, 4);
  PutLe(out, 2835, 4);
  PutLe(out, 2835, 4);
  PutLe(out, 0, 4);
  PutLe(out, 0, 4);
  for (int y = s.height - 1; y >= 0; --y) {
    for (int x = 0; x < s.width; ++x) {
      const uint32_t c = s.Pixel(x, y);
      out.push_back(static_cast<uint8_t>(c));
      out.push_back(static_cast<uint8_t>(c >> 8));
      out.push_back(static_cast<uint8_t>(c >> 16));
    }
    for (int p = s.width * 3; p < row; ++p) out.push_back(0);
  }
  return out;
}

inline void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream f(path, std::ios::binary);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
  WriteFile(path, std::vector<uint8_t>(text.begin(), text.end()));
}

inline std::string ReadText(const std::filesystem::path& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// The lines of a course's answers.txt after the start line, each up to its
// line end, in UTF-8.
inline std::vector<std::string> AnswerLinesUtf8(const std::filesystem::path& course) {
  const std::string all = ReadText(course / "answers.txt");
  std::vector<std::string> out;
  for (size_t at = kAnswerLineSize; at + kAnswerLineSize <= all.size(); at += kAnswerLineSize) {
    const std::string cell = all.substr(at, kAnswerLineSize);
    out.push_back(platform::text::Utf8From1251(cell.substr(0, cell.find("\r\n"))));
  }
  return out;
}

// A temporary folder of its own for each test, removed at the end.
class TempFolder {
 public:
  TempFolder() {
    static int counter = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("velan-screen-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// What the exit handler of the tests throws in place of ending the process.
struct ProcessExit {
  int code;
};

// A screen of a course KURS1 in a temporary root, made without a window, with
// the colours a display samples and every exit and error box caught.
class ScreenTest : public testing::Test {
 protected:
  void SetUp() override {
    ColorBlack = 0x000000;
    ColorGray = 0x808080;
    ColorLtGray = 0xC0C0C0;
    ColorWhite = 0xFFFFFF;
    ColorRed = 0xFF0000;
    ColorYellow = 0xFFFF00;
    ColorNavy = 0x000080;
    platform::SetExitHandlerForTests([](int code) { throw ProcessExit{code}; });
    SetScriptErrorBoxForTests([this](std::string_view text, std::string_view) { boxes.emplace_back(text); });
    std::filesystem::create_directories(DataFolder());
    start.CourseFolder = "KURS1";
    start.StartMarker = "+++";
    start.Settings = "000000000";
    start.UserName = platform::text::Cp1251FromUtf8("Иванов");
    screen = std::make_unique<TScrnWindow>(nullptr, "", start);
    screen->CourseFolder = platform::file::WindowsPathOf(CourseFolder().string()) + "\\";
    screen->PictureFolder = std::string(screen->CourseFolder.view()) + "data\\";
  }
  void TearDown() override {
    screen.reset();
    SetScriptErrorBoxForTests(nullptr);
    platform::SetExitHandlerForTests(nullptr);
  }

  std::filesystem::path CourseFolder() const { return temp.path() / "KURS1"; }
  std::filesystem::path DataFolder() const { return CourseFolder() / "data"; }
  void Picture(const std::string& name, const platform::Surface& s) {
    WriteFile(DataFolder() / (name + ".bmp"), BmpBytes(s));
  }
  void Frame(int index, const char* name, const char* picture, int x, int y) {
    CadrStruct& c = screen->Cadrs[index];
    c.Header.Name = name;
    c.Header.Picture = picture;
    c.Header.X = static_cast<int16_t>(x);
    c.Header.Y = static_cast<int16_t>(y);
    if (screen->CadrCount <= index) screen->CadrCount = index + 1;
  }
  // Runs what must end in the script error report; checks its message (UTF-8)
  // and the exit code.
  void ExpectScriptError(const std::function<void()>& f, const std::string& message_utf8) {
    boxes.clear();
    try {
      f();
      ADD_FAILURE() << "no script error";
    } catch (const ProcessExit& e) {
      EXPECT_EQ(e.code, 1);
      ASSERT_EQ(boxes.size(), 1u);
      const std::string text = platform::text::Utf8From1251(boxes[0]);
      EXPECT_EQ(text.substr(0, text.find('\r')), message_utf8);
    }
  }

  TempFolder temp;
  StartStruct start;
  std::unique_ptr<TScrnWindow> screen;
  std::vector<std::string> boxes;
};

// Whole runs on the headless display: a course KURS1 whose frame "welcome" shows
// an 800 x 600 picture.
class RunTest : public ScreenTest {
 protected:
  void SetUp() override {
    headless = &platform::HeadlessScreen::Install({1024, 768});
    headless->echo_message_boxes = false;
    headless->modes = {{640, 480, 16, 60}, {800, 600, 16, 60}, {800, 600, 16, 75}, {800, 600, 32, 85},
                       {1024, 768, 32, 60}};
    ScreenTest::SetUp();
    WriteFile(CourseFolder() / "vld.sit", {});
    Picture("main", platform::Surface(800, 600, 0x336699));
    SetRoot();
  }
  void TearDown() override {
    ScreenTest::TearDown();
    platform::WindowSystem::Get().Reset();
  }
  // The course root is the temporary folder; the screen finds KURS1 in it.
  void SetRoot() { CourseRoot = platform::file::WindowsPathOf(temp.path().string()) + "\\"; }

  // A course whose one frame "welcome" runs these lines (statement,
  // transition), as its training script or, for base "_KURS", its attestation.
  void Course(const std::vector<std::pair<std::string, std::string>>& welcome_lines,
              const std::string& base = "KURS1") {
    std::string source = base[0] == '_' ? "[attestation]\n" : "[script]\n";
    source += "frame welcome main 0 0\n";
    for (const auto& [statement, transition] : welcome_lines) source += "| " + statement + " | " + transition + " |\n";
    ASSERT_EQ(coursebuild::BuildCourse(source, CourseFolder(), coursebuild::FlowCheck::Off), "");
  }
  // Builds the screen anew from `start` (an error review's when asked), creates
  // its window and runs the start-up; returns the exit code when the process
  // would have ended.
  std::optional<int> Start(bool error_review = false) {
    screen = std::make_unique<TScrnWindow>(nullptr, "", start);
    screen->ErrorReview = error_review ? 1 : 0;
    try {
      screen->Create();
      headless->Wait(platform::GetDoubleClickTime() + 20);
    } catch (const ProcessExit& e) {
      return e.code;
    }
    return std::nullopt;
  }
  bool Called(const std::string& call) const {
    const auto& calls = headless->Calls();
    return std::find(calls.begin(), calls.end(), call) != calls.end();
  }
  int IndexOf(const std::string& call) const {
    const auto& calls = headless->Calls();
    return static_cast<int>(std::find(calls.begin(), calls.end(), call) - calls.begin());
  }

  platform::HeadlessScreen* headless = nullptr;
};

}  // namespace screen_test
