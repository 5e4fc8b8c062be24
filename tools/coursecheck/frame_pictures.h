#pragma once
// The pictures of a built course's frames that do not suit the 800x600
// training screen: a frame picture without a place that is not 800x600 (a
// desktop taken at another resolution: the menu bars and buttons of the script
// lie elsewhere on it), and one that passes the screen's edge at its place.
// courseplay and mkdist warn of them.
#include <string>
#include <vector>

namespace coursecheck {

// For the course folder on the host (its name is the course): one text a
// picture, such as "the picture desk.bmp of frame welcome is 640x480, not the
// screen's 800x600", for the frames of the lesson and of the attestation.
// Pictures that cannot be read are left to the run, which names them.
std::vector<std::string> FramePictureWarnings(const std::string& host_folder);

}  // namespace coursecheck
