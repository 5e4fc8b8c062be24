#pragma once
// A script line's statement as the player fetches and classifies it, for the
// builder's checks: continuation lines joined, the keyword code found in the
// interpreter's own keyword table.
#include <string>
#include <string_view>

#include "tools/coursebuild/course_source.h"

namespace coursebuild {

inline constexpr int kCodeUnknown = -1, kCodeEnd = 2, kCodeGoto = 14, kCodeBracketLine = 99,
                     kCodeAssignment = 120;

// The keyword code of a text whose blanks are already out: the shortest
// prefix (of at most 13 characters) that equals a keyword, with assignments
// allowed an "=" before any keyword; kCodeUnknown for neither.
int ClassifyText(std::string_view text, bool assignments);

// The code of a statement as written: blanks outside literals removed, a
// line of bracketed statements 99, an empty one "end".
int StatementCode(std::string_view statement);

// A text the player fills in only while it runs: variable and random markers.
bool Dynamic(std::string_view text);

// The statement the player loads for the line: an empty one is a comment.
std::string_view Effective(const SourceLine& line);

// Whether the line's statement goes on on the next line.
bool Continues(std::string_view text);

// The statement that starts at line i, with the lines it continues on; last
// receives the index of its last line.
std::string JoinedStatement(const SourceFrame& frame, size_t i, size_t* last = nullptr);

}  // namespace coursebuild
