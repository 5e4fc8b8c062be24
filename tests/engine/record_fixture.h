#pragma once
// A training screen made without a window over a fresh course folder, for the
// tests of the lesson engine's files.
#include <memory>
#include <string>

#include "../platform/temp_folder.h"
#include "engine/screen/scrn_window.h"
#include "platform/file/file_layer.h"
#include "platform/text/cp1251.h"

namespace velan_test {

struct EngineFixture {
  TempFolder folder;
  std::unique_ptr<TScrnWindow> screen;

  explicit EngineFixture(const char* marker = "+++", const char* user = "Иванов", uint8_t exam = 0) {
    StartStruct start;
    start.CourseFolder = "DEMO";
    start.StartMarker = marker;
    start.Settings = "011000000";
    start.UserName = platform::text::Cp1251FromUtf8(user);
    start.Exam = exam;
    screen = std::make_unique<TScrnWindow>(nullptr, "", start);
    screen->CourseFolder = platform::file::WindowsPathOf(folder.path()) + "\\";
  }
  // A frame of the frame table with lines of the given statements.
  void AddCadr(const char* name, std::initializer_list<const char*> statements) {
    CadrStruct& c = screen->Cadrs[screen->CadrCount++];
    c.Header.Name = name;
    int i = 0;
    for (const char* st : statements) {
      c.Lines[i].Statement = st;
      c.Lines[i].Next = static_cast<int16_t>(i + 1);
      ++i;
    }
    c.LineCount = i;
  }
};

}  // namespace velan_test
