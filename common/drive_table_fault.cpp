/*
 * Builds the drive table message by joining 1251 literals with the fault's file name, converted
 * from UTF-8, and its reason.
 */
#include "common/drive_table_fault.h"

#include "platform/file/file_layer.h"
#include "platform/text/cp1251.h"

using namespace platform::text::literals;

std::optional<std::string> DriveTableFaultText() {
  const std::optional<platform::file::DriveTableFault> fault = platform::file::DriveTableProblem();
  if (!fault) return std::nullopt;
  std::string text = "Неверная таблица дисков: ни один диск не подключён\r\n"_cp1251 +
                     platform::text::Cp1251FromUtf8(fault->file);
  // A line number of 0 or less adds no line part.
  if (fault->line > 0) text += ", строка "_cp1251 + std::to_string(fault->line);
  return text + ": " + fault->reason;
}
