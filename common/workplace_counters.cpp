#include "common/workplace_counters.h"

#include <string>

#include "common/workplace_folders.h"
#include "common/workplace_struct.h"

namespace {

std::string JDatPath() { return std::string(WorkplaceFolder.view()) + "j.dat"; }

}  // namespace

void SaveErrorCount(uint32_t count) {
  UpdateWorkplaceFile(JDatPath(), [count](WorkplaceStruct& r) { SetWrongAnswerText(r, count, true); });
}

void CountTaskInJDat() {
  UpdateWorkplaceFile(JDatPath(), [](WorkplaceStruct& r) { r.tasks_shown = static_cast<uint8_t>(r.tasks_shown + 1); });
}
