#pragma once
// What courseplay and mkdist say of a built course before they play or pack
// it: its frame pictures that do not suit the screen, and its grid pictures
// without the colour their range selection looks for.
#include <string>
#include <vector>

namespace coursecheck {

// The warnings for the course folder on the host, one text each; the display
// colours must have been sampled.
std::vector<std::string> CourseWarnings(const std::string& host_folder);

}  // namespace coursecheck
