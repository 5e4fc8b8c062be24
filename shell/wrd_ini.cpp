#include "shell/wrd_ini.h"

#include "common/velan_config.h"
#include "platform/file/file_layer.h"

namespace file = platform::file;

std::optional<std::string> ReadWrdIni(std::string_view path) {
  auto f = file::File::Open(path, file::Access::Read, file::Share::DenyNone, file::Disposition::OpenExisting);
  if (!f) return std::nullopt;
  char buffer[kConfigFileLimit];
  int64_t n = f->Read(buffer, sizeof buffer);
  if (n < 0 || n >= static_cast<int64_t>(sizeof buffer)) return std::nullopt;
  std::string_view text(buffer, static_cast<size_t>(n));
  size_t end = text.find("\r\n");
  if (end == std::string_view::npos) end = text.find('\n');
  // A folder written without its final "\" is still that folder: every file
  // name is joined to it without a separator of its own.
  std::string folder(text.substr(0, end));
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  return folder;
}

bool WorkplaceFolderOnDrive(std::string_view folder) {
  const bool drive = folder.size() >= 3 && folder[1] == ':' && folder[2] == '\\' &&
                     ((folder[0] >= 'A' && folder[0] <= 'Z') || (folder[0] >= 'a' && folder[0] <= 'z'));
  const bool share = folder.size() > 2 && folder.substr(0, 2) == "\\\\";
  if (!drive && !share) return false;
  return !file::HostPath(folder).empty();
}
