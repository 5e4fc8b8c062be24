// Appending to examen.mst keeps every byte that is there, save a block of our
// own cut short by a writer stopped in its write, and a block always starts a
// line of its own.
#include "common/examen_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "../platform/temp_folder.h"
#include "platform/file/file_layer.h"
#include "platform/text/cp1251.h"

namespace {

namespace pf = platform::file;
using platform::text::Cp1251FromUtf8;

// Maps C: to a temporary folder, so the code under test opens C:\examen.mst while the test puts
// and gets the same file through folder_.
class ExamenFileTest : public ::testing::Test {
 protected:
  void SetUp() override { pf::SetDriveTable({{"C:", folder_.path(), pf::DriveType::Unknown}}); }
  // The write fault is set outside the fixture object and would outlast the test, making later
  // writes fail too.
  void TearDown() override { pf::SetWriteFaultForTests(nullptr); }
  velan_test::TempFolder folder_;
};

// One whole block: a line of name, two fields and percent, a question line, and the stop line. It
// is UTF-8 here and is turned into 1251 before use.
constexpr const char* kNew = "Сидоров,0,0,70\r\n0,0\r\n<stop>\r\n";

// A tail counts as our own cut block when it begins like a block's first line, goes on in lines
// ended by CR LF and never reaches its stop line. "Петров,0" is enough to be taken for one, while
// "Пет" without a comma could be anybody's text and stays. Text that stays but lacks its line end
// gets one, and after a lone CR only the LF is added.
TEST_F(ExamenFileTest, AppendKeepsEveryByteButOurOwnCutBlock) {
  struct Case {
    const char* name;
    const char* before;  // UTF-8; null: no file
    const char* after;   // UTF-8, kNew appended to it
    const char* set_aside;
  } cases[] = {
      {"no file", nullptr, "", ""},
      {"empty file", "", "", ""},
      {"whole blocks", "Иванов,0,0,50\r\n0,0\r\n<stop>\r\n", "Иванов,0,0,50\r\n0,0\r\n<stop>\r\n", ""},
      {"LF line ends", "Иванов,0,0,50\n0,0\n<stop>\nПетров,0,0,100\n0,0\n<stop>\n",
       "Иванов,0,0,50\n0,0\n<stop>\nПетров,0,0,100\n0,0\n<stop>\n", ""},
      {"last line end missing", "Иванов,0,0,50\r\n0,0\r\n<stop>", "Иванов,0,0,50\r\n0,0\r\n<stop>\r\n", ""},
      {"last LF missing", "Иванов,0,0,50\r\n0,0\r\n<stop>\r", "Иванов,0,0,50\r\n0,0\r\n<stop>\r\n", ""},
      {"teacher's note first", "Журнал класса 5А\r\nИванов,0,0,50\r\n<stop>\r\n",
       "Журнал класса 5А\r\nИванов,0,0,50\r\n<stop>\r\n", ""},
      {"teacher's note last", "Иванов,0,0,50\r\n<stop>\r\nЖурнал класса 5А\r\n",
       "Иванов,0,0,50\r\n<stop>\r\nЖурнал класса 5А\r\n", ""},
      {"teacher's note without its line end", "Иванов,0,0,50\r\n<stop>\r\nЖурнал класса 5А",
       "Иванов,0,0,50\r\n<stop>\r\nЖурнал класса 5А\r\n", ""},
      {"only a note", "Журнал класса 5А", "Журнал класса 5А\r\n", ""},
      {"blank line after the blocks", "Иванов,0,0,50\r\n<stop>\r\n\r\n", "Иванов,0,0,50\r\n<stop>\r\n\r\n", ""},
      {"a stop inside a line is no end", "Иванов,0,0,50\r\nx<stop>\r\n", "Иванов,0,0,50\r\nx<stop>\r\n", ""},
      {"LF lines of our own block are no cut", "Иванов,0,0,50\n0,0\n", "Иванов,0,0,50\n0,0\n", ""},
      {"cut in the questions", "Иванов,0,0,50\r\n<stop>\r\nПетров,0,0,80\r\n0,0\r\n0,",
       "Иванов,0,0,50\r\n<stop>\r\n", "Петров,0,0,80\r\n0,0\r\n0,"},
      {"cut in the stop line", "Иванов,0,0,50\r\n<stop>\r\nПетров,0,0,80\r\n0,0\r\n<st",
       "Иванов,0,0,50\r\n<stop>\r\n", "Петров,0,0,80\r\n0,0\r\n<st"},
      {"cut after a line", "Петров,0,0,80\r\n0,0\r\n", "", "Петров,0,0,80\r\n0,0\r\n"},
      {"cut between CR and LF", "Петров,0,0,80\r", "", "Петров,0,0,80\r"},
      {"cut in the percent", "Иванов,0,0,50\n<stop>\nПетров,0,0,8", "Иванов,0,0,50\n<stop>\n", "Петров,0,0,8"},
      {"cut in the fields", "Петров,0", "", "Петров,0"},
      {"cut in the name stays", "Иванов,0,0,50\r\n<stop>\r\nПет", "Иванов,0,0,50\r\n<stop>\r\nПет\r\n", ""},
      {"four digits are no percent", "Петров,0,0,8000\r\n", "Петров,0,0,8000\r\n", ""},
      {"other text after our lines", "Петров,0,0,80\r\n0,0\r\nитог 5\r\n", "Петров,0,0,80\r\n0,0\r\nитог 5\r\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one folder, so the file of the case before has to go; removing a file that
    // is not there is no error.
    std::filesystem::remove(folder_ / "examen.mst");
    // Null and "" are different cases: null leaves no file, "" puts an empty one.
    if (c.before) folder_.Put("examen.mst", Cp1251FromUtf8(c.before));
    const ExamenAppend r = AppendExamenBlock("C:\\examen.mst", Cp1251FromUtf8(kNew));
    EXPECT_TRUE(r.written);
    EXPECT_EQ(folder_.Get("examen.mst"), Cp1251FromUtf8(c.after) + Cp1251FromUtf8(kNew));
    // The cut bytes are handed back to the caller rather than dropped: in the cut cases, after and
    // set_aside joined give before again.
    EXPECT_EQ(r.set_aside, Cp1251FromUtf8(c.set_aside));
  }
}

TEST_F(ExamenFileTest, FailedWriteLeavesTheFileAsItWas) {
  // The last line has no line end, so an append has to add one before the block. The failure must
  // not leave even that line end behind.
  const std::string before = Cp1251FromUtf8("Иванов,0,0,50\n<stop>\nЖурнал");
  folder_.Put("examen.mst", before);
  // The hook gets the path as the program names it, not the host's path. A returned errno makes
  // the write fail, 0 lets it through; ENOSPC comes back as DiskFull.
  pf::SetWriteFaultForTests([](std::string_view path) { return path == "C:\\examen.mst" ? ENOSPC : 0; });
  EXPECT_FALSE(AppendExamenBlock("C:\\examen.mst", Cp1251FromUtf8(kNew)).written);
  EXPECT_EQ(pf::LastFailure(), pf::Failure::DiskFull);
  EXPECT_EQ(folder_.Get("examen.mst"), before);
}

}  // namespace
