#include "common/velan_lock_file.h"

std::string VelanLockFile(std::string_view folder) {
  std::string path(folder);
  if (!path.empty() && path.back() != '\\') path += '\\';
  return path + "velan.lck";
}
