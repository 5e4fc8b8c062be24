/*
 * Compares the write times of the server's and the local executable and shows a notice when the
 * server's is strictly later; a file that cannot be opened or a time that cannot be read ends the
 * check silently.
 */
#include "shell/server_version.h"

#include <string>

#include "common/workplace_folders.h"
#include "platform/file/file_layer.h"
#include "platform/text/cp1251.h"
#include "platform/window/message_box.h"

using namespace platform::text::literals;
namespace file = platform::file;

void CheckServerVersion(std::string_view workplace_folder, std::string_view program_folder, platform::Window* owner) {
  ClassFolder.Clear();
  size_t w = workplace_folder.rfind('W');
  if (w == std::string_view::npos) return;
  ClassFolder = workplace_folder.substr(0, w);
  std::string_view class_folder = ClassFolder.view();
  size_t c = class_folder.rfind("CLASS");
  if (c == std::string_view::npos) return;
  const std::string server_root(class_folder.substr(0, c));
  auto server = file::File::Open(server_root + "setup\\velan.exe", file::Access::Read, file::Share::ReadOnly,
                                 file::Disposition::OpenExisting);
  auto local = file::File::Open(std::string(program_folder) + "velan.exe", file::Access::Read, file::Share::ReadOnly,
                                file::Disposition::OpenExisting);
  if (!server || !local) return;
  auto server_time = server->LastWriteTime();
  auto local_time = local->LastWriteTime();
  if (server_time && local_time && *server_time > *local_time)
    platform::ShowMessageBox(owner,
                             "На сервере находится новая версия программы.\n         Рекомендуем сделать переустановку"_cp1251,
                             "Внимание"_cp1251);
}
