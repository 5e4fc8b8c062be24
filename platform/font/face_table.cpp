/*
 * Turns a requested face name into a host family by a linear search for the whole name, ignoring
 * ASCII case, with one fixed family as the answer when no row matches.
 */
#include "platform/font/face_table.h"

#include <cstddef>

namespace platform::font {
namespace {

struct FaceRow {
  std::string_view face;
  std::string_view family;
};

constexpr FaceRow kFaces[] = {
    {"Arial Cyr", "Liberation Sans"},
    {"Arial", "Liberation Sans"},
    {"Times New Roman Cyr", "Liberation Serif"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New Cyr", "Liberation Mono"},
    {"Courier New", "Liberation Mono"},
    {"MS Sans Serif", "Liberation Sans"},
};

constexpr std::string_view kOtherFaces = "Liberation Sans";

// Face names of the table are ASCII; Windows compares them without regard to case.
bool SameFace(std::string_view a, std::string_view b) {
  // Lengths must agree, so "Courier New " with a trailing blank misses its row and gets
  // kOtherFaces.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // Only a to z are raised; bytes above 127, such as Cyrillic letters, must match exactly.
    char x = a[i] >= 'a' && a[i] <= 'z' ? static_cast<char>(a[i] - 32) : a[i];
    char y = b[i] >= 'a' && b[i] <= 'z' ? static_cast<char>(b[i] - 32) : b[i];
    if (x != y) return false;
  }
  return true;
}

}  // namespace

std::string_view FamilyForFace(std::string_view face1251) {
  for (const auto& row : kFaces) {
    if (SameFace(row.face, face1251)) return row.family;
  }
  return kOtherFaces;
}

}  // namespace platform::font
