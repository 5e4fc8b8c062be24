#pragma once
// The builder's refusals of statements that the player cannot carry out: a
// parenthesis or a double quote that does not pair, a statement that is no
// keyword, assignment or bracket line ("Неизвестный оператор"), and a label
// that the tool file a statement looks in does not hold ("Идентификатор не
// найден", "Не найден файл"). A name the run fills in (<<<n>>>, RND3) is left
// to the run.
#include <map>
#include <string>
#include <vector>

#include "tools/coursebuild/course_source.h"

namespace coursebuild {

// The lines of each tool part of the source ("message.sit", ...), in code
// page 1251, as the tool files will hold them.
using ToolParts = std::map<std::string, std::vector<std::string>>;

// Empty when every statement of the frames in use passes, else "line N: what
// is wrong" for the first statement in source order that does not.
std::string CheckStatements(const std::vector<SourceFrame>& frames, const ToolParts& tools);

}  // namespace coursebuild
