/*
 * Fills the labels of the result dialog from its own name and group and from attestation counters
 * kept outside it. SetupWindow only arms a timer, and EvTimer writes the texts at the tick, so the
 * counters are read then and not at construction.
 */
#include "shell/att_result.h"

#include <string>

#include "engine/screen/scrn_window.h"
#include "platform/text/cp1251.h"
#include "platform/widgets/static_control.h"

using namespace platform::text::literals;

const platform::ResponseTable TAttResult::Responses{&platform::TDialog::Responses,
                                                    {
                                                        platform::On<&TAttResult::EvTimer>(platform::MessageId::Timer),
                                                    }};

TAttResult::TAttResult(platform::Window* parent, std::string_view name, std::string_view group)
    : TDialog(parent, 6), Name(name), Group(group) {}

void TAttResult::SetupWindow() {
  TDialog::SetupWindow();
  SetTimer(602, 10);
}

void TAttResult::EvTimer(int id) {
  if (id != 602) return;
  // One tick is enough; left running, the timer would keep rewriting the labels.
  KillTimer(602);
  auto set = [this](int control, std::string_view text) {
    if (auto* s = dynamic_cast<platform::TStatic*>(ChildWithId(control))) s->SetText(text);
  };
  set(101, Name.view());
  // Without tasks there is nothing to divide by, and label 102 keeps its text. The percentage is
  // cut, not rounded: 2 of 3 gives 200 / 3 = 66.
  if (AttTasksTotal > 0) {
    set(102, std::to_string(AttTasksDone) + " из "_cp1251 + std::to_string(AttTasksTotal) + " (" +
                 std::to_string(AttTasksDone * 100 / AttTasksTotal) + "%)");
  }
  set(103, std::to_string(AttMark));
  set(104, Group.view());
}
