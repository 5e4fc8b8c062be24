#pragma once
// A course file that cannot be used: its box titled "Ошибка", then the process
// ends with code 1 without saving.
#include <string_view>

class TScrnWindow;

[[noreturn]] void CourseLoadError(TScrnWindow* screen, std::string_view text);
