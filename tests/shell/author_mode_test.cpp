// Author mode during a run of the demo course: the panel's texts as the run
// goes, and the variable dialog's edits read back from the saved record.
#include <memory>

#include "common/display_colors.h"
#include "common/save_file.h"
#include "engine/author/author_panel.h"
#include "engine/author/matr_dialog.h"
#include "in_process_fixture.h"
#include "platform/widgets/list_box.h"
#include "platform/widgets/static_control.h"

namespace velan_testing {
namespace {

class AuthorModeTest : public InProcessFixture {
 public:
  void SetUp() override {
    InProcessFixture::SetUp();
    tree_.settings = "011111100";  // author mode on
    WriteTree();
    Start();
    // Обучение, Начать новый: the run waits on the desk for the double click.
    screen_->Play("wait 100\nkey F10\nkey RETURN\nwait 1000\n");
    ASSERT_NE(CurScrnWindow, nullptr);
    ASSERT_NE(CurScrnWindow->Author, nullptr);
  }
  std::string Text(int id) const {
    auto* s = dynamic_cast<platform::TStatic*>(CurScrnWindow->Author->ChildWithId(id));
    return s ? s->Text() : "?";
  }
  // The event that clicks a control of the panel.
  std::string ClickOn(int id) const {
    const platform::Rect r = CurScrnWindow->Author->ChildWithId(id)->GetWindowRect();
    return "click " + std::to_string((r.left + r.right) / 2) + " " + std::to_string((r.top + r.bottom) / 2) + "\n";
  }
  std::string Utf8(const std::string& s) const { return platform::text::Utf8From1251(s); }
};

TEST_F(AuthorModeTest, PanelFollowsFrameLineAndMouse) {
  EXPECT_EQ(CurScrnWindow->Settings[6], '1');
  EXPECT_EQ(CurScrnWindow->Author->GetCaption(), "Авторский режим"_cp1251);
  EXPECT_EQ(Utf8(Text(101)), "Текущий кадр: welcome");
  EXPECT_EQ(Utf8(Text(104)), "Текущая строка: №2\r\nd_readall");
  screen_->Play("move 123 456\nwait 50\n");
  EXPECT_EQ(Text(105), "123,456");
  // The icon's double click: the editor frame waits at its first readall.
  screen_->Play("dblclick 70 140\nwait 1200\n");
  EXPECT_EQ(Utf8(Text(101)), "Текущий кадр: editor");
  EXPECT_EQ(Utf8(Text(104)), "Текущая строка: №3\r\nreadall");
}

TEST_F(AuthorModeTest, ClosingThePanelEndsAuthorMode) {
  const platform::Rect r = CurScrnWindow->Author->GetWindowRect();
  // The close box at the caption's right end.
  screen_->Play("click " + std::to_string(r.right - 10) + " " + std::to_string(r.top + 10) + "\nwait 200\n");
  EXPECT_EQ(CurScrnWindow->Author, nullptr);
  EXPECT_EQ(CurScrnWindow->Settings[6], '0');
  screen_->Play("move 200 300\nwait 50\n");  // nothing to show it on
}

TEST_F(AuthorModeTest, VariableEditsReachTheSavedRecord) {
  SaveFile& s = *CurScrnWindow->Session;
  // The newest variables: "newest" as a string in slot 21 and as an integer in
  // slot 22, behind another integer.
  s.StrCount = 21;
  s.StrNames[21] = "newest";
  s.StrValues[21] = "old";
  s.IntCount = 22;
  s.IntNames[21] = "other";
  s.IntValues[21] = 7;
  s.IntNames[22] = "newest";
  s.IntValues[22] = 5;
  std::vector<std::string> strings, numbers;
  std::string shown;
  auto listed = [] {
    std::vector<std::string> names;
    for (platform::Window* w : CurScrnWindow->Author->Children())
      if (auto* d = dynamic_cast<platform::TDialog*>(w); d && d->IsCreated())
        if (auto* list = dynamic_cast<platform::TListBox*>(d->ChildWithId(101)))
          for (int i = 0; i < list->GetCount(); ++i) names.push_back(list->GetString(i));
    return names;
  };
  // Строки: the last line, "abc", Изменить, Закрыть.
  LookAt(60, [&] { strings = listed(); });
  screen_->Play(ClickOn(102) + "wait 100\nkey END\nwait 10\nkey TAB\ntype abc\nkey TAB\nkey TAB\nkey SPACE\n"
                "key RETURN\nwait 100\n");
  ASSERT_FALSE(strings.empty());
  EXPECT_EQ(strings.back(), "newest") << "the newest variable is listed";
  EXPECT_EQ(s.StrValues[21], "abc");
  EXPECT_EQ(s.IntValues[22], 5) << "the integer of the same name is left alone";
  // Числа: the last line, "12abc".
  screen_->Play(ClickOn(103) + "wait 50\nkey END\nwait 10\nkey TAB\ntype 12abc\nkey TAB\nkey TAB\nkey SPACE\n"
                "key RETURN\nwait 100\n");
  EXPECT_EQ(s.IntValues[22], 12);
  // The other one to "abc": 0.
  screen_->Play(ClickOn(103) + "wait 50\nkey END\nkey UP\nwait 10\nkey TAB\ntype abc\nkey TAB\nkey TAB\nkey SPACE\n"
                "key RETURN\nwait 100\n");
  EXPECT_EQ(s.IntValues[21], 0);
  // The keys are the screen's again: F12 saves the run; the record read back.
  screen_->Play("key F12\nwait 500\n");
  std::string bytes = ReadHost(program_ / "DEMO" / "temp.$$$");
  ASSERT_EQ(bytes.size(), SaveFile::kSize);
  auto saved = std::make_unique<SaveFile>();
  DecodeSaveFile(reinterpret_cast<const uint8_t*>(bytes.data()), *saved);
  EXPECT_EQ(saved->StrValues[21], "abc");
  EXPECT_EQ(saved->IntValues[21], 0);
  EXPECT_EQ(saved->IntValues[22], 12);
  EXPECT_EQ(saved->StrNames[21], "newest");
}

TEST_F(AuthorModeTest, SelectedMatrixOutlinedUntilClose) {
  platform::DeviceContext& back = *CurScrnWindow->BackBuffer;
  std::vector<uint32_t> seen;
  // Line 1: the hint picture at 250,260-570,310.
  LookAt(100, [&] {
    for (platform::Point p : {platform::Point{250, 260}, {252, 262}, {569, 309}, {567, 307}, {253, 263}, {400, 260}})
      seen.push_back(back.GetPixel(p.x, p.y));
  });
  screen_->Play(ClickOn(5) + "wait 50\nkey DOWN\nkey DOWN\nwait 100\nkey RETURN\nwait 100\n");
  ASSERT_TRUE(look_->done);
  ASSERT_EQ(seen.size(), 6u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(seen[static_cast<size_t>(i)], ColorRed) << i << ": inside the frame";
  EXPECT_NE(seen[4], ColorRed) << "three pixels wide";
  EXPECT_EQ(seen[5], ColorRed) << "top edge";
  for (platform::Point p : {platform::Point{250, 260}, {252, 262}, {569, 309}, {400, 260}})
    EXPECT_NE(back.GetPixel(p.x, p.y), ColorRed) << "the close recomposes it";
}

TEST_F(AuthorModeTest, MatricesListedByLevel) {
  std::vector<std::string> lines;
  std::string mode;
  LookAt(60, [&] {
    for (platform::Window* w : CurScrnWindow->Author->Children())
      if (auto* d = dynamic_cast<TMatr*>(w); d && d->IsCreated()) {
        for (int i = 0; i < d->List->GetCount(); ++i) lines.push_back(Utf8(d->List->GetString(i)));
        mode = d->Mode->Text();
      }
  });
  screen_->Play(ClickOn(5) + "wait 100\nkey RETURN\nwait 100\n");
  ASSERT_TRUE(look_->done);
  EXPECT_EQ(mode, "Режим: screen(on)");
  EXPECT_EQ(lines, (std::vector<std::string>{"0. Кадр welcome; матрица desk; область 0,0,800,600.",
                                             "1. Матрица hint1; область 250,260,570,310."}));
  EXPECT_TRUE(CurScrnWindow->Author->IsShown()) << "the panel is back";
}

}  // namespace
}  // namespace velan_testing
