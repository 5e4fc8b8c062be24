// mkworkplace's long form: a workplace path, titles and folders that the
// installer would never write are refused with a reason and exit code 2, and
// nothing is made; what velan.cfg holds whole is written whole.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "tool_runs.h"

namespace {

namespace fs = std::filesystem;

// Each test gets its own root folder. The three folders handed to the tool are only named, not
// created, so their absence after a run shows that the tool made nothing.
class MkworkplaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/velan_mkworkplace_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root_ = tmpl;
  }
  void TearDown() override { fs::remove_all(root_); }
  // Every argument stands in single quotes, so the shell leaves the backslashes of a path and the
  // spaces of a title alone; a single quote inside path or course would end the quoting. Each run
  // empties err first, so Err() returns the last run's text only.
  int Run(const std::string& path, const std::string& course) {
    return tool_runs::Shell("'" + tool_runs::Tool("mkworkplace") + "' '" + (root_ / "w").string() + "' '" +
                            (root_ / "p").string() + "' '" + (root_ / "win").string() + "' '" + path + "' '" + course +
                            "' 2>'" + (root_ / "err").string() + "'");
  }
  std::string Err() { return tool_runs::Slurp(root_ / "err"); }
  fs::path root_;
};

TEST_F(MkworkplaceTest, WhatTheInstallerNeverWritesIsRefused) {
  const std::string title32 = "Основы работы с текстами в Word";  // 31 letters
  struct Case {
    const char* name;
    std::string path, course;
    std::string error;
  } cases[] = {
      {"a path without its final backslash", "S:\\NET\\CLASS1\\W1", "Demo:DEMO",
       "mkworkplace: the workplace path S:\\NET\\CLASS1\\W1 does not end in \\ as the installer writes it\n"},
      {"a title of 32 characters", "S:\\W1\\", title32 + "!:DEMO",
       "mkworkplace: the title " + title32 + "! has 32 characters; the course records hold at most 31\n"},
      {"a folder of 15 characters", "S:\\W1\\", "Demo:ABCDEFGHIJKLMNO",
       "mkworkplace: the course folder ABCDEFGHIJKLMNO has 15 characters; velan.cfg holds at most 14\n"},
      {"a folder that climbs", "S:\\W1\\", "Demo:..", "mkworkplace: the course folder .. of Demo is not a plain folder name\n"},
      {"a folder with a comma", "S:\\W1\\", "Demo:A,B",
       "mkworkplace: the course folder A,B of Demo is not a plain folder name\n"},
  };
  // The cases share one root, so a folder wrongly made by one would fail the ones after it too.
  // The accepted run has to come last, since it makes w and win.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Run(c.path, c.course), 2);
    EXPECT_EQ(Err(), c.error);
    for (const char* folder : {"w", "p", "win"}) EXPECT_FALSE(fs::exists(root_ / folder)) << folder;
  }
  // 31 characters of 1251 (62 bytes of UTF-8) are a whole title.
  EXPECT_EQ(Run("S:\\W1\\", title32 + ":DEMO"), 0) << Err();
  const std::string cfg = tool_runs::Slurp(root_ / "w" / "velan.cfg");
  // The title spelled in 1251 bytes. The space after a word also ends the hex escape before it,
  // which would otherwise swallow following hex digits.
  const std::string title1251 = "\xCE\xF1\xED\xEE\xE2\xFB \xF0\xE0\xE1\xEE\xF2\xFB \xF1 \xF2\xE5\xEA\xF1\xF2\xE0\xEC\xE8 \xE2 Word";
  // The line breaks on both sides make this a match of the whole line, so a cut title or folder
  // fails.
  EXPECT_NE(cfg.find("\r\n" + title1251 + ":DEMO\r\n"), std::string::npos) << cfg;
  EXPECT_EQ(tool_runs::Slurp(root_ / "win" / "wrd.ini"), "S:\\W1\\\r\n0\r\n");
}

}  // namespace
