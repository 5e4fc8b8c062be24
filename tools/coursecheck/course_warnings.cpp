/*
 * Joins the texts of both checks into one list, frame pictures first; each check reads the course
 * folder for itself.
 */
#include "tools/coursecheck/course_warnings.h"

#include "tools/coursecheck/frame_pictures.h"
#include "tools/coursecheck/grid_pictures.h"

namespace coursecheck {

std::vector<std::string> CourseWarnings(const std::string& host_folder) {
  std::vector<std::string> out = FramePictureWarnings(host_folder);
  for (std::string& w : GridPictureWarnings(host_folder)) out.push_back(std::move(w));
  return out;
}

}  // namespace coursecheck
