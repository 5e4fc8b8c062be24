// A write of the run's files that fails on a full disk: a box names the file
// and the reason once per run, the file keeps what it held, and the run goes
// on or ends as it would have.
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "common/workplace_folders.h"
#include "common/workplace_struct.h"
#include "common/write_failure.h"
#include "screen_fixture.h"

namespace screen_test {
namespace {

namespace pf = platform::file;

bool EndsWith(std::string_view s, std::string_view end) {
  return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

class WriteFailureTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    ClassFolder = pf::WindowsPathOf(temp.path().string()) + "\\";
    WorkplaceFolder = ClassFolder;
    ErrorCount = 0;
    WriteText(temp.path() / "lv.ini", "1");
  }
  void TearDown() override {
    pf::SetWriteFaultForTests(nullptr);
    RunTest::TearDown();
    ClassFolder.Clear();
    WorkplaceFolder.Clear();
  }
  // From here on every write of the file fails as on a full disk.
  void FillDiskFor(const std::string& name) {
    pf::SetWriteFaultForTests([name](std::string_view path) { return EndsWith(path, name) ? ENOSPC : 0; });
  }
  // How often the box of a failed write of the course's file was shown.
  int BoxesFor(const std::string& name, const std::string& consequence) const {
    const std::string text =
        WriteFailureText(std::string(screen->CourseFolder.view()) + name, pf::Failure::DiskFull, consequence);
    int n = 0;
    for (const platform::ShownMessageBox& b : headless->MessageBoxes())
      if (b.title == "Ошибка"_cp1251 && b.text == text) ++n;
    return n;
  }
  int AllBoxes() const { return static_cast<int>(headless->MessageBoxes().size()); }
  void ClickAt(int x, int y) {
    headless->Wait(600);
    headless->Click(x, y);
    headless->Wait(50);
  }
  // Three waits of a training run.
  void Training() { Course({{"readall", ""}, {"readall", ""}, {"readall", ""}, {"readall", ""}}); }
  // Three questions, each answered wrong by a click outside the region "ok".
  void Attestation() {
    std::string source = "[attestation]\nframe welcome main 0 0\n| answer(3) | |\n";
    for (int q = 0; q < 3; ++q) source += "| readall | |\n| note(0) | |\n";
    source += "| answer(0) | |\n| readall | |\n";
    ASSERT_EQ(coursebuild::BuildCourse(source, CourseFolder()), "");
    start.Exam = 1;
    start.Settings = "000010000";  // examen.mst on
  }
  std::string File(const std::string& name) { return ReadText(CourseFolder() / name); }
};

std::string RecordOf(const char* user) {
  SaveFile s;
  s.UserName = platform::text::Cp1251FromUtf8(user);
  const SaveFileBytes b = EncodeSaveFile(s);
  return std::string(b.begin(), b.end());
}

TEST_F(WriteFailureTest, AnswerLineThatFailsIsReportedOnceAndTheLogKeepsItsWholeLines) {
  Training();
  ASSERT_EQ(Start(), std::nullopt);
  const std::string start_line = File("answers.txt");
  ASSERT_EQ(start_line.size(), 128u);
  FillDiskFor("answers.txt");
  ClickAt(300, 300);
  ClickAt(300, 300);
  EXPECT_EQ(BoxesFor("answers.txt", "Ответы урока не записываются в журнал."_cp1251), 1);
  EXPECT_EQ(AllBoxes(), 1);
  EXPECT_EQ(File("answers.txt"), start_line);
  EXPECT_FALSE(screen->RunEnded);  // the lesson goes on
  pf::SetWriteFaultForTests(nullptr);
  ClickAt(300, 300);
  EXPECT_EQ(File("answers.txt").size(), 256u);
}

TEST_F(WriteFailureTest, F12ThatCannotSaveSaysSoAndKeepsTheSavedRuns) {
  Training();
  const std::string other = RecordOf("Петров");
  WriteText(CourseFolder() / "temp.$$$", other);
  ASSERT_EQ(Start(), std::nullopt);
  ClickAt(300, 300);
  FillDiskFor("temp.$$$");
  headless->Play("wait 600\nkey F12\nwait 50\n");
  EXPECT_TRUE(screen->RunEnded);
  EXPECT_EQ(BoxesFor("temp.$$$", "Обучение не сохранено и не может быть продолжено."_cp1251), 1);
  EXPECT_EQ(AllBoxes(), 1);
  EXPECT_EQ(File("temp.$$$"), other);
}

TEST_F(WriteFailureTest, MatrixDumpThatFailsIsReportedAndTheLastOneStays) {
  Training();
  WriteText(CourseFolder() / "Массив матриц.txt", "old dump");
  ASSERT_EQ(Start(), std::nullopt);
  FillDiskFor("Массив матриц.txt"_cp1251);
  headless->Play("wait 600\nkey F12\nwait 50\n");
  EXPECT_TRUE(screen->RunEnded);
  EXPECT_EQ(BoxesFor("Массив матриц.txt"_cp1251, "Список матриц этого урока не записан, в файле остался прежний."_cp1251),
            1);
  EXPECT_EQ(AllBoxes(), 1);
  EXPECT_EQ(File("Массив матриц.txt"), "old dump");
  EXPECT_EQ(File("temp.$$$").size(), SaveFile::kSize);  // the save went through
}

TEST_F(WriteFailureTest, WrongAnswersThatCannotBeRecordedAreReportedOnce) {
  Attestation();
  ASSERT_EQ(Start(), std::nullopt);
  ClickAt(10, 10);
  const std::string first = File("errors.mst");
  ASSERT_EQ(first.size(), SaveFile::kSize);
  FillDiskFor("errors.mst");
  ClickAt(10, 10);
  ClickAt(10, 10);
  EXPECT_EQ(BoxesFor("errors.mst", "Ошибки аттестации нельзя будет просмотреть."_cp1251), 1);
  EXPECT_EQ(File("errors.mst"), first);
  EXPECT_EQ(ErrorCount, 3);  // the count goes on
  EXPECT_EQ(AttMark, 1);
  EXPECT_EQ(File("examen.mst"), "Иванов,0,0,0\r\n0,0\r\n0,0\r\n0,0\r\n<stop>\r\n"_cp1251);
}

TEST_F(WriteFailureTest, ResultThatCannotBeAppendedIsReportedAndTheBlocksStay) {
  Attestation();
  const std::string old_blocks = "Петров,0,0,100\r\n0,0\r\n<stop>\r\n"_cp1251;
  WriteText(CourseFolder() / "examen.mst", old_blocks);
  ASSERT_EQ(Start(), std::nullopt);
  FillDiskFor("examen.mst");
  for (int q = 0; q < 3; ++q) ClickAt(10, 10);
  EXPECT_EQ(BoxesFor("examen.mst", "Результат аттестации не записан."_cp1251), 1);
  EXPECT_EQ(AllBoxes(), 1);
  EXPECT_EQ(File("examen.mst"), old_blocks);
  EXPECT_EQ(AttMark, 1);  // graded all the same
}

// The results of earlier attestations stay whatever an editor made of their
// line ends; only a block of our own cut short goes, and the student is told.
TEST_F(WriteFailureTest, EarlierResultsStayAndOnlyACutBlockIsSetAside) {
  const std::string mine = "Иванов,0,0,0\r\n0,0\r\n0,0\r\n0,0\r\n<stop>\r\n"_cp1251;
  struct Case {
    const char* name;
    std::string before, after;
    std::string box;  // empty: no box
  } cases[] = {
      {"LF line ends", "Петров,0,0,100\n0,0\n<stop>\nСидоров,0,0,50\n<stop>\n"_cp1251,
       "Петров,0,0,100\n0,0\n<stop>\nСидоров,0,0,50\n<stop>\n"_cp1251, ""},
      {"last CR LF missing", "Петров,0,0,100\r\n0,0\r\n<stop>"_cp1251, "Петров,0,0,100\r\n0,0\r\n<stop>\r\n"_cp1251, ""},
      {"teacher's note", "Журнал класса 5А\r\n"_cp1251, "Журнал класса 5А\r\n"_cp1251, ""},
      {"cut block", "Петров,0,0,100\r\n<stop>\r\nСидоров,0,0,50\r\n0,"_cp1251,
       "Петров,0,0,100\r\n<stop>\r\n"_cp1251, "Сидоров,0,0,50"_cp1251},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Attestation();
    WriteText(CourseFolder() / "examen.mst", c.before);
    const size_t earlier = headless->MessageBoxes().size();
    ASSERT_EQ(Start(), std::nullopt);
    for (int q = 0; q < 3; ++q) ClickAt(10, 10);
    EXPECT_EQ(File("examen.mst"), c.after + mine);
    std::vector<std::string> boxes;
    for (size_t i = earlier; i < headless->MessageBoxes().size(); ++i) boxes.push_back(headless->MessageBoxes()[i].text);
    if (c.box.empty()) {
      EXPECT_TRUE(boxes.empty());
    } else {
      const std::string path = std::string(screen->CourseFolder.view()) + "examen.mst";
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0], "В конце файла "_cp1251 + path + " был недописанный результат аттестации:\r\n"_cp1251 +
                              c.box + "\r\nОн удалён, остальные результаты сохранены."_cp1251);
      EXPECT_EQ(headless->MessageBoxes().back().title, "Сообщение"_cp1251);
    }
  }
}

TEST_F(WriteFailureTest, WorkplaceCountThatCannotBeWrittenIsReportedOnce) {
  Attestation();
  const WorkplaceBytes record = EncodeWorkplace(WorkplaceStruct{});
  const std::string old_record(record.begin(), record.end());
  WriteText(temp.path() / "j.dat", old_record);
  ASSERT_EQ(Start(), std::nullopt);
  FillDiskFor("j.dat");
  ClickAt(10, 10);
  ClickAt(10, 10);
  const std::string text = WriteFailureText(std::string(WorkplaceFolder.view()) + "j.dat", pf::Failure::DiskFull,
                                            "Сведения о работе не переданы преподавателю."_cp1251);
  ASSERT_EQ(AllBoxes(), 1);
  EXPECT_EQ(headless->MessageBoxes()[0].text, text);
  EXPECT_EQ(ReadText(temp.path() / "j.dat"), old_record);
  EXPECT_EQ(File("errors.mst").size(), 2 * SaveFile::kSize);
}

// A persistent variable that cannot be stored keeps the file whole and is
// reported once; the lesson goes on with the value.
TEST_F(WriteFailureTest, GlobThatCannotBeStoredIsReportedAndTheFileStays) {
  const std::string old(384, '\0');
  struct Case {
    const char* name;
    bool link;  // a link planted under the name, else a full disk
    pf::Failure why;
  } cases[] = {
      {"full disk", false, pf::Failure::DiskFull},
      {"planted link", true, pf::Failure::Denied},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Course({{"glob2=\"x\"", ""}, {"glob2=\"y\"", ""}, {"readall", ""}});
    WriteText(CourseFolder() / "globs.dat", old);
    if (c.link) {
      std::filesystem::remove(CourseFolder() / "globs.dat");
      std::filesystem::create_symlink(temp.path() / "lv.ini", CourseFolder() / "globs.dat");
    } else {
      FillDiskFor("globs.dat");
    }
    const size_t earlier = headless->MessageBoxes().size();
    ASSERT_EQ(Start(), std::nullopt);
    const std::string text =
        WriteFailureText(std::string(screen->CourseFolder.view()) + "globs.dat", c.why,
                         "Значение переменной glob2 не сохранено до следующего запуска курса."_cp1251);
    ASSERT_EQ(headless->MessageBoxes().size(), earlier + 1);
    EXPECT_EQ(headless->MessageBoxes().back().text, text);
    EXPECT_EQ(screen->Session->StrValues[kVarGlob2], "y");
    EXPECT_EQ(ReadText(temp.path() / "lv.ini"), "1");  // nothing written through the link
    if (c.why == pf::Failure::DiskFull) {
      EXPECT_EQ(File("globs.dat"), old);
    }
    pf::SetWriteFaultForTests(nullptr);
  }
}

// A box of the last run does not keep the next run's failure quiet.
TEST_F(WriteFailureTest, EachRunReportsItsOwnFailure) {
  Training();
  FillDiskFor("answers.txt");
  for (int run = 0; run < 2; ++run) {
    ASSERT_EQ(Start(), std::nullopt);
    ClickAt(300, 300);
    headless->Play("wait 600\nkey F12\nwait 50\n");
  }
  EXPECT_EQ(BoxesFor("answers.txt", "Ответы урока не записываются в журнал."_cp1251), 2);
}

}  // namespace
}  // namespace screen_test
