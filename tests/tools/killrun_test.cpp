// The kill test itself: its usage, and a short run over the demo session that
// finds every file in a state its writes leave and no temporary left.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "tool_runs.h"

namespace {

namespace fs = std::filesystem;

class KillrunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "velan-killrun-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override { fs::remove_all(dir_); }
  // killrun with its folders made in dir_; standard output in out_.
  int Killrun(const std::string& args) {
    const int rc = tool_runs::Shell("TMPDIR=" + dir_.string() + " " + tool_runs::Tool("killrun") + " " + args + " >" +
                                    (dir_ / "out").string() + " 2>" + (dir_ / "err").string());
    out_ = tool_runs::Slurp(dir_ / "out");
    err_ = tool_runs::Slurp(dir_ / "err");
    return rc;
  }
  size_t Entries() const {
    size_t n = 0;
    for (const auto& e : fs::directory_iterator(dir_))
      if (e.path().filename() != "out" && e.path().filename() != "err") ++n;
    return n;
  }
  fs::path dir_;
  std::string out_, err_;
};

TEST_F(KillrunTest, HelpPrintsTheUsageAndMakesNothing) {
  EXPECT_EQ(Killrun("--help"), 0);
  EXPECT_EQ(out_.rfind("usage: killrun [--seed N] VELAN [RUNS] [EVENTS...]\n", 0), 0u) << out_;
  EXPECT_EQ(Entries(), 0u);
  EXPECT_EQ(Killrun("--bogus " + std::string(VELAN_BINARY_DIR) + "/shell/velan"), 2);
  EXPECT_NE(err_.find("unknown option --bogus"), std::string::npos) << err_;
  EXPECT_EQ(Killrun("./no-such-velan 4"), 2);
  EXPECT_EQ(Entries(), 0u);
}

TEST_F(KillrunTest, ShortRunFindsNoTornFileAndNoTemporaryLeft) {
  EXPECT_EQ(Killrun(std::string(VELAN_BINARY_DIR) + "/shell/velan 4"), 0) << out_ << err_;
  EXPECT_NE(out_.find("killrun: 4 runs, "), std::string::npos) << out_;
  EXPECT_NE(out_.find(" 0 torn files, 0 temporaries left"), std::string::npos) << out_;
  EXPECT_EQ(Entries(), 0u);
}

}  // namespace
