#pragma once
// The pictures in which a range selection of a built course looks for the
// lines of its grid and which hold no pixel of their colour: a grey grid
// (rubber.sit sub-kind 0) is found by the display's grey, and a picture whose
// painting program left its lines one shade off (7F7F7F) builds and plays
// without a word, while no cell can ever be selected. courseplay and mkdist
// warn of them.
#include <string>
#include <vector>

namespace coursecheck {

// For the course folder on the host: one text a rubber( statement, such as
// "the picture sheet.bmp of frame welcome has no pixel of the grey 808080 by
// which rubber(cells) finds its grid's lines ...". The pictures are the
// frame's own and those its write( statements lay over it; a frame without a
// picture of its own, a label that rubber.sit lacks and a picture that cannot
// be read are left to the run. The display colours must have been sampled.
std::vector<std::string> GridPictureWarnings(const std::string& host_folder);

}  // namespace coursecheck
