/*
 * Builds the paths of the two lock files; nothing is opened or created here.
 */
#include "common/velan_lock_file.h"

namespace {

std::string InFolder(std::string_view folder, std::string_view name) {
  std::string path(folder);
  // An empty folder gets no separator, so the result is the bare name.
  if (!path.empty() && path.back() != '\\') path += '\\';
  return path + std::string(name);
}

}  // namespace

std::string VelanLockFile(std::string_view folder) { return InFolder(folder, "velan.lck"); }

std::string InstallLockFile(std::string_view folder) { return InFolder(folder, "setup.lck"); }
