// The updates of j.dat in place: the lesson engine's two counters and the
// installer's status word change a record of exactly 1,337 bytes and leave
// any other file as it is, byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "../platform/temp_folder.h"
#include "common/workplace_counters.h"
#include "common/workplace_folders.h"
#include "common/workplace_struct.h"
#include "platform/file/file_layer.h"

namespace {

namespace pf = platform::file;

// Maps S: to a temporary folder as a remote drive. CountTaskInJDat and SaveErrorCount take no
// path, so WorkplaceFolder must lead them to the same j.dat that the other calls name in full.
class WorkplaceFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pf::SetDriveTable({{"S:", folder_.path(), pf::DriveType::Remote}});
    WorkplaceFolder = "S:\\";
  }
  // WorkplaceFolder outlives the fixture and would otherwise still point to S: in the next test.
  void TearDown() override { WorkplaceFolder.Clear(); }
  velan_test::TempFolder folder_;
};

std::string Bytes(const WorkplaceStruct& r) {
  const WorkplaceBytes b = EncodeWorkplace(r);
  return std::string(b.begin(), b.end());
}

TEST_F(WorkplaceFileTest, OnlyARecordOfItsOwnSizeIsUpdated) {
  WorkplaceStruct record;
  record.status = 1;
  record.tasks_shown = 4;
  const std::string whole = Bytes(record);
  struct Case {
    const char* name;
    std::string before;
  } refused[] = {
      {"a byte order mark before it", "\xEF\xBB\xBF" + whole},
      {"a line end after it", whole + "\r\n"},
      {"an LF after it", whole + "\n"},
      {"one byte short", whole.substr(0, whole.size() - 1)},
      {"empty", ""},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    folder_.Put("j.dat", c.before);
    // These two calls report nothing here, so only the byte comparison below shows that they left
    // the file alone.
    CountTaskInJDat();
    SaveErrorCount(26);
    EXPECT_EQ(UpdateWorkplaceFile("S:\\j.dat", [](WorkplaceStruct& r) { r.status = 2; }),
              WorkplaceUpdate::NotARecord);
    EXPECT_FALSE(WriteWorkplaceStatus("S:\\j.dat", 99));
    EXPECT_EQ(folder_.Get("j.dat"), c.before);
  }
  folder_.Put("j.dat", whole);
  CountTaskInJDat();
  SaveErrorCount(26);
  EXPECT_TRUE(WriteWorkplaceStatus("S:\\j.dat", 99));
  // Starts from the original record and repeats the three updates: tasks shown goes from 4 to 5,
  // then the wrong answer text and status 99. Comparing whole files also catches a change to any
  // other field.
  WorkplaceStruct expected = record;
  expected.tasks_shown = 5;
  SetWrongAnswerText(expected, 26, true);
  expected.status = 99;
  EXPECT_EQ(folder_.Get("j.dat"), Bytes(expected));
}

}  // namespace
