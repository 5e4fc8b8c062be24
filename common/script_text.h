#pragma once
// The script text as the interpreter reads it: the blanks outside literals
// taken out, and one argument read up to its delimiter. The course builder
// reads the statements' arguments the same way.
#include <string>
#include <string_view>

// The blanks outside double quotes removed; inside a literal a backslash
// before a quote keeps the literal open unless that quote ends the text or
// stands before "{", "+" or "}".
std::string StripScriptBlanks(std::string_view text);

// The text from pos up to the first of delimiters or the end, a backslash
// before a quote read as the quote (by the same rule); pos is left on the
// delimiter.
std::string ReadScriptToken(std::string_view text, std::string_view delimiters, int& pos);
