// Every program and tool on its command line: --help prints the usage and
// ends with 0, an unknown option is refused with the usage and exit code 2,
// and neither makes anything in the folder it runs in.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "tool_runs.h"

namespace {

namespace fs = std::filesystem;

class CommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/velan_command_line_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root_ = tmpl;
    fs::create_directories(root_ / "here");
  }
  void TearDown() override { fs::remove_all(root_); }
  // Runs the program in the empty folder "here" with the arguments; its
  // standard output and error go to files beside that folder.
  int Run(const std::string& program, const std::string& args) {
    return tool_runs::Shell("cd '" + (root_ / "here").string() + "' && '" + program + "' " + args + " >'" +
                            (root_ / "out").string() + "' 2>'" + (root_ / "err").string() + "'");
  }
  std::string Out() { return tool_runs::Slurp(root_ / "out"); }
  std::string Err() { return tool_runs::Slurp(root_ / "err"); }
  bool HereIsEmpty() { return fs::is_empty(root_ / "here"); }
  fs::path root_;
};

struct Program {
  const char* name;
  std::string path;
};

std::vector<Program> Programs() {
  const std::string bin = VELAN_BINARY_DIR;
  return {
      {"velan", bin + "/shell/velan"},
      {"setup", bin + "/setup/setup"},
      {"coursebuild", tool_runs::Tool("coursebuild")},
      {"courseplay", tool_runs::Tool("courseplay")},
      {"mkdist", tool_runs::Tool("mkdist")},
      {"dibconv", tool_runs::Tool("dibconv")},
      {"demoart", tool_runs::Tool("demoart")},
      {"mkworkplace", tool_runs::Tool("mkworkplace")},
      {"killrun", tool_runs::Tool("killrun")},
      {"velan_artwork", bin + "/tools/artwork/velan_artwork"},
      {"velan_rescomp", bin + "/tools/rescomp/velan_rescomp"},
      {"try.sh", std::string(VELAN_SOURCE_DIR) + "/demo/installer/try.sh"},
      {"launch.sh", std::string(VELAN_SOURCE_DIR) + "/demo/installer/launch.sh"},
  };
}

TEST_F(CommandLineTest, HelpPrintsTheUsageAndMakesNothing) {
  for (const Program& p : Programs()) {
    SCOPED_TRACE(p.name);
    // --help where the program's own argument would stand, and after another.
    for (const char* args : {"--help", "OUT --help"}) {
      SCOPED_TRACE(args);
      EXPECT_EQ(Run(p.path, args), 0);
      EXPECT_EQ(Out().rfind(std::string("usage: ") + p.name, 0), 0u) << Out();
      EXPECT_EQ(Err(), "");
      EXPECT_TRUE(HereIsEmpty());
    }
  }
}

TEST_F(CommandLineTest, AnUnknownOptionIsRefusedWithTheUsage) {
  for (const Program& p : Programs()) {
    SCOPED_TRACE(p.name);
    EXPECT_EQ(Run(p.path, "--bogus OUT"), 2);
    EXPECT_EQ(Out(), "");
    EXPECT_NE(Err().find("--bogus"), std::string::npos) << Err();
    EXPECT_NE(Err().find(std::string("usage: ") + p.name), std::string::npos) << Err();
    EXPECT_TRUE(HereIsEmpty());
  }
}

// Each word of velan's usage is an option or is said: the argument it takes
// stands in the usage with what becomes of it.
TEST_F(CommandLineTest, VelansUsageSaysWhatItsArgumentIs) {
  EXPECT_EQ(Run(std::string(VELAN_BINARY_DIR) + "/shell/velan", "--help"), 0);
  EXPECT_EQ(Out(),
            "usage: velan [--headless] [--events FILE] [ARGUMENT]\n"
            "  ARGUMENT  accepted and not used: a shortcut or script that passes one still starts velan\n");
}

}  // namespace
