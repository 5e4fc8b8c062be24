#pragma once
// The frames of a built course as the course tools look at them before a run:
// the lesson's script and the attestation's, read from the course folder.
#include <optional>
#include <string>
#include <vector>

#include "common/cadr_struct.h"

namespace coursecheck {

struct BuiltFrame {
  CadrHeaderStruct header;
  std::vector<std::string> statements;  // 1251, as the script stores them
};

struct BuiltCourse {
  std::string windows;  // the course folder as the file layer names it, without the last "\"
  std::string ext;      // the pictures' extension: ".bmp", or ".vld" when the data folder holds no ".bmp"
  std::vector<BuiltFrame> frames;  // the lesson's, then the attestation's
};

// Nothing when the host folder is no course folder the file layer can name.
std::optional<BuiltCourse> ReadBuiltCourse(const std::string& host_folder);

// The bytes of a file of the course's data folder (name with extension, 1251).
std::optional<std::vector<char>> ReadDataFile(const BuiltCourse& course, const std::string& file);

// A tool file of the course (message.sit, rubber.sit, ...), its lines unscrambled.
std::vector<std::string> ReadToolFile(const BuiltCourse& course, const std::string& file);

}  // namespace coursecheck
