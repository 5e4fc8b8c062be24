#pragma once
// The builder's refusals of a script that would fail once it runs: a
// transition to a line or a frame that does not exist, and lines that can only
// come back to themselves without a statement that waits for the student
// (the player would spin there until its own guard ends the run).
#include <string>
#include <vector>

#include "tools/coursebuild/course_source.h"

namespace coursebuild {

// Empty when the script passes, else "line N: what is wrong" for the first
// fault in source order. Frames marked unused are not loaded by the player, so
// they are neither checked nor a target.
std::string CheckFlow(const std::vector<SourceFrame>& frames);

}  // namespace coursebuild
