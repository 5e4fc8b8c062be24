#pragma once
// One training screen without a window over the fuzz folder's course FZ, kept
// for the whole run of a target.
#include <filesystem>
#include <memory>

#include "common/course_root.h"
#include "engine/run/course_paths.h"
#include "engine/screen/scrn_window.h"
#include "fuzz/fuzz_support.h"

namespace fuzz {

inline TScrnWindow& Screen() {
  static std::unique_ptr<TScrnWindow> screen = [] {
    std::filesystem::create_directories(Folder() / "FZ" / "data");
    CourseRoot = WindowsFolder();
    StartStruct start;
    start.CourseFolder = "FZ";
    start.StartMarker = "+++";
    start.Settings = "000000000";
    start.UserName = "student";
    auto s = std::make_unique<TScrnWindow>(nullptr, "", start);
    SetCoursePaths(*s);
    s->Session->ScriptName = "FZ.tps";
    return s;
  }();
  return *screen;
}

}  // namespace fuzz
