// Appends of whole records: one write at the end, a last record cut short by
// a kill cut off first, and a failed write that leaves the whole records.
#include "common/record_append.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "../platform/temp_folder.h"

namespace {

namespace pf = platform::file;

class RecordAppendTest : public ::testing::Test {
 protected:
  void SetUp() override { pf::SetDriveTable({{"C:", folder_.path(), pf::DriveType::Unknown}}); }
  void TearDown() override { pf::SetWriteFaultForTests(nullptr); }
  velan_test::TempFolder folder_;
};

TEST_F(RecordAppendTest, CutRecordGoesBeforeTheNewOne) {
  struct Case {
    const char* name;
    WholeRecordsEnd whole_end;
    std::string before;
    std::string record;
    std::string after;
  } cases[] = {
      {"no file", FixedSizeRecords(4), "", "abcd", "abcd"},
      {"whole records", FixedSizeRecords(4), "1111", "2222", "11112222"},
      {"a record cut short", FixedSizeRecords(4), "111122", "3333", "11113333"},
      {"only a cut record", FixedSizeRecords(4), "12", "3333", "3333"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(folder_ / "f.mst");
    if (!c.before.empty() || std::string(c.name) != "no file") folder_.Put("f.mst", c.before);
    ASSERT_TRUE(AppendRecord("C:\\f.mst", c.record, c.whole_end));
    EXPECT_EQ(folder_.Get("f.mst"), c.after);
  }
}

TEST_F(RecordAppendTest, FailedWriteLeavesTheWholeRecords) {
  folder_.Put("errors.mst", "111122");
  pf::SetWriteFaultForTests([](std::string_view path) { return path == "C:\\errors.mst" ? ENOSPC : 0; });
  EXPECT_FALSE(AppendRecord("C:\\errors.mst", "3333", FixedSizeRecords(4)));
  EXPECT_EQ(pf::LastFailure(), pf::Failure::DiskFull);
  EXPECT_EQ(folder_.Get("errors.mst"), "111122");  // even the cut needs a write
  pf::SetWriteFaultForTests(nullptr);
  ASSERT_TRUE(AppendRecord("C:\\errors.mst", "3333", FixedSizeRecords(4)));
  EXPECT_EQ(folder_.Get("errors.mst"), "11113333");
}

}  // namespace
