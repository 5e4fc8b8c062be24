// The shell's dialogs: the record list's Delete on errors.mst (bytes), the
// settings dialog's effect on velan.cfg, the attestation result's texts.
#include <memory>

#include "common/save_file.h"
#include "in_process_fixture.h"
#include "platform/widgets/static_control.h"
#include "shell/att_result.h"
#include "shell/lines_dialog.h"
#include "shell/open_dialog.h"

namespace velan_testing {
namespace {

// A wrong-answer record under label, told apart by its frame name.
std::string Record(const std::string& label, const std::string& frame) {
  // The record is built on the heap. Two records with the same label but different frame names
  // encode to different bytes, so a test can tell which of them a rewrite kept.
  auto s = std::make_unique<SaveFile>();
  s->UserName = label;
  s->CadrName = frame;
  SaveFileBytes b = EncodeSaveFile(*s);
  return std::string(b.begin(), b.end());
}

// The tree is written in SetUp but the program is not started, so each test can first put its own
// errors.mst in place and then call Start.
class RecordListTest : public InProcessFixture {
 public:
  void SetUp() override {
    InProcessFixture::SetUp();
    tree_.settings = "011111000";
    WriteTree();
  }
  fs::path Errors() const { return program_ / "DEMO" / "errors.mst"; }
  // Сервис, Просмотр ошибок; the item-th record (from 1) selected, Delete;
  // listed_ gets the list as it is then; Esc closes the dialog.
  void Delete(int item, const char* answer) {
    // The look has to be set before Play. By the script's waits, Space presses Delete at about 200
    // ms and Esc comes at about 400 ms, so 300 ms finds the dialog still open with the list as the
    // deletion left it. A change to the waits must keep the look between those two keys.
    LookAt(300, [this] { listed_ = Listed(); });
    std::string keys = "wait 100\nkey F10\nkey RIGHT\nkey RETURN\nwait 100\n";
    // Nothing is selected at first, so the first Down selects record 1, and item presses reach
    // record item.
    for (int i = 0; i < item; ++i) keys += "key DOWN\n";
    // The answer is queued ahead of Space, because that key brings up the question the answer is
    // for.
    keys += "key TAB\nkey TAB\nanswer " + std::string(answer) + "\nkey SPACE\nwait 200\nkey ESCAPE\nwait 100\n";
    screen_->Play(keys);
    // Without this check a look that never ran would leave listed_ empty and pass for an empty
    // list.
    EXPECT_TRUE(look_->done);
  }
  std::vector<std::string> listed_;
  // Finds the dialog among the main window's children, and gives null when there is none or its
  // window is not created.
  TOpenDialog* Dialog() const {
    for (platform::Window* w : MainWindow()->Children())
      if (auto* d = dynamic_cast<TOpenDialog*>(w); d && d->IsCreated()) return d;
    return nullptr;
  }
  // The result is empty both for an empty list and for no dialog, so a test that expects no names
  // must check Dialog() as well.
  std::vector<std::string> Listed() const {
    std::vector<std::string> names;
    if (TOpenDialog* d = Dialog())
      for (int i = 0; i < d->List->GetCount(); ++i) names.push_back(d->List->GetString(i));
    return names;
  }
};

const std::string kOne = "Ошибка 1"_cp1251, kTwo = "Ошибка 2"_cp1251, kThree = "Ошибка 3"_cp1251;

// Record 1 is a, labelled kThree; c has the same label and goes with it although it was not
// selected, which leaves exactly the bytes of b.
TEST_F(RecordListTest, DeleteDropsEveryRecordOfTheName) {
  const std::string a = Record(kThree, "a"), b = Record(kOne, "b"), c = Record(kThree, "c");
  WriteHost(Errors(), a + b + c);
  Start();
  Delete(1, "yes");
  EXPECT_TRUE(BoxShown("Предупреждение", "Восстановление будет невозможно. Продолжить?"));
  EXPECT_EQ(ReadHost(Errors()), b);
  EXPECT_EQ(listed_, std::vector<std::string>{kOne});
  EXPECT_FALSE(fs::exists(program_ / "DEMO" / "~$temp.mst"));
}

TEST_F(RecordListTest, DeleteKeepsTheOthersInTheirOrder) {
  const std::string a = Record(kOne, "a"), b = Record(kThree, "b"), c = Record(kTwo, "c");
  WriteHost(Errors(), a + b + c);
  Start();
  Delete(2, "yes");
  EXPECT_EQ(ReadHost(Errors()), a + c);
  EXPECT_EQ(listed_, (std::vector<std::string>{kOne, kTwo}));
  // Any name containing "errors" is collected, so a temporary named after the file would show up
  // here too.
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(program_ / "DEMO"))
    if (e.path().filename().string().find("errors") != std::string::npos) left.push_back(e.path().filename());
  EXPECT_EQ(left, std::vector<std::string>{"errors.mst"}) << "no temporary file left beside it";
}

TEST_F(RecordListTest, NoLeavesTheFile) {
  const std::string all = Record(kOne, "a") + Record(kThree, "b") + Record(kTwo, "c");
  WriteHost(Errors(), all);
  Start();
  Delete(2, "no");
  EXPECT_EQ(ReadHost(Errors()), all);
  EXPECT_EQ(listed_.size(), 3u);
}

TEST_F(RecordListTest, FailedRewriteLeavesTheOldFileWhole) {
  const std::string all = Record(kOne, "a") + Record(kThree, "b") + Record(kTwo, "c");
  WriteHost(Errors(), all);
  Start();
  // Another handle that denies writing: the rewrite cannot replace the file.
  auto held = platform::file::File::Open("C:\\VELAN\\DEMO\\errors.mst", platform::file::Access::Read,
                                         platform::file::Share::ReadOnly, platform::file::Disposition::OpenExisting);
  // The handle shares reading, so the dialog can still list the records, and only the replacement
  // of the file is refused.
  ASSERT_NE(held, nullptr);
  Delete(2, "yes");
  // Released only after the dialog has closed, so the whole attempt to delete runs against the
  // held file.
  held.reset();
  EXPECT_EQ(ReadHost(Errors()), all);
  EXPECT_EQ(listed_.size(), 3u);
  EXPECT_TRUE(BoxShown("Ошибка", "Не удалось записать файл C:\\VELAN\\DEMO\\errors.mst\r\n"
                                 "Файл занят другой программой.\r\nЗаписи об ошибках не удалены."));
}

// A record cut short by a kill in its append is no record.
TEST_F(RecordListTest, CutLastRecordIsNotListed) {
  const std::string whole = Record(kOne, "a") + Record(kTwo, "b");
  WriteHost(Errors(), whole + Record(kThree, "c").substr(0, 30000));
  Start();
  Delete(1, "yes");
  EXPECT_EQ(listed_, std::vector<std::string>{kTwo});
  // Only the first whole record is compared, so the test leaves open what becomes of the cut tail.
  EXPECT_EQ(ReadHost(Errors()).substr(0, SaveFile::kSize), Record(kTwo, "b"));
}

TEST_F(RecordListTest, WithoutErrorsFileTheListIsEmptyAndLoadDoesNothing) {
  Start();
  bool open = false;
  // Load is pressed at about 200 ms and Esc at about 500 ms, so a dialog found at 300 ms has
  // outlived Load.
  LookAt(300, [&] {
    open = Dialog() != nullptr;
    listed_ = Listed();
  });
  // Load, then Delete, with nothing selected.
  screen_->Play("wait 100\nkey F10\nkey RIGHT\nkey RETURN\nwait 100\nkey RETURN\nwait 100\n"
                "key TAB\nkey TAB\nkey SPACE\nwait 200\nkey ESCAPE\nwait 100\n");
  EXPECT_TRUE(open) << "Load with nothing selected leaves it open";
  EXPECT_TRUE(listed_.empty());
  EXPECT_EQ(ScrnActive, 0);
  // No answer is scripted: Delete with nothing selected must not even ask its question.
  EXPECT_TRUE(screen_->MessageBoxes().empty());
  EXPECT_FALSE(fs::exists(Errors()));
}

// The settings dialog through Сервис, Настройки...: the focus starts on the
// sound box; velan.cfg gets the changes when the program ends.
class SettingsDialogTest : public InProcessFixture {
 public:
  // From settings 011111000, the keys in the dialog; velan.cfg once the program has ended.
  std::string CfgAfter(const std::string& keys) {
    tree_.settings = "011111000";
    WriteTree();
    Start();
    // The dialog's keys are played first and the Esc that leaves the program separately, since the
    // file is compared only after the end.
    screen_->Play("wait 100\nkey F10\nkey RIGHT\nkey UP\nkey RETURN\nwait 100\n" + keys + "wait 100\n");
    screen_->Play("key ESCAPE\nwait 100\n");
    EXPECT_FALSE(Running());
    return ReadHost(workplace_ / "velan.cfg");
  }
  // Replaces all nine characters of the settings line, so the argument carries the session flag
  // too: its last character is 0 because the session has ended.
  std::string Expected(const char* settings, const std::string& user = "Неизвестный"_cp1251) {
    std::string cfg = Cfg('0', user);
    return cfg.replace(0, 9, settings);
  }
};

// Each Tab moves one box on from sound, and the boxes follow the settings digits: sound is index
// 2, animation 3, registration 4 and F12 saving 5. One Tab and Space therefore turn 011111000 into
// 011011000.
TEST_F(SettingsDialogTest, AnimationOff) {
  EXPECT_EQ(CfgAfter("key TAB\nkey SPACE\nkey RETURN\n"), Expected("011011000"));
}

TEST_F(SettingsDialogTest, F12SavingOff) {
  EXPECT_EQ(CfgAfter("key TAB\nkey TAB\nkey TAB\nkey SPACE\nkey RETURN\n"), Expected("011110000"));
}

TEST_F(SettingsDialogTest, CancelChangesNothing) {
  EXPECT_EQ(CfgAfter("key SPACE\nkey TAB\nkey SPACE\nkey ESCAPE\n"), Expected("011111000"));
}

TEST_F(SettingsDialogTest, RegistrationOffAsksTheName) {
  EXPECT_EQ(CfgAfter("key TAB\nkey TAB\nkey SPACE\nkey RETURN\nwait 100\ntype Petrov\nkey RETURN\n"),
            Expected("011101000", "Petrov"));
}

// Esc closes only the name question; the registration box is still cleared, so the next Enter asks
// again.
TEST_F(SettingsDialogTest, NameAskedAgainAfterItsCancel) {
  EXPECT_EQ(CfgAfter("key TAB\nkey TAB\nkey SPACE\nkey RETURN\nwait 100\nkey ESCAPE\nwait 100\n"
                     "key RETURN\nwait 100\ntype Sidorov\nkey RETURN\n"),
            Expected("011101000", "Sidorov"));
}

TEST_F(SettingsDialogTest, NameQuestionCancelledLeavesTheDialogOpenUnchanged) {
  tree_.settings = "011111000";
  WriteTree();
  Start();
  bool open = false;
  std::string settings;
  // The name question is cancelled at about 250 ms and the settings dialog at about 400 ms, so
  // this look falls between the two. The last digit of the expected 011111001 is the flag of the
  // running session.
  LookAt(300, [&] {
    for (platform::Window* w : MainWindow()->Children())
      if (auto* d = dynamic_cast<TLinesDialog*>(w); d && d->IsCreated()) open = true;
    settings = std::string(SettingsLine.view());
  });
  screen_->Play("wait 100\nkey F10\nkey RIGHT\nkey UP\nkey RETURN\nwait 100\n"
                "key TAB\nkey TAB\nkey SPACE\nkey RETURN\nwait 50\nkey ESCAPE\nwait 150\nkey ESCAPE\nwait 100\n");
  EXPECT_TRUE(open);
  EXPECT_EQ(settings, "011111001");
  EXPECT_EQ(SettingsLine.view(), "011111001");
  EXPECT_EQ(MainWindow()->SessionUserName.view(), "Неизвестный"_cp1251);
}

TEST_F(SettingsDialogTest, NoRenameDuringAnAttestation) {
  tree_.settings = "011111000";
  WriteTree();
  fs::copy_file(program_ / "DEMO" / "DEMO.tps", program_ / "DEMO" / "_DEM.tps", fs::copy_options::overwrite_existing);
  fs::copy_file(program_ / "DEMO" / "DEMO.ips", program_ / "DEMO" / "_DEM.ips", fs::copy_options::overwrite_existing);
  Start();
  std::string before;
  // The dialog is opened by a direct call during the run, at 1500 ms; the script's keys for it
  // start at about 1600 ms, when it is up. The name is taken just before, as the run has it.
  LookAt(1500, [&] {
    before = std::string(MainWindow()->SessionUserName.view());
    MainWindow()->CmSettings();
  });
  // Обучение, Аттестация; during the run registration is switched off and a name typed.
  screen_->Play("wait 100\nkey F10\nkey DOWN\nkey DOWN\nkey RETURN\nwait 1500\n"
                "key TAB\nkey TAB\nkey SPACE\nkey RETURN\nwait 100\ntype Petrov\nkey RETURN\nwait 100\n");
  ASSERT_TRUE(look_->done);
  EXPECT_EQ(SettingsLine[4], '0') << "the setting itself changes";
  EXPECT_EQ(MainWindow()->SessionUserName.view(), before) << "the name does not";
  // Guards the comparison above, which would prove nothing if the name had been Petrov already.
  EXPECT_NE(before, "Petrov");
}

class AttResultTest : public InProcessFixture {};

TEST_F(AttResultTest, Texts) {
  struct Case {
    int done, total, mark;
    // 7 of 9 is 77.8%, shown as 77 because the fraction is dropped; a total of 0 has no percentage
    // and gives the word instead.
    const char* tasks;
  } cases[] = {{7, 9, 4, "7 из 9 (77%)"}, {0, 0, 1, "Неизвестно"}, {9, 9, 5, "9 из 9 (100%)"}};
  for (const Case& c : cases) {
    AttTasksDone = c.done;
    AttTasksTotal = c.total;
    AttMark = c.mark;
    // The counts and the mark reach the box through the globals, so they are set before it is
    // built; only the name and the group are passed in.
    TAttResult box(nullptr, "Иванов"_cp1251, "5А"_cp1251);
    ASSERT_TRUE(box.Create());
    screen_->Play("wait 100\n");
    auto text = [&](int id) { return dynamic_cast<platform::TStatic*>(box.ChildWithId(id))->Text(); };
    EXPECT_EQ(text(101), "Иванов"_cp1251);
    EXPECT_EQ(text(102), platform::text::Cp1251FromUtf8(c.tasks));
    EXPECT_EQ(text(103), std::to_string(c.mark));
    EXPECT_EQ(text(104), "5А"_cp1251);
  }
}

}  // namespace
}  // namespace velan_testing
