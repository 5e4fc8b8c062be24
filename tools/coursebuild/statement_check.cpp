#include "tools/coursebuild/statement_check.h"

#include <algorithm>
#include <string_view>

#include "common/script_keywords.h"
#include "common/script_text.h"
#include "platform/text/cp1251.h"
#include "tools/coursebuild/script_statements.h"

namespace coursebuild {
namespace {

constexpr size_t kLabelKept = 12;  // message and iepanel( cut the label to what their record holds

std::string Utf8(std::string_view text1251) { return platform::text::Utf8From1251(std::string(text1251)); }

// What is wrong with the parentheses of a statement, outside its literals in
// double quotes (where a backslash before a quote keeps the literal open
// unless the quote ends the text or stands before "{", "+" or "}"); empty
// when they pair.
std::string UnpairedParenthesis(std::string_view text) {
  int depth = 0;
  bool quoted = false;
  for (size_t k = 0; k < text.size(); ++k) {
    const char c = text[k];
    if (quoted) {
      if (c == '\\' && k + 1 < text.size() && text[k + 1] == '"' && k + 2 < text.size() &&
          std::string_view("{+}").find(text[k + 2]) == std::string_view::npos) {
        ++k;
      } else if (c == '"') {
        quoted = false;
      }
      continue;
    }
    if (c == '"') quoted = true;
    else if (c == '(') ++depth;
    else if (c == ')' && --depth < 0) return " has a \")\" that no \"(\" opens";
  }
  if (quoted) return " has a double quote that no other closes";
  if (depth > 0) return depth == 1 ? " lacks a \")\"" : " lacks " + std::to_string(depth) + " \")\"";
  return "";
}

// A name that a statement looks up in a tool file, as the statement's
// implementation reads it.
struct LabelUse {
  int code = 0;                // the statement's, or the predicate's inside a condition
  const char* file = nullptr;  // the tool file it is looked up in
  std::string name;            // without ":"
  bool region = false;
};

// Reads the names of one statement (blanks out) the way the player's
// statements read their arguments.
class LabelReader {
 public:
  explicit LabelReader(std::vector<LabelUse>& uses) : uses_(uses) {}

  void Statement(const std::string& s, int code) {
    switch (code) {
      case 0: Message(s); break;
      case 4: Label(s, code, 9, ",", "textarea.sit"); break;
      case 10: Label(s, code, 9, ")", "menu.sit"); break;
      case 19: Label(s, code, 7, ")", "rubber.sit"); break;
      case 20: Label(s, code, 7, ")", "moving.sit"); break;
      case 36: Label(s, code, 5, ")", "run.sit"); break;
      case 39: Label(s, code, 5, ",", "task.sit"); break;
      case 44: Label(s, code, 8, ",", "text.sit"); break;
      // A '^' name is a picture list menu, looked up with its '^'.
      case 48: Label(s, code, 5, ",", "list.sit"); break;
      // One task added to the open list reads to ")", a new list to ",":
      // the name ends at the first of them either way.
      case 53: Label(s, code, 8, ",)", "task.sit"); break;
      case 63: IEPanel(s); break;
      case 9: Condition(s); break;
      case 40: {  // prompt(: the hint's name is its region
        int pos = 7;
        Region(s, code, pos, ",");
        break;
      }
      case 54: SetCursor(s); break;
      case kCodeBracketLine: BracketLine(s); break;
      case 3: case 21: case 22: case 27: case 43: case 59: case 67: {
        int pos = static_cast<int>(std::string_view(kScriptKeywords[code]).size());
        Predicate(s, code, pos);
        break;
      }
      default: break;
    }
  }

 private:
  static char At(const std::string& s, int pos) {
    return pos >= 0 && static_cast<size_t>(pos) < s.size() ? s[static_cast<size_t>(pos)] : '\0';
  }
  // Past the delimiter the reader stopped on.
  static void StepOver(const std::string& s, int& pos) {
    if (At(s, pos) != 0) ++pos;
  }

  void Add(int code, const char* file, std::string name, bool region = false) {
    uses_.push_back({code, file, std::move(name), region});
  }

  void Label(const std::string& s, int code, int pos, const char* delimiters, const char* file) {
    Add(code, file, ReadScriptToken(s, delimiters, pos));
  }

  // message(name,...) and the conditional message1(name,...); another form
  // is the argument check's to refuse.
  void Message(const std::string& s) {
    int pos = 8;
    if (At(s, 7) != '(') {
      if (!(At(s, 7) >= '0' && At(s, 7) <= '9' && At(s, 8) == '(')) return;
      pos = 9;
    }
    std::string name = ReadScriptToken(s, ",", pos);
    if (name.size() > kLabelKept) name.resize(kLabelKept);
    Add(0, "message.sit", name);
  }

  // iepanel(name,create,x,y) loads the panel's section of menu.sit; its
  // other commands name a panel already made.
  void IEPanel(const std::string& s) {
    int pos = 8;
    std::string name = ReadScriptToken(s, ",", pos);
    StepOver(s, pos);
    if (ReadScriptToken(s, ",)", pos) != "create") return;
    if (name.size() > kLabelKept) name.resize(kLabelKept);
    Add(63, "menu.sit", name);
  }

  // setcursor(name,kind) names a region; setcursor(n) none.
  void SetCursor(const std::string& s) {
    for (size_t k = 10; k < s.size() && s[k] != '{' && s[k] != '}'; ++k) {
      if (s[k] != ',') continue;
      int pos = 10;
      Region(s, 54, pos, ",");
      return;
    }
  }

  // A region argument: a rectangle in parentheses, rect, point, void, or a
  // label of region.sit.
  void Region(const std::string& s, int code, int& pos, const char* delimiters) {
    if (At(s, pos) == '(') {
      ++pos;
      for (const char* d : {",", ",", ",", ")"}) {
        ReadScriptToken(s, d, pos);
        StepOver(s, pos);
      }
      return;
    }
    std::string word = ReadScriptToken(s, delimiters, pos);
    if (word == "rect" || word == "point" || word == "void") return;
    Add(code, "region.sit", word, true);
  }

  // The predicates' arguments from pos, as a statement or a term.
  void Predicate(const std::string& s, int code, int& pos) {
    switch (code) {
      case 3:
      case 27:
      case 67:
        Region(s, code, pos, ",");
        StepOver(s, pos);
        ReadScriptToken(s, ")", pos);
        StepOver(s, pos);
        break;
      case 21:
      case 22:
        Region(s, code, pos, ",");
        StepOver(s, pos);
        Region(s, code, pos, ")");
        StepOver(s, pos);
        break;
      case 43:
        ReadScriptToken(s, ",", pos);
        StepOver(s, pos);
        if (At(s, pos) == '"') {
          StepOver(s, pos);
          ReadScriptToken(s, "\"", pos);
          if (At(s, pos) == '"') ++pos;
        }
        ReadScriptToken(s, ")", pos);
        StepOver(s, pos);
        break;
      case 59:
        ReadScriptToken(s, ")", pos);
        StepOver(s, pos);
        break;
      default:
        break;
    }
  }

  // The terms of if(, walked as the condition reader walks them: a term is
  // a predicate or a comparison, its parentheses and "and"/"or" between.
  void Condition(const std::string& statement) {
    const std::string s = statement.size() > 2 ? statement.substr(2) : "";
    const int len = static_cast<int>(s.size());
    int pos = 0;
    while (pos < len && s[static_cast<size_t>(pos)] != '{') {
      while (pos < len && s[static_cast<size_t>(pos)] != '(' && s[static_cast<size_t>(pos)] != '{') ++pos;
      if (pos >= len || s[static_cast<size_t>(pos)] == '{') break;
      while (At(s, pos) == '(') ++pos;
      Term(s, pos);
      if (pos > len) pos = len;
      while (At(s, pos) == ')') ++pos;
    }
  }

  void Term(const std::string& s, int& pos) {
    const int code = ClassifyText(std::string_view(s).substr(static_cast<size_t>(pos), 11), false);
    if (code >= 0) {
      pos += static_cast<int>(std::string_view(kScriptKeywords[code]).size());
      Predicate(s, code, pos);
      return;
    }
    ReadScriptToken(s, "=<>", pos);
    const char op = At(s, pos);
    if (op != '=' && op != '<' && op != '>') return;  // the run stops there with its own error
    ++pos;
    if ((op == '<' || op == '>') && (At(s, pos) == '=' || At(s, pos) == '>')) ++pos;
    if (At(s, pos) == '"') {
      ++pos;
      ReadScriptToken(s, "\"", pos);
      if (At(s, pos) == '"') ++pos;
      return;
    }
    ReadScriptToken(s, ")", pos);
  }

  // [statement][statement]...: of the keywords only message runs there.
  void BracketLine(const std::string& s) {
    std::string rest = s.substr(1);
    while (true) {
      if (ClassifyText(rest, true) == 0) Message(rest);
      const size_t close = rest.find(']');
      if (close == std::string::npos) break;
      rest.erase(0, close + 1);
      if (!rest.empty() && rest[0] == '[') rest.erase(0, 1);
      if (rest.empty() || rest[0] == '}') break;
    }
  }

  std::vector<LabelUse>& uses_;
};

// The look-alike letters of code page 1251 that a Latin keyboard layout
// would have typed as the Latin letter of the same place.
struct LookAlikes {
  std::string cyrillic = platform::text::Cp1251FromUtf8("аеокрсухіјѕАВЕКМНОРСТХУІЈЅ");
  std::string latin = "aeokpcyxijsABEKMHOPCTXYIJS";
  char Latin(char c) const {
    const size_t at = cyrillic.find(c);
    return at == std::string::npos ? c : latin[at];
  }
  bool Cyrillic(char c) const { return cyrillic.find(c) != std::string::npos; }
};

const LookAlikes& Letters() {
  static const LookAlikes letters;
  return letters;
}

std::string Ordinal(size_t n) {
  static const char* const kWords[] = {"first", "second", "third", "fourth",   "fifth",    "sixth",
                                       "seventh", "eighth", "ninth", "tenth", "eleventh", "twelfth"};
  return n < std::size(kWords) ? kWords[n] : std::to_string(n + 1) + "th";
}

// "(е2: the first letter is Cyrillic)" for the letters of word that differ
// from other, which it has in Cyrillic.
std::string CyrillicLetters(const std::string& word, const std::string& other) {
  std::vector<size_t> at;
  for (size_t k = 0; k < word.size() && k < other.size(); ++k)
    if (word[k] != other[k] && Letters().Cyrillic(word[k])) at.push_back(k);
  if (at.empty()) return "";
  std::string list;
  for (size_t k = 0; k < at.size(); ++k) {
    if (k > 0) list += k + 1 == at.size() ? " and " : ", ";
    list += Ordinal(at[k]);
  }
  return Utf8(word) + ": the " + list + (at.size() == 1 ? " letter is" : " letters are") + " Cyrillic";
}

size_t Distance(std::string_view a, std::string_view b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// "; did you mean X?" for the known name that differs from name only by
// Cyrillic look-alikes, else for the nearest one a letter or two away;
// empty when none is that near.
std::string Nearest(const std::string& name, const std::vector<std::string>& known) {
  auto latin = [](std::string s) {
    for (char& c : s) c = Letters().Latin(c);
    return s;
  };
  for (const std::string& k : known) {
    if (k == name || k.size() != name.size() || latin(k) != latin(name)) continue;
    std::string why = CyrillicLetters(name, k);
    const std::string theirs = CyrillicLetters(k, name);
    if (!theirs.empty()) why += (why.empty() ? "" : "; ") + theirs;
    return "; did you mean " + Utf8(k) + "? (" + why + ")";
  }
  const std::string* best = nullptr;
  size_t best_distance = 3;
  for (const std::string& k : known) {
    const size_t d = Distance(name, k);
    if (d < best_distance && d < name.size()) {
      best = &k;
      best_distance = d;
    }
  }
  return best ? "; did you mean " + Utf8(*best) + "?" : "";
}

// The keywords as an author writes them, without their "(", for the nearest
// one to a statement that is none.
const std::vector<std::string>& KeywordNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (size_t k = 0; k < kScriptKeywordCount; ++k) {
      std::string name = kScriptKeywords[k];
      while (!name.empty() && (name.back() == '(' || name.back() == ':')) name.pop_back();
      if (!name.empty()) out.push_back(name);
    }
    return out;
  }();
  return names;
}

// The word a statement begins with: what the author meant as its keyword.
std::string LeadingWord(const std::string& stripped) {
  size_t end = 0;
  while (end < stripped.size() && std::string_view("()[]{},=<>+-*/:\"").find(stripped[end]) == std::string_view::npos)
    ++end;
  return stripped.substr(0, end);
}

// The labels of one tool part: every line that is a word and ":", as the
// player finds a section by the line equal to its label and ":".
struct ToolLabels {
  const std::vector<std::string>* lines = nullptr;
  std::vector<std::string> names;
};

class StatementChecker {
 public:
  explicit StatementChecker(const ToolParts& tools) {
    for (const auto& [file, lines] : tools) {
      ToolLabels& labels = labels_[file];
      labels.lines = &lines;
      for (const std::string& line : lines) {
        if (line.size() > 1 && line.back() == ':' && line.find_first_of(" ,\t") == std::string::npos)
          labels.names.push_back(line.substr(0, line.size() - 1));
      }
    }
  }

  std::string Check(const SourceFrame& frame, size_t i) {
    // A line that the one before continues is part of that statement.
    if (i > 0 && Continues(Effective(frame.lines[i - 1]))) return "";
    const std::string statement = JoinedStatement(frame, i);
    const SourceLine& line = frame.lines[i];
    const int code = StatementCode(statement);
    if (code == 16 || code == 62) return "";  // comments hold what they like
    const bool condition = code == 3 || code == 9 || code == 21 || code == 22 || code == 27 || code == 43 ||
                           code == 59 || code == 67;
    const std::string unpaired = UnpairedParenthesis(statement);
    if (!unpaired.empty())
      return At(line, std::string(condition ? "the condition " : "the statement ") + Utf8(statement) + unpaired);
    const std::string stripped = StripScriptBlanks(statement);
    if (code == kCodeUnknown) return Unknown(line, statement, stripped);
    std::vector<LabelUse> uses;
    LabelReader(uses).Statement(stripped, code);
    for (const LabelUse& use : uses) {
      std::string error = Missing(use);
      if (!error.empty()) return At(line, error);
    }
    return "";
  }

 private:
  static std::string At(const SourceLine& line, const std::string& what) {
    return "line " + std::to_string(line.source_line) + ": " + what;
  }

  // The run stops with «Неизвестный оператор», unless a name it fills in
  // stands where the keyword is looked for.
  static std::string Unknown(const SourceLine& line, const std::string& statement, const std::string& stripped) {
    if (Dynamic(stripped.substr(0, 16))) return "";
    return At(line, "unknown statement " + Utf8(statement) +
                        " (no keyword, assignment or line of [bracketed] statements)" +
                        Nearest(LeadingWord(stripped), KeywordNames()));
  }

  std::string Missing(const LabelUse& use) const {
    if (Dynamic(use.name)) return "";
    std::string keyword = kScriptKeywords[use.code];
    if (keyword.back() != '(') keyword += '(';
    const std::string what = keyword + " names the " + (use.region ? "region " : "label ") + Utf8(use.name);
    const std::string part = std::string("[") + use.file + "]";
    auto found = labels_.find(use.file);
    if (found == labels_.end()) return what + ", but the source has no " + part + " part";
    for (const std::string& line : *found->second.lines) {
      // A label with a blank after its colon is warned of as such.
      if (line.substr(0, line.find_last_not_of(" \t") + 1) == use.name + ":") return "";
    }
    return what + ", which " + part + " does not define" + Nearest(use.name, found->second.names);
  }

  std::map<std::string, ToolLabels> labels_;
};

}  // namespace

std::string CheckStatements(const std::vector<SourceFrame>& frames, const ToolParts& tools) {
  StatementChecker checker(tools);
  for (const SourceFrame& frame : frames) {
    if (frame.unused) continue;
    for (size_t i = 0; i < frame.lines.size(); ++i) {
      std::string error = checker.Check(frame, i);
      if (!error.empty()) return error;
    }
  }
  return "";
}

}  // namespace coursebuild
