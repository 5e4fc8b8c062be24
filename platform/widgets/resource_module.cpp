/*
 * Looks resources up by linear search in the module's tables: the first matching entry wins, and
 * null comes back when nothing matches.
 */
#include "platform/widgets/resource_module.h"

namespace platform {
namespace {

// Folds ASCII letters only; other characters in a name have to match exactly.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

}  // namespace

const DialogTemplate* ResourceModule::FindDialog(int id) const {
  for (const auto& d : dialogs) {
    if (d.id == id) return &d;
  }
  return nullptr;
}

const MenuTemplate* ResourceModule::FindMenu(int id) const {
  for (const auto& m : menus) {
    if (m.id == id) return &m;
  }
  return nullptr;
}

const char* ResourceModule::FindString(int id) const {
  for (const auto& s : strings) {
    // An entry without text is passed over, so a later one with the same id can still be found;
    // the file searches treat empty contents the same way.
    if (s.text != nullptr && s.id == id) return s.text;
  }
  return nullptr;
}

const FileResource* ResourceModule::FindFile(FileKind kind, int id) const {
  for (const auto& f : files) {
    if (f.kind == kind && f.id == id && !f.bytes.empty()) return &f;
  }
  return nullptr;
}

const FileResource* ResourceModule::FindFileByName(std::string_view name) const {
  for (const auto& f : files) {
    if (!f.bytes.empty() && SameName(f.name, name)) return &f;
  }
  return nullptr;
}

}  // namespace platform
