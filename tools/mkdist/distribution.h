#pragma once
// A network-edition distribution: SETUP with setup.ini, units.aux, flist.aux,
// the course icons, the student program, the teacher module's stand-in and
// the course files. Written on the host, names and texts as the installer
// expects.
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
  // A host icon file packed as the course's icon; empty: a square drawn in
  // the course's own colour (MakeIcon).
  std::string icon_host = {};
};

struct Distribution {
  int class_count = 2;
  std::vector<int> workplace_counts = {3, 12};
  std::vector<Course> courses;
  bool with_teacher_files = true;  // net.exe and readme.txt in SETUP
  // Host files installed into the program folder beside velan.exe.
  std::vector<std::string> program_files;
  // The built student program packed as velan.exe; empty: a stand-in script
  // (the installer's tests tell the copies by their bytes).
  std::string velan_host;
  // The built installer packed as SETUP/setup, from which the school
  // installs; empty: none (the installer's tests run their own build's).
  std::string setup_host;
};

// A host name as the messages print it: UTF-8, and a name written in code
// page 1251 bytes (as a Windows tool would) read as such.
std::string Shown(const std::string& host_name);

// The fixture the tests and the demo use: three courses, the third not
// preselected, two classes.
Distribution StandardDistribution();

// A course from a built course folder on the host (coursebuild's and demoart's
// output; the folder's name is the course folder and the icon's name): its
// files and those of its data folder, preselected. The files that a run of
// the course leaves there (IsRunFile) are not the course's and stay out.
// Empty files lists when the folder cannot be read.
Course CourseFromFolder(const std::string& host_folder, const std::string& title, const std::string& description);

// A file that the programs write into a course folder while the course runs
// (answer log, saved run, attestation records, persistent variables, random
// memory, the matrix dump), by its host name, in any case.
bool IsRunFile(const std::string& host_name);

// The most courses units.aux holds; classes and workplaces are setup.ini's
// (setup::kMaxClasses, setup::kMaxWorkplaces).
inline constexpr size_t kMaxCourses = 10;

// Empty when the distribution's counts fit its records: 1 to kMaxCourses
// courses, 1 to 5 classes of 1 to 99 workplaces; else what does not.
std::string CheckCounts(const Distribution& dist);

// Empty when every name of the distribution can stand in flist.aux (code page
// 1251, at most 14 characters a file, 14 a course folder, none of the
// characters a Windows name or a flist.aux record cannot hold) and every
// course's line in units.aux and velan.cfg (no ":" or "," in its title, no
// line end in its texts, at most 254 characters), else what is wrong with the
// first that cannot.
std::string CheckNames(const Distribution& dist);

// Empty when no two things of the distribution share a name where the
// installer puts them side by side (SETUP and the program folder, in any
// case): course folders, icons, program files and the files of the
// distribution and of the installation; and no two courses share a title,
// which the course chooser shows. Else the first that do.
std::string CheckCollisions(const Distribution& dist);

// Empty when every host file the distribution is made of (the student
// program, the program files, the icons, the course files) is a regular file
// that can be read and whose size flist.aux can hold; else which is not and
// why.
std::string CheckSources(const Distribution& dist);

// What is wrong with the host file path as a source of the distribution
// (what names it in the answer: "the program file"), or empty.
std::string SourceProblem(const std::string& host_path, const std::string& what);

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
// Returns false when a file cannot be read or written; throws nothing.
bool WriteDistribution(const std::string& host_root, const Distribution& dist);

// The bytes of a 32 x 32 icon file with one image, a filled square of colour
// 0xRRGGBB on a transparent background.
std::vector<unsigned char> MakeIcon(unsigned colour);

// The colour of the drawn icon of course k (0-based): each of the ten its own.
unsigned IconColour(size_t k);

// The content of file name in the distribution (all files are small texts named
// after themselves, so a test can tell each copy by its bytes).
std::string FileContent(const std::string& name);

}  // namespace mkdist
