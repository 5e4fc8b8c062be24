/*
 * Builds the files of a course from its text source. BuildCourse first judges the folder name,
 * then Parser reads the source line by line into a Course, and with the flow check on the parts,
 * statements and transitions are examined in that order. Only after that is the folder created and
 * are the files encoded and written, so a faulty source leaves an earlier build as it was. Steps
 * report through a text that is empty on success, and the first problem ends the build. Warnings
 * can be asked for only after Parse, because they compare labels met on the way with the
 * statements of the whole course.
 */
#include "tools/coursebuild/course_builder.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <vector>

#include "common/cadr_struct.h"
#include "common/tool_scramble.h"
#include "platform/text/cp1251.h"
#include "platform/text/utf8_check.h"
#include "tools/coursebuild/course_source.h"
#include "tools/coursebuild/flow_check.h"
#include "tools/coursebuild/screen_pictures.h"
#include "tools/coursebuild/statement_check.h"

namespace coursebuild {
namespace {

// A name here serves three times: as the part header in the source, as the key in Course::tools
// and as the name of the file written.
constexpr const char* kToolFiles[] = {"message.sit", "task.sit", "textarea.sit", "moving.sit", "rubber.sit",
                                      "menu.sit",    "list.sit", "run.sit",      "region.sit", "text.sit"};
// The kinds whose sections hold text lines from the label up to "<stop>".
constexpr const char* kTextKinds[] = {"message.sit", "task.sit", "textarea.sit", "text.sit"};
constexpr size_t kLabelMax = 12;     // the label's characters before its ":"
constexpr size_t kToolLineMax = 254;  // a line as the programs read it
// Shown in the message for an unknown part. The list is kept by hand, so a name added to
// kToolFiles or IsHeader has to be added here too.
constexpr const char* kParts =
    "[script], [attestation], [pictures], [message.sit], [task.sit], [textarea.sit], [moving.sit], "
    "[rubber.sit], [menu.sit], [list.sit], [run.sit], [region.sit], [text.sit]";

using Line = SourceLine;
using Frame = SourceFrame;

struct Picture {
  std::string name;
  int32_t value = 0;
};

// What the parser collects. Frames hold code page 1251 text, while tool lines and picture names
// stay UTF-8 and are converted where they are checked or written.
struct Course {
  std::vector<Frame> script, attestation;
  // Set by the header alone, so an [attestation] part without frames is still checked, and without
  // the flow check still written.
  bool has_attestation = false;
  int script_line = 0, attestation_line = 0;  // the first header line of each part, 0 for none
  std::map<std::string, std::vector<std::string>> tools;
  std::vector<Picture> pictures;
};

std::string Trim(std::string_view s) {
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string_view::npos) return "";
  size_t e = s.find_last_not_of(" \t\r");
  return std::string(s.substr(b, e - b + 1));
}

// Reads a whole decimal number with an optional minus; "", "-", "+5" and "5x" give nothing. The
// limit is tested after each digit, so v cannot overflow however long the text is. It is tested
// before the sign is applied, so the lowest value accepted is -2147483647.
std::optional<int> ParseInt(const std::string& s) {
  if (s.empty()) return std::nullopt;
  size_t i = s[0] == '-' ? 1 : 0;
  if (i == s.size()) return std::nullopt;
  long long v = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return std::nullopt;
    v = v * 10 + (s[i] - '0');
    if (v > 2147483647LL) return std::nullopt;
  }
  return static_cast<int>(s[0] == '-' ? -v : v);
}

// A line that looks like a part header: a name in brackets, without blanks.
bool LooksLikeHeader(const std::string& text) {
  // Three characters is the least, a bracket pair around one character; "[]" is not taken for a
  // header.
  if (text.size() < 3 || text.front() != '[' || text.back() != ']') return false;
  for (size_t i = 1; i + 1 < text.size(); ++i) {
    const char c = text[i];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
          c == '-' || c == '$'))
      return false;
  }
  return true;
}

std::vector<std::string> Words(std::string_view s) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    size_t b = i;
    while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
    if (i > b) out.emplace_back(s.substr(b, i - b));
  }
  return out;
}

class Parser {
 public:
  // strict: also what the form allows but fails once the course runs (a lone
  // "}", labels and lines longer than the programs read).
  Parser(std::string_view source, bool strict) : source_(source), strict_(strict) {
    // Notepad begins a UTF-8 file with a byte-order mark.
    if (source_.substr(0, 3) == "\xEF\xBB\xBF") source_.remove_prefix(3);
  }

  // Reads the source once, with part saying how the current line is to be taken, and returns the
  // first error or an empty text. frames and tool point into course at the part being filled.
  std::string Parse(Course& course) {
    enum class Part { None, Script, Attestation, Tool, Pictures } part = Part::None;
    std::vector<Frame>* frames = nullptr;
    std::vector<std::string>* tool = nullptr;
    size_t pos = 0;
    // The comparison includes the end of the text so that an empty rest after a final line break
    // is seen, and left by the break below. A last line without a line break is handled as any
    // other, and pos then passes the end.
    while (pos <= source_.size()) {
      size_t end = source_.find('\n', pos);
      if (end == std::string_view::npos) end = source_.size();
      std::string raw(source_.substr(pos, end - pos));
      if (!raw.empty() && raw.back() == '\r') raw.pop_back();
      // Counted before any check, so that Error names the line being read; the first line is 1.
      ++line_no_;
      bool last = end == source_.size();
      pos = end + 1;
      if (last && raw.empty()) break;
      // Tested before anything converts the line, since the conversions to 1251 take UTF-8.
      if (!platform::text::IsUtf8(raw)) {
        return Error("the file is not UTF-8 (saved in code page 1251?); convert it, e.g. "
                     "iconv -f CP1251 -t UTF-8 OLD.src > NEW.src");
      }

      std::string text = Trim(raw);
      // Outside a tool part each bracketed name must be a known part. Inside one, "[Enter]" passes
      // on as text, while "[Task.sit]" is reported as a mistyped header.
      if (LooksLikeHeader(text) && !IsHeader(text) && (part != Part::Tool || LooksLikeToolHeader(text))) {
        return Error("unknown part " + text + "; the parts are " + kParts);
      }
      if (text.size() > 2 && text.front() == '[' && text.back() == ']' && IsHeader(text)) {
        std::string name = text.substr(1, text.size() - 2);
        // Has to run before the new part sets message_kind_, because it judges a message left open
        // by the part that ends here.
        EndToolPart();
        // Blank lines that only set off the next header in the source do not get into the tool
        // file.
        if (tool) TrimTrailingBlankLines(*tool);
        tool = nullptr;
        if (name == "script") {
          part = Part::Script;
          frames = &course.script;
          if (course.script_line == 0) course.script_line = line_no_;
        } else if (name == "attestation") {
          part = Part::Attestation;
          frames = &course.attestation;
          course.has_attestation = true;
          if (course.attestation_line == 0) course.attestation_line = line_no_;
        } else if (name == "pictures") {
          part = Part::Pictures;
        } else {
          part = Part::Tool;
          // A part that appears twice goes on filling the same list. The pointer stays good while
          // other parts are added, as a std::map does not move its elements.
          tool = &course.tools[name];
          text_kind_ = std::find_if(std::begin(kTextKinds), std::end(kTextKinds), [&](const char* k) {
                         return name == k;
                       }) != std::end(kTextKinds);
          message_kind_ = name == "message.sit";
          in_text_ = false;
        }
        continue;
      }
      if (part == Part::Tool) {
        if (!CheckText(raw) || (strict_ && !CheckToolLine(raw))) return error_;
        // The line is stored untrimmed, with its indentation. Blank lines and lines starting with
        // # are content here, since the test that skips them comes after this branch.
        tool->push_back(raw);
        continue;
      }
      if (text.empty() || text[0] == '#') continue;
      if (part == Part::None) return Error("text before the first [section]");
      if (part == Part::Pictures) {
        auto w = Words(text);
        // text is not blank at this point, so w has at least one word and w[0] exists.
        if (w.size() > 2) return Error("a picture line is NAME [VALUE]");
        if (w[0].size() > 14) return Error("picture file name longer than 14 characters");
        Picture p{w[0], 0};
        if (w.size() == 2) {
          auto v = ParseInt(w[1]);
          if (!v) return Error("a picture value is a number");
          p.value = *v;
        }
        course.pictures.push_back(p);
        continue;
      }
      // Script or attestation.
      if (text[0] == '|') {
        // frames is set here, because the script and attestation parts are the only ones that get
        // this far and both assign it.
        if (frames->empty()) return Error("a line before the first frame");
        std::string err = ParseLine(text, frames->back());
        if (!err.empty()) return err;
        continue;
      }
      auto w = Words(text);
      if (w[0] != "frame") return Error("expected \"frame\" or a line starting with |");
      Frame f;
      f.source_line = line_no_;
      std::vector<std::string> args(w.begin() + 1, w.end());
      // Only the last word counts as the flag. "frame a unused unused" is thus an unused frame a
      // with a picture named unused, and "frame unused" alone has no name left and is an error.
      if (!args.empty() && args.back() == "unused") {
        f.unused = true;
        args.pop_back();
      }
      // One, two or four words remain in a valid line; three would be an X without its Y.
      if (args.empty() || args.size() == 3 || args.size() > 4) return Error("frame NAME [PICTURE [X Y]] [unused]");
      f.name = ToCp1251(args[0]);
      // Measured after the conversion, where each character is one byte, so ten Cyrillic letters
      // fit although they take twenty bytes in UTF-8.
      if (f.name.size() > 10) return Error("frame name longer than 10 characters");
      if (args.size() >= 2) {
        f.picture = ToCp1251(args[1]);
        if (f.picture.size() > 10) return Error("picture name longer than 10 characters");
      }
      if (args.size() == 4) {
        auto x = ParseInt(args[2]), y = ParseInt(args[3]);
        // The range of int16_t, to which BuildScript narrows both values without a further test.
        if (!x || !y || *x < -32768 || *x > 32767 || *y < -32768 || *y > 32767) {
          return Error("X and Y are numbers of -32768 to 32767");
        }
        f.x = *x;
        f.y = *y;
      }
      // The limit holds for each part by itself and counts unused frames too, since they also get
      // records.
      if (frames->size() == kMaxCadrs) return Error("more than 512 frames");
      frames->push_back(f);
    }
    // The end of the source closes an open tool part just as a header does.
    EndToolPart();
    if (tool) TrimTrailingBlankLines(*tool);
    return "";
  }

  // What the form allows but a course author hardly means, "line N: ...",
  // in source order.
  std::vector<std::string> Warnings(const Course& course) const {
    // Starts from the messages that are certain already. The other two lists hold suspects, which
    // become warnings only if a statement names the label.
    std::vector<std::pair<int, std::string>> said = warnings_;
    // A label that a statement names, with a blank after its colon: the
    // programs look for the label and ":" alone on its line.
    for (const BlankLabel& b : blank_labels_) {
      if (!Named(course, b.label)) continue;
      said.push_back({b.line, At(b.line, "the label " + Utf8(b.label) + ": has a blank after its \":\", so no "
                                         "statement finds it; remove the blank")});
    }
    // A label inside a message's text that a statement names: the message
    // before it lacks its "<stop>".
    for (const Swallowed& s : swallowed_) {
      if (!Named(course, s.label)) continue;
      said.push_back({s.message_line, At(s.message_line, "the message " + Utf8(s.message) +
                                                             " has no <stop> before the label " + Utf8(s.label) +
                                                             ": on line " + std::to_string(s.line) +
                                                             ", so its box shows that section too, and no "
                                                             "statement finds " + Utf8(s.label))});
    }
    // Stable, so that warnings on the same line keep the order in which they were added.
    std::stable_sort(said.begin(), said.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> out;
    for (auto& [line, text] : said) out.push_back(std::move(text));
    return out;
  }

 private:
  // A line in a message's text that has the form of a label. It may be plain text such as "Note:",
  // so it is kept until Named can decide.
  struct Swallowed {
    std::string message, label;  // 1251, without ":"
    int message_line = 0, line = 0;
  };
  struct BlankLabel {
    std::string label;  // 1251, without ":"
    int line = 0;
  };

  static std::string At(int line, const std::string& what) { return "line " + std::to_string(line) + ": " + what; }
  static std::string Utf8(const std::string& text1251) { return platform::text::Utf8From1251(text1251); }

  // Whether a statement of the course gives the name as an argument.
  static bool Named(const Course& course, const std::string& name) {
    // Searches the statement text for the name as a whole argument, with blanks around it allowed.
    // For the name ab, "f(x, ab)" matches, while "f(abc)" does not, as a c follows instead of a
    // comma or bracket. Frames marked unused are searched as well.
    for (const std::vector<Frame>* frames : {&course.script, &course.attestation}) {
      for (const Frame& f : *frames) {
        for (const Line& l : f.lines) {
          const std::string& t = l.statement;
          for (size_t at = t.find(name); at != std::string::npos; at = t.find(name, at + 1)) {
            const size_t end = at + name.size();
            std::string before = Trim(t.substr(0, at)), after = Trim(t.substr(end));
            if (!before.empty() && (before.back() == '(' || before.back() == ',') && !after.empty() &&
                (after.front() == ',' || after.front() == ')'))
              return true;
          }
        }
      }
    }
    return false;
  }

  // The end of a tool part: a message still open has no "<stop>".
  void EndToolPart() {
    // in_text_ is set only by CheckToolLine, which runs in strict mode; without it no message
    // counts as open.
    if (in_text_ && message_kind_)
      warnings_.push_back({open_line_, At(open_line_, "the message " + Utf8(open_label_) +
                                                          " has no <stop>, the line that ends its text")});
    in_text_ = false;
  }

  // A label line as the programs find it: the label and ":", nothing else.
  static bool IsLabel(const std::string& text) {
    // A blank or comma rules a label out, so ordinary text ending in a colon, such as "See also:",
    // is not taken for one.
    return text.size() > 1 && text.back() == ':' && text.find_first_of(" ,\t") == std::string::npos;
  }
  static bool IsHeader(const std::string& text) {
    // Expects the brackets to be there, so text must have at least two characters. The comparison
    // is case-sensitive.
    std::string name = text.substr(1, text.size() - 2);
    if (name == "script" || name == "attestation" || name == "pictures") return true;
    for (const char* t : kToolFiles) {
      if (name == t) return true;
    }
    return false;
  }

  // In a tool part only a bracketed name that is meant as a part is one: a
  // tool file's name, or a known part in other letters; "[Enter]" is text.
  static bool LooksLikeToolHeader(const std::string& text) {
    std::string name = text.substr(1, text.size() - 2);
    // Lowers Latin letters only, which is enough because the known part names are Latin.
    // "[Script]" becomes "[script]" and is recognised as a part in other letters.
    for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (name.size() > 4 && name.substr(name.size() - 4) == ".sit") return true;
    return IsHeader("[" + name + "]");
  }

  // A line of a tool file as the programs read it: at most 254 characters,
  // and a label that a statement can name.
  bool CheckToolLine(const std::string& utf8) {
    const std::string text = ToCp1251(utf8);
    if (text.size() > kToolLineMax) {
      Error("a tool-file line longer than " + std::to_string(kToolLineMax) + " characters (" +
            std::to_string(text.size()) + ")");
      return false;
    }
    // Inside a section's text nothing but an exact "<stop>" line ends it, so a line that looks
    // like a label does not open a new section.
    if (in_text_) {
      if (text == "<stop>") in_text_ = false;
      else if (message_kind_ && IsLabel(text))
        swallowed_.push_back({open_label_, text.substr(0, text.size() - 1), open_line_, line_no_});
      return true;
    }
    // For a line of blanks find_last_not_of gives npos, and adding 1 makes it 0, so bare is empty
    // and no label.
    const std::string bare = text.substr(0, text.find_last_not_of(" \t") + 1);
    // "task1: " is remembered here as task1 and then handled as a label all the same, so that the
    // text after it is still matched with its "<stop>".
    if (bare != text && IsLabel(bare)) blank_labels_.push_back({bare.substr(0, bare.size() - 1), line_no_});
    const bool label = IsLabel(bare);
    if (!label) return true;
    if (text.size() - 1 > kLabelMax) {
      Error("the label " + utf8.substr(0, utf8.size() - 1) + " is longer than " + std::to_string(kLabelMax) +
            " characters, so no statement can name it");
      return false;
    }
    // Only the kinds in kTextKinds have text that runs to "<stop>"; in the others the next line
    // may be a label again.
    in_text_ = text_kind_;
    open_label_ = bare.substr(0, bare.size() - 1);
    open_line_ = line_no_;
    return true;
  }

  static void TrimTrailingBlankLines(std::vector<std::string>& lines) {
    while (!lines.empty() && Trim(lines.back()).empty()) lines.pop_back();
  }

  // Both keeps and returns the message: the checks that return bool call it for error_, which
  // their caller then returns, while others return its result directly.
  std::string Error(const std::string& what) {
    error_ = "line " + std::to_string(line_no_) + ": " + what;
    return error_;
  }

  std::string ToCp1251(const std::string& utf8) { return platform::text::Cp1251FromUtf8(utf8); }

  bool CheckText(const std::string& utf8) {
    std::string text = ToCp1251(utf8);
    // Converting there and back must give the same text; a difference shows that some character
    // was lost on the way to 1251.
    if (platform::text::Utf8From1251(text) != utf8) {
      Error("a character that code page 1251 does not have");
      return false;
    }
    for (char c : text) {
      // BuildCourse scrambles the bytes of a line but writes the line break plain. A byte that the
      // scramble turned into a line break would therefore split the line when the file is read.
      if (ScramblesToLineBreak(static_cast<uint8_t>(c))) {
        Error("a control character that the tool-file scramble cannot store");
        return false;
      }
    }
    return true;
  }

  // Splits the text after the first bar. "|x|" gives "x" and an empty field, which is dropped, so
  // a closing bar is optional. At least one field is kept, so "|" alone is a line with an empty
  // statement and fields[0] exists. As each bar separates, a statement cannot contain one.
  std::string ParseLine(const std::string& text, Frame& frame) {
    std::vector<std::string> fields;
    size_t i = 1;
    while (i <= text.size()) {
      size_t bar = text.find('|', i);
      if (bar == std::string::npos) bar = text.size();
      fields.push_back(Trim(std::string_view(text).substr(i, bar - i)));
      i = bar + 1;
    }
    while (!fields.empty() && fields.back().empty() && fields.size() > 1) fields.pop_back();
    if (fields.size() > 3) return Error("a line is | STATEMENT | TRANSITION | drop");
    Line line;
    line.source_line = line_no_;
    if (!CheckText(fields[0])) return error_;
    if (strict_ && fields[0] == "}") {
      return Error("a line holding only } is an unknown statement: } ends the block's last statement, "
                   "write it at that statement's end (| x=1} |)");
    }
    line.statement = ToCp1251(fields[0]);
    if (fields.size() > 1) line.transition = ToCp1251(fields[1]);
    if (fields.size() > 2) {
      // Trailing empty fields are gone by now, so an empty third field remains only in front of a
      // fourth, which was refused above; in practice the field is "drop".
      if (fields[2] != "drop" && !fields[2].empty()) return Error("the third field is \"drop\" or empty");
      line.drop = fields[2] == "drop";
    }
    if (line.statement.size() > 61) return Error("statement longer than 61 characters");
    if (line.transition.size() > 11) return Error("transition longer than 11 characters");
    if (frame.lines.size() == kMaxCadrLines) return Error("more than 60 lines in frame " + frame.name);
    frame.lines.push_back(line);
    return "";
  }

  // A view, not a copy: the source text must outlive the parser.
  std::string_view source_;
  bool strict_;
  int line_no_ = 0;
  std::string error_;
  bool text_kind_ = false;  // the tool part's sections hold text up to "<stop>"
  bool message_kind_ = false;  // the part is [message.sit]
  bool in_text_ = false;    // between a label of such a part and its "<stop>"
  std::string open_label_;  // the label of that section (1251), and its line
  int open_line_ = 0;
  std::vector<std::pair<int, std::string>> warnings_;
  std::vector<Swallowed> swallowed_;
  std::vector<BlankLabel> blank_labels_;
};

std::string At(int line, const std::string& what) { return "line " + std::to_string(line) + ": " + what; }

// A script the program can start: a frame welcome, and no name of a frame it
// loads twice (the program would find only the first). header_line is the
// part's header.
std::string CheckFrames(const std::vector<Frame>& frames, int header_line, const char* part) {
  std::map<std::string, int> first;
  bool welcome = false;
  for (const Frame& f : frames) {
    // Unused frames are passed over entirely: they may repeat a name, and one named welcome does
    // not count as the start.
    if (f.unused) continue;
    welcome |= f.name == "welcome";
    // emplace leaves an existing entry alone, so at still gives the line of the first frame for
    // the message.
    auto [at, fresh] = first.emplace(f.name, f.source_line);
    if (!fresh) {
      return At(f.source_line, "a second frame " + platform::text::Utf8From1251(f.name) + " (the first is on line " +
                                   std::to_string(at->second) + "; the program finds only that one)");
    }
  }
  if (!welcome) return At(header_line, std::string("the ") + part + " part has no frame welcome, where it starts");
  return "";
}

std::string CheckParts(const Course& c) {
  if (c.script.empty() && c.attestation.empty()) {
    return At(c.script_line > 0 ? c.script_line : 1,
              "no frame: a course needs a [script] part with a frame welcome, where the lesson starts");
  }
  // An attestation may come without a lesson; a [script] part is a lesson.
  if (c.script_line > 0) {
    std::string err = CheckFrames(c.script, c.script_line, "[script]");
    if (!err.empty()) return err;
  }
  if (c.has_attestation) return CheckFrames(c.attestation, c.attestation_line, "[attestation]");
  return "";
}

// The characters a course folder may have: the folder's name is the course,
// in velan.cfg and flist.aux (1251) and in the script's name (at most 14
// characters with ".tps"), and a folder on a Windows drive.
constexpr const char* kCourseNameRule =
    "1 to 10 characters: Latin or Cyrillic letters, digits, \"_\" and \"-\"";

bool CourseNameCharacter(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '-' ||
         c >= 0xC0 || c == 0xA8 || c == 0xB8;  // А-я, Ё, ё
}

// folder is the host name (UTF-8), course the same in 1251.
std::string CourseNameProblem(const std::string& folder, const std::string& course) {
  const std::string rule = std::string("; a course folder has ") + kCourseNameRule;
  // Comes first because the messages below print the folder name and the comparison converts it.
  // The length is then taken from the 1251 form, which has one byte for each character.
  if (!platform::text::IsUtf8(folder)) return "the course folder's name is not UTF-8" + rule;
  if (platform::text::Utf8From1251(course) != folder)
    return "the course folder " + folder + " has a character that code page 1251 does not have" + rule;
  if (course.empty() || course.size() > 10)
    return "the course folder " + folder + " has " + std::to_string(course.size()) + " characters" + rule;
  for (char c : course) {
    if (!CourseNameCharacter(static_cast<unsigned char>(c)))
      return "the course folder " + folder + " has \"" + platform::text::Utf8From1251(std::string(1, c)) + "\"" + rule;
  }
  return "";
}

// A file of the course on the host: its 1251 name in UTF-8, as the file layer
// maps it.
std::filesystem::path HostName(const std::string& name1251) {
  return std::filesystem::path(platform::text::Utf8From1251(name1251));
}

bool WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  // If the file could not be opened, the write does nothing and the stream tests false below, so a
  // failed open needs no test of its own.
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// Appends one index entry for each frame to ips and, to tps, a header record followed by one
// record for each line. Records are numbered through the whole file: a first frame with two lines
// takes 0 for its header and 1 and 2 for its lines, so the next header is 3. The lines form a
// chain, here FirstLine 1, then Next 2, then Next -1 as the end.
void BuildScript(const std::vector<Frame>& frames, std::string& tps, std::string& ips) {
  int record = 0;
  for (const Frame& f : frames) {
    CadrIndexStruct index;
    index.Name = f.name;
    // Fits int16_t through the parser's limits: 512 frames of one header and 60 lines make 31232
    // records.
    index.Record = static_cast<int16_t>(record);
    // Reads against its name: '1' marks an unused frame and '0' one that is in use.
    index.InUse = f.unused ? '1' : '0';
    auto ib = EncodeCadrIndex(index);
    ips.append(reinterpret_cast<const char*>(ib.data()), ib.size());

    CadrHeaderStruct header;
    header.Name = f.name;
    header.Picture = f.picture;
    header.X = static_cast<int16_t>(f.x);
    header.Y = static_cast<int16_t>(f.y);
    header.FirstLine = f.lines.empty() ? -1 : static_cast<int16_t>(record + 1);
    auto hb = EncodeCadrHeader(header);
    tps.append(reinterpret_cast<const char*>(hb.data()), hb.size());
    ++record;
    for (size_t i = 0; i < f.lines.size(); ++i) {
      CadrLineStruct line;
      line.Statement = f.lines[i].statement;
      line.Transition = f.lines[i].transition;
      line.Drop = f.lines[i].drop ? 1 : 0;
      line.Next = i + 1 < f.lines.size() ? static_cast<int16_t>(record + 1) : -1;
      auto lb = EncodeCadrLine(line);
      tps.append(reinterpret_cast<const char*>(lb.data()), lb.size());
      ++record;
    }
  }
}

}  // namespace

std::string BuildCourse(std::string_view source_utf8, const std::filesystem::path& out_dir, FlowCheck flow_check,
                        std::vector<std::string>* warnings) {
  std::filesystem::path dir = out_dir;
  // A path ending in a separator, such as out/kurs/, has an empty last component; its parent is
  // out/kurs, which gives the name.
  if (dir.filename().empty()) dir = dir.parent_path();
  const std::string folder = dir.filename().string();
  std::string course = platform::text::Cp1251FromUtf8(folder);
  if (std::string problem = CourseNameProblem(folder, course); !problem.empty()) return problem;

  Course c;
  Parser parser(source_utf8, flow_check == FlowCheck::On);
  std::string err = parser.Parse(c);
  if (!err.empty()) return err;
  std::vector<std::string> said;
  if (flow_check == FlowCheck::On) {
    // The graphs point to frames and lines inside c, so c must stay alive and unchanged while they
    // are in use.
    FlowGraph lesson, attestation;
    err = CheckParts(c);
    ToolParts tools;
    // CheckStatements compares with script text in 1251, so the tool lines are converted for it;
    // c.tools keeps its UTF-8.
    for (const auto& [file, lines] : c.tools)
      for (const std::string& line : lines) tools[file].push_back(platform::text::Cp1251FromUtf8(line));
    if (err.empty()) err = CheckStatements(c.script, tools);
    if (err.empty()) err = CheckStatements(c.attestation, tools);
    if (err.empty()) err = CheckFlow(c.script, &lesson);
    if (err.empty()) err = CheckFlow(c.attestation, &attestation);
    if (!err.empty()) return err;
    said = parser.Warnings(c);
    for (const FlowGraph* g : {&lesson, &attestation})
      if (std::string w = CheckScreenPictures(*g); !w.empty()) said.push_back(w);
  }

  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // The error code is tested and not the return value, which is also false when the folder exists
  // already.
  if (ec) return "cannot create " + dir.string();

  std::string tps, ips;
  BuildScript(c.script, tps, ips);
  // Written even if the course has only an attestation; both files are then empty.
  if (!WriteFile(dir / HostName(course + ".tps"), tps) || !WriteFile(dir / HostName(course + ".ips"), ips)) {
    return "cannot write the script files";
  }
  if (c.has_attestation) {
    // Puts "_" in front and drops the last character, so the name keeps its length: lesson becomes
    // _lesso.
    std::string name = "_" + course.substr(0, course.size() - 1);
    std::string atps, aips;
    BuildScript(c.attestation, atps, aips);
    if (!WriteFile(dir / HostName(name + ".tps"), atps) || !WriteFile(dir / HostName(name + ".ips"), aips)) {
      return "cannot write the attestation files";
    }
  }
  // Writes only the parts that the source has. The folder is not emptied first, so a tool file
  // from an earlier build stays when its part is removed.
  for (const auto& [file, lines] : c.tools) {
    std::string bytes;
    for (const std::string& utf8 : lines) {
      for (char ch : platform::text::Cp1251FromUtf8(utf8)) bytes += static_cast<char>(ch ^ kToolScramble);
      bytes += "\r\n";
    }
    if (!WriteFile(dir / file, bytes)) return "cannot write " + file;
  }
  std::string vld;
  for (const Picture& p : c.pictures) {
    // Fifteen bytes for the name, filled up with zeros, then four for the value. The parser's
    // limit of 14 leaves at least one zero after the name.
    char record[19] = {};
    std::string name = platform::text::Cp1251FromUtf8(p.name);
    std::copy(name.begin(), name.end(), record);
    uint32_t v = static_cast<uint32_t>(p.value);
    // Lowest byte first: 258 is stored as 2, 1, 0, 0. The unsigned copy makes the shifts well
    // defined for negative values, and -1 becomes four bytes of 255.
    for (int i = 0; i < 4; ++i) record[15 + i] = static_cast<char>(v >> (8 * i));
    vld.append(record, sizeof record);
  }
  if (!WriteFile(dir / "vld.sit", vld)) return "cannot write vld.sit";
  // Reached only on success; after an error the caller's list is as it was before.
  if (warnings) *warnings = std::move(said);
  return "";
}

}  // namespace coursebuild
