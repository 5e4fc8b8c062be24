// The three working modes through a whole session: the bytes of velan.cfg and
// j.dat it leaves, and two velan processes sharing one class tree.
#include <tuple>

#include "platform/file/file_layer.h"
#include "velan_fixture.h"

namespace velan_testing {
namespace {

// Lays out a classroom tree on the host, plays an event script into velan as a process of its own,
// and judges the run by its exit code, its message boxes or the files it leaves. Fields of tree_
// are set before WriteTree, which uses them; single files are deleted after it, once the tree is
// there. The folder whose velan.cfg gets the user's name tells where the session worked: the
// workplace folder, or the program folder when the server is given up.
class ModesTest : public VelanFixture {
 public:
  // A line counts as 128 bytes, so 256 bytes give 2 and an incomplete last line is dropped by the
  // division.
  size_t AnswerLines(const fs::path& course) { return ReadHost(course / "answers.txt").size() / 128; }
};

TEST_F(ModesTest, NetworkSessionWithRegistrationAndARun) {
  WriteTree();
  EXPECT_EQ(Run(std::string(kRegister) + "key RETURN\n" + kDemoRun + "key ESCAPE\nwait 100\n"), 0) << err_;
  EXPECT_TRUE(Shown("Запрос подтверждения", "Имя пользователя: Ivanov\r\nНомер группы (класса): 5A\r\nПродолжить?"))
      << err_;
  EXPECT_EQ(AnswerLines(program_ / "DEMO"), kDemoRunLines) << "the whole course ran";
  EXPECT_EQ(ReadHost(workplace_ / "velan.cfg"), Cfg('0', "Ivanov"));
  EXPECT_EQ(ReadHost(program_ / "velan.cfg"), mkworkplace::ConfigText(tree_)) << "the program folder's copy stays";

  WorkplaceStruct expected = mkworkplace::FreeWorkplace();
  CopyField(expected.student_name, "Ivanov");
  CopyField(expected.group, "5A");
  // The record has to be free again after the session; while a run is on, the status is not 0.
  expected.status = 0;
  expected.entry_count = 1;
  expected.tasks_shown = 5;  // the lesson's plan: five tasks added to its task list
  SetWrongAnswerText(expected, 0, false);
  WorkplaceStruct got = JDat();
  CopyField(expected.sessions[0].title, "Демо"_cp1251);
  // The times come from the wall clock and cannot be predicted, so they are taken over from the
  // result; the comparison of the encoded records then covers all the rest.
  expected.sessions[0].start = got.sessions[0].start;
  expected.sessions[0].end = got.sessions[0].end;
  EXPECT_EQ(EncodeWorkplace(got), EncodeWorkplace(expected));
  // The comparison above cannot notice an empty time, since both sides hold the same one; these
  // two checks do.
  EXPECT_GT(got.sessions[0].start.year, 2000);
  EXPECT_GT(got.sessions[0].end.year, 2000);
  // Tuples compare from the first element on, so the larger unit decides: day 10 at 23:59 comes
  // before day 11 at 00:01, and a run over midnight passes.
  auto moment = [](const SystemTime& t) {
    return std::tuple(t.year, t.month, t.day, t.hour, t.minute, t.second, t.milliseconds);
  };
  EXPECT_LE(moment(got.sessions[0].start), moment(got.sessions[0].end));
}

TEST_F(ModesTest, FallbackBWorksInTheServerFolderWithoutARecord) {
  tree_.write_jdat = false;
  WriteTree();
  EXPECT_EQ(Run("answer yes\nwait 200\nkey RETURN\nwait 100\ntype Petrov\nkey RETURN\n" + std::string(kDemoRun) +
                "key ESCAPE\nwait 100\n"),
            0)
      << err_;
  EXPECT_TRUE(Shown("Ошибка", "Класс 1 место 1\r\nСетевой режим\r\nВелан находится в сетевом режиме. Перейти в локальный?"))
      << err_;
  EXPECT_EQ(err_.find("Запрос подтверждения"), std::string::npos) << "no registration without j.dat";
  EXPECT_EQ(AnswerLines(program_ / "DEMO"), kDemoRunLines);
  EXPECT_EQ(ReadHost(workplace_ / "velan.cfg"), Cfg('0', "Petrov"));
  EXPECT_FALSE(fs::exists(workplace_ / "j.dat")) << "velan never creates the record";
}

TEST_F(ModesTest, FallbackAWorksInTheProgramFolder) {
  WriteTree();
  fs::remove(workplace_ / "vls.ini");
  // Both server files are read before the run, so that the checks at the end can show that the
  // local session wrote nothing there.
  const std::string server_cfg = ReadHost(workplace_ / "velan.cfg");
  const std::string jdat = ReadHost(workplace_ / "j.dat");
  EXPECT_EQ(Run("answer ok\nwait 200\nkey RETURN\nwait 100\ntype Sidorov\nkey RETURN\n" + std::string(kDemoRun) +
                "key ESCAPE\nwait 100\n"),
            0)
      << err_;
  EXPECT_EQ(AnswerLines(program_ / "DEMO"), kDemoRunLines);
  EXPECT_EQ(ReadHost(program_ / "velan.cfg"), Cfg('0', "Sidorov"));
  EXPECT_EQ(ReadHost(workplace_ / "velan.cfg"), server_cfg);
  EXPECT_EQ(ReadHost(workplace_ / "j.dat"), jdat);
  // The server's flag "0" (nobody started a session there) does not stop this one.
  EXPECT_EQ(err_.find("Сеанс обучения прекращен"), std::string::npos) << err_;
}

// Two workplaces of one class, each with its own velan at the same time.
TEST_F(ModesTest, TwoProcessesOnOneClassTree) {
  WriteTree();
  // The copy keeps the settings of tree_; only the folders differ, and CLASS1 stays the common
  // class.
  mkworkplace::WorkplaceTree second = tree_;
  const fs::path w2 = s_ / "NET" / "CLASS1" / "W2";
  const fs::path p2 = c_ / "VELAN2";
  const fs::path win2 = c_ / "WINDOWS2";
  fs::copy(program_, p2, fs::copy_options::recursive);
  second.workplace_host = w2.string();
  second.program_host = p2.string();
  second.windows_host = win2.string();
  second.workplace_path = "S:\\NET\\CLASS1\\W2\\";
  std::string error;
  ASSERT_TRUE(mkworkplace::WriteWorkplaceTree(second, &error)) << error;

  const std::string run = std::string(kRegister) + "key RETURN\n" + kDemoRun + "key ESCAPE\nwait 100\n";
  std::string run2 = run;
  // The first occurrence is the name typed at registration; the 6 is the length of "Ivanov".
  run2.replace(run2.find("Ivanov"), 6, "Petrov");
  // Both are started before either is waited for; a Wait between the two would run the sessions
  // one after the other.
  pid_t a = Start(run, program_, windows_, "a");
  pid_t b = Start(run2, p2, win2, "b");
  EXPECT_EQ(Wait(a), 0) << err_;
  EXPECT_EQ(Wait(b), 0) << err_;
  EXPECT_EQ(FieldText(JDat(workplace_).student_name), "Ivanov");
  EXPECT_EQ(FieldText(JDat(w2).student_name), "Petrov");
  EXPECT_EQ(JDat(workplace_).entry_count, 1);
  EXPECT_EQ(JDat(w2).entry_count, 1);
  EXPECT_EQ(ReadHost(workplace_ / "velan.cfg"), Cfg('0', "Ivanov"));
  EXPECT_EQ(ReadHost(w2 / "velan.cfg"), Cfg('0', "Petrov"));
}

// The share modes hold against another process: vls.ini held open there
// fails the exclusive probe; j.dat held without sharing reads as missing.
TEST_F(ModesTest, FilesHeldByAnotherProcess) {
  WriteTree();
  // This process opens the files by their S: paths itself, so the drive has to be mapped here as
  // well.
  platform::file::SetDriveTable({{"S:", s_.string(), platform::file::DriveType::Remote}});
  {
    // The holder denies nothing to others, so the refusal comes from velan asking for the file
    // exclusively. The inner block ends the hold, which the next run relies on.
    auto held = platform::file::File::Open("S:\\NET\\CLASS1\\W1\\vls.ini", platform::file::Access::Read,
                                           platform::file::Share::DenyNone, platform::file::Disposition::OpenExisting);
    ASSERT_TRUE(held);
    EXPECT_EQ(Run("wait 200\nkey ESCAPE\n"), 0) << err_;
    EXPECT_TRUE(Shown("Сообщение", "Нет доступа к серверу. Велан работает в локальном режиме\r\nC:\\WINDOWS\\wrd.ini, "
                                   "строка 1: файл S:\\NET\\CLASS1\\W1\\vls.ini занят другой программой"))
        << err_;
  }
  // The same script without the hold: no message now, so the open file alone caused it.
  EXPECT_EQ(Run("wait 200\nkey ESCAPE\n"), 0) << err_;
  EXPECT_EQ(err_.find("Нет доступа к серверу"), std::string::npos) << err_;
  {
    auto held = platform::file::File::Open("S:\\NET\\CLASS1\\W1\\j.dat", platform::file::Access::ReadWrite,
                                           platform::file::Share::Exclusive, platform::file::Disposition::OpenExisting);
    ASSERT_TRUE(held);
    EXPECT_EQ(Run("answer no\nwait 200\n"), 0) << err_;
    EXPECT_TRUE(Shown("Ошибка", "Класс 1 место 1\r\nСетевой режим\r\nВелан находится в сетевом режиме. Перейти в локальный?"))
        << err_;
  }
}

}  // namespace
}  // namespace velan_testing
