// Whole runs of the demo course by the courseplay tool on the headless screen,
// driven by event files: exit codes, the answer log and the saved run.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/tools/tool_runs.h"

namespace {

namespace fs = std::filesystem;

using tool_runs::Shell;
using tool_runs::Slurp;
using tool_runs::Tool;

class CourseplayTest : public testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/velan_courseplay_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root_ = tmpl;
    course_ = root_ / "DEMO";
    ASSERT_EQ(Shell(Tool("coursebuild") + " " + VELAN_SOURCE_DIR + "/demo/demo.src " + course_.string()), 0);
    ASSERT_EQ(Shell(Tool("demoart") + " " + (course_ / "data").string()), 0);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  // Plays the events on the course; the exit code of courseplay.
  int Play(const std::string& events, const std::string& options = "") {
    fs::path file = root_ / "run.events";
    std::ofstream(file) << events;
    return Shell(Tool("courseplay") + " --headless --events " + file.string() + " " + options + " " +
               course_.string() + " 2>" + (root_ / "stderr.txt").string());
  }
  std::vector<std::string> Lines() {
    std::string all = Slurp(course_ / "answers.txt");
    std::vector<std::string> out;
    for (size_t at = 0; at + 128 <= all.size(); at += 128) {
      std::string cell = all.substr(at, 128);
      EXPECT_EQ(cell.find_first_not_of('\0', cell.find("\r\n") + 2), std::string::npos) << "zeros after the text";
      out.push_back(cell.substr(0, cell.find("\r\n")));
    }
    EXPECT_EQ(all.size() % 128, 0u);
    return out;
  }
  fs::path root_;
  fs::path course_;
};

TEST_F(CourseplayTest, DemoCourseFromStartToEnd) {
  EXPECT_EQ(Play(Slurp(fs::path(VELAN_SOURCE_DIR) / "demo" / "lesson.events")), 0) << Slurp(root_ / "stderr.txt");
  std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 21u);
  EXPECT_EQ(lines[0].substr(0, 19), "welcome,-1,[0],0,0,");
  EXPECT_EQ(lines[1].substr(0, 24), "welcome,12,[2],500,500,k");  // beside the icon
  EXPECT_EQ(lines[2].substr(0, 23), "welcome,12,[2],70,140,k");
  EXPECT_EQ(lines[4].substr(0, 34), "editor,13,[0],-1,-1,key=RETURN,key");  // the title typed
  EXPECT_EQ(lines[7].substr(0, 38), "bold,7,[1],275,60,key=VOID,keys=,menu=");
  EXPECT_EQ(lines[7].substr(38, 7), "030001,");  // Формат, Шрифт, Полужирный
  EXPECT_EQ(lines[9].substr(0, 44), "bold,18,[1],166,97,key=VOID,keys=,menu=0102,");  // the table 2 x 3
  EXPECT_EQ(lines[10].substr(0, 42), "bold,24,[0],361,58,key=VOID,keys=,menu=05,");  // «По центру» of the panel
  EXPECT_EQ(lines[12].substr(0, 45), "savedlg,5,[1],400,330,key=VOID,keys=,menu=04,");  // the wrong folder
  EXPECT_EQ(lines[13].substr(0, 45), "savedlg,5,[1],400,330,key=VOID,keys=,menu=05,");
  EXPECT_EQ(lines[16].substr(0, 45), "saved,21,[1],200,533,key=VOID,keys=,menu=0002");  // Пуск, Программы, Таблица
  EXPECT_EQ(lines[17].substr(0, 45), "sheet,1,[1],190,150,key=VOID,keys=,menu=0521,");  // the cells B2 to B6
  EXPECT_EQ(lines[19].substr(0, 42), "sheet,11,[1],150,82,key=VOID,keys=,menu=00");  // «Сумма»
  EXPECT_EQ(lines[20].substr(0, 20), "sheet,21,[1],10,10,k");
  EXPECT_FALSE(fs::exists(course_ / "temp.$$$"));
}

TEST_F(CourseplayTest, F12SavesTheRunAndResumeGoesOn) {
  EXPECT_EQ(Play("wait 1000\ndblclick 70 140\nwait 1200\nkey F12\nwait 500\n", "--student Петров"), 0)
      << Slurp(root_ / "stderr.txt");
  std::string saved = Slurp(course_ / "temp.$$$");
  ASSERT_EQ(saved.size(), 49372u);
  EXPECT_EQ(std::string(saved.data() + 48010), "\xCF\xE5\xF2\xF0\xEE\xE2");  // Петров in 1251
  EXPECT_EQ(std::string(saved.data() + 4208), "editor");                  // the waiting frame
  int32_t line;
  std::memcpy(&line, saved.data() + 2064, 4);
  EXPECT_EQ(line, 6);

  // A second interruption of the same student rewrites the record in place:
  // the title typed, the line selected, F12 at the click on «Формат».
  EXPECT_EQ(Play("wait 1000\nclick 200 98\nwait 1000\ntype Итоги недели\nkey RETURN\nwait 1000\n"
                 "down 34 246\nwait 600\nup 34 246\nwait 1000\nkey F12\nwait 500\n",
                 "--resume --student Петров"),
            0)
      << Slurp(root_ / "stderr.txt");
  saved = Slurp(course_ / "temp.$$$");
  ASSERT_EQ(saved.size(), 49372u);
  std::memcpy(&line, saved.data() + 2064, 4);
  EXPECT_EQ(std::string(saved.data() + 4208), "bold");
  EXPECT_EQ(line, 2);  // waiting for the click on the menu bar now
  std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 5u);  // the start line, the icon, the title line, the title, the selection
  EXPECT_EQ(lines[2].substr(0, 21), "editor,6,[1],200,98,k");
  EXPECT_EQ(lines[4].substr(0, 45), "editor,20,[1],34,246,key=VOID,keys=,menu=0024");
}

// The owl's question is up over the training screen: a double click on the
// icon, F10 and Alt with a letter are not the lesson's; N answers the box, and
// F12 then saves the run still waiting in its first frame.
TEST_F(CourseplayTest, TheOwlsQuestionKeepsTheInputFromTheScreenBehindIt) {
  struct Case {
    const char* name;
    const char* events;
  } cases[] = {
      {"a double click on the icon", "dblclick 70 140\nwait 1200\n"},
      {"F10 and Enter", "key F10\nkey RETURN\nwait 100\n"},
      {"Alt with a letter", "key MENU+F\nwait 100\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(course_ / "answers.txt");
    fs::remove(course_ / "temp.$$$");
    EXPECT_EQ(Play("wait 1000\nclick 770 580\nwait 100\n" + std::string(c.events) + "key N\nwait 100\nkey F12\nwait 500\n"),
              0)
        << Slurp(root_ / "stderr.txt");
    const std::string err = Slurp(root_ / "stderr.txt");
    EXPECT_NE(err.find("[message box] Предупреждение: Прервать обучение?"), std::string::npos) << err;
    std::string saved = Slurp(course_ / "temp.$$$");
    ASSERT_EQ(saved.size(), 49372u);
    EXPECT_EQ(std::string(saved.data() + 4208), "welcome") << "the lesson did not go on";
    EXPECT_EQ(Lines().size(), 1u) << "only the start line";
  }
}

TEST_F(CourseplayTest, ResumeWithoutASavedRunIsReported) {
  EXPECT_EQ(Play("answer ok\nwait 1000\n", "--resume"), 1);
  EXPECT_NE(Slurp(root_ / "stderr.txt").find("Нет сохранённого обучения по этому курсу"), std::string::npos)
      << Slurp(root_ / "stderr.txt");
}

TEST_F(CourseplayTest, BadCommandLines) {
  EXPECT_EQ(Shell(Tool("courseplay") + " --headless 2>/dev/null"), 2);
  EXPECT_EQ(Shell(Tool("courseplay") + " --headless --bogus " + course_.string() + " 2>/dev/null"), 2);
  EXPECT_EQ(Shell(Tool("courseplay") + " --headless " + (root_ / "nowhere").string() + " 2>/dev/null"), 2);
}

}  // namespace
