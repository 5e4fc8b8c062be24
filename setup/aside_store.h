#pragma once
// What an installation would delete or overwrite in an earlier installation is
// moved into a holding folder inside the target instead, so that a cancel or a
// failure can put it back; the finish deletes it.
#include <string>
#include <string_view>
#include <vector>

namespace setup {

class AsideStore {
 public:
  // target: the folder that receives the installation; the holding folder is
  // made inside it on first use.
  void Reset(std::string_view target);

  // Moves one file aside; false when it could not be moved (it stays in place).
  bool MoveFile(std::string_view path);
  // Moves every file directly in folder aside.
  void MoveFolderFiles(std::string_view folder);
  // Removes folder if it is empty, noting it so that a restore makes it again.
  void RemoveFolder(std::string_view folder);

  // Puts the last moved file back at once (its replacement failed).
  void RestoreLast();
  // Puts everything back where it was and removes the holding folder.
  void RestoreAll();
  // Deletes what was moved aside and the holding folder.
  void Discard();

 private:
  struct Moved {
    std::string original;
    std::string aside;
  };
  bool EnsureHolding();

  std::string target_;
  std::string holding_;  // empty until made
  std::vector<Moved> moved_;
  std::vector<std::string> removed_folders_;
  size_t next_ = 0;
};

}  // namespace setup
