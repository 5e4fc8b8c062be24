#pragma once
// A small network-edition distribution for trying and testing the installer:
// SETUP with setup.ini, units.aux, flist.aux, course icons, stand-in programs and
// course files. Written on the host, names and texts as the installer expects.
#include <string>
#include <vector>

#include "common/kurs_struct.h"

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
  // A built course on the host whose files are copied as they are; empty:
  // every file is a small text named after itself (FileContent).
  std::string source_host;
};

struct Distribution {
  int class_count = 2;
  std::vector<int> workplace_counts = {3, 12};
  std::vector<Course> courses;
  bool with_teacher_files = true;  // net.exe and readme.txt in SETUP
  // Host files installed into the program folder beside velan.exe.
  std::vector<std::string> program_files;
};

// The fixture the tests and the demo use: three courses, the third not
// preselected, two classes.
Distribution StandardDistribution();

// A course from a built course folder on the host (coursebuild's and demoart's
// output; the folder's name is the course folder): its files and those of its
// data folder, preselected. The files that a run of the course leaves there
// (IsRunFile) are not the course's and stay out. Empty files lists when the
// folder cannot be read.
Course CourseFromFolder(const std::string& host_folder, const std::string& title, const std::string& description);

// A file that the programs write into a course folder while the course runs
// (answer log, saved run, attestation records, persistent variables, random
// memory, the matrix dump), by its host name, in any case.
bool IsRunFile(const std::string& host_name);

// Empty when every name of the distribution can stand in flist.aux (code page
// 1251, at most 14 characters a file, 14 a course folder) and every course's
// line in units.aux (no ":" in its title, at most 254 characters), else what
// is wrong with the first that cannot.
std::string CheckNames(const Distribution& dist);

// The longest course title: the course records of velan.cfg hold it in
// char[32] (KursStruct).
inline constexpr size_t kTitleMax = sizeof(KursStruct::title) - 1;

// Empty when a course of a built folder (CourseFromFolder) can be installed
// and started: its script <folder>.tps and index <folder>.ips are there (the
// program looks for them by the folder's name), and its title has 1 to
// kTitleMax characters; else what is wrong.
std::string CheckBuiltCourse(const Course& course);

// Whether the course's welcome frame opens with ":descript NN" lines, the
// text that velan's course chooser shows under the title.
bool HasChooserDescription(const Course& course);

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
