// velan's keyboard layouts are its own, whatever the desktop's: on a desktop
// whose X keymap is Russian only, or Russian beside US in either order, the
// keys a student presses type by their places, in velan's US layout and, after
// velan's own Alt+Shift, in its Russian one. The registration is typed by key
// places through XTest and read back from j.dat.
#include <algorithm>
#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "tests/display/display_fixture.h"

namespace display_testing {
namespace {

using namespace std::chrono_literals;
using namespace platform::text::literals;

struct LayoutCase {
  const char* name;
  const char* desktop;    // the X server's layouts
  int active;             // the index of the desktop's active one
  bool later;             // the keymap given and switched while velan runs, else before it starts
  bool velans_switch;     // Alt+Shift first: velan's Russian layout
  const char* student;    // UTF-8, as j.dat must hold it
  const char* group;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class KeyboardLayoutTest : public DisplayFixture, public ::testing::WithParamInterface<LayoutCase> {
 protected:
  void SetUp() override { StartDisplay({1024, 768}, false); }
};

// The keys of «Иванов» on a ЙЦУКЕН keyboard, the group's «5» and Shift+«А».
const std::vector<std::vector<std::string>> kKeys = {
    {"LFSH", "AB05"}, {"AC03"}, {"AC04"}, {"AD06"}, {"AC07"}, {"AC03"}, {"TAB"}, {"AE05"}, {"LFSH", "AC04"}, {"RTRN"}};

TEST_P(KeyboardLayoutTest, TheKeysTypeByTheirPlaces) {
  std::string why;
  auto desktop_keymap = [&] {
    ASSERT_TRUE(server_.LoadLayouts(GetParam().desktop, &why)) << why;
    if (GetParam().active != 0) {
      ASSERT_TRUE(server_.LockLayout(GetParam().active));
    }
  };
  if (!GetParam().later) desktop_keymap();
  if (HasFatalFailure()) return;
  velan_ = Launch("wait 1000\nshot " + (root_ / "start.png").string() + "\nwait 600000\n");
  ASSERT_TRUE(AwaitShot("start.png", nullptr).has_value());
  if (GetParam().later) desktop_keymap();
  if (HasFatalFailure()) return;
  // The desktop's keymap is what the case says: the key of US Y gives its
  // active layout's letter.
  const std::string desktop = std::string(GetParam().desktop) + ",";
  size_t at = 0;
  for (int i = 0; i < GetParam().active; ++i) at = desktop.find(',', at) + 1;
  const bool russian = desktop.compare(at, 3, "ru,") == 0;
  ASSERT_EQ(server_.KeysymAt("AD06"), russian ? "Cyrillic_en" : "y");
  ASSERT_TRUE(Await(10s, [&] { return server_.ProcessHasFocus(velan_); })) << "no focus at the start";
  if (GetParam().velans_switch) {
    ASSERT_TRUE(server_.PressKeysAt({"LALT", "LFSH"}));
  }
  for (const std::vector<std::string>& keys : kKeys) ASSERT_TRUE(server_.PressKeysAt(keys)) << keys.back();
  // The confirmation's default button is Yes.
  std::this_thread::sleep_for(500ms);
  ASSERT_TRUE(server_.PressKeysAt({"RTRN"}));
  const std::string student = platform::text::Cp1251FromUtf8(GetParam().student);
  const std::string group = platform::text::Cp1251FromUtf8(GetParam().group);
  std::string name, got_group;
  EXPECT_TRUE(Await(20s, [&] {
    const std::string bytes = velan_testing::ReadHost(workplace_ / "j.dat");
    if (bytes.size() != workplace_layout::kSize) return false;
    WorkplaceBytes b{};
    std::copy_n(bytes.begin(), b.size(), b.begin());
    const WorkplaceStruct record = DecodeWorkplace(b);
    name = FieldText(record.student_name);
    got_group = FieldText(record.group);
    return name == student && got_group == group;
  })) << "j.dat has \"" << platform::text::Utf8From1251(name) << "\", \"" << platform::text::Utf8From1251(got_group)
      << "\": " << velan_testing::ReadHost(root_ / "stderr");
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, KeyboardLayoutTest,
    ::testing::Values(LayoutCase{"RussianOnly", "ru", 0, false, false, "Bdfyjd", "5F"},
                      LayoutCase{"RussianOnlyAfterVelansSwitch", "ru", 0, false, true, "Иванов", "5А"},
                      LayoutCase{"UsThenRussian", "us,ru", 0, false, false, "Bdfyjd", "5F"},
                      LayoutCase{"UsThenRussianAfterVelansSwitch", "us,ru", 0, false, true, "Иванов", "5А"},
                      // The desktop switched to its Russian layout before velan started, or under it.
                      LayoutCase{"UsThenRussianSwitchedToRussian", "us,ru", 1, false, false, "Bdfyjd", "5F"},
                      LayoutCase{"UsThenRussianSwitchedUnderVelan", "us,ru", 1, true, false, "Bdfyjd", "5F"},
                      LayoutCase{"RussianOnlyGivenUnderVelan", "ru", 0, true, false, "Bdfyjd", "5F"},
                      LayoutCase{"RussianThenUs", "ru,us", 0, false, false, "Bdfyjd", "5F"},
                      LayoutCase{"RussianThenUsAfterVelansSwitch", "ru,us", 0, false, true, "Иванов", "5А"}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace display_testing
