// The answer log emptied by another program during a run (the teacher's
// program clearing it, an editor saving it empty): the lines that follow go
// at the file's end, not at the offset where the run's handle left off.
#include <unistd.h>

#include "in_process_fixture.h"

namespace velan_testing {
namespace {

class AnswerLogEmptiedTest : public InProcessFixture {};

TEST_F(AnswerLogEmptiedTest, LinesAfterTheEmptyingStartTheFile) {
  tree_.settings = "011111000";
  WriteTree();
  Start();
  const std::string log = (program_ / "DEMO" / "answers.txt").string();
  // Emptied 10 s into the lesson; a look just before counts what it held.
  size_t lines_before = 0;
  LookAt(10000, [&] { lines_before = ReadHost(log).size() / 128; });
  TeacherAt(10001, [log] {
    if (truncate(log.c_str(), 0) != 0) _exit(1);
  });
  screen_->Play("wait 100\nkey RETURN\n" + kDemoRun + "wait 1000\n");
  ASSERT_TRUE(teacher_->done);
  ASSERT_GT(lines_before, 1u);
  ASSERT_LT(lines_before, kDemoRunLines);
  EXPECT_EQ(ScrnActive, 0) << "the lesson has run to its end";
  const std::string bytes = ReadHost(log);
  ASSERT_EQ(bytes.size(), (kDemoRunLines - lines_before) * 128);
  for (size_t at = 0; at < bytes.size(); at += 128) {
    const std::string line = bytes.substr(at, 128);
    const size_t end = line.find("\r\n");
    ASSERT_NE(end, std::string::npos) << "line " << at / 128;
    EXPECT_NE(line[0], '\0') << "line " << at / 128;
    EXPECT_NE(line.find(",count="), std::string::npos) << "line " << at / 128;
    EXPECT_EQ(line.find_first_not_of('\0', end + 2), std::string::npos) << "line " << at / 128;
  }
}

}  // namespace
}  // namespace velan_testing
