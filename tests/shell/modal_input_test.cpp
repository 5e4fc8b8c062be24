// While a modal dialog or box of velan is up, the main window behind it takes
// no input: F10, Alt with a letter, a click on the menu bar or the control bar
// do nothing, and the dialog still takes the typing, Enter and Esc after them.
// Whole runs of velan; after the dialog a change of the settings shows in
// velan.cfg that the program still takes the keys.
#include <functional>
#include <memory>

#include "common/save_file.h"
#include "velan_fixture.h"

namespace velan_testing {
namespace {

// What a student tries on the main window behind the dialog. The main frame
// lies at 100,100: its menu bar («Обучение» at 130,132) and its control bar
// (the «О программе» button at 194,156).
struct Intrusion {
  const char* name;
  const char* events;
};
const Intrusion kIntrusions[] = {
    {"F10", "key F10\nwait 50\n"},
    {"Alt with letters", "key MENU+J\nkey MENU+C\nwait 50\n"},
    {"a click on «Обучение» of the menu bar", "click 130 132\nwait 50\n"},
    {"a click on «О программе» of the control bar", "click 194 156\nwait 50\n"},
};

// An attestation of the demo course answered right, up to its result.
const char* const kAttestation =
    "wait 100\nkey F10\nkey DOWN\nkey DOWN\nkey RETURN\n"
    "wait 1000\ndblclick 70 140\nwait 1200\nclick 20 30\nwait 1000\nmove 60 74\nwait 100\n"
    "click 60 74\nwait 1200\nclick 400 330\nwait 1200\nclick 400 330\nwait 1000\n";

std::string ErrorRecord(const std::string& label) {
  auto s = std::make_unique<SaveFile>();
  s->UserName = label;
  SaveFileBytes b = EncodeSaveFile(*s);
  return std::string(b.begin(), b.end());
}

// «Сервис», «Настройки...», the animation box cleared, OK; then Esc leaves.
const char* const kProbe =
    "key F10\nkey RIGHT\nkey UP\nkey RETURN\nwait 100\nkey TAB\nkey SPACE\nkey RETURN\nwait 100\n"
    "key ESCAPE\nwait 100\n";

class ModalInputTest : public VelanFixture {};

TEST_F(ModalInputTest, EveryModalDialogAndBoxOfVelanKeepsTheMainWindowOutOfTheInput) {
  struct Case {
    const char* name;
    const char* settings;
    const char* opening;  // from the start until the dialog or box is up
    const char* closing;  // its own keys, after the intrusion
    const char* user;     // velan.cfg's line 2 at the end (UTF-8)
    const char* after;    // velan.cfg's settings at the end: the case's own change and the probe's
    std::function<void(ModalInputTest&)> prepare;
    std::function<void(ModalInputTest&)> check;
  } cases[] = {
      {"the registration at start-up", "011111010", "wait 100\n",
       "type Ivanov\nkey TAB\ntype 5A\nkey RETURN\nanswer yes\nwait 100\n", "Ivanov", "011011010", nullptr,
       [](ModalInputTest& t) {
         EXPECT_EQ(FieldText(t.JDat().student_name), "Ivanov");
         EXPECT_EQ(FieldText(t.JDat().group), "5A");
       }},
      {"«О программе»", "011111000", "wait 100\nkey F10\nkey LEFT\nkey RETURN\nwait 100\n", "key ESCAPE\nwait 100\n",
       "Неизвестный", "011011000", nullptr, nullptr},
      {"«Настройки»", "011111000", "wait 100\nkey F10\nkey RIGHT\nkey UP\nkey RETURN\nwait 100\n",
       "key SPACE\nkey RETURN\nwait 100\n", "Неизвестный", "010011000", nullptr, nullptr},
      {"the name question of «Настройки»", "011111000",
       "wait 100\nkey F10\nkey RIGHT\nkey UP\nkey RETURN\nwait 100\nkey TAB\nkey TAB\nkey SPACE\nkey RETURN\nwait 100\n",
       "type Petrov\nkey RETURN\nwait 100\n", "Petrov", "011001000", nullptr, nullptr},
      {"«Просмотр ошибок»", "011111000", "wait 100\nkey F10\nkey RIGHT\nkey RETURN\nwait 100\n", "key ESCAPE\nwait 100\n",
       "Неизвестный", "011011000", nullptr, nullptr},
      {"the box of a refused command", "011111000", "wait 100\nclick 560 380\nkey RETURN\nwait 100\n",
       "key RETURN\nwait 100\n", "Неизвестный", "011011000", nullptr,
       [](ModalInputTest& t) { EXPECT_TRUE(t.Shown("Сообщение", "Выберите курс для обучения")) << t.err_; }},
      {"the question over the record list", "011111000",
       "wait 100\nkey F10\nkey RIGHT\nkey RETURN\nwait 100\nkey DOWN\nkey TAB\nkey TAB\nkey SPACE\nwait 100\n",
       "key RETURN\nwait 200\nkey ESCAPE\nwait 100\n", "Неизвестный", "011011000",
       [](ModalInputTest& t) { WriteHost(t.program_ / "DEMO" / "errors.mst", ErrorRecord("Ошибка 1"_cp1251)); },
       [](ModalInputTest& t) {
         EXPECT_TRUE(t.Shown("Предупреждение", "Восстановление будет невозможно. Продолжить?")) << t.err_;
         EXPECT_EQ(ReadHost(t.program_ / "DEMO" / "errors.mst"), "");
       }},
      {"«Результат аттестации»", "011111000", kAttestation, "key ESCAPE\nwait 100\n", "Неизвестный", "011011000", nullptr,
       [](ModalInputTest& t) {
         const WorkplaceStruct r = t.JDat();
         ASSERT_EQ(r.entry_count, 1);
         EXPECT_EQ(r.sessions[0].mark, 1);
       }},
  };
  for (const Case& c : cases) {
    for (const Intrusion& in : kIntrusions) {
      SCOPED_TRACE(std::string(c.name) + ", " + in.name);
      tree_.settings = c.settings;
      WriteTree();
      fs::remove(program_ / "DEMO" / "answers.txt");
      fs::remove(program_ / "DEMO" / "errors.mst");
      if (c.prepare) c.prepare(*this);
      EXPECT_EQ(Run(std::string(c.opening) + in.events + c.closing + kProbe), 0) << err_;
      std::string cfg = Cfg('0', platform::text::Cp1251FromUtf8(c.user));
      EXPECT_EQ(ReadHost(workplace_ / "velan.cfg"), cfg.replace(0, 9, c.after)) << err_;
      EXPECT_EQ(JDat().status, 0);
      if (c.check) c.check(*this);
    }
  }
}

}  // namespace
}  // namespace velan_testing
