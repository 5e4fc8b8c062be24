/*
 * Joins folder and journal name; an empty folder yields the bare name.
 */
#include "common/install_journal_file.h"

std::string InstallJournalFile(std::string_view windows_folder) {
  std::string path(windows_folder);
  if (!path.empty() && path.back() != '\\') path += '\\';
  return path + "setup.$$$";
}
