#pragma once
// What the chooser and the course properties read of a course's script: the
// description lines of its "welcome" frame and the number of its frames.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The lines after ":descript" NN in the frame "welcome" of folder\name.ips /
// .tps, each without its first character; nothing when the course has none.
std::optional<std::vector<std::string>> ReadCourseDescription(std::string_view index_path,
                                                              std::string_view script_path);

// The live records (byte 14 "0") of a course index; 0 for a missing file.
int CountLiveFrames(std::string_view index_path);
