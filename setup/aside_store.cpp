#include "setup/aside_store.h"

#include <cstdio>

#include "platform/file/file_layer.h"
#include "setup/folder_ops.h"

namespace setup {

namespace file = platform::file;

void AsideStore::Reset(std::string_view target) {
  target_ = target;
  holding_.clear();
  moved_.clear();
  removed_folders_.clear();
  next_ = 0;
}

bool AsideStore::EnsureHolding() {
  if (!holding_.empty()) return true;
  // A holding folder left by a run that did not end is not reused.
  for (int i = 0; i < 1000; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "setup%03d.$$$", i);
    std::string path = JoinPath(target_, name);
    if (file::Exists(path)) continue;
    if (!file::CreateFolder(path)) return false;
    holding_ = path;
    return true;
  }
  return false;
}

bool AsideStore::MoveFile(std::string_view path) {
  if (!EnsureHolding()) return false;
  char name[16];
  // Numbered by a counter of its own: a name once used is never given again.
  std::snprintf(name, sizeof name, "%07zu.$$$", next_++);
  std::string aside = JoinPath(holding_, name);
  if (!file::Rename(path, aside)) return false;
  moved_.push_back({std::string(path), aside});
  return true;
}

void AsideStore::MoveFolderFiles(std::string_view folder) {
  for (const std::string& name : FilesIn(folder)) MoveFile(JoinPath(folder, name));
}

void AsideStore::RemoveFolder(std::string_view folder) {
  if (file::RemoveFolder(folder)) removed_folders_.emplace_back(folder);
}

void AsideStore::RestoreLast() {
  if (moved_.empty()) return;
  // Kept on the list when it cannot go back now, so that RestoreAll tries again.
  if (file::Rename(moved_.back().aside, moved_.back().original)) moved_.pop_back();
}

void AsideStore::RestoreAll() {
  // Folders come back parents first: they were removed children first.
  for (auto it = removed_folders_.rbegin(); it != removed_folders_.rend(); ++it) file::CreateFolder(*it);
  for (auto it = moved_.rbegin(); it != moved_.rend(); ++it) {
    file::Delete(it->original);
    file::Rename(it->aside, it->original);
  }
  if (!holding_.empty()) file::RemoveFolder(holding_);
  Reset(target_);
}

void AsideStore::Discard() {
  for (const Moved& m : moved_) file::Delete(m.aside);
  if (!holding_.empty()) file::RemoveFolder(holding_);
  Reset(target_);
}

}  // namespace setup
