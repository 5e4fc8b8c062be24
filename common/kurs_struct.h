#pragma once
// One configured course of velan.cfg, as the shell's course table holds it.
#include <cstddef>
#include <string_view>

struct KursStruct {
  char title[32] = {};   // shown in the chooser and copied into session entries
  char folder[15] = {};  // folder name of the course under the course root
  char icon[31] = {};    // icon name + ".ico", empty when the line names none
};
static_assert(sizeof(KursStruct) == 78);

// Copies text into a NUL-terminated field, cutting what does not fit.
template <size_t N>
void CopyField(char (&field)[N], std::string_view text) {
  size_t n = text.size() < N - 1 ? text.size() : N - 1;
  for (size_t i = 0; i < n; ++i) field[i] = text[i];
  for (size_t i = n; i < N; ++i) field[i] = 0;
}

// The text of a NUL-terminated field (the whole field when no NUL stands in it).
template <size_t N>
std::string_view FieldText(const char (&field)[N]) {
  size_t n = 0;
  while (n < N && field[n] != 0) ++n;
  return std::string_view(field, n);
}
