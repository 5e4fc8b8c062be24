// velan.cfg through a session: the session flag "1" from the start-up on, the
// settings dialog's changes kept in memory and written when the program ends.
#include "in_process_fixture.h"

namespace velan_testing {
namespace {

class SettingsTest : public InProcessFixture {};

TEST_F(SettingsTest, SoundOffReachesTheFileAtTheEnd) {
  tree_.settings = "011111000";
  WriteTree();
  Start();
  screen_->Play("wait 100\n");
  EXPECT_EQ(ReadHost(workplace_ / "velan.cfg"), Cfg('1')) << "a session runs";
  EXPECT_EQ(JDat().status, 1);
  // Сервис, Настройки...: the sound box has the focus; Space clears it, Enter is OK.
  screen_->Play("key F10\nkey RIGHT\nkey UP\nkey RETURN\nwait 100\nkey SPACE\nkey RETURN\nwait 100\n");
  EXPECT_EQ(SettingsLine.view(), "010111001");
  EXPECT_EQ(ReadHost(workplace_ / "velan.cfg"), Cfg('1')) << "not before the end";
  screen_->Play("key ESCAPE\nwait 100\n");
  EXPECT_FALSE(Running());
  std::string ended = Cfg('0');
  ended[2] = '0';
  EXPECT_EQ(ReadHost(workplace_ / "velan.cfg"), ended);
  EXPECT_EQ(JDat().status, 0);
}

}  // namespace
}  // namespace velan_testing
