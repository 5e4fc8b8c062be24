// if( conditions: each term becomes 1 or 0 in an integer expression where "or"
// is "+" and "and" is "*"; true when the value is above 0.
#include <cctype>
#include <cstring>
#include <string>

#include "common/string_helpers.h"
#include "platform/text/locale_compare.h"
#include "engine/screen/scrn_window.h"
#include "platform/text/cp1251.h"

using namespace platform::text::literals;

// Turns "((a=1)or(b=2))and(c=3)", with only the second term false, into "({1}+{0})*{1}#", ready
// for ToPostfix and EvalPostfix. The result lies in ResultText, which ToPostfix also writes, so
// callers copy it first.
const char* TScrnWindow::ParseConditions(const char* text, int pos) {
  std::string out;
  bool first = true;
  int len = static_cast<int>(std::strlen(text));
  while (pos < len && text[pos] != '{') {
    std::string word;
    while (pos < len && text[pos] != '(' && text[pos] != '{') word += text[pos++];
    if (pos >= len || text[pos] == '{') break;
    // Only the exact word "or" gives "+"; whatever else stands between two terms counts as "and".
    if (!first) out += word == "or" ? '+' : '*';
    int opens = 0;
    while (text[pos + opens] == '(') ++opens;
    // The innermost bracket belongs to the term itself and is dropped; the others group terms and
    // are kept.
    out.append(static_cast<size_t>(opens - 1), '(');
    pos += opens;
    out += '{';
    out += EvalCondition(text, pos) ? '1' : '0';
    out += '}';
    // A term may leave pos beyond the terminator, and text[pos] is read next.
    if (pos > len) pos = len;
    // The first ")" closes the term; those after it close groups and are copied.
    if (text[pos] == ')') ++pos;
    while (text[pos] == ')') {
      out += ')';
      ++pos;
    }
    first = false;
  }
  out += '#';
  ResultText = out;
  return ResultText.c_str();
}

// Evaluates one term and moves pos through it. A predicate keyword goes to TestPredicate;
// otherwise the term is a comparison with a variable on the left.
bool TScrnWindow::EvalCondition(const char* text, int& pos) {
  char head[12] = {};
  // At most 11 characters are copied, so the twelfth stays zero and ends the text.
  std::strncpy(head, text + pos, 11);
  int keyword_pos = 0;
  int code = ClassifyStatement(head, 12, keyword_pos, false);
  if (code >= 0) {
    pos += static_cast<int>(Keywords[code].size());
    return TestPredicate(text, code, pos);
  }

  std::string left = ReadToken(text, "=<>", pos);
  // The term up to its operator names a variable: a term without an operator
  // is looked up whole and is an unknown variable.
  SaveFile& s = *Session;
  int slot = FindVar(left.c_str());
  // FindVar reports the kind in VarKind, which the lookup of the right side overwrites, so it is
  // saved now. Kind 1 selects StrValues, kind 0 IntValues.
  int left_kind = VarKind;
  char op[3] = {text[pos], 0, 0};
  if (op[0] == '=' || op[0] == '<' || op[0] == '>') {
    ++pos;
    // Takes the second character of "<=", ">=", "<>" and ">>"; the comparisons treat ">>" as ">".
    if ((op[0] == '<' || op[0] == '>') && (text[pos] == '=' || text[pos] == '>')) op[1] = text[pos++];
  } else {
    ScriptError("Неопознан оператор сравнения"_cp1251);
  }
  if (left_kind == 1 && text[pos] == '"') {
    ++pos;
    std::string literal = ReadToken(text, "\"", pos);
    if (text[pos] == '"') ++pos;
    std::string value(s.StrValues[slot].view());
    // For this variable blanks are removed on both sides, so that spacing does not decide the
    // match, unless TextKeepsBlanks says otherwise.
    if (slot == kVarText && !TextKeepsBlanks()) {
      literal = RemoveBlanks(literal.c_str());
      value = RemoveBlanks(value.c_str());
    }
    return CompareStrings(value.c_str(), literal.c_str(), op);
  }

  std::string right = ReadToken(text, ")", pos);
  // Atoi gives 0 for a name as well, so a leading "0" is what separates the number 0 from a
  // variable.
  bool number = Atoi(right.c_str()) != 0 || right[0] == '0';
  if (number) {
    // A string variable against a number has no meaning of its own: false.
    if (left_kind == 1) return false;
    return CompareInts(s.IntValues[slot], Atoi(right.c_str()), op);
  }
  int right_slot = FindVar(right.c_str());
  if (left_kind == 1 && VarKind == 1) {
    std::string a(s.StrValues[slot].view());
    return CompareStrings(a.c_str(), s.StrValues[right_slot].c_str(), op);
  }
  if (left_kind == 0 && VarKind == 0) return CompareInts(s.IntValues[slot], s.IntValues[right_slot], op);
  return false;  // an integer against a string variable, or the other way round
}

bool TScrnWindow::CompareInts(int a, int b, const char* op) {
  std::string_view o = op;
  if (o == "=") return a == b;
  if (o == "<") return a < b;
  if (o == ">" || o == ">>") return a > b;
  if (o == "<=") return a <= b;
  if (o == ">=") return a >= b;
  if (o == "<>") return a != b;
  ScriptError("Неопознан оператор сравнения"_cp1251);
}

bool TScrnWindow::CompareStrings(const char* left, const char* right, const char* op) {
  // Only the sign of c matters: below, equal to or above zero as left sorts before, with or after
  // right.
  int c = platform::text::CompareForLocale(left, right);
  std::string_view o = op;
  if (o == "=") return c == 0;
  if (o == "<") return c < 0;
  if (o == "<=") return c <= 0;
  if (o == "<>") return c != 0;
  if (o == ">" || o == ">>") return c > 0;
  if (o == ">=") return c >= 0;
  ScriptError("Неопознан оператор сравнения"_cp1251);
}
