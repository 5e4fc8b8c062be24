// The registration rounds at start-up: what the student types, the boxes, the
// name and group in j.dat, and the way out when no student is registered.
#include "velan_fixture.h"

namespace velan_testing {
namespace {

class RegistrationTest : public VelanFixture {};

TEST_F(RegistrationTest, Rounds) {
  std::string eleven_empty;
  for (int i = 0; i < 11; ++i) eleven_empty += "key RETURN\nkey RETURN\nanswer ok\nanswer ok\n";
  struct Case {
    const char* name;
    const char* registered_name;  // in j.dat before; "" for a free workplace
    const char* registered_group;
    std::string events;
    std::vector<std::pair<std::string, std::string>> boxes;  // title, text (UTF-8)
    std::string jdat_name, jdat_group;  // in j.dat after
    std::string cfg_user;     // velan.cfg line 2 after
  } cases[] = {
      {"confirmed", "", "", "type Ivanov\nkey TAB\ntype 5A\nkey RETURN\nanswer yes\n",
       {{"Запрос подтверждения", "Имя пользователя: Ivanov\r\nНомер группы (класса): 5A\r\nПродолжить?"}}, "Ivanov", "5A",
       "Ivanov"},
      {"Enter moves from the name to the group", "", "", "type Ivanov\nkey RETURN\ntype 5A\nkey RETURN\nanswer yes\n",
       {}, "Ivanov", "5A", "Ivanov"},
      {"empty name, then confirmed", "", "",
       "key TAB\ntype 5A\nkey RETURN\nanswer ok\ntype Ivanov\nkey RETURN\nkey RETURN\nanswer yes\n",
       {{"Ошибка", "Имя не может быть пустым"}}, "Ivanov", "5A", "Ivanov"},
      // Blanks only are empty to the teacher: refused as an empty field, and
      // the next round starts with that field empty.
      {"a name of blanks, then confirmed", "", "",
       "key SPACE\nkey SPACE\nkey TAB\ntype 5A\nkey RETURN\nanswer ok\ntype Ivanov\nkey RETURN\nkey RETURN\nanswer yes\n",
       {{"Ошибка", "Имя не может быть пустым"}}, "Ivanov", "5A", "Ivanov"},
      {"a group of blanks, then confirmed", "", "",
       "type Ivanov\nkey TAB\nkey SPACE\nkey RETURN\nanswer ok\nkey RETURN\ntype 5A\nkey RETURN\nanswer yes\n",
       {{"Ошибка", "Укажите номер группы (класса)"}}, "Ivanov", "5A", "Ivanov"},
      {"empty group, then confirmed", "", "", "type Ivanov\nkey RETURN\nkey RETURN\nanswer ok\nkey RETURN\ntype 5A\nkey RETURN\nanswer yes\n",
       {{"Ошибка", "Укажите номер группы (класса)"}}, "Ivanov", "5A", "Ivanov"},
      // The session runs under the record's name, also in velan.cfg.
      {"the registered student again", "Ivanov", "5A", "type Ivanov\nkey TAB\ntype 5A\nkey RETURN\n", {}, "Ivanov", "5A",
       "Ivanov"},
      {"the same name in another group", "Ivanov", "5A", "type Ivanov\nkey TAB\ntype 5B\nkey RETURN\nanswer ok\n",
       {{"Сообщение",
         "Класс 1 место 1\r\nСетевой режим\r\nВ данный момент здесь зарегистрирован другой пользователь.\r\nОбратитесь за "
         "помощью к администратору"}},
       "Ivanov", "5A", "Неизвестный"},
      {"No", "", "", "type Ivanov\nkey TAB\ntype 5A\nkey RETURN\nanswer no\n", {}, "Новый", "", "Неизвестный"},
      {"Cancel", "", "", "type Ivanov\nkey ESCAPE\n", {}, "Новый", "", "Неизвестный"},
      {"eleven empty rounds", "", "", eleven_empty, {{"Ошибка", "Имя не может быть пустым"}}, "Новый", "",
       "Неизвестный"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteTree();
    WorkplaceStruct before = mkworkplace::FreeWorkplace();
    if (*c.registered_name) {
      CopyField(before.student_name, c.registered_name);
      CopyField(before.group, c.registered_group);
    }
    PutJDat(before);
    for (const char* course : {"DEMO", "DEMO2"}) WriteHost(program_ / course / "temp.$$$", "saved");
    EXPECT_EQ(Run("wait 100\n" + c.events + "wait 100\n"), 0) << err_;
    for (const auto& [title, text] : c.boxes) EXPECT_TRUE(Shown(title, text)) << err_;
    WorkplaceStruct after = JDat();
    EXPECT_EQ(FieldText(after.student_name), platform::text::Cp1251FromUtf8(c.jdat_name));
    EXPECT_EQ(FieldText(after.group), c.jdat_group);
    EXPECT_EQ(after.status, 0) << "every way out marks the workplace ended";
    EXPECT_EQ(after.entry_count, 0);
    EXPECT_EQ(ReadHost(workplace_ / "velan.cfg"), Cfg('0', platform::text::Cp1251FromUtf8(c.cfg_user)));
    EXPECT_FALSE(fs::exists(program_ / "DEMO" / "temp.$$$"));
    EXPECT_FALSE(fs::exists(program_ / "DEMO2" / "temp.$$$"));
  }
}

// A name or group pasted with characters the code page lacks: a box says so,
// the same dialog stays (no round is used up) with that field's text selected,
// and what the student types over it is what the records keep. Nothing
// written holds a '?' the student never typed.
TEST_F(RegistrationTest, CharactersOutsideTheCodePageAreRefusedInTheDialog) {
  struct Case {
    const char* name;
    std::string events;
    const char* box;  // UTF-8
  } cases[] = {
      {"name", "clipboard Öztürk Şule\nkey CONTROL+V\nkey TAB\ntype 5A\nkey RETURN\nanswer ok\n"
               "type Ozturk Sule\nkey RETURN\nkey RETURN\n",
       "В имени есть знаки, которых нет в русской кодировке Windows.\r\nНаберите их русскими или латинскими буквами"},
      {"group", "type Ozturk Sule\nkey TAB\nclipboard 5Ç\nkey CONTROL+V\nkey RETURN\nanswer ok\ntype 5C\nkey RETURN\n",
       "В номере группы (класса) есть знаки, которых нет в русской кодировке Windows.\r\nНаберите их русскими или "
       "латинскими буквами"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteTree();
    EXPECT_EQ(Run("wait 100\n" + c.events + "answer yes\nwait 100\nkey ESCAPE\nwait 100\n"), 0) << err_;
    EXPECT_TRUE(Shown("Ошибка", c.box)) << err_;
    const std::string group = std::string(c.name) == "name" ? "5A" : "5C";
    EXPECT_NE(err_.find(Box("Запрос подтверждения",
                            "Имя пользователя: Ozturk Sule\r\nНомер группы (класса): " + group + "\r\nПродолжить?")),
              std::string::npos)
        << err_;
    EXPECT_EQ(err_.find("?zt"), std::string::npos) << err_;
    EXPECT_EQ(err_.find("5?"), std::string::npos) << err_;
    EXPECT_EQ(err_.find("Имя не может быть пустым"), std::string::npos) << "the same dialog, no new round";
    const WorkplaceStruct r = JDat();
    EXPECT_EQ(FieldText(r.student_name), "Ozturk Sule");
    EXPECT_EQ(FieldText(r.group), group);
    EXPECT_EQ(ReadHost(workplace_ / "velan.cfg"), Cfg('0', "Ozturk Sule"));
  }
}

// Eleven empty rounds show the two boxes eleven times and no twelfth dialog;
// the program goes on without a student: Enter in the chooser starts the
// first course, and the session entry is the free workplace's.
TEST_F(RegistrationTest, ElevenEmptyRoundsLeaveTheProgramRunning) {
  WriteTree();
  std::string events = "wait 100\n";
  for (int i = 0; i < 11; ++i) events += "key RETURN\nkey RETURN\nanswer ok\nanswer ok\n";
  EXPECT_EQ(Run(events + "wait 100\nkey RETURN\n" + kDemoRun + "wait 2000\n"), 0) << err_;
  for (const char* text : {"Имя не может быть пустым", "Укажите номер группы (класса)"}) {
    size_t boxes = 0;
    for (size_t at = err_.find(Box("Ошибка", text)); at != std::string::npos; at = err_.find(Box("Ошибка", text), at + 1))
      ++boxes;
    EXPECT_EQ(boxes, 11u) << text << "\n" << err_;
  }
  EXPECT_EQ(ReadHost(program_ / "DEMO" / "answers.txt").size(), kDemoRunLines * 128) << err_;
  const WorkplaceStruct after = JDat();
  EXPECT_EQ(FieldText(after.student_name), "Новый"_cp1251);
  EXPECT_EQ(after.entry_count, 1);
  EXPECT_EQ(after.status, 0);
  EXPECT_EQ(ReadHost(workplace_ / "velan.cfg"), Cfg('0'));
}

// A name longer than j.dat's 50-character field: what the student registers
// is what the record keeps, so the same student comes in again next time;
// velan.cfg's line 2 holds the same name.
TEST_F(RegistrationTest, LongNameRegistersAsTheRecordKeepsIt) {
  WriteTree();
  const std::string typed(60, 'a'), kept(50, 'a');
  const std::string login = "wait 100\ntype " + typed + "\nkey TAB\ntype 5A\nkey RETURN\n";
  EXPECT_EQ(Run(login + "answer yes\nwait 100\nkey ESCAPE\nwait 100\n"), 0) << err_;
  EXPECT_TRUE(Shown("Запрос подтверждения", "Имя пользователя: " + kept + "\r\nНомер группы (класса): 5A\r\nПродолжить?"))
      << err_;
  EXPECT_EQ(FieldText(JDat().student_name), kept);
  EXPECT_EQ(ReadHost(workplace_ / "velan.cfg"), Cfg('0', kept));
  // The next start: the same typing lets the student in.
  EXPECT_EQ(Run(login + "wait 100\nkey ESCAPE\nwait 100\n"), 0) << err_;
  EXPECT_EQ(err_.find("другой пользователь"), std::string::npos) << err_;
  EXPECT_EQ(FieldText(JDat().student_name), kept);
  EXPECT_EQ(ReadHost(workplace_ / "velan.cfg"), Cfg('0', kept));
}

// The registration dialog at start-up: the main window behind it takes no
// key and no click (F10 and the menu bar, Alt with letters, its control bar),
// and the dialog still takes the typing and Enter after them. The frame lies
// at 100,100: «Обучение» of its menu bar at 130,132, «Начать новый» of the
// control bar at 119,156.
TEST_F(RegistrationTest, TheMainWindowBehindTheDialogTakesNoInput) {
  struct Case {
    const char* name;
    const char* events;
  } cases[] = {
      {"F10", "key F10\n"},
      // Enter in the dialog moves on to the group; Shift+Tab comes back.
      {"F10, Down and Enter: «Начать новый»", "key F10\nkey DOWN\nkey RETURN\nkey SHIFT+TAB\n"},
      {"Alt with letters", "key MENU+J\nkey MENU+C\n"},
      {"a click on «Обучение», Enter", "click 130 132\nwait 100\nkey RETURN\nkey SHIFT+TAB\n"},
      {"a click on «Начать новый» of the control bar", "click 119 156\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteTree();
    EXPECT_EQ(Run("wait 100\n" + std::string(c.events) + "wait 100\n" + std::string(kRegister + 9) +
                  "key ESCAPE\nwait 100\n"),
              0)
        << err_;
    WorkplaceStruct after = JDat();
    EXPECT_EQ(FieldText(after.student_name), "Ivanov");
    EXPECT_EQ(FieldText(after.group), "5A");
    EXPECT_EQ(after.entry_count, 0) << "no run was started";
    EXPECT_EQ(ReadHost(workplace_ / "velan.cfg"), Cfg('0', "Ivanov"));
    EXPECT_FALSE(fs::exists(program_ / "DEMO" / "answers.txt"));
  }
}

TEST_F(RegistrationTest, NotAskedWhenTheSettingIsOff) {
  tree_.settings = "011111000";
  WriteTree();
  EXPECT_EQ(Run("wait 100\ntype Ivanov\nkey ESCAPE\nwait 100\n"), 0) << err_;
  EXPECT_EQ(FieldText(JDat().student_name), "Новый"_cp1251);
  EXPECT_EQ(ReadHost(workplace_ / "velan.cfg"), Cfg('0'));
}

}  // namespace
}  // namespace velan_testing
