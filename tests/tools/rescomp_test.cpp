// The resource compiler's reports of sources it cannot compile.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(Rescomp, AFileLineNamingAFolderOrNothingIsReportedAtItsLine) {
  char tmpl[] = "/tmp/velan_rescomp_XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const fs::path root = tmpl;
  // One call makes both art and its subfolder.
  fs::create_directories(root / "art" / "sub");
  const std::string tool = std::string(VELAN_BINARY_DIR) + "/tools/rescomp/velan_rescomp";
  // The folder art itself, a folder inside it, and a name that does not exist: the same report is
  // expected for the three.
  for (const char* name : {".", "sub", "missing.bmp"}) {
    // The bitmap line is the third, after the remark and the blank line, hence the :3: expected
    // below. The unnamed stream closes at the end of the statement, so the text is on disk before
    // the tool starts.
    std::ofstream(root / "in.res") << "# resources\n\nbitmap 9 " << name << "\n";
    const std::string command = tool + " " + (root / "in.res").string() + " " + (root / "art").string() + " " +
                                (root / "out.cpp").string() + " Test 2>" + (root / "err.txt").string();
    const int status = std::system(command.c_str());
    // The exit code can be read from status only if the tool ended by itself and not by a signal.
    ASSERT_TRUE(WIFEXITED(status)) << name;
    EXPECT_EQ(WEXITSTATUS(status), 1) << name;
    std::ifstream in(root / "err.txt");
    const std::string err((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(err, (root / "in.res").string() + ":3: cannot read the file " + (root / "art").string() + "/" + name +
                       "\n")
        << name;
  }
  fs::remove_all(root);
}

}  // namespace
