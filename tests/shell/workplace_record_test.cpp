// j.dat that an editor made longer during a session (the teacher's program
// opened it in a text editor and saved it): the watchdog's look, New's
// re-read and the exit's write leave it byte for byte, and New is refused.
#include "in_process_fixture.h"

namespace velan_testing {
namespace {

struct Grown {
  const char* name;
  const char* before;  // bytes put before the record
  const char* after;   // and after it
};

void PrintTo(const Grown& g, std::ostream* os) { *os << g.name; }

class GrownRecordTest : public InProcessFixture, public ::testing::WithParamInterface<Grown> {};

TEST_P(GrownRecordTest, IsNeitherReadNorWritten) {
  tree_.settings = "011111000";  // no registration at start
  WriteTree();
  Start();
  ASSERT_TRUE(Running());
  const std::string started = ReadHost(workplace_ / "j.dat");
  ASSERT_EQ(started.size(), workplace_layout::kSize);
  const std::string grown = GetParam().before + started + GetParam().after;
  const std::string jdat = (workplace_ / "j.dat").string();
  TeacherAt(1000, [jdat, grown] { WriteHost(jdat, grown); });
  // The watchdog looks at 5 s; New at 6 s re-reads the record; Esc leaves.
  screen_->Play("wait 6000\nanswer ok\nkey RETURN\nwait 1000\n");
  EXPECT_TRUE(teacher_->done);
  EXPECT_TRUE(BoxShown("Сообщение", "Класс 1 место 1\r\nСетевой режим\r\nЗапись рабочего места j.dat повреждена\r\n"
                                    "S:\\NET\\CLASS1\\W1\\j.dat: в файле " +
                                        std::to_string(grown.size()) + " байт, а запись рабочего места — ровно 1337 байт"));
  EXPECT_EQ(ScrnActive, 0) << "no run started";
  screen_->Play("key ESCAPE\nwait 100\n");
  EXPECT_FALSE(Running());
  EXPECT_EQ(ReadHost(workplace_ / "j.dat"), grown);
  EXPECT_EQ(ReadHost(workplace_ / "velan.cfg"), Cfg('0'));
}

INSTANTIATE_TEST_SUITE_P(Editors, GrownRecordTest,
                         ::testing::Values(Grown{"ByteOrderMark", "\xEF\xBB\xBF", ""},
                                           Grown{"LineEnd", "", "\r\n"}),
                         [](const ::testing::TestParamInfo<Grown>& info) { return info.param.name; });

}  // namespace
}  // namespace velan_testing
