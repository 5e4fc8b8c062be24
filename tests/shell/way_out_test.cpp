// Every way out of the program: velan.cfg's session flag "0", j.dat's status
// 0 with the entry of a run that was up closed, and the saved runs deleted in
// every course folder.
#include <algorithm>
#include <string>
#include <vector>

#include "in_process_fixture.h"
#include "platform/window/window_system.h"

namespace velan_testing {
namespace {

class WayOutTest : public VelanFixture {
 public:
  void SetUp() override {
    VelanFixture::SetUp();
    tree_.settings = "011111000";
  }
};

TEST_F(WayOutTest, EachPathMarksTheSessionEnded) {
  // The first course started, and the box of a course that cannot start.
  const std::string start_first = "wait 100\nkey RETURN\nwait 1500\nanswer ok\nwait 100\n";
  struct Case {
    const char* name;
    std::string events;
    int code;
    const char* missing = nullptr;  // taken from the first course
  } cases[] = {
      {"menu Exit", "wait 100\nkey F10\nkey UP\nkey RETURN\nwait 100\n", 0},
      {"Esc in the chooser", "wait 100\nkey ESCAPE\nwait 100\n", 0},
      {"the end of the event input", "wait 100\n", 0},
      {"the end of the input during a run", "wait 100\nkey RETURN\nwait 1500\n", 0},
      {"a script error in a run", "wait 100\nkey RIGHT\nkey RETURN\nwait 1500\nanswer ok\nwait 100\n", 1},
      {"a course without its picture folder", start_first, 1, "data"},
      {"a course without vld.sit", start_first, 1, "vld.sit"},
      {"a course without its index", start_first, 1, "DEMO.ips"},
  };
  fs::copy(program_ / "DEMO", root_ / "DEMO", fs::copy_options::recursive);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(program_ / "DEMO");
    fs::copy(root_ / "DEMO", program_ / "DEMO", fs::copy_options::recursive);
    if (c.missing) fs::remove_all(program_ / "DEMO" / c.missing);
    WriteTree();
    // The second course breaks at its first statement, on a variable that
    // only the run finds missing.
    WriteHost(root_ / "bad.src", "[script]\nframe welcome desk\n| x=nosuchvariable |  |\n[pictures]\ndesk.bmp\n");
    ASSERT_EQ(Shell(Tool("coursebuild") + " " + (root_ / "bad.src").string() + " " + (root_ / "BAD").string() +
                    " >/dev/null"),
              0);
    for (const char* f : {"DEMO2.ips", "DEMO2.tps"}) fs::remove(program_ / "DEMO2" / f);
    fs::copy_file(root_ / "BAD" / "BAD.ips", program_ / "DEMO2" / "DEMO2.ips");
    fs::copy_file(root_ / "BAD" / "BAD.tps", program_ / "DEMO2" / "DEMO2.tps");
    fs::remove_all(root_ / "BAD");
    for (const char* course : {"DEMO", "DEMO2"}) WriteHost(program_ / course / "temp.$$$", "saved");
    EXPECT_EQ(Run(c.events), c.code) << err_;
    EXPECT_EQ(ReadHost(workplace_ / "velan.cfg"), Cfg('0'));
    const WorkplaceStruct record = JDat();
    EXPECT_EQ(record.status, 0);
    for (int i = 0; i < record.entry_count; ++i) EXPECT_NE(record.sessions[i].end.year, 0) << "entry " << i;
    EXPECT_FALSE(fs::exists(program_ / "DEMO" / "temp.$$$"));
    EXPECT_FALSE(fs::exists(program_ / "DEMO2" / "temp.$$$"));
  }
}

// The way out in the menu says in the status bar what it ends: the program
// by its own name.
class ExitHintTest : public InProcessFixture {};

TEST_F(ExitHintTest, ExitItemHintNamesTheProgram) {
  tree_.settings = "011111000";
  WriteTree();
  Start();
  ASSERT_NE(StatusGadget, nullptr);
  // The hint shows while the menu is open, inside its loop: every text the
  // status bar shows is noted as the loop goes.
  std::vector<std::string> shown;
  platform::WindowSystem::Get().pollers.push_back([&shown](uint64_t) {
    if (StatusGadget && (shown.empty() || shown.back() != StatusGadget->ShownText()))
      shown.push_back(StatusGadget->ShownText());
    return false;
  });
  screen_->Play("wait 100\nkey F10\nwait 100\nkey UP\nwait 100\nkey ESCAPE\nwait 100\n");
  platform::WindowSystem::Get().pollers.pop_back();
  EXPECT_NE(std::find(shown.begin(), shown.end(), "Завершить работу с Велан"_cp1251), shown.end());
  EXPECT_TRUE(Running());
}

// velan.cfg deleted during the session: the way out names it and still
// marks the session ended in j.dat, so the teacher's program sees no running
// session.
class WayOutWithoutConfigTest : public InProcessFixture {};

TEST_F(WayOutWithoutConfigTest, JDatStatusZeroWhenVelanCfgIsGone) {
  tree_.settings = "011111000";
  WriteTree();
  Start();
  screen_->Play("wait 100\n");
  const WorkplaceStruct before = JDat();
  ASSERT_EQ(before.status, 1);
  fs::remove(workplace_ / "velan.cfg");
  screen_->Play("key ESCAPE\nanswer ok\nwait 100\n");
  EXPECT_FALSE(Running());
  EXPECT_TRUE(BoxShown("Ошибка", "Файл конфигурации\nне найден\nS:\\NET\\CLASS1\\W1\\velan.cfg\n"
                                  "Настройки и имя ученика не сохранены."));
  EXPECT_FALSE(fs::exists(workplace_ / "velan.cfg")) << "never created again";
  EXPECT_EQ(JDat().status, 0);
  WorkplaceStruct expected = before;
  expected.status = 0;
  EXPECT_EQ(EncodeWorkplace(JDat()), EncodeWorkplace(expected));
}

}  // namespace
}  // namespace velan_testing
