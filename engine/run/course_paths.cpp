// The folders of a run and its persistent variables, set at start-up.
#include "engine/run/course_paths.h"

#include <string>

#include "common/course_root.h"
#include "common/globs_file.h"
#include "engine/screen/scrn_window.h"

void SetCoursePaths(TScrnWindow& screen) {
  screen.CourseRootFolder = CourseRoot;
  std::string folder = std::string(CourseRoot.view()) + std::string(screen.Session->ScriptName.view()) + "\\";
  screen.CourseFolder = folder;
  screen.PictureFolder = folder + "data\\";
  LoadGlobVars(screen.CourseFolder.c_str(), *screen.Session);
}
