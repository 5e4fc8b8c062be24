#pragma once
// The files of one student workplace as the installer and the teacher's
// program leave them: velan.cfg and vls.ini in the server's workplace folder
// and in the program folder, wrd.ini in the Windows folder, and j.dat (the
// teacher's program creates it) with a free workplace.
#include <string>
#include <vector>

#include "common/workplace_struct.h"

namespace mkworkplace {

struct Course {
  std::string title;   // 1251
  std::string folder;
  std::string icon;    // without ".ico", empty for none
};

struct WorkplaceTree {
  std::string workplace_host;  // host folder of the server's workplace folder
  std::string program_host;    // host folder of the program folder
  std::string windows_host;    // host folder of the Windows folder
  std::string workplace_path;  // the workplace folder as velan names it, ending in "\"
  std::vector<Course> courses;
  std::string settings = "011111010";
  std::string user_name;       // 1251; "Неизвестный" when empty
  bool write_jdat = true;
};

// The j.dat of a free workplace: "Новый", every course open, three attempts each.
WorkplaceStruct FreeWorkplace();

// velan.cfg's text for the tree.
std::string ConfigText(const WorkplaceTree& tree);

// What keeps the tree from being written as the installer would write it (the
// workplace path without its final "\", a title or folder that velan.cfg's
// course line cannot hold); empty when nothing.
std::string TreeFault(const WorkplaceTree& tree);

// Writes the files, making the folders; false with error set on failure or
// when TreeFault names a fault.
bool WriteWorkplaceTree(const WorkplaceTree& tree, std::string* error);

// Writes only the free j.dat into the host folder of a workplace.
bool WriteFreeRecord(const std::string& workplace_host, std::string* error);

}  // namespace mkworkplace
