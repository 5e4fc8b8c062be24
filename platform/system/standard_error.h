#pragma once
// A line on standard error for what a box also says: a desktop launch shows
// no box's text anywhere else once the box is gone.
#include <string_view>

namespace platform::system {

// "program: " and the 1251 text in UTF-8, its line breaks as blanks, on one line.
void SayOnStandardError(std::string_view text1251);

}  // namespace platform::system
