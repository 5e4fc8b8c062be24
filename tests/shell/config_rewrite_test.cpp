// velan.cfg changed by another program while a session runs (velan stopped at
// its chooser by the event file): the rewrite at the way out puts in only the
// session's settings and name and keeps the course lines as they are then.
#include <signal.h>
#include <sys/wait.h>

#include "velan_fixture.h"

namespace velan_testing {
namespace {

class ConfigRewriteTest : public VelanFixture {};

TEST_F(ConfigRewriteTest, CourseLinesWrittenDuringTheSessionStay) {
  struct Case {
    const char* name;
    std::string courses;  // the course lines the other program writes, 1251
  } cases[] = {
      {"a course added", "Демо:DEMO\r\nВторой:DEMO2\r\nТретий:DEMO3,word\r\n"_cp1251},
      {"a course taken away", "Второй:DEMO2\r\n"_cp1251},
      {"twelve courses, of which the program reads ten",
       "A:A1\r\nB:B2\r\nC:C3\r\nD:D4\r\nE:E5\r\nF:F6\r\nG:G7\r\nH:H8\r\nI:I9\r\nJ:J10\r\nK:K11\r\nL:L12\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteTree();
    const pid_t pid = Start(std::string(kRegister) + "stop\nkey ESCAPE\nwait 100\n", {}, {}, "1");
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, WUNTRACED), pid);
    ASSERT_TRUE(WIFSTOPPED(status)) << ReadHost(err_files_[pid]);
    ASSERT_EQ(ReadHost(workplace_ / "velan.cfg"), Cfg('1')) << "the start-up's rewrite";

    // The other program's file: its own name and settings characters 2 to 5,
    // which the session's replace.
    std::string other = tree_.settings;
    for (size_t i = 2; i <= 5; ++i) other[i] = other[i] == '1' ? '0' : '1';
    WriteHost(workplace_ / "velan.cfg", other + "\r\nPetrov\r\nNETVERSION\r\n" + c.courses);
    kill(pid, SIGCONT);
    EXPECT_EQ(Wait(pid), 0) << err_;
    std::string kept = c.courses;
    if (kept.starts_with("A:")) kept = kept.substr(0, kept.find("K:K11"));
    std::string settings = tree_.settings;
    settings[8] = '0';
    EXPECT_EQ(ReadHost(workplace_ / "velan.cfg"), settings + "\r\nIvanov\r\nNETVERSION\r\n" + kept);
  }
}

}  // namespace
}  // namespace velan_testing
