#pragma once
// Turns the readable text source of a course into its files: the script and
// index (.tps/.ips), the attestation pair, the ten scrambled tool files and
// vld.sit. The source format is described in README.md beside this file.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace coursebuild {

// Whether the course is checked for what fails once it runs: a part without
// its frame welcome, two frames of one name, a line holding only "}", tool-file
// labels and lines longer than the programs read, unknown statements, labels
// that no tool part defines and parentheses that do not pair
// (CheckStatements), transitions and loops (CheckFlow). Tests of the player build the broken scripts it must survive
// without the check.
enum class FlowCheck { On, Off };

// Builds into out_dir (created when missing); the course name is out_dir's last
// component, its files named on the host in UTF-8 as the file layer maps the
// names. Returns an empty text on success, else "line N: what is wrong".
// warnings, when given, receives what the course may not mean but builds
// (with the flow check on), "line N: ..." each.
std::string BuildCourse(std::string_view source_utf8, const std::filesystem::path& out_dir,
                        FlowCheck flow_check = FlowCheck::On, std::vector<std::string>* warnings = nullptr);

}  // namespace coursebuild
