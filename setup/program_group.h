#pragma once
// The program group: the command block of the installation ("[CreateGroup(...)]",
// "[AddItem(...)]") and the service of ours that carries it out on this desktop
// as a freedesktop menu folder with one entry per item.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "setup/desktop_entry.h"
#include "setup/install_state.h"

namespace setup {

// The block of the mode, the commands one after the other.
std::string BuildGroupCommands(const InstallState& state);

struct GroupCommand {
  enum class Kind { CreateGroup, AddItem } kind = Kind::CreateGroup;
  std::vector<std::string> args;  // quoted arguments without their quotes; numbers as written
};

// Reads a block up to its end or its terminating zero; nothing when it is not
// a sequence of the two commands.
std::optional<std::vector<GroupCommand>> ParseGroupCommands(std::string_view block);

class ProgramGroupService {
 public:
  // post: hands a function to the message loop, which runs it later, so the
  // completion arrives as the desktop's would, after the send has returned.
  using Post = std::function<void(std::function<void()>)>;
  using MapPath = std::function<std::string(std::string_view)>;  // drive path -> host path

  ProgramGroupService(Post post, MapPath map_path);

  // Whether the service answers: the desktop's data folder is known.
  bool Connect();

  // Carries the block out at once (entries created or replaced, so the same
  // block twice changes nothing) and posts on_complete. A block that does not
  // parse completes without changes. An item without a working folder works
  // in the folder of its command, and one without an icon shows its
  // program's, as the group's items do on Windows.
  void Execute(std::string_view block, std::function<void()> on_complete);

  // How the group's files are written (WriteHostFile unless set).
  void WriteThrough(HostWriter write) { write_ = std::move(write); }

  // The folders written to (overridable for tests through XDG_DATA_HOME and
  // XDG_CONFIG_HOME).
  static std::string MenuFile(std::string_view group);
  static std::string DirectoryFile(std::string_view group);
  static std::string EntryFile(std::string_view group, std::string_view item);

  // Every block received in this process, as sent (its terminating zero
  // included when it was sent with it), for the installer's tests.
  static std::vector<std::string>& Received();

 private:
  Post post_;
  MapPath map_path_;
  HostWriter write_ = WriteHostFile;
};

}  // namespace setup
