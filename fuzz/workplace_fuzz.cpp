// j.dat: the workplace record the teacher's program writes. A record that
// passes the check is used as the shell uses it: its names and the title of
// its last entry as texts, the entry closed, the record written back in place
// and read again.
#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "common/workplace_struct.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::array<uint8_t, workplace_layout::kSize> bytes{};
  std::memcpy(bytes.data(), data, std::min(size, bytes.size()));
  if (!WorkplaceRecordValid(bytes)) return 0;
  WorkplaceStruct record = DecodeWorkplace(bytes);
  std::string name(record.student_name), group(record.group);
  if (record.entry_count > 0) {
    SessionStruct& last = record.sessions[record.entry_count - 1];
    std::string title(last.title);
    last.mark = 5;
  }
  SetWrongAnswerText(record, 0xFFFFFFFFu, true);
  // What is written back is a record the next start accepts.
  if (!WorkplaceRecordValid(EncodeWorkplace(record))) __builtin_trap();

  // The same through the file, as long or as short as the input.
  fuzz::WriteFile("j.dat", {data, size});
  const std::string path = fuzz::WindowsFolder() + "j.dat";
  UpdateWorkplaceFile(path, [](WorkplaceStruct& r) {
    if (r.entry_count > 0 && r.entry_count <= 10) r.sessions[r.entry_count - 1].mark = 1;
    SetWrongAnswerText(r, 7, false);
  });
  WriteWorkplaceStatus(path, 0);
  return 0;
}
