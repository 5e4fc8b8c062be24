#pragma once
// The installation's journal: before each change to the files that were there
// (a file moved into the holding folder, a file or folder made, a folder
// removed, a file rewritten) a line says what is about to happen, so that a
// run that is killed or loses its power is undone by the next one. The last
// line, written once everything is in place, commits the installation: then
// what was held is only deleted.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/file/file_layer.h"

namespace setup {

enum class Recovery {
  Nothing,     // no journal
  RolledBack,  // an uncommitted installation was undone
  Finished,    // a committed one had its held files deleted
  InUse,       // another run holds the journal: it is at work
  Incomplete,  // something could not be put back; the journal stays for the next run
};

// Replays the journal at path: without its commit every change is undone, the
// last first; with it the held files are deleted. keep_made_folders leaves the
// folders the run made. Every step can be done again, and the journal is
// deleted last, so a replay that is itself cut off is done again by the next.
Recovery RecoverInstallation(std::string_view path, bool keep_made_folders = false);

class InstallJournal {
 public:
  // Starts the journal at path (none may be there) for an installation into
  // target; the holding folder is made inside target on first use.
  bool Begin(std::string_view path, std::string_view target);
  bool active() const { return file_ != nullptr; }
  const std::string& path() const { return path_; }

  // Makes folder where there is nothing of that name; false when it is there
  // or cannot be made.
  bool MakeFolder(std::string_view folder);
  // Removes folder if it is empty.
  void RemoveFolder(std::string_view folder);
  // Moves one file into the holding folder; false when it stays in place.
  bool MoveAside(std::string_view path);
  void MoveFolderFilesAside(std::string_view folder);
  // The last file moved aside goes back at once (its replacement failed).
  void PutBackLast();
  bool WasMovedAside(std::string_view path) const { return moved_.count(std::string(path)) != 0; }
  // A copy about to be made under the temporary name temp.
  bool WillMakeTemporary(std::string_view temp);
  // A file about to be put where there was none.
  bool WillCreate(std::string_view path);
  // Before path is rewritten in place: a copy of what is there goes into the
  // holding folder, or, when nothing is there, the new file is noted.
  bool Keep(std::string_view path);

  // The desktop's files, on host paths outside the drive table: the missing
  // folders made, each noted first; and, before a host file is replaced, a
  // copy of what is there held, or the new file noted.
  bool MakeHostFolders(std::string_view host_folder);
  bool KeepHost(std::string_view host_path);

  // The installation is in place: the commit, then the held files go.
  // Finished once committed; when the commit cannot be written, the result of
  // the roll-back that follows.
  Recovery Commit();
  // After a failure or a cancel: everything undone.
  Recovery RollBack(bool keep_made_folders = false);

 private:
  bool Append(char kind, std::string_view a, std::string_view b = {});
  bool EnsureHolding();
  std::string NextHeldName();
  Recovery Close(bool keep_made_folders);

  std::unique_ptr<platform::file::File> file_;
  std::string path_;
  std::string target_;
  std::string holding_;  // empty until made
  std::set<std::string> moved_;
  std::string last_original_, last_aside_;
  uint64_t next_ = 0;
};

}  // namespace setup
