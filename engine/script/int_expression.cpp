// Integer expressions: operands braced, then postfix, then evaluated on a
// value stack. 32-bit arithmetic wraps; a division by zero or a malformed
// expression is a script error.
#include <cstdint>
#include <cstring>
#include <string>

#include "common/string_helpers.h"
#include "engine/screen/scrn_window.h"
#include "platform/text/cp1251.h"

using namespace platform::text::literals;

namespace {

bool IsOperator(char c) { return c == '+' || c == '-' || c == '*' || c == '/'; }
// Meant for operators only: whatever is not "*" or "/" gets 1.
int Precedence(char c) { return (c == '*' || c == '/') ? 2 : 1; }

}  // namespace

// Turns "a+2*(b-1)" into "{a}+{2}*({b}-{1})#". The braces keep names and numbers whole for the
// later steps, and "#" marks the end. The result is in ResultText.
const char* TScrnWindow::BraceOperands(const char* text, int pos) {
  std::string src = text;
  if (!src.empty() && src.back() == '}') src.pop_back();
  std::string out;
  size_t i = pos < 0 ? 0 : static_cast<size_t>(pos);
  std::string operand;
  auto flush = [&] {
    if (operand.empty()) return;
    out += '{';
    out += operand;
    out += '}';
    operand.clear();
  };
  // Stopping at "]" lets an assignment in a bracketed line end before the next statement; "{" ends
  // the expression too.
  for (; i < src.size() && src[i] != '{' && src[i] != ']'; ++i) {
    char c = src[i];
    // A "-" is taken as an operator wherever it stands, so it needs an operand on both sides.
    if (IsOperator(c) || c == '(' || c == ')') {
      flush();
      out += c;
    } else {
      operand += c;
    }
  }
  flush();
  out += '#';
  ResultText = out;
  return ResultText.c_str();
}

// Operators wait in ops until their right operand is out: "{a}+{2}*({b}-{1})#" becomes
// "{a}{2}{b}{1}-*+#".
const char* TScrnWindow::ToPostfix(const char* text) {
  std::string out;
  std::string ops;
  for (size_t i = 0; text[i] != 0 && text[i] != '#'; ++i) {
    char c = text[i];
    if (c == '{') {
      const char* close = std::strchr(text + i, '}');
      if (!close) ScriptError("Ошибка в выражении"_cp1251);
      size_t end = static_cast<size_t>(close - text);
      // The operand is copied with its braces, so characters inside it are not read as operators.
      out.append(text + i, end - i + 1);
      i = end;
    } else if (c == '(') {
      ops += c;
    } else if (c == ')') {
      while (!ops.empty() && ops.back() != '(') {
        out += ops.back();
        ops.pop_back();
      }
      if (ops.empty()) ScriptError("Ошибка в выражении"_cp1251);  // ")" without "("
      ops.pop_back();
    } else if (IsOperator(c)) {
      // Equal precedence also pops, which makes operators group from the left: 8-3-2 becomes
      // "{8}{3}-{2}-" and gives 3, not 7.
      while (!ops.empty() && ops.back() != '(' && Precedence(ops.back()) >= Precedence(c)) {
        out += ops.back();
        ops.pop_back();
      }
      ops += c;
    } else {
      ScriptError("Ошибка в выражении"_cp1251);
    }
  }
  while (!ops.empty()) {
    if (ops.back() == '(') ScriptError("Ошибка в выражении"_cp1251);  // "(" without ")"
    out += ops.back();
    ops.pop_back();
  }
  out += '#';
  ResultText = out;
  return ResultText.c_str();
}

// Reads an operand as a number if it is one, else as a variable. A string variable gives the
// number its text holds. FindVar must run before VarKind is tested.
int TScrnWindow::PopOperand(const char* operand) {
  int value = Atoi(operand);
  if (value != 0 || operand[0] == '0') return value;
  int slot = FindVar(operand);
  if (VarKind == 0) return Session->IntValues[slot];
  return Atoi(Session->StrValues[slot].c_str());
}

// With a = 1 and b = 4, "{a}{2}{b}{1}-*+#" goes 4-1=3, 2*3=6, 1+6=7. Operands are pushed; each
// operator replaces the top two values with its result.
int TScrnWindow::EvalPostfix(const char* text) {
  // A postfix text of at most 5,119 characters holds fewer operands than this.
  constexpr int kStack = 2600;
  int32_t stack[kStack];
  int depth = 0;
  for (size_t i = 0; text[i] != 0 && text[i] != '#'; ++i) {
    char c = text[i];
    if (c == '{') {
      const char* close = std::strchr(text + i, '}');
      if (!close || depth == kStack) ScriptError("Ошибка в выражении"_cp1251);
      std::string operand(text + i + 1, close);
      stack[depth++] = PopOperand(operand.c_str());
      i = static_cast<size_t>(close - text);
      continue;
    }
    if (!IsOperator(c) || depth < 2) ScriptError("Ошибка в выражении"_cp1251);  // a missing operand
    // The right operand was pushed last and comes off first. Unsigned arithmetic is used because
    // signed overflow is undefined in C++.
    uint32_t b = static_cast<uint32_t>(stack[--depth]);
    uint32_t a = static_cast<uint32_t>(stack[--depth]);
    uint32_t r = 0;
    switch (c) {
      case '+': r = a + b; break;
      case '-': r = a - b; break;
      case '*': r = a * b; break;
      case '/': {
        if (b == 0) ScriptError("Деление на ноль"_cp1251);
        int32_t sa = static_cast<int32_t>(a), sb = static_cast<int32_t>(b);
        // The lowest 32-bit value divided by -1 does not fit in 32 bits, so it is left unchanged
        // instead of being divided.
        r = (sa == INT32_MIN && sb == -1) ? a : static_cast<uint32_t>(sa / sb);
        break;
      }
    }
    stack[depth++] = static_cast<int32_t>(r);
  }
  // An empty expression leaves nothing on the stack, and operands without an operator between them
  // leave more than one value.
  if (depth != 1) ScriptError("Ошибка в выражении"_cp1251);
  return stack[0];
}
