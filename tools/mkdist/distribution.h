#pragma once
// A small network-edition distribution for trying and testing the installer:
// SETUP with setup.ini, units.aux, flist.aux, course icons, stand-in programs and
// course files. Written on the host, names and texts as the installer expects.
#include <string>
#include <vector>

namespace mkdist {

struct Course {
  std::string title;        // 1251
  std::string icon;         // icon file name without ".ico"
  std::string folder;       // course folder name
  bool preselected = true;
  std::string description;  // 1251
  // Files of the course: in its folder and in its DATA folder.
  std::vector<std::string> files;
  std::vector<std::string> data_files;
};

struct Distribution {
  int class_count = 2;
  std::vector<int> workplace_counts = {3, 12};
  std::vector<Course> courses;
  bool with_teacher_files = true;  // net.exe and readme.txt in SETUP
};

// The fixture the tests and the demo use: three courses, the third not
// preselected, two classes.
Distribution StandardDistribution();

// Writes dist under host_root (the distribution root; SETUP is made in it).
// Returns false when a file cannot be written.
bool WriteDistribution(const std::string& host_root, const Distribution& dist);

// The bytes of a 32 x 32 icon file with one image, a filled square of colour
// 0xRRGGBB on a transparent background.
std::vector<unsigned char> MakeIcon(unsigned colour);

// The content of file name in the distribution (all files are small texts named
// after themselves, so a test can tell each copy by its bytes).
std::string FileContent(const std::string& name);

}  // namespace mkdist
