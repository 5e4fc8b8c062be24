// The temporaries that a program killed between a temporary file and its
// rename left beside the files it replaces whole; they go at the start.
#include <string>

#include "common/course_root.h"
#include "common/workplace_folders.h"
#include "platform/file/file_layer.h"
#include "platform/text/cp1251.h"
#include "shell/main_wind.h"
#include "shell/shell_globals.h"

using namespace platform::text::literals;

void TMainWind::RemoveStaleTemporaries() {
  static const std::string kCourseFiles[] = {"temp.$$$", "errors.mst", "examen.mst", "Массив матриц.txt"_cp1251};
  for (int i = 0; i < CourseCount; ++i) {
    const std::string folder = std::string(CourseRoot.view()) + std::string(FieldText(Courses[i].folder)) + "\\";
    for (const std::string& name : kCourseFiles) platform::file::RemoveStaleTemporaries(folder + name);
  }
  platform::file::RemoveStaleTemporaries(std::string(WorkplaceFolder.view()) + "velan.cfg");
}
