// The target page's checks over a temporary computer: drive rules, server
// folders, the class record.
#include "setup/target_check.h"

#include "platform/text/cp1251.h"
#include "setup/class_record.h"
#include "setup/workplace_files.h"
#include "setup_fixture.h"

namespace setup::testing {
namespace {

using namespace platform::text::literals;

// Each test fills in the target page by hand and checks both the returned verdict and what the
// check leaves in st_ and on the temporary drives.
class TargetCheckTest : public SetupFixture {
 protected:
  void SetUp() override {
    SetupFixture::SetUp();
    WriteDist();
    PrepareState(st_, true);
  }

  // Both indexes count from zero, so the defaults mean class 1 and workplace 2; with them a
  // passing courses check records S:\NET\CLASS1\W2.
  TargetCheck Check(const std::string& folder, bool courses, int class_index = 0, int workplace_index = 1) {
    return CheckTargetPage(st_, {folder, class_index, workplace_index, courses});
  }

  std::string ClassIni() { return ReadHost(s_ / "NET" / "CLASS1" / "INFO" / "class.ini"); }

  // The class files as the installation's finish writes them, every file let through.
  std::vector<FailedWrite> WriteClassFiles() {
    // The callback is asked about a file and lets it be written by returning true. The result
    // lists the writes that failed, so an empty one means success.
    return WriteTeacherModeFiles(st_, [](const std::string&) { return true; });
  }

  // Carries results from one step to the next: a passing Check records the folders here and
  // WriteClassFiles works from them, so Check has to come first.
  InstallState st_;
};

// No class folder exists in this test, yet the courses cases get the message about the target
// folder and no switch to teacher mode: the target is judged before the class folder.
TEST_F(TargetCheckTest, TargetRulesRefuseWithTheTextOfTheMode) {
  struct Case {
    const char* name;
    std::string folder;
    bool courses;
    std::string message;
  } cases[] = {
      {"unc, courses", "\\\\SERVER\\SHARE\\V", true, "Обучающие курсы могут быть установлены только на данный компьютер"_cp1251},
      {"unc, teacher", "\\\\SERVER\\SHARE\\V", false, "Модуль преподавателя может быть установлен только на данный компьютер"_cp1251},
      {"network drive", "S:\\V", true, "Обучающие курсы не могут быть установлены на сетевой компьютер"_cp1251},
      {"network drive, teacher", "S:\\V", false, "Модуль преподавателя не может быть установлен на сетевой компьютер"_cp1251},
      {"removable", "R:\\V", true, "Обучающие курсы могут быть установлены только на жесткий диск данного компьютера"_cp1251},
      {"removable, teacher", "R:\\V", false, "Модуль преподавателя может быть установлен только на жесткий диск данного компьютера"_cp1251},
      {"no such drive", "Q:\\V", true, "Папка указана неверно"_cp1251},
      {"bare letter", "c", true, "Папка указана неверно"_cp1251},
      {"drive-relative", "C:foo", false, "Папка указана неверно"_cp1251},
      {"empty", "", true, "Папка указана неверно"_cp1251},
      {"under a file", "C:\\file\\b", true, "Невозможно создать папку C:\\FILE\\B"_cp1251},
  };
  // A plain file where a parent folder is needed, so that C:\file\b cannot be created. The message
  // is expected to show that path in upper case.
  WriteHost(c_ / "file", "not a folder");
  for (const Case& c : cases) {
    TargetCheck r = Check(c.folder, c.courses);
    EXPECT_FALSE(r.passed) << c.name;
    EXPECT_EQ(r.message, c.message) << c.name;
    EXPECT_TRUE(r.focus_folder) << c.name;
    EXPECT_FALSE(r.switch_to_teacher) << c.name;
  }
}

TEST_F(TargetCheckTest, ProbeLeavesNoFolderBehind) {
  // Courses mode does not create the class folder, so without this line the check would fail
  // before the recorded folders could be compared.
  fs::create_directories(s_ / "NET" / "CLASS1");
  TargetCheck r = Check("C:\\Велан\\"_cp1251, true);
  ASSERT_TRUE(r.passed) << r.message;
  EXPECT_EQ(st_.target_folder, "C:\\Велан"_cp1251) << "the final backslash goes";
  EXPECT_EQ(st_.workplace_folder, "S:\\NET\\CLASS1\\W2");
  EXPECT_EQ(st_.free_bytes, -1);
  EXPECT_FALSE(fs::exists(c_ / "Велан"));
  EXPECT_FALSE(fs::exists(s_ / "NET" / "CLASS1" / "W2"));
  // Counts the direct entries of C:, so a leftover of the probe under whatever name would raise
  // the number above 1.
  EXPECT_EQ(std::distance(fs::directory_iterator(c_), fs::directory_iterator()), 1) << "only WINDOWS";

  // A drive root is accepted as "C:", typed with its backslash or without.
  for (const char* root : {"C:\\", "C:", "c:"}) {
    TargetCheck root_check = Check(root, true);
    ASSERT_TRUE(root_check.passed) << root << ": " << root_check.message;
    // The first two characters are the expected result: "C:\" gives "C:", and "c:" stays in lower
    // case as typed.
    EXPECT_EQ(st_.target_folder, std::string(root).substr(0, 2)) << root;
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(c_), fs::directory_iterator()), 1) << "the probe leaves nothing";

  // Folders missing above the target are made for the probe and go again with it.
  for (const std::string& deep : {std::string("C:\\Мои программы\\Велан 2"_cp1251), std::string("C:\\a\\b\\c\\")}) {
    TargetCheck deep_check = Check(deep, true);
    EXPECT_TRUE(deep_check.passed) << deep_check.message;
    EXPECT_EQ(std::distance(fs::directory_iterator(c_), fs::directory_iterator()), 1) << "the probe leaves nothing";
  }
  // The same target with its parent already there: only the folder made by the probe may be
  // removed, never one that it found.
  fs::create_directories(c_ / "Мои программы");
  EXPECT_TRUE(Check("C:\\Мои программы\\Велан 2"_cp1251, true).passed);
  EXPECT_TRUE(fs::is_empty(c_ / "Мои программы")) << "a folder that was there stays, without the probe's";
}

TEST_F(TargetCheckTest, TheTargetIsRecordedWithoutTrailingDotsAndBlanks) {
  fs::create_directories(s_ / "NET" / "CLASS1");
  // Needed by the "C:\a.\Велан " case, which has to resolve to this existing folder; it is also
  // why the count at the end is 2.
  fs::create_directories(c_ / "a");
  // Dots and blanks are cut from the end of each name in the path, also before a final backslash
  // and in the middle of the path. Inside a name they stay, as in "Мои курсы.v2 b".
  struct Case {
    std::string typed;
    std::string recorded;
  } cases[] = {
      {"C:\\Велан. "_cp1251, "C:\\Велан"_cp1251},
      {"C:\\Велан. \\"_cp1251, "C:\\Велан"_cp1251},
      {"C:\\Велан  ..."_cp1251, "C:\\Велан"_cp1251},
      {"C:\\a.\\Велан "_cp1251, "C:\\a\\Велан"_cp1251},
      {"C:\\Мои курсы.v2 b"_cp1251, "C:\\Мои курсы.v2 b"_cp1251},
  };
  for (const Case& c : cases) {
    TargetCheck r = Check(c.typed, true);
    ASSERT_TRUE(r.passed) << r.message;
    EXPECT_EQ(st_.target_folder, c.recorded);
    // Looked up on the host, whose file system would keep the dot and the blank as part of the
    // name and so show a folder made from the untrimmed text.
    EXPECT_FALSE(fs::exists(c_ / "Велан. ")) << "the probe made no folder of the literal name";
  }
  // A name of only blanks is no folder.
  TargetCheck r = Check("C:\\Велан\\ "_cp1251, true);
  EXPECT_FALSE(r.passed);
  // Trimming would leave nothing of the last name, so the folder is refused. The message repeats
  // the path as typed, with its blank.
  EXPECT_EQ(r.message, "Невозможно создать папку C:\\Велан\\ "_cp1251);
  EXPECT_EQ(std::distance(fs::directory_iterator(c_), fs::directory_iterator()), 2) << "only WINDOWS and a";
}

TEST_F(TargetCheckTest, CoursesModeWithoutClassFolderTurnsToTeacherMode) {
  // The target itself is acceptable here; the refusal comes from the missing class folder, which
  // the check reports and does not create.
  TargetCheck r = Check("C:\\V", true);
  EXPECT_FALSE(r.passed);
  EXPECT_EQ(r.message, "Нет доступа к папке класса\nS:\\NET\\CLASS1"_cp1251);
  EXPECT_TRUE(r.switch_to_teacher);
  EXPECT_FALSE(fs::exists(s_ / "NET" / "CLASS1"));
}

TEST_F(TargetCheckTest, ClassOrWorkplaceNotOffered) {
  // An empty record offers no classes, and index -1 stands for no selection. PrepareState then
  // puts the record back, since the second half needs the class to exist.
  st_.setup_record = {};
  EXPECT_EQ(Check("C:\\V", false, -1).message, "Не выбран класс"_cp1251);
  PrepareState(st_, true);
  fs::create_directories(s_ / "NET" / "CLASS1");
  // Valid indexes for three workplaces are 0 to 2, so 3 is the first one past the end.
  EXPECT_EQ(Check("C:\\V", true, 0, 3).message, "Не выбрано рабочее место"_cp1251) << "class 1 has 3 workplaces";
}

TEST_F(TargetCheckTest, TeacherModeCreatesTheClassFilesWithTheInstallation) {
  // Index 1 is class 2, which has the 12 workplaces expected in the record below. Unlike courses
  // mode, teacher mode makes the missing class folder and its INFO folder during the check.
  TargetCheck r = Check("C:\\V", false, 1);
  ASSERT_TRUE(r.passed) << r.message;
  EXPECT_TRUE(fs::is_directory(s_ / "NET" / "CLASS2" / "INFO"));
  EXPECT_EQ(TreeOf(s_ / "NET" / "CLASS2"), std::vector<std::string>{"INFO/"}) << "the page writes no class file";

  EXPECT_TRUE(WriteClassFiles().empty());
  ClassRecord expected = NewClassRecord("S:\\NET\\CLASS2", "TEACHER1", 12);
  std::string ini = ReadHost(s_ / "NET" / "CLASS2" / "INFO" / "class.ini");
  EXPECT_EQ(ini, std::string(expected.begin(), expected.end()));
  // The workplace count is stored at offset 516 as four digits and a zero byte: 12 becomes
  // "0012\0". The explicit length 5 keeps that zero byte in the expected string.
  EXPECT_EQ(ini.substr(516, 5), std::string("0012\0", 5));
  EXPECT_EQ(ReadHost(s_ / "NET" / "CLASS2" / "common.dat"), "");
  EXPECT_EQ(ReadHost(s_ / "NET" / "CLASS2" / "users.cfg"), "");
  // The file holds the class folder's path alone, with no line break after it.
  EXPECT_EQ(ReadHost(c_ / "WINDOWS" / "vnet.ini"), "S:\\NET\\CLASS2");
}

// Each case stores a record, runs the check and then the finish. Whichever field differs, the
// result has to be the same: this computer, the present path and the count of 3 from the setup
// record.
TEST_F(TargetCheckTest, TeacherModeKeepsOrTakesOverTheClassRecord) {
  fs::create_directories(s_ / "NET" / "CLASS1" / "INFO");
  WriteHost(s_ / "NET" / "CLASS1" / "common.dat", "teacher data");
  struct Case {
    const char* name;
    std::string computer;
    int stored_count;
    std::string stored_path;
    // Must survive the rewrite: the record is replaced in place and the file is not cut off behind
    // it.
    std::string tail;  // bytes past the record
  } cases[] = {
      {"same computer and count", "TEACHER1", 3, "S:\\NET\\CLASS1", ""},
      {"other computer", "OLDPC", 3, "S:\\NET\\CLASS1", ""},
      {"count changed from 15", "TEACHER1", 15, "S:\\NET\\CLASS1", ""},
      {"path moved", "TEACHER1", 3, "F:\\OLD\\CLASS1", ""},
      {"other computer, a longer file", "OLDPC", 3, "S:\\NET\\CLASS1", "more"},
  };
  for (const Case& c : cases) {
    ClassRecord stored = NewClassRecord(c.stored_path, c.computer, c.stored_count);
    // These bytes lie on either side of the count at 516 to 520. The expected record gets them as
    // well, so a finish that wrote a whole new record over the old one would fail here.
    stored[512] = 'r';  // reserved bytes are kept
    stored[540] = 'R';
    const std::string before = std::string(stored.begin(), stored.end()) + c.tail;
    WriteHost(s_ / "NET" / "CLASS1" / "INFO" / "class.ini", before);
    TargetCheck r = Check("C:\\V", false);
    ASSERT_TRUE(r.passed) << c.name << ": " << r.message;
    // The page only reads the record; taking it over is left to WriteClassFiles, so a user who
    // stops after this page has changed nothing in it.
    EXPECT_EQ(ClassIni(), before) << c.name << ": the page writes nothing";
    EXPECT_TRUE(WriteClassFiles().empty()) << c.name;
    ClassRecord expected = NewClassRecord("S:\\NET\\CLASS1", "TEACHER1", 3);
    expected[512] = 'r';
    expected[540] = 'R';
    EXPECT_EQ(ClassIni(), std::string(expected.begin(), expected.end()) + c.tail) << c.name;
  }
  // An existing record means an existing class, so its data file is not emptied and the missing
  // users.cfg is not added.
  EXPECT_EQ(ReadHost(s_ / "NET" / "CLASS1" / "common.dat"), "teacher data");
  EXPECT_FALSE(fs::exists(s_ / "NET" / "CLASS1" / "users.cfg")) << "made only with a new class record";
}

TEST_F(TargetCheckTest, ClassRecordOfAnotherComputerThatCannotBeWritten) {
  fs::create_directories(s_ / "NET" / "CLASS1" / "INFO");
  // The same record as the "other computer" case above, which passes when the file can be written;
  // the open handle below is the only difference.
  ClassRecord stored = NewClassRecord("S:\\NET\\CLASS1", "OLDPC", 3);
  auto ini = s_ / "NET" / "CLASS1" / "INFO" / "class.ini";
  WriteHost(ini, std::string(stored.begin(), stored.end()));
  // Another program holds the record open for reading only.
  auto held = platform::file::File::Open("S:\\NET\\CLASS1\\INFO\\class.ini", platform::file::Access::Read,
                                         platform::file::Share::ReadOnly, platform::file::Disposition::OpenExisting);
  // Without the handle the record could be written, the check would pass and the test would prove
  // nothing.
  ASSERT_TRUE(held);
  TargetCheck r = Check("C:\\V", false);
  // Sharing for reading lets the check read the owner's name, OLDPC, for the message but denies it
  // write access. The page therefore refuses here, before any installation starts, although it
  // would not write the record itself.
  EXPECT_FALSE(r.passed);
  EXPECT_EQ(r.message, "Модуль преподавателя для класса 1\nдолжен запускаться с другого компьютера OLDPC,\n"
                       "либо с другого диска этого компьютера\nДля его переустановки на данный компьютер и диск\n"
                       "необходим полный доступ к серверу"_cp1251);
  held.reset();
  // The refused check must leave the record byte for byte as it was, still naming OLDPC.
  EXPECT_EQ(ClassIni(), std::string(stored.begin(), stored.end()));
}

}  // namespace
}  // namespace setup::testing
