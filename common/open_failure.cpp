/*
 * Turns a failed open into a short reason in Windows-1251 text. The failure code settles only the
 * in-use case; for the rest the path is looked at again, so the answer describes the file as it
 * stands after the failed open.
 */
#include "common/open_failure.h"

#include "platform/text/cp1251.h"

using namespace platform::text::literals;
namespace file = platform::file;

std::string OpenFailureReason(std::string_view path, file::Access access, file::Failure failure) {
  if (failure == file::Failure::InUse) return "файл занят другой программой"_cp1251;
  switch (file::ObstacleToOpen(path, access)) {
    case file::Obstacle::Missing: return "файла нет"_cp1251;
    case file::Obstacle::Folder: return "это папка, а не файл"_cp1251;
    case file::Obstacle::NotAFile: return "это не обычный файл, а канал (FIFO) или устройство"_cp1251;
    case file::Obstacle::NoRead: return "нет права на чтение"_cp1251;
    case file::Obstacle::NoWrite:
      return access == file::Access::ReadWrite ? "нет права на запись (читать можно), а файл открывается для записи"_cp1251
                                               : "нет права на запись"_cp1251;
    case file::Obstacle::None: break;
  }
  // Also reached when the obstacle went away between the open and this second look.
  return "файл не открыт"_cp1251;
}
