// Every example of the course author's reference (docs/course-authoring.md)
// built with coursebuild, its pictures made with the reference's own
// makebmp.py, and played with courseplay on the headless screen: the answer
// log, the exit code and the boxes must be what the reference says.
//
// An example is a fenced block "course" (or "course exam" for an
// attestation) followed, up to the next "course" block, by any of:
// "pictures" (lines FILE WIDTH HEIGHT RRGGBB [X,Y,W,H,RRGGBB ...], each made
// by makebmp.py in the course's data folder), "events" (the event file),
// "answers" (every line of answers.txt, its text before CR LF), "outcome"
// (a first line "exit N", then text that the player's output holds) and
// "refused" (coursebuild refuses the source with this message).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/text/cp1251.h"
#include "tests/platform/temp_folder.h"
#include "tests/tools/tool_runs.h"

namespace {

namespace fs = std::filesystem;

using tool_runs::Shell;
using tool_runs::Slurp;
using tool_runs::Tool;

struct Fence {
  std::string info;
  std::string body;
  int line = 0;  // of the opening fence, 1-based
};

std::vector<Fence> Fences(const std::string& text) {
  std::vector<Fence> out;
  std::istringstream in(text);
  std::string line;
  int n = 0;
  Fence* open = nullptr;
  while (std::getline(in, line)) {
    ++n;
    if (line.rfind("```", 0) == 0) {
      if (open) {
        open = nullptr;
      } else {
        out.push_back({line.substr(3), "", n});
        open = &out.back();
      }
      continue;
    }
    if (open) open->body += line + "\n";
  }
  return out;
}

struct Example {
  Fence course;
  bool exam = false;
  std::string pictures, events, answers, outcome, refused;
};

std::vector<Example> Examples(const std::vector<Fence>& fences) {
  std::vector<Example> out;
  for (const Fence& f : fences) {
    if (f.info == "course" || f.info == "course exam") {
      out.push_back({f, f.info == "course exam", "", "", "", "", ""});
      continue;
    }
    if (out.empty()) continue;
    Example& e = out.back();
    if (f.info == "pictures") e.pictures += f.body;
    if (f.info == "events") e.events += f.body;
    if (f.info == "answers") e.answers += f.body;
    if (f.info == "outcome") e.outcome += f.body;
    if (f.info == "refused") e.refused += f.body;
  }
  return out;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// answers.txt as the text of its 128-byte lines, in UTF-8 as the reference shows them.
std::vector<std::string> AnswerLines(const std::string& bytes) {
  std::vector<std::string> out;
  for (size_t at = 0; at + 128 <= bytes.size(); at += 128) {
    const std::string cell = bytes.substr(at, 128);
    out.push_back(platform::text::Utf8From1251(cell.substr(0, cell.find("\r\n"))));
  }
  return out;
}

std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

class CourseDocExamplesTest : public testing::Test {
 protected:
  velan_test::TempFolder temp_;
  const fs::path root_ = temp_.path();
};

TEST_F(CourseDocExamplesTest, EveryExampleBuildsAndPlaysAsTheReferenceSays) {
  const std::string doc = Slurp(fs::path(VELAN_SOURCE_DIR) / "docs" / "course-authoring.md");
  ASSERT_FALSE(doc.empty());
  const std::vector<Fence> fences = Fences(doc);
  const fs::path makebmp = root_ / "makebmp.py";
  for (const Fence& f : fences)
    if (f.info == "python makebmp.py") std::ofstream(makebmp) << f.body;
  ASSERT_TRUE(fs::exists(makebmp)) << "the reference gives makebmp.py";
  const std::vector<Example> examples = Examples(fences);
  ASSERT_FALSE(examples.empty());
  int index = 0;
  for (const Example& e : examples) {
    SCOPED_TRACE("the example at line " + std::to_string(e.course.line) + " of docs/course-authoring.md");
    const fs::path dir = root_ / std::to_string(++index), course = dir / "KURS";
    fs::create_directories(dir);
    std::ofstream(dir / "course.src") << e.course.body;
    const fs::path build_log = dir / "coursebuild.txt";
    const int built = Shell(Tool("coursebuild") + " " + Quoted(dir / "course.src") + " " + Quoted(course) + " >" +
                            Quoted(build_log) + " 2>&1");
    if (!e.refused.empty()) {
      EXPECT_EQ(built, 1);
      std::string message = e.refused;
      while (!message.empty() && message.back() == '\n') message.pop_back();
      EXPECT_NE(Slurp(build_log).find(message), std::string::npos) << Slurp(build_log);
      continue;
    }
    ASSERT_EQ(built, 0) << Slurp(build_log);
    ASSERT_FALSE(e.pictures.empty()) << "a course needs a picture in its data folder";
    fs::create_directories(course / "data");
    for (const std::string& line : Lines(e.pictures)) {
      if (line.empty()) continue;
      const std::string file = line.substr(0, line.find(' '));
      ASSERT_EQ(Shell("python3 " + Quoted(makebmp) + " " + Quoted(course / "data" / file) + line.substr(file.size())),
                0)
          << line;
    }
    std::ofstream(dir / "run.events") << e.events;
    const fs::path out = dir / "out.txt";
    const int code = Shell(Tool("courseplay") + " --headless " + (e.exam ? "--exam " : "") + "--events " +
                           Quoted(dir / "run.events") + " " + Quoted(course) + " >" + Quoted(out) + " 2>&1");
    // Box texts break their lines with CR LF; the reference shows plain lines.
    std::string said = Slurp(out);
    for (size_t at; (at = said.find("\r\n")) != std::string::npos;) said.erase(at, 1);
    std::vector<std::string> outcome = Lines(e.outcome);
    int expected_code = 0;
    if (!outcome.empty() && outcome[0].rfind("exit ", 0) == 0) {
      expected_code = std::stoi(outcome[0].substr(5));
      outcome.erase(outcome.begin());
    }
    EXPECT_EQ(code, expected_code) << said;
    std::string text;
    for (const std::string& l : outcome) text += (text.empty() ? "" : "\n") + l;
    if (!text.empty()) {
      EXPECT_NE(said.find(text), std::string::npos) << said;
    }
    if (text.find("[message box]") == std::string::npos) {
      EXPECT_EQ(said.find("[message box]"), std::string::npos) << said;
    }
    if (!e.answers.empty()) {
      EXPECT_EQ(AnswerLines(Slurp(course / "answers.txt")), Lines(e.answers));
    }
  }
}

}  // namespace
