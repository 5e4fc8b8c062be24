// The attestation on the headless screen: grading by lv.ini at each level's
// thresholds, examen.mst, the counting of questions over answer blocks, the
// wrong-answer records against the wait's snapshot, and the error review.
#include <sys/stat.h>

#include <string>
#include <utility>
#include <vector>

#include "common/workplace_folders.h"
#include "common/workplace_struct.h"
#include "controls/picture_window.h"
#include "platform/widgets/resource_pictures.h"
#include "resources/resources.h"
#include "screen_fixture.h"
#include "tools/coursebuild/course_builder.h"

namespace screen_test {
namespace {

class AttestationTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    ClassFolder = platform::file::WindowsPathOf(temp.path().string()) + "\\";
    WorkplaceFolder = ClassFolder;
    start.Exam = 1;
    start.Settings = "000010000";  // examen.mst on
    ErrorCount = 0;
  }
  void TearDown() override {
    RunTest::TearDown();
    ClassFolder.Clear();
    WorkplaceFolder.Clear();
  }
  void Level(const std::string& text) { WriteText(temp.path() / "lv.ini", text); }
  // The attestation script of the welcome frame, with a region "ok" at
  // (100, 100)-(200, 200).
  void Attestation(const std::vector<std::pair<std::string, std::string>>& lines) {
    std::string source = "[attestation]\nframe welcome main 0 0\n";
    for (const auto& [statement, transition] : lines) source += "| " + statement + " | " + transition + " |\n";
    source += "[region.sit]\nok:\n4,100,100,200,100,200,200,100,200\n";
    ASSERT_EQ(coursebuild::BuildCourse(source, CourseFolder()), "");
  }
  // One question: a wait, then note(1) for a click on "ok", note(0) else.
  static std::vector<std::pair<std::string, std::string>> Question(int first_line) {
    const std::string right = std::to_string(first_line + 3);
    const std::string after = std::to_string(first_line + 4);
    return {{"readall", ""}, {"if(m_clicked(ok,l))", right}, {"note(0)", after}, {"note(1)", ""}};
  }
  void ClickAt(int x, int y) {
    headless->Wait(600);
    headless->Click(x, y);
    headless->Wait(50);
  }
  std::string Examen() { return ReadText(CourseFolder() / "examen.mst"); }
  // A list attestation of one question, answered wrong with items 1 and 3
  // chosen; its record is in errors.mst. Every pixel of the highlight picture
  // tells where it lies in it.
  void AnswerTheListWrong() {
    const std::string source =
        "[attestation]\nframe welcome main 0 0\n"
        "| answer(1) | |\n| list(pick,100,100,-1) | |\n| note(0) | |\n| readall | |\n"
        "[list.sit]\npick:\n"
        "hl,NON,200,100,0,0,0,0,4,NON,1,0,100,100,300,200,9999\n"
        "item0,0,0,100,20,0,0,0,2\nitem1,0,20,100,40,0,0,1,3\nitem2,0,40,100,60,0,0,2,4\nitem3,0,60,100,80,0,0,3,0\n";
    ASSERT_EQ(coursebuild::BuildCourse(source, CourseFolder()), "");
    platform::Surface hl(200, 100, 0);
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 200; ++x) hl.SetPixel(x, y, 0x800000u | static_cast<uint32_t>(y << 8 | x));
    Picture("hl", hl);
    Level("1");
    ASSERT_EQ(Start(), std::nullopt);
    headless->Play("wait 600\nclick 150 130\nwait 600\nkeydown CONTROL\nclick 150 170\nkeyup CONTROL\n"
                   "wait 600\nclick 500 500\nwait 600\n");
    ASSERT_EQ(ReadText(CourseFolder() / "errors.mst").size(), SaveFile::kSize);
  }
  // Which of the list's four items at (100, 100) show in the back buffer as
  // the highlight picture's part at their offset from the list's corner.
  std::vector<int> ItemsShownSelected() {
    std::vector<int> shown;
    const platform::DeviceContext& back = *screen->BackBuffer;
    const platform::DeviceContext& highlight = *screen->HighlightDC;
    for (int item = 0; item < 4; ++item) {
      int same = 0, all = 0;
      for (int y = 100 + 20 * item; y < 120 + 20 * item; y += 3)
        for (int x = 100; x < 200; x += 7, ++all) same += back.GetPixel(x, y) == highlight.GetPixel(x - 100, y - 100);
      if (same == all) shown.push_back(item);
      else EXPECT_EQ(same, 0) << "item " << item << " is partly painted";
    }
    return shown;
  }
  // A fresh display, and the error review of the errors.mst record `label`.
  std::optional<int> StartReview(const std::string& label) {
    screen.reset();
    platform::WindowSystem::Get().Reset();
    headless = &platform::HeadlessScreen::Install({1024, 768});
    headless->echo_message_boxes = false;
    start.Exam = 0;
    start.StartMarker = label;
    return Start(true);
  }
};

TEST_F(AttestationTest, MarksAtTheThresholdsOfEachLevel) {
  struct Case {
    const char* level;
    int percent;
    int mark;
  } cases[] = {
      {"1", 45, 1}, {"1", 46, 2}, {"1", 65, 2}, {"1", 66, 3}, {"1", 80, 3}, {"1", 81, 4}, {"1", 94, 4}, {"1", 95, 5},
      {"2", 30, 1}, {"2", 31, 2}, {"2", 51, 2}, {"2", 52, 3}, {"2", 71, 3}, {"2", 72, 4}, {"2", 91, 4}, {"2", 92, 5},
      {"3", 20, 1}, {"3", 21, 2}, {"3", 40, 2}, {"3", 41, 3}, {"3", 65, 3}, {"3", 66, 4}, {"3", 86, 4}, {"3", 87, 5},
      {"", 100, 1}, {"4", 100, 1}, {"x3", 100, 1},
  };
  Attestation({{"readall", ""}});
  ASSERT_EQ(Start(), std::nullopt);
  SaveFile& s = *screen->Session;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.level) + " " + std::to_string(c.percent));
    Level(c.level);
    s.QuestionIndex = 100;
    s.IntValues[kVarNote] = c.percent;
    std::filesystem::remove(CourseFolder() / "examen.mst");
    AttMark = 0;
    screen->GradeAttestation();
    EXPECT_EQ(AttMark, c.mark);
    const bool graded = c.level[0] >= '1' && c.level[0] <= '3';
    EXPECT_EQ(std::filesystem::exists(CourseFolder() / "examen.mst"), graded);
  }
}

TEST_F(AttestationTest, ExamenBlocksAndTheBoundedPercent) {
  Attestation({{"readall", ""}});
  ASSERT_EQ(Start(), std::nullopt);
  SaveFile& s = *screen->Session;
  Level("1");
  s.QuestionIndex = 10;
  s.IntValues[kVarNote] = 7;
  screen->GradeAttestation();
  EXPECT_EQ(AttMark, 3);
  // note(2) and the like cannot give more than all questions right.
  s.QuestionIndex = 2;
  s.IntValues[kVarNote] = 9;
  screen->GradeAttestation();
  EXPECT_EQ(AttMark, 5);
  const std::string name = "Иванов"_cp1251;
  std::string ten;
  for (int q = 0; q < 10; ++q) ten += "0,0\r\n";
  const std::string two_blocks = name + ",0,0,70\r\n" + ten + "<stop>\r\n" + name + ",0,0,100\r\n0,0\r\n0,0\r\n<stop>\r\n";
  EXPECT_EQ(Examen(), two_blocks);
  // Without settings character 4 nothing is written.
  screen->Settings = "000000000";
  screen->GradeAttestation();
  EXPECT_EQ(Examen(), two_blocks);
}

TEST_F(AttestationTest, WithoutALevelTheMarkIsOneAndTheRunGoesOn) {
  struct Case {
    const char* name;
    std::function<void()> prepare;
    bool reported;  // "Нет доступа к файлу lv.ini"
  } cases[] = {
      {"no lv.ini", [] {}, false},
      {"an empty lv.ini", [this] { Level(""); }, false},
      {"a level out of range", [this] { Level("4"); }, false},
      {"an lv.ini that cannot be read", [this] { std::filesystem::create_directory(temp.path() / "lv.ini"); }, true},
      // Never waited on for a writer that does not come.
      {"an lv.ini that is a FIFO", [this] { ASSERT_EQ(::mkfifo((temp.path() / "lv.ini").c_str(), 0666), 0); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(temp.path() / "lv.ini");
    std::filesystem::remove(CourseFolder() / "examen.mst");
    c.prepare();
    const std::filesystem::file_type type = std::filesystem::symlink_status(temp.path() / "lv.ini").type();
    const size_t boxes_before = headless->MessageBoxes().size();
    Attestation({{"answer(1)", ""}, {"readall", ""}, {"note(1)", ""}, {"answer(0)", ""}, {"n=1", ""}, {"end", ""}});
    ASSERT_EQ(Start(), std::nullopt);
    ClickAt(300, 300);
    EXPECT_EQ(AttMark, 1) << "all right, yet no level to grade by";
    EXPECT_FALSE(std::filesystem::exists(CourseFolder() / "examen.mst")) << "nothing graded, nothing written";
    EXPECT_EQ(std::filesystem::symlink_status(temp.path() / "lv.ini").type(), type) << "left as it was";
    EXPECT_EQ(std::filesystem::exists(temp.path() / "lv.ini"), c.name != std::string("no lv.ini")) << "never created";
    bool reported = false;
    for (size_t i = boxes_before; i < headless->MessageBoxes().size(); ++i)
      reported |= headless->MessageBoxes()[i].text.starts_with("Нет доступа к файлу lv.ini\r\n"_cp1251);
    EXPECT_EQ(reported, c.reported);
    EXPECT_FALSE(screen->RunEnded);  // the script goes on to its end
    ClickAt(300, 300);
    EXPECT_TRUE(screen->RunEnded);
    EXPECT_EQ(AttMark, 1);
    EXPECT_EQ(AttTasksTotal, 1);
    EXPECT_EQ(AttTasksDone, 1);
  }
}

TEST_F(AttestationTest, SecondAnswerBlockGoesOnNumberingItsQuestions) {
  std::vector<std::pair<std::string, std::string>> lines{{"answer(2)", ""}};
  for (int q = 0; q < 2; ++q) {
    auto more = Question(static_cast<int>(lines.size()) + 1);
    lines.insert(lines.end(), more.begin(), more.end());
  }
  lines.push_back({"answer(2)", ""});
  for (int q = 0; q < 2; ++q) {
    auto more = Question(static_cast<int>(lines.size()) + 1);
    lines.insert(lines.end(), more.begin(), more.end());
  }
  lines.push_back({"answer(0)", ""});
  lines.push_back({"n=1", ""});
  lines.push_back({"end", ""});
  Attestation(lines);
  Level("1");
  ASSERT_EQ(Start(), std::nullopt);
  ClickAt(150, 150);  // right
  EXPECT_EQ(screen->Session->AttestBarRect, (platform::Rect{1, 580, 37, 600}));
  ClickAt(10, 10);  // wrong: question 2; the second block opens
  ClickAt(10, 10);  // wrong: question 3, the first of the second block
  // The second block's bar shows all four questions, the answered ones filled.
  EXPECT_EQ(screen->Session->QuestionCount, 4);
  EXPECT_EQ(screen->Session->AttestBarRect, (platform::Rect{1, 580, 67, 600}));
  const platform::DeviceContext& bar = *screen->AttestWindow->PictureDC;
  EXPECT_EQ(bar.Width(), 66);
  ClickAt(150, 150);  // right
  EXPECT_EQ(AttMark, 2);  // 2 of 4: 50 per cent
  EXPECT_EQ(Examen(), "Иванов,0,0,50\r\n0,0\r\n0,0\r\n0,0\r\n0,0\r\n<stop>\r\n"_cp1251);
  const std::string errors = ReadText(CourseFolder() / "errors.mst");
  ASSERT_EQ(errors.size(), 2 * SaveFile::kSize);
  SaveFile first, second;
  DecodeSaveFile(reinterpret_cast<const uint8_t*>(errors.data()), first);
  DecodeSaveFile(reinterpret_cast<const uint8_t*>(errors.data()) + SaveFile::kSize, second);
  EXPECT_EQ(first.UserName.view(), "Ошибка 2"_cp1251);
  EXPECT_EQ(second.UserName.view(), "Ошибка 3"_cp1251);
  EXPECT_EQ(ErrorCount, 2);
}

TEST_F(AttestationTest, WrongAnswerRecordIsTheWaitsSnapshotWithTheAnswerPutIn) {
  auto lines = Question(2);
  lines.insert(lines.begin(), {"answer(3)", ""});
  lines.push_back({"readall", ""});
  Attestation(lines);
  Level("1");
  // The workplace record counts the wrong answers in hexadecimal.
  WorkplaceStruct jdat;
  const WorkplaceBytes jbytes = EncodeWorkplace(jdat);
  WriteFile(temp.path() / "j.dat", std::vector<uint8_t>(jbytes.begin(), jbytes.end()));
  ASSERT_EQ(Start(), std::nullopt);
  headless->Wait(600);
  const SaveFile snapshot = *screen->Snapshot;
  EXPECT_EQ(snapshot.CurLine, 1);
  headless->Play("rclick 321 432\nwait 50\n");
  const std::string errors = ReadText(CourseFolder() / "errors.mst");
  ASSERT_EQ(errors.size(), SaveFile::kSize);
  SaveFile expected = snapshot;
  expected.UserName = "Ошибка 1"_cp1251;
  expected.StrValues[kVarKey] = screen->Session->StrValues[kVarKey];
  expected.StrValues[kVarMenu] = screen->Session->StrValues[kVarMenu];
  expected.StrValues[kVarText] = screen->Session->StrValues[kVarText];
  expected.ErrClicks = 1;  // a right click
  expected.ErrX = 321;
  expected.ErrY = 432;
  expected.ErrRect = screen->Session->DragRect;
  expected.ErrHasPoint = 0;  // the review names the right button
  const SaveFileBytes want = EncodeSaveFile(expected);
  EXPECT_EQ(errors, std::string(want.begin(), want.end()));
  EXPECT_EQ(screen->Session->Results[0], 0);
  EXPECT_EQ(screen->Session->QuestionIndex, 1);
  const std::string after = ReadText(temp.path() / "j.dat");
  EXPECT_EQ(after.substr(953, 2), std::string("1\0", 2));
  // The cell of the wrong answer shows bitmap 403 at x = 3.
  const platform::DeviceContext& bar = *screen->AttestWindow->PictureDC;
  std::optional<platform::Surface> cell = platform::LoadBitmapResource(resources::Velan(), 403);
  ASSERT_TRUE(cell);
  for (int y = 0; y < 15; ++y)
    for (int x = 0; x < 15; ++x) ASSERT_EQ(bar.GetPixel(3 + x, 3 + y), cell->Pixel(x, y)) << x << "," << y;
}


TEST_F(AttestationTest, ErrorReviewShowsTheBlinkingMarkerAndEndsAtAClick) {
  struct Case {
    int32_t clicks;
    bool blinks;
  } cases[] = {{2, true}, {0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clicks);
    Attestation({{"answer(2)", ""}, {"readall", ""}, {"readall", ""}});
    start.Exam = 1;
    start.StartMarker = "+++";
    ASSERT_EQ(Start(), std::nullopt);
    SaveFile wrong = *screen->Session;
    wrong.UserName = "Ошибка 1"_cp1251;
    wrong.ErrClicks = c.clicks;
    wrong.ErrX = 250;
    wrong.ErrY = 260;
    const SaveFileBytes bytes = EncodeSaveFile(wrong);
    WriteFile(CourseFolder() / "errors.mst", std::vector<uint8_t>(bytes.begin(), bytes.end()));
    ASSERT_EQ(StartReview("Ошибка 1"_cp1251), std::nullopt);
    ASSERT_NE(screen->MarkerWindow, nullptr);
    EXPECT_EQ(screen->Session->Exam, 0);  // the review records nothing
    EXPECT_EQ(screen->MarkerWindow->GetWindowRect(), (platform::Rect{250, 260, 280, 279}));
    EXPECT_TRUE(screen->AttestBarShown());  // the bar as the question's wait had it
    // The count beside the marker: black in the mask right of the arrow.
    const platform::DeviceContext& mask = *screen->MarkerWindow->MaskDC;
    int black = 0;
    for (int y = 0; y < 19; ++y)
      for (int x = 12; x < 30; ++x) black += mask.GetPixel(x, y) == ColorBlack;
    EXPECT_GT(black, 5);
    EXPECT_TRUE(screen->MarkerWindow->IsShown());
    headless->Wait(1000);
    EXPECT_EQ(screen->MarkerWindow->IsShown(), !c.blinks);
    headless->Wait(1000);
    EXPECT_TRUE(screen->MarkerWindow->IsShown());
    headless->Click(600, 500);
    headless->Wait(20);
    EXPECT_TRUE(screen->RunEnded);
    EXPECT_EQ(screen->Snapshot, nullptr);  // what the attestation's start allocated is freed
    EXPECT_EQ(AttMark, 0);
    screen.reset();
    platform::WindowSystem::Get().Reset();
    headless = &platform::HeadlessScreen::Install({1024, 768});
    headless->echo_message_boxes = false;
  }
}

// The review of a wrong list answer paints the items it chose from the
// highlight picture, each from its offset in the list, into the back buffer.
TEST_F(AttestationTest, ErrorReviewOfAListShowsTheChosenItemsSelected) {
  AnswerTheListWrong();
  ASSERT_EQ(StartReview("Ошибка 1"_cp1251), std::nullopt);
  ASSERT_EQ(screen->Session->InputState, 2);
  ASSERT_EQ(screen->Session->StrValues[kVarMenu].view(), "0103");
  ASSERT_NE(screen->List, nullptr);
  EXPECT_EQ(ItemsShownSelected(), (std::vector<int>{1, 3}));
  EXPECT_TRUE(screen->MarkerWindow->IsShown());
}

// The review of a wrong typed answer rebuilds the frame's picture and the
// field with the text typed, shown and disabled, the marker at the field.
TEST_F(AttestationTest, ErrorReviewOfATypedAnswerShowsTheFieldDisabled) {
  const std::string source =
      "[attestation]\nframe welcome main 0 0\n"
      "| answer(1) | |\n| readtext(name,200,100) | |\n| note(0) | |\n| readall | |\n"
      "[textarea.sit]\nname:\n200,24,0,0,Arial Cyr,12,0,0,0,1,RETURN\n<stop>\n";
  ASSERT_EQ(coursebuild::BuildCourse(source, CourseFolder()), "");
  Level("1");
  ASSERT_EQ(Start(), std::nullopt);
  headless->Play("wait 600\ntype abc\nkey RETURN\nwait 600\nclick 500 500\nwait 600\n");
  ASSERT_EQ(ReadText(CourseFolder() / "errors.mst").size(), SaveFile::kSize);
  ASSERT_EQ(StartReview("Ошибка 1"_cp1251), std::nullopt);
  EXPECT_TRUE(headless->MessageBoxes().empty());
  EXPECT_EQ(screen->Session->InputState, 1);
  EXPECT_EQ(screen->Session->StrValues[kVarText].view(), "abc");
  // The frame's picture is back in the back buffer.
  EXPECT_EQ(screen->BackBuffer->GetPixel(600, 500), 0x336699u);
  ASSERT_NE(screen->EditField, nullptr);
  EXPECT_TRUE(screen->EditField->IsShown());
  EXPECT_FALSE(screen->EditField->IsEnabled());
  EXPECT_EQ(screen->EditField->GetWindowRect().left, 200);
  EXPECT_EQ(screen->EditField->GetWindowRect().top, 100);
  ASSERT_NE(screen->MarkerWindow, nullptr);
  EXPECT_TRUE(screen->MarkerWindow->IsShown());
  // The screen keeps the display while the review waits, and a key ends it.
  headless->Wait(500);
  EXPECT_EQ(screen->Inactive, 0);
  EXPECT_EQ(platform::Window::GetFocus(), screen.get());
  EXPECT_FALSE(screen->RunEnded);
  headless->Key("A");
  headless->Wait(20);
  EXPECT_TRUE(screen->RunEnded);
}

// The review writes nothing into answers.txt: without one it starts in
// silence, with no box of a failed write, and still creates none.
TEST_F(AttestationTest, ErrorReviewWithoutAnswersTxtShowsNoBox) {
  AnswerTheListWrong();
  std::filesystem::remove(CourseFolder() / "answers.txt");
  ASSERT_EQ(StartReview("Ошибка 1"_cp1251), std::nullopt);
  ASSERT_EQ(screen->Session->InputState, 2);
  EXPECT_TRUE(headless->MessageBoxes().empty());
  headless->Play("wait 600\nclick 500 500\nwait 600\n");
  EXPECT_TRUE(screen->RunEnded);
  EXPECT_TRUE(headless->MessageBoxes().empty());
  EXPECT_FALSE(std::filesystem::exists(CourseFolder() / "answers.txt"));
}

// A damaged record is refused by the check every saved record passes, before
// the review rebuilds anything from it; a list answer naming items the list
// lacks paints only those it has.
TEST_F(AttestationTest, ErrorReviewRefusesADamagedRecord) {
  AnswerTheListWrong();
  SaveFile good;
  DecodeSaveFile(reinterpret_cast<const uint8_t*>(ReadText(CourseFolder() / "errors.mst").data()), good);
  struct Case {
    const char* name;
    void (*spoil)(SaveFile&);
    const char* fault;  // nullptr: the review goes on
    std::vector<int> shown;
  } cases[] = {
      {"matrix level 40", [](SaveFile& r) { r.Matrices[1].Level = 40; }, "matrix level", {}},
      {"two slots of one level", [](SaveFile& r) { r.Matrices[1] = r.Matrices[0]; }, "matrix level", {}},
      {"slot beyond any screen", [](SaveFile& r) { r.Matrices[0].Rect = {1 << 21, 0, (1 << 21) + 8, 8}; },
       "matrix rectangle", {}},
      {"slot of no width", [](SaveFile& r) { r.Matrices[0].Rect.right = r.Matrices[0].Rect.left; },
       "matrix rectangle", {}},
      {"line beyond the frame", [](SaveFile& r) { r.CurLine = 60; }, "line number", {}},
      {"input state 7", [](SaveFile& r) { r.InputState = 7; }, "input state", {}},
      {"text area slot 41", [](SaveFile& r) { r.TextAreas[0].Free = 0; r.TextAreas[0].Slot = 41; },
       "text area slot", {}},
      {"list items beyond the list", [](SaveFile& r) { r.StrValues[kVarMenu] = "99014"; }, nullptr, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SaveFile bad = good;
    c.spoil(bad);
    const SaveFileBytes bytes = EncodeSaveFile(bad);
    const std::string written(bytes.begin(), bytes.end());
    WriteText(CourseFolder() / "errors.mst", written);
    ASSERT_EQ(StartReview("Ошибка 1"_cp1251), std::nullopt);
    if (c.fault != nullptr) {
      ASSERT_EQ(headless->MessageBoxes().size(), 1u);
      EXPECT_EQ(headless->MessageBoxes()[0].title, "Ошибка"_cp1251);
      EXPECT_EQ(headless->MessageBoxes()[0].text,
                std::string("Сохранённое обучение повреждено и не может быть продолжено ("_cp1251) + c.fault + ")");
      EXPECT_TRUE(screen->RunEnded);
      EXPECT_EQ(screen->MarkerWindow, nullptr);
    } else {
      EXPECT_TRUE(headless->MessageBoxes().empty());
      ASSERT_NE(screen->List, nullptr);
      EXPECT_EQ(ItemsShownSelected(), c.shown);
      EXPECT_NE(screen->MarkerWindow, nullptr);
    }
    EXPECT_EQ(ReadText(CourseFolder() / "errors.mst"), written) << "the review writes nothing";
  }
}

}  // namespace
}  // namespace screen_test
