// Script variables: substitution, argument readers, lookup, declaration and
// assignment.
#include <cstring>
#include <string>

#include "common/globs_file.h"
#include "common/script_text.h"
#include "common/string_helpers.h"
#include "common/write_failure.h"
#include "engine/screen/scrn_window.h"
#include "platform/text/cp1251.h"

using namespace platform::text::literals;

void TScrnWindow::StripSpaces(char* text) {
  const std::string stripped = StripScriptBlanks(text);  // never longer than the text
  // The extra byte carries the terminator along, so the shortened text ends correctly in the
  // caller's own buffer.
  std::memcpy(text, stripped.c_str(), stripped.size() + 1);
}

// Drops the space character only; tabs stay. The pointer returned is into ResultText, which
// SubstVars, ReadToken and StrArg overwrite as well, so text needed longer must be copied before
// the next such call.
const char* TScrnWindow::RemoveBlanks(const char* text) {
  std::string out;
  for (const char* p = text; *p; ++p) {
    if (*p != ' ') out += *p;
  }
  ResultText = out;
  return ResultText.c_str();
}

// Replaces a name between three "<" and three ">" by the variable's value, in a single pass:
// inserted text is not searched for further names. An unknown name ends the run through FindVar.
const char* TScrnWindow::SubstVars(const char* text) {
  std::string out;
  size_t len = std::strlen(text);
  size_t i = 0;
  while (i < len) {
    if (text[i] != '<') {
      out += text[i++];
      continue;
    }
    size_t run = 0;
    while (run < 3 && text[i + run] == '<') ++run;
    if (run < 3) {
      if (i + run == len) break;  // one or two "<" at the very end are dropped
      out.append(text + i, run);
      i += run;
      continue;
    }
    size_t start = i + 3;
    size_t third = std::string::npos;
    int seen = 0;
    for (size_t k = start; k < len; ++k) {
      if (text[k] == '>' && ++seen == 3) {
        third = k;
        break;
      }
    }
    // Without three closing marks the rest is kept literally, opening marks included.
    if (third == std::string::npos) {
      out.append(text + i);
      break;
    }
    // third is the last closing mark, so the name ends two places before it: in "<<<n>>>" start is
    // 3, third is 6 and end is 4.
    size_t end = third >= start + 2 ? third - 2 : start;
    std::string name(text + start, end - start);
    int slot = FindVar(name.c_str());
    if (VarKind == 1) {
      out += Session->StrValues[slot].view();
    } else {
      out += std::to_string(Session->IntValues[slot]);
    }
    i = third + 1;
  }
  ResultText = out;
  return ResultText.c_str();
}

const char* TScrnWindow::ReadToken(const char* text, const char* delimiters, int& pos) {
  ResultText = ReadScriptToken(text, delimiters, pos);
  return ResultText.c_str();
}

const char* TScrnWindow::StrArg(const char* delimiter) {
  ReadToken(Statement.c_str(), delimiter, ArgPos);
  // Stepping over the delimiter lets the next reader start at the following argument; at the end
  // of the statement ArgPos stays on the terminator.
  if (Statement[static_cast<size_t>(ArgPos)] != 0) ++ArgPos;
  return ResultText.c_str();
}

// Reads a number or the name of an integer variable, and moves pos past the delimiter so that
// calls can be chained.
int TScrnWindow::IntArgAt(const char* text, int& pos, const char* delimiter) {
  std::string arg = ReadToken(text, delimiter, pos);
  int value = Atoi(arg.c_str());
  if (text[pos] != 0) ++pos;
  // Zero may mean a literal 0 or text that is no number. The first character decides: "0" returns
  // 0, while "count" is looked up as a variable.
  if (value != 0 || arg[0] == '0') return value;
  int slot = FindVar(arg.c_str());
  if (VarKind == 1) ScriptError("неопределенный параметр"_cp1251);
  return Session->IntValues[slot];
}

int TScrnWindow::IntArg(const char* delimiter) { return IntArgAt(Statement.c_str(), ArgPos, delimiter); }

// Returns the slot and leaves its table in VarKind: 0 for integers, 1 for strings. Callers must
// read VarKind before another lookup changes it. Strings are searched only when no integer has the
// name.
int TScrnWindow::FindVar(const char* name) {
  const SaveFile& s = *Session;
  int found = -1;
  VarKind = 1;
  for (int i = 0; i <= s.IntCount && i < kVarSlots; ++i) {
    if (s.IntNames[i] == name) {
      found = i;
      VarKind = 0;
    }
  }
  if (found < 0) {
    for (int i = 0; i <= s.StrCount && i < kVarSlots; ++i) {
      if (s.StrNames[i] == name) found = i;
    }
  }
  // The name is told, so that the author sees what was read as a variable
  // (a number on the right of glob1=glob1+1, a misspelt name).
  if (found < 0) {
    // The argument readers hand over the rest of the argument: the name is
    // told up to the bracket or comma that ends it.
    std::string message = "Неизвестная переменная"_cp1251;
    // For "x,5)" only "x" is told; without a bracket or comma the whole name is.
    const std::string_view told = std::string_view(name).substr(0, std::string_view(name).find_first_of("),"));
    if (!told.empty()) message += " " + std::string(told);
    ScriptError(message);
  }
  return found;
}

// The counters hold the highest slot in use, not a number of variables, hence the "<=" in the
// search loops. The last slot handed out is kVarSlots - 1.
int TScrnWindow::NewVarSlot(bool string_kind) {
  int32_t& count = string_kind ? Session->StrCount : Session->IntCount;
  if (count >= kVarSlots - 1) ScriptError("Слишком много переменных"_cp1251);
  return ++count;
}

// Returns the assignment code, a base for the kind plus the slot, which AssignVariable splits
// again. An unknown name gets a slot here, before its value is evaluated.
int TScrnWindow::FindOrAddVar() {
  ArgPos = 0;
  const char* eq = std::strchr(Statement.c_str(), '=');
  std::string name(Statement.c_str(), eq ? static_cast<size_t>(eq - Statement.c_str()) : Statement.size());
  const SaveFile& s = *Session;
  for (int i = 0; i <= s.IntCount && i < kVarSlots; ++i) {
    if (s.IntNames[i] == name) return kCodeIntAssign + i;
  }
  for (int i = 0; i <= s.StrCount && i < kVarSlots; ++i) {
    if (s.StrNames[i] == name) return kCodeStrAssign + i;
  }
  // Only a new name takes its kind from the value: a quote right after "=" makes a string,
  // anything else an integer. A known variable keeps its kind.
  bool string_kind = eq && eq[1] == '"';
  int slot = NewVarSlot(string_kind);
  (string_kind ? Session->StrNames : Session->IntNames)[slot] = name;
  return (string_kind ? kCodeStrAssign : kCodeIntAssign) + slot;
}

int TScrnWindow::IntExpression(const char* expression) {
  std::string text = expression;
  // A leading sign gets a left operand, so "-5+2" becomes "0-5+2" and the sign works as a binary
  // operator.
  if (text[0] == '-' || text[0] == '+') text.insert(text.begin(), '0');
  std::string braced = BraceOperands(text.c_str(), 0);
  std::string postfix = ToPostfix(braced.c_str());
  return EvalPostfix(postfix.c_str());
}

void TScrnWindow::AssignVariable(int code, const char* expression) {
  // String codes lie above the integer codes, so this one comparison tells the kind.
  if (code >= kCodeStrAssign) {
    int slot = code - kCodeStrAssign;
    int pos = 0;
    std::string value = StringExpr(expression, pos);
    Session->StrValues[slot] = value;
    // Only the glob string slots are also saved for the course. The session value is set first,
    // because the save is given the session, and it stays set if the save fails.
    if (slot >= kVarGlob1 && slot <= kVarGlob3 && !SaveGlobVar(CourseFolder.c_str(), *Session, code))
      ReportWriteFailure(this, GlobsFilePath(CourseFolder.c_str()),
                         "Значение переменной glob"_cp1251 + std::to_string(slot - kVarGlob1 + 1) +
                             " не сохранено до следующего запуска курса."_cp1251);
  } else {
    Session->IntValues[code - kCodeIntAssign] = IntExpression(expression);
  }
}

namespace {

// A declared name ends at "=", the end of a bracketed statement or of a block.
std::string DeclaredName(const char* text) {
  // With no end mark this is the full length, so the callers' text[name.size()] lands on the
  // terminator.
  size_t n = std::strcspn(text, "=]}");
  return std::string(text, n);
}

}  // namespace

// Takes a new slot without looking for an existing variable of that name. The value is 0 unless
// "=" follows.
void TScrnWindow::DeclareInt() {
  ArgPos = 3;
  // The limit keeps the pointer inside a statement shorter than the prefix; the name is then
  // empty.
  const char* text = Statement.c_str() + MinInt(ArgPos, static_cast<int>(Statement.size()));
  std::string name = DeclaredName(text);
  int slot = NewVarSlot(false);
  Session->IntNames[slot] = name;
  Session->IntValues[slot] = 0;
  if (text[name.size()] == '=') Session->IntValues[slot] = IntExpression(text + name.size() + 1);
}

void TScrnWindow::DeclareString() {
  ArgPos = 6;
  const char* text = Statement.c_str() + MinInt(ArgPos, static_cast<int>(Statement.size()));
  std::string name = DeclaredName(text);
  int slot = NewVarSlot(true);
  Session->StrNames[slot] = name;
  Session->StrValues[slot].Clear();
  if (text[name.size()] == '=') {
    int pos = 0;
    // The expression starts one past "=", and its value is complete before the slot is written.
    std::string value = StringExpr(text + name.size() + 1, pos);
    Session->StrValues[slot] = value;
  }
}
