// The run start commands through the menu and the chooser: a run of each
// kind, each refusal with its notice and nothing changed, and no second
// start over a running lesson.
#include <sys/stat.h>

#include "common/save_file.h"
#include "velan_fixture.h"

namespace velan_testing {
namespace {

class CommandsTest : public VelanFixture {
 public:
  void SetUp() override {
    VelanFixture::SetUp();
    tree_.settings = "011111000";  // no registration at start
  }
  std::unique_ptr<platform::file::File> held_;
  // The attestation script of DEMO: the training script under its name.
  void AddAttestation() {
    fs::copy_file(program_ / "DEMO" / "DEMO.tps", program_ / "DEMO" / "_DEM.tps", fs::copy_options::overwrite_existing);
    fs::copy_file(program_ / "DEMO" / "DEMO.ips", program_ / "DEMO" / "_DEM.ips", fs::copy_options::overwrite_existing);
  }
};

constexpr const char* kF12AfterTheIcon = "wait 1000\ndblclick 70 140\nwait 1200\nkey F12\nwait 500\n";
// The resumed run waits in the editor where the lesson's editor part begins.
const std::string kRestOfTheRun = "wait 1000\n" + DemoRunFrom("The editor");

TEST_F(CommandsTest, NewSaveAndResumeThroughTheMenu) {
  WriteTree();
  EXPECT_EQ(Run("wait 100\nkey F10\nkey RETURN\n" + std::string(kF12AfterTheIcon) +
                // The saved run: "Загрузить..." is enabled now.
                "key F10\nkey DOWN\nkey RETURN\n" + kRestOfTheRun + "key ESCAPE\nwait 100\n"),
            0)
      << err_;
  WorkplaceStruct r = JDat();
  ASSERT_EQ(r.entry_count, 2);
  EXPECT_EQ(FieldText(r.sessions[0].title), "Демо"_cp1251);
  EXPECT_EQ(FieldText(r.sessions[1].title), "Демо"_cp1251);
  EXPECT_EQ(r.status, 0);
  // The start line and the icon before F12, the lesson's eighteen lines from the editor on after it.
  EXPECT_EQ(ReadHost(program_ / "DEMO" / "answers.txt").size(), 20u * 128) << "one log across the resume";
  EXPECT_FALSE(fs::exists(program_ / "DEMO" / "temp.$$$")) << "the saved run goes with the session";
}

TEST_F(CommandsTest, AttestationThroughTheMenuTakesAnAttempt) {
  WriteTree();
  AddAttestation();
  EXPECT_EQ(Run("wait 100\nkey F10\nkey DOWN\nkey DOWN\nkey RETURN\n" + std::string(kDemoRun) +
                "wait 100\nkey ESCAPE\nwait 100\n"),
            0)
      << err_;
  WorkplaceStruct r = JDat();
  ASSERT_EQ(r.entry_count, 1);
  EXPECT_EQ(FieldText(r.sessions[0].title), "Демо"_cp1251);
  EXPECT_EQ(r.attempts[0], '2');
  EXPECT_EQ(r.attempts[1], '3');
}

// A graded attestation, then one whose script ends without grading: the
// second run gives no mark of its own and takes none from the first.
TEST_F(CommandsTest, UngradedAttestationKeepsNoEarlierMark) {
  WriteTree();
  WriteHost(s_ / "NET" / "CLASS1" / "lv.ini", "1");
  // DEMO2's attestation: one wait, then the end, no answer(0).
  WriteHost(root_ / "ungraded.src",
            "[script]\nframe welcome desk\n| end |  |\n[attestation]\nframe welcome desk\n| readall |  |\n"
            "| end |  |\n[pictures]\ndesk.bmp\n");
  ASSERT_EQ(Shell(Tool("coursebuild") + " " + (root_ / "ungraded.src").string() + " " +
                  (root_ / "build" / "DEMO2").string() + " >/dev/null"),
            0);
  for (const char* f : {"_DEMO.tps", "_DEMO.ips"}) fs::copy_file(root_ / "build" / "DEMO2" / f, program_ / "DEMO2" / f);
  const std::string attest = "key F10\nkey DOWN\nkey DOWN\nkey RETURN\n";
  EXPECT_EQ(Run("wait 100\n" + attest +
                // DEMO's own attestation: two of three right, mark 3; Esc closes the result.
                "wait 1000\ndblclick 70 140\nwait 1200\nclick 400 500\nwait 1200\nclick 400 330\nwait 2200\n"
                "click 10 10\nwait 1000\nkey ESCAPE\nwait 100\n"
                // DEMO2: a click ends it ungraded.
                "key RIGHT\n" + attest + "wait 1000\nclick 400 300\nwait 1000\nkey ESCAPE\nwait 100\nkey ESCAPE\n"),
            0)
      << err_;
  const WorkplaceStruct r = JDat();
  ASSERT_EQ(r.entry_count, 2);
  EXPECT_EQ(FieldText(r.sessions[1].title), "Второй"_cp1251);
  EXPECT_EQ(r.attempts[1], '2') << "the second attestation ran";
  EXPECT_EQ(r.sessions[0].mark, 3);
  EXPECT_EQ(r.sessions[1].mark, 0) << "no mark for the ungraded run";
  EXPECT_FALSE(fs::exists(program_ / "DEMO2" / "examen.mst"));
}

// The attestation from the menu, answered as demo/session.events answers it
// (all right), then the result and the chooser left.
constexpr const char* kAttestationAllRight =
    "wait 100\nkey F10\nkey DOWN\nkey DOWN\nkey RETURN\n"
    "wait 1000\ndblclick 70 140\nwait 1200\nclick 20 30\nwait 1000\nmove 60 74\nwait 100\n"
    "click 60 74\nwait 1200\nclick 400 330\nwait 1200\nclick 400 330\nwait 1000\n"
    "key ESCAPE\nwait 100\nkey ESCAPE\nwait 100\n";

// A class without lv.ini (a fresh installation writes none) has no grading
// level: every answer right, the mark 1 and no examen.mst.
TEST_F(CommandsTest, AttestationWithoutLevelFileGivesMarkOne) {
  WriteTree();
  ASSERT_FALSE(fs::exists(s_ / "NET" / "CLASS1" / "lv.ini"));
  EXPECT_EQ(Run(kAttestationAllRight),
            0)
      << err_;
  const WorkplaceStruct r = JDat();
  ASSERT_EQ(r.entry_count, 1);
  EXPECT_EQ(r.sessions[0].mark, 1);
  EXPECT_EQ(FieldText(r.wrong_answers), "0") << "no wrong answer";
  EXPECT_FALSE(fs::exists(program_ / "DEMO" / "examen.mst"));
  EXPECT_FALSE(fs::exists(s_ / "NET" / "CLASS1" / "lv.ini")) << "never created";
}

// lv.ini as an editor leaves it: its level is the first character after a
// byte order mark and blanks; without a usable one the mark stays 1 and
// standard error names the file and why.
TEST_F(CommandsTest, LevelFileAsAnEditorLeavesIt) {
  const fs::path lv = s_ / "NET" / "CLASS1" / "lv.ini";
  const std::string unset = ": уровень оценки аттестации не задан, оценка 1";
  const std::string refused = "\r\nУровень оценки аттестации не задан, оценка 1";
  struct Case {
    const char* name;
    std::function<void()> prepare;
    int mark;
    std::string said;  // UTF-8; empty: nothing said
    bool as_student = false;
  } cases[] = {
      {"no lv.ini", [] {}, 1, "Нет файла S:\\NET\\CLASS1\\lv.ini" + unset},
      {"an empty lv.ini", [&] { WriteHost(lv, ""); }, 1,
       "В файле S:\\NET\\CLASS1\\lv.ini нет уровня оценки (1, 2 или 3)" + unset},
      {"only blanks", [&] { WriteHost(lv, " \r\n"); }, 1,
       "В файле S:\\NET\\CLASS1\\lv.ini нет уровня оценки (1, 2 или 3)" + unset},
      {"a level out of range", [&] { WriteHost(lv, "4\r\n"); }, 1,
       "В файле S:\\NET\\CLASS1\\lv.ini уровень оценки «4», а не 1, 2 или 3" + unset},
      // One that is there but cannot be read: a box too, with the file and why.
      {"an lv.ini that is a folder", [&] { fs::create_directories(lv); }, 1,
       "Нет доступа к файлу lv.ini\r\nS:\\NET\\CLASS1\\lv.ini: это папка, а не файл" + refused},
      {"an lv.ini that is a FIFO", [&] { ASSERT_EQ(::mkfifo(lv.c_str(), 0644), 0); }, 1,
       "Нет доступа к файлу lv.ini\r\nS:\\NET\\CLASS1\\lv.ini: это не обычный файл, а канал (FIFO) или устройство" +
           refused},
      {"an lv.ini that the student may not read",
       [&] {
         WriteHost(lv, "1");
         fs::permissions(lv, fs::perms::none);
       },
       1, "Нет доступа к файлу lv.ini\r\nS:\\NET\\CLASS1\\lv.ini: нет права на чтение" + refused, true},
      // What an editor makes of a level, said so that it can be read.
      {"an lv.ini saved as UTF-16", [&] { WriteHost(lv, std::string("\xFF\xFE" "2\0\r\0\n\0", 8)); }, 1,
       "Файл S:\\NET\\CLASS1\\lv.ini в кодировке UTF-16; сохраните в нём одну цифру 1, 2 или 3 в кодировке "
       "Windows-1251" + unset},
      {"a level written as a setting, UTF-8", [&] { WriteHost(lv, "уровень=2\r\n"); }, 1,
       "В файле S:\\NET\\CLASS1\\lv.ini уровень оценки «уровень=2», а не 1, 2 или 3" + unset},
      {"a level written as a setting, 1251", [&] { WriteHost(lv, "уровень=2\r\n"_cp1251); }, 1,
       "В файле S:\\NET\\CLASS1\\lv.ini уровень оценки «уровень=2», а не 1, 2 или 3" + unset},
      {"a long line, UTF-8, its 40th byte within a letter",
       [&] { WriteHost(lv, "уровень=2 второй из трёх уровней оценки аттестации\r\n"); }, 1,
       "В файле S:\\NET\\CLASS1\\lv.ini уровень оценки «уровень=2 второй из трёх уровней оценки », а не 1, 2 "
       "или 3" + unset},
      {"a byte order mark", [&] { WriteHost(lv, "\xEF\xBB\xBF" "1\r\n"); }, 5, ""},
      {"a leading blank", [&] { WriteHost(lv, " 1"); }, 5, ""},
      {"a leading line end and tab", [&] { WriteHost(lv, "\r\n\t2\r\n"); }, 5, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteTree();
    fs::remove_all(lv);
    fs::remove(program_ / "DEMO" / "examen.mst");
    c.prepare();
    as_student_ = c.as_student;
    if (as_student_) GiveTreeToStudent();
    // The box of a file that cannot be read takes the answer when it comes.
    EXPECT_EQ(Run(std::string("answer ok\n") + kAttestationAllRight),
              0)
        << err_;
    as_student_ = false;
    const WorkplaceStruct r = JDat();
    ASSERT_EQ(r.entry_count, 1);
    EXPECT_EQ(r.sessions[0].mark, c.mark) << err_;
    EXPECT_EQ(fs::exists(program_ / "DEMO" / "examen.mst"), c.mark > 1);
    if (c.said.empty()) {
      EXPECT_EQ(err_.find("lv.ini"), std::string::npos) << err_;
    } else {
      EXPECT_TRUE(Said(c.said)) << err_;
    }
    // The box says what standard error says.
    EXPECT_EQ(Shown("Ошибка", c.said), c.said.starts_with("Нет доступа")) << err_;
    EXPECT_EQ(err_.find("[message box] Ошибка"), c.said.starts_with("Нет доступа") ? err_.find(Box("Ошибка", c.said))
                                                                                     : std::string::npos)
        << err_;
  }
}

// j.dat's wrong answers are the last attestation's until the next one
// starts: neither the next start of velan nor a lesson takes them from the
// teacher; the next attestation counts anew.
TEST_F(CommandsTest, WrongAnswersStayUntilTheNextAttestation) {
  WriteTree();
  WriteHost(s_ / "NET" / "CLASS1" / "lv.ini", "1");
  const std::string attestation = "wait 100\nkey F10\nkey DOWN\nkey DOWN\nkey RETURN\nwait 1000\n";
  // Every answer of the demo's attestation wrong.
  EXPECT_EQ(Run(attestation + "wait 500\nclick 400 500\nwait 1200\nclick 400 500\nwait 1200\nclick 600 100\n"
                              "wait 2200\nclick 10 10\nwait 1000\nkey ESCAPE\nwait 100\nkey ESCAPE\nwait 100\n"),
            0)
      << err_;
  EXPECT_EQ(FieldText(JDat().wrong_answers), "3");
  EXPECT_EQ(Run("wait 100\nkey ESCAPE\nwait 100\n"), 0) << err_;
  EXPECT_EQ(FieldText(JDat().wrong_answers), "3") << "the next start of velan";
  EXPECT_EQ(Run("wait 100\nkey RETURN\n" + kDemoRun + "key ESCAPE\nwait 100\n"), 0) << err_;
  WorkplaceStruct r = JDat();
  EXPECT_EQ(r.entry_count, 2) << "the lesson ran";
  EXPECT_EQ(FieldText(r.wrong_answers), "3") << "a lesson";
  // demo/session.events' answers, all right.
  EXPECT_EQ(Run(attestation + "dblclick 70 140\nwait 1200\nclick 20 30\nwait 1000\nmove 60 74\nwait 100\n"
                              "click 60 74\nwait 1200\nclick 400 330\nwait 1200\nclick 400 330\nwait 1000\n"
                              "key ESCAPE\nwait 100\nkey ESCAPE\nwait 100\n"),
            0)
      << err_;
  r = JDat();
  EXPECT_EQ(r.entry_count, 3);
  EXPECT_EQ(FieldText(r.wrong_answers), "0") << "the next attestation";
}

// A course whose pictures' folder or vld.sit is missing: the run's box names
// what is missing and the course's line of velan.cfg, as the shell's refusals
// of a course do, and standard error says the same.
TEST_F(CommandsTest, ACourseWithoutItsPicturesNamesItsLine) {
  struct Case {
    const char* name;
    const char* removed;  // from both courses, for the cases after it too: vld.sit is looked for last
    const char* events;
    std::string text;  // UTF-8
  } cases[] = {
      {"no vld.sit", "vld.sit", "wait 100\nkey RIGHT\nkey RETURN\nwait 1000\n",
       "Файл vld.sit не найден\r\n(курс: S:\\NET\\CLASS1\\W1\\velan.cfg, строка 5)"},
      {"the first course", "data", "wait 100\nkey RETURN\nwait 1000\n",
       "Папка C:\\VELAN\\DEMO\\data\\*.vld\r\nне найдена или не содержит матриц\r\n(курс: "
       "S:\\NET\\CLASS1\\W1\\velan.cfg, строка 4)"},
      {"the second course", "data", "wait 100\nkey RIGHT\nkey RETURN\nwait 1000\n",
       "Папка C:\\VELAN\\DEMO2\\data\\*.vld\r\nне найдена или не содержит матриц\r\n(курс: "
       "S:\\NET\\CLASS1\\W1\\velan.cfg, строка 5)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteTree();
    fs::remove_all(program_ / "DEMO" / c.removed);
    fs::remove_all(program_ / "DEMO2" / c.removed);
    Run(c.events);
    EXPECT_TRUE(Shown("Ошибка", c.text)) << err_;
    EXPECT_TRUE(Said(c.text)) << err_;
  }
}

TEST_F(CommandsTest, ErrorReviewCancelledStartsNothing) {
  WriteTree();
  const std::string before = ReadHost(workplace_ / "j.dat");
  EXPECT_EQ(Run("wait 100\nkey F10\nkey RIGHT\nkey RETURN\nwait 100\nkey ESCAPE\nwait 100\nkey ESCAPE\nwait 100\n"), 0)
      << err_;
  WorkplaceStruct r = JDat();
  EXPECT_EQ(r.entry_count, 0);
  EXPECT_FALSE(fs::exists(program_ / "DEMO" / "answers.txt"));
}

TEST_F(CommandsTest, RefusalsChangeNothing) {
  struct Case {
    const char* name;
    std::function<void(CommandsTest&)> prepare;
    std::string events;
    std::string text;  // UTF-8
  } cases[] = {
      {"nothing selected",
       [](CommandsTest&) {}, "wait 100\nclick 560 380\nkey RETURN\nwait 100\n", "Выберите курс для обучения"},
      {"script held by another program",
       [](CommandsTest& t) { t.held_ = t.Hold(t.program_ / "DEMO2" / "DEMO2.tps"); },
       "wait 100\nkey RIGHT\nkey RETURN\nwait 100\n", "Курс \"Второй\": файл DEMO2.tps занят другой программой"},
      {"saved run held by another program",
       [](CommandsTest& t) {
         WriteHost(t.program_ / "DEMO" / "temp.$$$", std::string(SaveFile::kSize, '\0'));
         t.held_ = t.Hold(t.program_ / "DEMO" / "temp.$$$");
       },
       "wait 100\nkey F10\nkey DOWN\nkey RETURN\nwait 100\n", "Курс \"Демо\": файл temp.$$$ занят другой программой"},
      {"course not installed",
       [](CommandsTest& t) { fs::remove(t.program_ / "DEMO2" / "DEMO2.tps"); }, "wait 100\nkey RIGHT\nkey RETURN\nwait 100\n",
       "Курс \"Второй\" не установлен на Вашем компьютере\r\nНет файла C:\\VELAN\\DEMO2\\DEMO2.tps (курс: "
       "S:\\NET\\CLASS1\\W1\\velan.cfg, строка 5)"},
      {"course folder missing",
       [](CommandsTest& t) { fs::remove_all(t.program_ / "DEMO2"); }, "wait 100\nkey RIGHT\nkey RETURN\nwait 100\n",
       "Курс \"Второй\" не установлен на Вашем компьютере\r\nНет папки курса C:\\VELAN\\DEMO2 (курс: "
       "S:\\NET\\CLASS1\\W1\\velan.cfg, строка 5)"},
      {"course closed by the teacher",
       [](CommandsTest& t) {
         WorkplaceStruct r = mkworkplace::FreeWorkplace();
         r.course_access[0] = '0';
         t.PutJDat(r);
       },
       "wait 100\nkey RETURN\nwait 100\n",
       "Класс 1 место 1\r\nСетевой режим\r\nДоступ к данному курсу запрещен сетевым администратором"},
      {"ten entries, New",
       [](CommandsTest& t) {
         WorkplaceStruct r = mkworkplace::FreeWorkplace();
         r.entry_count = 10;
         t.PutJDat(r);
       },
       "wait 100\nkey RETURN\nwait 100\n", "Класс 1 место 1\r\nСетевой режим\r\nВозобновлять обучение можно не более 10 раз"},
      {"ten entries, Attestation",
       [](CommandsTest& t) {
         t.AddAttestation();
         WorkplaceStruct r = mkworkplace::FreeWorkplace();
         r.entry_count = 10;
         t.PutJDat(r);
       },
       "wait 100\nkey F10\nkey DOWN\nkey DOWN\nkey RETURN\nwait 100\n", "Возобновлять обучение можно не более 10 раз"},
      {"no attempts left",
       [](CommandsTest& t) {
         t.AddAttestation();
         WorkplaceStruct r = mkworkplace::FreeWorkplace();
         r.attempts[0] = '0';
         t.PutJDat(r);
       },
       "wait 100\nkey F10\nkey DOWN\nkey DOWN\nkey RETURN\nwait 100\n", "Аттестация закрыта"},
      {"attestation without a workplace record",
       [](CommandsTest& t) {
         t.AddAttestation();
         fs::remove(t.workplace_ / "j.dat");
       },
       "answer yes\nwait 100\nkey F10\nkey DOWN\nkey DOWN\nkey RETURN\nwait 100\n",
       "Аттестация возможна только при работе в сети"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteTree();
    c.prepare(*this);
    std::string before = ReadHost(workplace_ / "j.dat");
    EXPECT_EQ(Run(c.events + "answer ok\nwait 100\nkey ESCAPE\nwait 100\n"), 0) << err_;
    held_.reset();
    EXPECT_TRUE(Shown("Сообщение", c.text)) << err_;
    if (std::string_view(c.name).starts_with("course ") && std::string_view(c.name) != "course closed by the teacher") {
      EXPECT_TRUE(Said(c.text)) << err_;
    }
    EXPECT_FALSE(fs::exists(program_ / "DEMO" / "answers.txt")) << "no run started";
    if (!before.empty()) {
      // Only the status of the way out differs.
      WorkplaceBytes b{};
      std::copy_n(before.begin(), b.size(), b.begin());
      WorkplaceStruct expected = DecodeWorkplace(b);
      expected.status = 0;
      SetWrongAnswerText(expected, 0, false);
      EXPECT_EQ(EncodeWorkplace(JDat()), EncodeWorkplace(expected));
    }
  }
}

// The lesson, 46 s long: past the 42 s of the chooser's autostart.
const std::string kLongLesson = DemoRunPausedBeforeTheEditor(12000);

size_t BoxesShown(const std::string& err) {
  size_t n = 0;
  for (size_t at = err.find("[message box]"); at != std::string::npos; at = err.find("[message box]", at + 1)) ++n;
  return n;
}

// A start that comes while the lesson runs (a countdown that ends, a timer
// 64 armed before the lesson started, a start under the start's own dialog)
// is dropped without a word: one session entry, and the lesson's log is the
// same as that of the lesson started by Enter alone.
TEST_F(CommandsTest, NoSecondRunOverARunningLesson) {
  tree_.settings = "011111010";
  const std::string end = kLongLesson + "wait 2000\nkey ESCAPE\nwait 100\n";
  WriteTree();
  ASSERT_EQ(Run(std::string(kRegister) + "key RETURN\n" + end), 0) << err_;
  ASSERT_EQ(JDat().entry_count, 1);
  const std::string answers = ReadHost(program_ / "DEMO" / "answers.txt");
  ASSERT_EQ(answers.size(), kDemoRunLines * 128);
  struct Case {
    const char* name;
    std::string events;
    bool record;  // j.dat is there
  } cases[] = {
      {"the countdown's end", std::string(kRegister) + "click 560 380\nwait 100\nkey DOWN\nkey RETURN\n", true},
      {"Enter, then New from the menu at once", std::string(kRegister) + "key RETURN\nkey F10\nkey RETURN\n", true},
      {"a click on the current course, then New from the menu",
       std::string(kRegister) + "click 340 205\nkey F10\nkey RETURN\n", true},
      {"a double click, then New from the menu", std::string(kRegister) + "dblclick 340 205\nkey F10\nkey RETURN\n",
       true},
      // Without j.dat New asks the name first; the countdown ends meanwhile.
      {"the countdown's end under New's name dialog",
       "answer yes\nwait 100\nclick 560 380\nwait 100\nkey DOWN\nkey RETURN\nwait 45000\ntype Petrov\nkey RETURN\n",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteTree();
    fs::remove(program_ / "DEMO" / "answers.txt");
    if (!c.record) fs::remove(workplace_ / "j.dat");
    EXPECT_EQ(Run(c.events + end), 0) << err_;
    if (c.record) {
      const WorkplaceStruct r = JDat();
      EXPECT_EQ(r.entry_count, 1) << "one start, one session entry";
      EXPECT_EQ(FieldText(r.sessions[0].title), "Демо"_cp1251);
    }
    EXPECT_EQ(ReadHost(program_ / "DEMO" / "answers.txt"), answers);
    EXPECT_EQ(BoxesShown(err_), 1u) << "the registration's or the local mode's only: " << err_;
  }
}

// The countdown ends while the dialog of the error review is open: no run
// starts under it, nor after it is cancelled.
TEST_F(CommandsTest, CountdownEndingUnderTheErrorReviewDialogStartsNothing) {
  WriteTree();
  EXPECT_EQ(Run("wait 100\nclick 560 380\nwait 100\nkey DOWN\nkey F10\nkey RIGHT\nkey RETURN\nwait 45000\n"
                "key ESCAPE\nwait 1000\nkey ESCAPE\nwait 100\n"),
            0)
      << err_;
  EXPECT_EQ(JDat().entry_count, 0);
  EXPECT_FALSE(fs::exists(program_ / "DEMO" / "answers.txt"));
  EXPECT_EQ(BoxesShown(err_), 0u) << err_;
}

// The right button on a course opens its popup menu; its last item shows the
// course's properties.
TEST_F(CommandsTest, PopupMenuProperties) {
  WriteTree();
  EXPECT_EQ(Run("wait 100\nrclick 340 205\nwait 100\nkey UP\nkey RETURN\nwait 100\nanswer ok\nwait 100\nkey ESCAPE\n"),
            0)
      << err_;
  EXPECT_TRUE(Shown("Свойства",
                    "Название курса: Демо\r\n\r\nРазмер:\r\n        курса обучения - 6 кадров\r\n"
                    "        аттестации - 3 кадров\r\n\r\n"))
      << err_;
}

}  // namespace
}  // namespace velan_testing
