// Author mode during a run of the demo course: the panel's texts as the run
// goes, and the variable dialog's edits read back from the saved record.
#include <memory>

#include "common/display_colors.h"
#include "common/save_file.h"
#include "controls/picture_window.h"
#include "engine/author/author_panel.h"
#include "engine/author/matr_dialog.h"
#include "engine/screen/sova_window.h"
#include "platform/image/dib_reader.h"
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
  EXPECT_EQ(Utf8(Text(104)), "Текущая строка: №12\r\nd_readall");
  screen_->Play("move 123 456\nwait 50\n");
  EXPECT_EQ(Text(105), "123,456");
  // The icon's double click: the editor frame waits at its first readall.
  screen_->Play("dblclick 70 140\nwait 1200\n");
  EXPECT_EQ(Utf8(Text(101)), "Текущий кадр: editor");
  EXPECT_EQ(Utf8(Text(104)), "Текущая строка: №6\r\nreadall");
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

TEST_F(AuthorModeTest, TextAreasListedAndOutlined) {
  SaveFile& s = *CurScrnWindow->Session;
  // Areas 0 and 2 in use, 1 free; area 2 lies on the hint picture (level 1 at 250,260).
  s.TextAreas[0].Free = 0;
  s.TextAreas[0].Name = "first:\n";
  s.TextAreas[0].Rect = {10, 20, 110, 60};
  s.TextAreas[0].Slot = 0;
  s.TextAreas[2].Free = 0;
  s.TextAreas[2].Name = "third:\n";
  s.TextAreas[2].Rect = {5, 5, 50, 25};
  s.TextAreas[2].Slot = 1;
  std::vector<std::string> lines;
  uint32_t outlined = 0, other = 0;
  int selected = -2;
  LookAt(100, [&] {
    for (platform::Window* w : CurScrnWindow->Author->Children())
      if (auto* d = dynamic_cast<TMatr*>(w); d && d->IsCreated()) {
        for (int i = 0; i < d->List->GetCount(); ++i) lines.push_back(Utf8(d->List->GetString(i)));
        selected = d->Selected;
      }
    outlined = CurScrnWindow->BackBuffer->GetPixel(255, 265);
    other = CurScrnWindow->BackBuffer->GetPixel(10, 20);
  });
  screen_->Play(ClickOn(1) + "wait 50\nkey DOWN\nkey DOWN\nwait 100\nkey RETURN\nwait 100\n");
  ASSERT_TRUE(look_->done);
  EXPECT_EQ(lines, (std::vector<std::string>{"first; область 10,20,110,60; на матрице №0.",
                                             "third; область 255,265,300,285; на матрице №1."}));
  EXPECT_EQ(selected, 2) << "the second line stands for area 2";
  EXPECT_EQ(outlined, ColorRed);
  EXPECT_NE(other, ColorRed) << "the first area's outline went with the second selection";
  EXPECT_NE(CurScrnWindow->BackBuffer->GetPixel(255, 265), ColorRed) << "the close recomposes it";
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
  EXPECT_EQ(Utf8(mode), "Режим: screen(on)") << "1251 text, as every text of the dialogs";
  EXPECT_EQ(lines, (std::vector<std::string>{"0. Кадр welcome; матрица desk; область 0,0,800,600.",
                                             "1. Матрица hint1; область 250,260,570,310."}));
  EXPECT_TRUE(CurScrnWindow->Author->IsShown()) << "the panel is back";
}

// The key that closes a dialog of the panel belongs to the dialog: its release
// on the screen answers nothing; the next key is the lesson's again.
TEST_F(AuthorModeTest, ClosingKeyOfADialogAnswersNothing) {
  const fs::path log = program_ / "DEMO" / "answers.txt";
  const std::string before = ReadHost(log);
  const int line = CurScrnWindow->Session->CurLine;
  struct Case {
    const char* name;
    int button;
    const char* key;
  } cases[] = {
      {"Числа, Enter", 103, "RETURN"},
      {"Строки, Esc", 102, "ESCAPE"},
      {"Матрицы, Enter", 5, "RETURN"},
      {"Тексты, Esc", 1, "ESCAPE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool open = false;
    LookAt(80, [&] {
      for (platform::Window* w : CurScrnWindow->Author->Children())
        if (auto* d = dynamic_cast<platform::TDialog*>(w); d && d->IsCreated()) open = true;
    });
    screen_->Play(ClickOn(c.button) + "wait 100\nkey " + c.key + "\nwait 1000\n");
    EXPECT_TRUE(open);
    EXPECT_TRUE(ReadHost(log) == before) << "no answer line";
    EXPECT_EQ(CurScrnWindow->Session->CadrName.view(), "welcome");
    EXPECT_EQ(CurScrnWindow->Session->CurLine, line) << "the wait goes on";
  }
  screen_->Play("key SPACE\nwait 1000\n");
  EXPECT_EQ(ReadHost(log).size(), before.size() + 128) << "the next key answers";
}

// The variables dialog opens over the top-left of the panel and stands above
// it: its frame and caption show whole on the screen.
TEST_F(AuthorModeTest, VariablesDialogAboveThePanel) {
  int hidden = -1, frame_pixels = 0;
  platform::Rect dialog_rect, panel_rect = CurScrnWindow->Author->GetWindowRect();
  LookAt(80, [&] {
    const platform::Surface shot = screen_->Screenshot();
    for (platform::Window* w : CurScrnWindow->Author->Children())
      if (auto* d = dynamic_cast<platform::TDialog*>(w); d && d->IsCreated()) {
        dialog_rect = d->GetWindowRect();
        const platform::Surface& own = d->WindowSurface();
        const platform::Point client = d->ClientOrigin();
        hidden = 0;
        // The frame and the caption are the dialog's own picture.
        for (int y = 0; y < own.height; ++y)
          for (int x = 0; x < own.width; ++x) {
            if (y >= client.y && x >= client.x && x < own.width - client.x && y < own.height - client.x) continue;
            ++frame_pixels;
            hidden += shot.Pixel(dialog_rect.left + x, dialog_rect.top + y) != own.Pixel(x, y);
          }
      }
  });
  screen_->Play(ClickOn(103) + "wait 100\nkey RETURN\nwait 100\n");
  ASSERT_TRUE(look_->done);
  EXPECT_FALSE(dialog_rect.Intersect(panel_rect).IsEmpty()) << "it opens over the panel";
  EXPECT_GT(frame_pixels, 0);
  EXPECT_EQ(hidden, 0) << "of " << frame_pixels << " pixels of the dialog's frame";
}

// The same in the editor's title field, which Enter ends: the field goes on
// with the keys after the dialog.
TEST_F(AuthorModeTest, ClosingKeyOfADialogLeavesTheInputField) {
  // The editor, the title line beside the panel: the field waits.
  screen_->Play("dblclick 70 140\nwait 1200\nclick 300 98\nwait 1000\ntype Ито\n");
  ASSERT_EQ(CurScrnWindow->Session->InputState, 1);
  const fs::path log = program_ / "DEMO" / "answers.txt";
  const std::string before = ReadHost(log);
  screen_->Play(ClickOn(103) + "wait 100\nkey RETURN\nwait 1000\n");
  EXPECT_TRUE(ReadHost(log) == before) << "the field has not ended";
  EXPECT_EQ(CurScrnWindow->Session->InputState, 1);
  screen_->Play("type ги\nkey RETURN\nwait 1000\n");
  EXPECT_EQ(ReadHost(log).size(), before.size() + 128);
  EXPECT_EQ(platform::text::Utf8From1251(CurScrnWindow->Session->StrValues[kVarText].view()), "Итоги");
}

// The course player is the course author's tool: its panel is velan's, pixel
// for pixel, at the same moment of the same run.
TEST_F(AuthorModeTest, CourseplayShowsTheSamePanel) {
  const platform::Rect r = CurScrnWindow->Author->GetWindowRect();
  const platform::Surface velan = screen_->Screenshot();
  const fs::path shot = root_ / "panel.bmp";
  WriteHost(root_ / "panel.events", "wait 1000\nshot " + shot.string() + "\nwait 100\n");
  ASSERT_EQ(Shell(Tool("courseplay") + " --headless --events " + (root_ / "panel.events").string() +
                  " --settings 011111100 --student x " + (program_ / "DEMO").string() + " 2>/dev/null"),
            0);
  const platform::image::DibResult player = platform::image::ReadDibFile(shot.string());
  ASSERT_TRUE(player.picture);
  ASSERT_GT(r.Width(), 100);
  int differing = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) differing += velan.Pixel(x, y) != player.picture->Pixel(x, y);
  EXPECT_EQ(differing, 0) << "of " << r.Width() * r.Height() << " pixels of the panel";
}

// An attestation keeps author mode out, whatever velan.cfg says: no panel to
// show or change "note", and the owl opens none either.
class AttestationAuthorTest : public InProcessFixture {};

TEST_F(AttestationAuthorTest, NoPanelAndTheScoreStands) {
  tree_.settings = "011111100";  // author mode on
  WriteTree();
  WriteHost(s_ / "NET" / "CLASS1" / "lv.ini", "1");
  Start();
  // Обучение, Аттестация.
  screen_->Play("wait 100\nkey F10\nkey DOWN\nkey DOWN\nkey RETURN\nwait 1000\n");
  ASSERT_NE(CurScrnWindow, nullptr);
  ASSERT_EQ(CurScrnWindow->Session->Exam, 1);
  EXPECT_EQ(CurScrnWindow->Author, nullptr);
  EXPECT_EQ(CurScrnWindow->Settings[6], '0');
  // Where the panel would stand, the screen shows its own picture.
  platform::Surface shot = screen_->Screenshot();
  for (platform::Point p : {platform::Point{20, 10}, {60, 40}, {120, 80}})
    EXPECT_EQ(shot.Pixel(p.x, p.y), CurScrnWindow->BackBuffer->GetPixel(p.x, p.y)) << p.x << "," << p.y;
  // The owl's right double click opens no panel either.
  CurScrnWindow->Sova->SendMessage(platform::MessageId::RButtonDblClk);
  screen_->Play("wait 100\n");
  EXPECT_EQ(CurScrnWindow->Author, nullptr);
  // Every answer wrong: the mark 1, a score of 0.
  screen_->Play("wait 500\nclick 400 500\nwait 1200\nclick 400 500\nwait 1200\nclick 600 100\nwait 2200\n"
                "click 10 10\nwait 1000\nkey ESCAPE\nwait 100\n");
  EXPECT_EQ(ScrnActive, 0);
  const WorkplaceStruct r = JDat();
  ASSERT_EQ(r.entry_count, 1);
  EXPECT_EQ(r.sessions[0].mark, 1);
  EXPECT_EQ(FieldText(r.wrong_answers), "3");
  EXPECT_EQ(ReadHost(program_ / "DEMO" / "examen.mst"), "Неизвестный,0,0,0\r\n0,0\r\n0,0\r\n0,0\r\n<stop>\r\n"_cp1251);
}

// The error review of a student shows no author panel; in author mode the
// panel shows the wrong answer's key, button and point.
class ReviewPanelTest : public InProcessFixture {
 protected:
  void StartReview(const char* settings) {
    tree_.settings = settings;
    WriteTree();
    std::string bytes = RunSavedInTheEditor();
    ASSERT_EQ(bytes.size(), SaveFile::kSize);
    auto record = std::make_unique<SaveFile>();
    DecodeSaveFile(reinterpret_cast<const uint8_t*>(bytes.data()), *record);
    record->UserName = "Ошибка 1"_cp1251;
    record->ErrClicks = 1;
    record->ErrHasPoint = 0;
    record->ErrX = 321;
    record->ErrY = 54;
    SaveFileBytes b = EncodeSaveFile(*record);
    WriteHost(program_ / "DEMO" / "errors.mst", std::string(b.begin(), b.end()));
    fs::copy_file(program_ / "DEMO" / "DEMO.tps", program_ / "DEMO" / "_DEM.tps", fs::copy_options::overwrite_existing);
    fs::copy_file(program_ / "DEMO" / "DEMO.ips", program_ / "DEMO" / "_DEM.ips", fs::copy_options::overwrite_existing);
    Start();
    screen_->Play("wait 100\nkey F10\nkey RIGHT\nkey RETURN\nwait 100\nkey DOWN\nkey RETURN\nwait 1500\n");
    ASSERT_NE(CurScrnWindow, nullptr);
    ASSERT_EQ(CurScrnWindow->ErrorReview, 1);
  }
};

TEST_F(ReviewPanelTest, AStudentSeesNoPanel) {
  StartReview("011111000");
  EXPECT_EQ(CurScrnWindow->Author, nullptr);
  ASSERT_NE(CurScrnWindow->MarkerWindow, nullptr);
  EXPECT_TRUE(CurScrnWindow->MarkerWindow->IsShown());
}

TEST_F(ReviewPanelTest, InAuthorModeItShowsTheWrongAnswer) {
  StartReview("011111100");
  ASSERT_NE(CurScrnWindow->Author, nullptr);
  auto text = [](int id) {
    return platform::text::Utf8From1251(dynamic_cast<platform::TStatic*>(CurScrnWindow->Author->ChildWithId(id))->Text());
  };
  const std::string key(CurScrnWindow->Session->StrValues[kVarKey].view());
  EXPECT_EQ(text(104), "Клавиатура: " + (key == "VOID" ? std::string("нет") : key) + "\r\nКнопка мыши: правая");
  EXPECT_EQ(text(105), "321,54");
  EXPECT_EQ(text(101), "Текущий кадр: " + std::string(CurScrnWindow->Session->CadrName.view()));
  EXPECT_TRUE(CurScrnWindow->Author->GetWindowRect().Intersect(CurScrnWindow->MarkerWindow->GetWindowRect()).IsEmpty())
      << "the panel keeps out of the marker's way";
  screen_->Play("move 500 400\nwait 50\n");
  EXPECT_EQ(text(105), "321,54") << "no mouse updates in a review";
}

}  // namespace
}  // namespace velan_testing
