#include "common/workplace_counters.h"

#include <string>

#include "common/workplace_folders.h"
#include "common/workplace_struct.h"
#include "common/write_failure.h"
#include "platform/text/cp1251.h"

using namespace platform::text::literals;

namespace {

std::string JDatPath() { return std::string(WorkplaceFolder.view()) + "j.dat"; }

// A missing record is the teacher's doing, and the watchdog answers it; a
// record there that cannot be written is said.
void Update(const std::function<void(WorkplaceStruct&)>& change) {
  const std::string path = JDatPath();
  if (UpdateWorkplaceFile(path, change) == WorkplaceUpdate::Failed)
    ReportWriteFailure(nullptr, path, WorkplaceWriteConsequence());
}

}  // namespace

std::string WorkplaceWriteConsequence() { return "Сведения о работе не переданы преподавателю."_cp1251; }

void SaveErrorCount(uint32_t count) {
  Update([count](WorkplaceStruct& r) { SetWrongAnswerText(r, count, true); });
}

void CountTaskInJDat() {
  Update([](WorkplaceStruct& r) { r.tasks_shown = static_cast<uint8_t>(r.tasks_shown + 1); });
}
