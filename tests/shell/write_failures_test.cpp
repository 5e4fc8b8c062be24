// The shell's writes on a full disk: velan.cfg and j.dat that cannot be
// written are reported once and keep what they held; a disk that fills up in
// a lesson (a file-size limit of the process) loses the saved run and the
// wrong answers with a word, and the program goes on to its normal end.
#include <cerrno>

#include "common/write_failure.h"
#include "in_process_fixture.h"

namespace velan_testing {
namespace {

namespace pf = platform::file;

bool EndsWith(std::string_view s, std::string_view end) {
  return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}


class ShellWriteFailureTest : public InProcessFixture {
 protected:
  void TearDown() override {
    pf::SetWriteFaultForTests(nullptr);
    InProcessFixture::TearDown();
  }
  // The start-up's rewrite of the workplace's file fails as on a full disk:
  // one box, the file as it was, and the program goes on.
  void StartWithFullDiskFor(const std::string& name, const fs::path& host, const char* consequence) {
    tree_.settings = "011111000";  // no registration
    WriteTree();
    const std::string old_bytes = ReadHost(host);
    pf::SetWriteFaultForTests([name](std::string_view path) { return EndsWith(path, name) ? ENOSPC : 0; });
    Start();
    screen_->Play("wait 100\n");
    EXPECT_TRUE(Running());
    const std::string text = WriteFailureText("S:\\NET\\CLASS1\\W1\\" + name, pf::Failure::DiskFull,
                                              platform::text::Cp1251FromUtf8(consequence));
    ASSERT_EQ(screen_->MessageBoxes().size(), 1u);
    EXPECT_EQ(screen_->MessageBoxes()[0].title, "Ошибка"_cp1251);
    EXPECT_EQ(screen_->MessageBoxes()[0].text, text);
    EXPECT_EQ(ReadHost(host), old_bytes);
  }
};

TEST_F(ShellWriteFailureTest, ConfigurationThatCannotBeRewrittenIsReported) {
  StartWithFullDiskFor("velan.cfg", workplace_ / "velan.cfg", "Настройки и имя ученика не сохранены.");
}

TEST_F(ShellWriteFailureTest, WorkplaceRecordThatCannotBeWrittenIsReported) {
  StartWithFullDiskFor("j.dat", workplace_ / "j.dat", "Сведения о работе не переданы преподавателю.");
}

// velan.cfg that cannot be rewritten at the way out: its box may stay up
// long, over looks of the watchdog, or the process may end under it; j.dat
// holds status 0 before the box.
TEST_F(ShellWriteFailureTest, WayOutClosesTheRecordWhateverBecomesOfTheConfiguration) {
  tree_.settings = "011111000";
  WriteTree();
  Start();
  screen_->Play("wait 100\n");
  ForgetReportedWriteFailures();
  pf::SetWriteFaultForTests([](std::string_view path) { return EndsWith(path, "velan.cfg") ? ENOSPC : 0; });
  int16_t under_the_box = -1;
  LookAt(4000, [&] { under_the_box = JDat().status; });
  screen_->Play("key ESCAPE\nwait 11000\nkey RETURN\nwait 100\n");
  EXPECT_TRUE(look_->done);
  EXPECT_FALSE(Running());
  ASSERT_EQ(screen_->MessageBoxes().size(), 1u);
  EXPECT_EQ(screen_->MessageBoxes()[0].text,
            WriteFailureText("S:\\NET\\CLASS1\\W1\\velan.cfg", pf::Failure::DiskFull,
                             "Настройки и имя ученика не сохранены."_cp1251));
  EXPECT_EQ(under_the_box, 0);
  EXPECT_EQ(JDat().status, 0) << "no look of the watchdog reads the record back";
  EXPECT_EQ(ReadHost(workplace_ / "velan.cfg"), Cfg('1'));
}

class DiskFillsUpTest : public VelanFixture {};

TEST_F(DiskFillsUpTest, SavedRunAndWrongAnswersThatDoNotFitAreReported) {
  struct Case {
    const char* events;
    const char* file;
    const char* consequence;
    size_t left;  // the file's size after the run
  } cases[] = {
      {"interrupt.events", "temp.$$$", "Обучение не сохранено и не может быть продолжено.", 0},
      {"attestation.events", "errors.mst", "Ошибки аттестации нельзя будет просмотреть.", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.events);
    WriteTree();
    // Room for the answer log and the small files, none for a whole record.
    file_size_limit_ = 40000;
    const std::string events = ReadHost(fs::path(VELAN_SOURCE_DIR) / "tools" / "killrun" / c.events);
    EXPECT_EQ(Run(events), 0) << err_;
    const std::string text = "Не удалось записать файл C:\\VELAN\\DEMO\\"_cp1251 + std::string(c.file) + "\r\n" +
                             "Файл превысил допустимый размер.\r\n"_cp1251 +
                             platform::text::Cp1251FromUtf8(c.consequence);
    EXPECT_TRUE(Shown("Ошибка", platform::text::Utf8From1251(text))) << err_;
    const fs::path written = program_ / "DEMO" / c.file;
    EXPECT_EQ(fs::exists(written) ? fs::file_size(written) : 0, c.left);
    EXPECT_EQ(ReadHost(program_ / "DEMO" / "answers.txt").size() % 128, 0u);
    fs::remove(written);
  }
}

}  // namespace
}  // namespace velan_testing
