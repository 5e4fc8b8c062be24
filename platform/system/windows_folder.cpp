/*
 * Picks the folder from the first usable environment variable, makes it, and gives it as a host
 * path or, through WindowsPathOf, as a Windows one; with no usable folder both are empty.
 */
#include "platform/system/windows_folder.h"

#include <cstdlib>
#include <filesystem>

#include "platform/file/file_layer.h"

namespace platform::system {

std::string WindowsFolderOnHost() {
  std::string folder;
  if (const char* env = std::getenv("VELAN_WINDOWS_FOLDER"); env && *env) {
    folder = env;
  } else if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') {
    folder = std::string(xdg) + "/velan/windows";
  } else if (const char* home = std::getenv("HOME"); home && *home == '/') {
    folder = std::string(home) + "/.config/velan/windows";
  } else {
    return {};
  }
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // This check alone decides whether the folder can be had; the error of create_directories is not
  // looked at.
  if (!std::filesystem::is_directory(folder, ec)) return {};
  std::string out = std::filesystem::absolute(folder, ec).lexically_normal().string();
  while (out.size() > 1 && out.back() == '/') out.pop_back();
  return out;
}

std::string WindowsFolder() {
  std::string host = WindowsFolderOnHost();
  if (host.empty()) return {};
  std::string path = file::WindowsPathOf(host);
  // A bare root such as "C:\" has three characters and keeps its backslash.
  if (path.size() > 3 && path.back() == '\\') path.pop_back();
  return path;
}

}  // namespace platform::system
