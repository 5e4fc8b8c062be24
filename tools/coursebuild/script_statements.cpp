/*
 * Gives a frame's lines their keyword codes: JoinedStatement glues lines while Continues holds,
 * and StatementCode strips the blanks before ClassifyText matches prefixes.
 */
#include "tools/coursebuild/script_statements.h"

#include "common/script_keywords.h"
#include "common/script_text.h"

namespace coursebuild {

int ClassifyText(std::string_view text, bool assignments) {
  // Indexes 0 to 12 are tried, so an "=" after a 12-character name is seen and one after 13 is
  // not.
  for (size_t i = 0; i <= 12 && i < text.size(); ++i) {
    const std::string_view prefix = text.substr(0, i + 1);
    for (size_t k = 0; k < kScriptKeywordCount; ++k) {
      if (prefix == kScriptKeywords[k]) return static_cast<int>(k);
    }
    if (assignments && text[i] == '=') return kCodeAssignment;
  }
  return kCodeUnknown;
}

int StatementCode(std::string_view statement) {
  const std::string text = StripScriptBlanks(statement);
  if (text.empty()) return kCodeEnd;
  if (text[0] == '[') return kCodeBracketLine;
  return ClassifyText(text, true);
}

bool Dynamic(std::string_view text) {
  if (text.find("<<<") != std::string_view::npos) return true;
  for (size_t at = text.find("RND"); at != std::string_view::npos; at = text.find("RND", at + 1)) {
    // A bare RND or RND0 is plain text, so the search goes on.
    if (at + 3 < text.size() && text[at + 3] >= '1' && text[at + 3] <= '9') return true;
  }
  return false;
}

std::string_view Effective(const SourceLine& line) {
  return line.statement.empty() ? std::string_view("rem: ") : std::string_view(line.statement);
}

bool Continues(std::string_view text) {
  return !text.empty() && text.back() == ':' && text.front() != ':' && text.substr(0, 4) != "rem:";
}

std::string JoinedStatement(const SourceFrame& frame, size_t i, size_t* last) {
  size_t j = i;
  std::string statement(Effective(frame.lines[i]));
  // The test takes line j alone, not the joined text, and the frame's last line keeps its ":".
  while (Continues(Effective(frame.lines[j])) && j + 1 < frame.lines.size()) {
    ++j;
    // Drops the joining ":", so "write(a,:" and "b)" give "write(a,b)".
    statement.pop_back();
    statement += Effective(frame.lines[j]);
  }
  if (last) *last = j;
  return statement;
}

}  // namespace coursebuild
