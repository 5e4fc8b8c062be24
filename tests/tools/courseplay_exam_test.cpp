// Whole attestations played by courseplay --exam on the headless screen from
// event files: the mark, examen.mst, errors.mst and j.dat; the error review of
// a wrong answer; an interrupted attestation, its mark 1 and its refused
// resume.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/save_file.h"
#include "common/workplace_struct.h"
#include "platform/graphics/surface.h"
#include "platform/image/dib_reader.h"
#include "platform/text/cp1251.h"
#include "tests/tools/tool_runs.h"
#include "tools/coursebuild/course_builder.h"

namespace {

namespace fs = std::filesystem;

using tool_runs::Shell;
using tool_runs::Slurp;
using tool_runs::Tool;

// Three questions on the demo desk: click the editor's icon. The first shows a
// message box with an arrow; the bar is moved to the top centre.
constexpr const char* kCourse = R"([script]
frame welcome desk
| readall | |

[attestation]
frame welcome desk
| answer(3)                  |       |
| attest(e)                  |       |
| message(hint,300,200,b)    |       |
| readall                    |       |
| if(m_clicked(icon,l))      | 7     |
| note(0)                    | 8     |
| note(1)                    |       |
| delmessage                 |       |
| readall                    |       |
| if(m_clicked(icon,l))      | 12    |
| note(0)                    | 13    |
| note(1)                    |       |
| readall                    |       |
| if(m_clicked(icon,l))      | 16    |
| note(0)                    | 17    |
| note(1)                    |       |
| answer(0)                  |       |
| rem: passed over           |       |
| end                        |       |

[message.sit]
hint:
Щёлкните по значку редактора.
<stop>

[region.sit]
icon:
4,40,115,100,115,100,172,40,172

[pictures]
desk.bmp
)";

class ExamTest : public testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/velan_exam_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root_ = tmpl;
    course_ = root_ / "ATT";
    ASSERT_EQ(coursebuild::BuildCourse(kCourse, course_), "");
    ASSERT_EQ(Shell(Tool("demoart") + " " + (course_ / "data").string()), 0);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  int Play(const std::string& events, const std::string& options) {
    fs::path file = root_ / "run.events";
    std::ofstream(file) << events;
    return Shell(Tool("courseplay") + " --headless --events " + file.string() + " " + options + " " +
                 course_.string() + " >" + (root_ / "stdout.txt").string() + " 2>" + (root_ / "stderr.txt").string());
  }
  std::string Out() { return Slurp(root_ / "stdout.txt"); }
  std::string Err() { return Slurp(root_ / "stderr.txt"); }
  // Answers of the three questions: a click point each, "r" before it for a
  // right click; then the click that ends the script after grading.
  static std::string Answers(const std::string& a, const std::string& b, const std::string& c) {
    std::string out = "wait 1000\n";
    for (const std::string& x : {a, b, c}) {
      out += (x[0] == 'r' ? "rclick " + x.substr(1) : "click " + x) + "\nwait 1200\n";
    }
    return out + "click 10 10\nwait 1000\n";
  }
  fs::path root_;
  fs::path course_;
};

TEST_F(ExamTest, AllAnswersRight) {
  std::ofstream(root_ / "lv.ini") << "1";
  EXPECT_EQ(Play(Answers("70 140", "70 140", "70 140"), "--exam --settings 001010000 --student Петров"), 0) << Err();
  EXPECT_EQ(Out(), "mark 5, right 3 of 3\n");
  EXPECT_EQ(Slurp(course_ / "examen.mst"),
            platform::text::Cp1251FromUtf8("Петров") + ",0,0,100\r\n0,0\r\n0,0\r\n0,0\r\n<stop>\r\n");
  EXPECT_TRUE(fs::exists(course_ / "errors.mst"));
  EXPECT_EQ(fs::file_size(course_ / "errors.mst"), 0u);
}

TEST_F(ExamTest, SomeWrongAnswersLeaveTheirRecordsAndTheCountInTheWorkplace) {
  std::ofstream(root_ / "lv.ini") << "3";
  const WorkplaceBytes jdat = EncodeWorkplace(WorkplaceStruct{});
  std::ofstream(root_ / "j.dat", std::ios::binary).write(reinterpret_cast<const char*>(jdat.data()), jdat.size());
  EXPECT_EQ(Play(Answers("500 500", "70 140", "r300 310"), "--exam"), 0) << Err();
  EXPECT_EQ(Out(), "mark 2, right 1 of 3\n");  // 33 per cent at level 3
  EXPECT_FALSE(fs::exists(course_ / "examen.mst"));  // settings character 4 is 0
  const std::string errors = Slurp(course_ / "errors.mst");
  ASSERT_EQ(errors.size(), 2 * SaveFile::kSize);
  SaveFile first, third;
  DecodeSaveFile(reinterpret_cast<const uint8_t*>(errors.data()), first);
  DecodeSaveFile(reinterpret_cast<const uint8_t*>(errors.data()) + SaveFile::kSize, third);
  EXPECT_EQ(platform::text::Utf8From1251(first.UserName.view()), "Ошибка 1");
  EXPECT_EQ(first.CurLine, 3);  // the wait of question 1
  EXPECT_EQ(first.QuestionIndex, 0);
  EXPECT_EQ(std::string(first.MessageName.view()), "hint:\n");  // the box showed at that wait
  EXPECT_EQ(first.ErrClicks, 1);
  EXPECT_EQ(first.ErrX, 500);
  EXPECT_EQ(first.ErrY, 500);
  EXPECT_EQ(first.ErrHasPoint, 1);
  EXPECT_EQ(platform::text::Utf8From1251(third.UserName.view()), "Ошибка 3");
  EXPECT_EQ(third.CurLine, 12);
  EXPECT_EQ(third.QuestionIndex, 2);
  EXPECT_EQ(third.Results[0], 0);
  EXPECT_EQ(third.Results[1], 1);
  EXPECT_EQ(third.ErrClicks, 1);  // a right click counts one
  EXPECT_EQ(third.ErrX, 300);
  EXPECT_EQ(third.ErrY, 310);
  EXPECT_EQ(third.ErrHasPoint, 0);
  EXPECT_EQ(third.AttestBarRect, (platform::Rect{374, 1, 426, 21}));  // attest(e) on 3 cells
  const std::string workplace = Slurp(root_ / "j.dat");
  ASSERT_EQ(workplace.size(), 1337u);
  EXPECT_EQ(std::string(workplace.data() + 953), "2");

  // The review of the third: no mark, nothing recorded, errors.mst as it was.
  fs::remove(course_ / "answers.txt");
  EXPECT_EQ(Play("wait 1000\nwait 2500\nclick 600 400\nwait 500\n", "--review 'Ошибка 3'"), 0) << Err();
  EXPECT_EQ(Out(), "");
  EXPECT_EQ(Slurp(course_ / "errors.mst"), errors);
}

// The player's review shows the author panel beside the marker unless a
// settings line of one's own leaves author mode off, as velan does.
TEST_F(ExamTest, ReviewShowsTheAuthorPanelUnlessTheSettingsLineSaysOff) {
  ASSERT_EQ(Play(Answers("70 140", "70 140", "r300 310"), "--exam"), 0) << Err();
  auto shot = [&](const std::string& options) {
    const fs::path file = root_ / "review.bmp";
    EXPECT_EQ(Play("wait 1100\nshot " + file.string() + "\nclick 600 400\nwait 500\n",
                   "--review 'Ошибка 3' " + options),
              0)
        << Err();
    platform::image::DibResult dib = platform::image::ReadDibFile(file.string());
    return dib.picture ? *dib.picture : platform::Surface(1, 1, 0);
  };
  const platform::Surface with_panel = shot("");
  const platform::Surface without = shot("--settings 001000000");
  ASSERT_EQ(with_panel.width, 800);
  ASSERT_EQ(without.width, 800);
  auto differing = [&](const platform::Rect& r) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) n += with_panel.Pixel(x, y) != without.Pixel(x, y);
    return n;
  };
  EXPECT_GT(differing({0, 0, 200, 80}), 5000) << "the panel at the top left, clear of the marker";
  EXPECT_EQ(differing({300, 310, 330, 329}), 0) << "the marker at the right click, shown alike";
}

TEST_F(ExamTest, WithoutLevelFileTheMarkIsOne) {
  EXPECT_EQ(Play(Answers("70 140", "70 140", "70 140"), "--exam --settings 001010000"), 0) << Err();
  EXPECT_EQ(Out(), "mark 1, right 3 of 3\n");  // all right, yet no level to grade by
  EXPECT_FALSE(fs::exists(root_ / "lv.ini"));
  EXPECT_FALSE(fs::exists(course_ / "examen.mst"));
}

TEST_F(ExamTest, F12GivesMarkOneAndTheSavedAttestationIsRefusedOnResume) {
  EXPECT_EQ(Play("wait 1000\nclick 70 140\nwait 1200\nkey F12\nwait 500\n", "--exam"), 0) << Err();
  EXPECT_EQ(Out(), "mark 1, right 0 of 0\n");
  const std::string saved = Slurp(course_ / "temp.$$$");
  ASSERT_EQ(saved.size(), SaveFile::kSize);
  SaveFile record;
  DecodeSaveFile(reinterpret_cast<const uint8_t*>(saved.data()), record);
  EXPECT_EQ(record.Exam, 1);
  EXPECT_EQ(record.QuestionIndex, 1);
  EXPECT_EQ(Play("answer ok\nwait 1000\n", "--resume"), 1);
  EXPECT_NE(Err().find("Прерванную аттестацию продолжить нельзя"), std::string::npos) << Err();
}

}  // namespace
