// The error review through the menu: the record list of errors.mst, the
// chosen record on the training screen, no session entry and j.dat as it was
// from its start to its end.
#include "in_process_fixture.h"

namespace velan_testing {
namespace {

class ErrorReviewTest : public InProcessFixture {};

TEST_F(ErrorReviewTest, ChosenRecordOpensOnTheScreen) {
  tree_.settings = "011111000";
  WriteTree();
  // A saved run of the course player, renamed as a wrong answer of an attestation.
  std::string record = RunSavedInTheEditor();
  ASSERT_EQ(record.size(), 49372u);
  const std::string label = "Ошибка 1"_cp1251;
  std::fill_n(record.begin() + 48010, 80, '\0');
  std::copy(label.begin(), label.end(), record.begin() + 48010);
  WriteHost(program_ / "DEMO" / "errors.mst", record);
  // The review runs the attestation script.
  fs::copy_file(program_ / "DEMO" / "DEMO.tps", program_ / "DEMO" / "_DEM.tps", fs::copy_options::overwrite_existing);
  fs::copy_file(program_ / "DEMO" / "DEMO.ips", program_ / "DEMO" / "_DEM.ips", fs::copy_options::overwrite_existing);
  // A session before the review, whose entry the review must leave alone.
  WorkplaceStruct before = mkworkplace::FreeWorkplace();
  before.entry_count = 1;
  before.sessions[0].start = {2026, 3, 2, 10, 9, 0, 0, 0};
  before.sessions[0].end = {2026, 3, 2, 10, 9, 30, 0, 0};
  before.sessions[0].mark = 4;
  CopyField(before.sessions[0].title, "Демо"_cp1251);
  PutJDat(before);
  Start();
  screen_->Play("wait 100\n");
  const std::string jdat = ReadHost(workplace_ / "j.dat");
  try {
    screen_->Play("key F10\nkey RIGHT\nkey RETURN\nwait 100\nkey DOWN\nkey RETURN\nwait 1500\n");
  } catch (const ProcessExit& e) {
    std::string boxes;
    for (const auto& b : screen_->MessageBoxes()) boxes += b.title + ": " + b.text + "\n";
    FAIL() << "exit " << e.code << "\n" << platform::text::Utf8From1251(boxes);
  }
  ASSERT_EQ(ScrnActive, 1);
  ASSERT_NE(CurScrnWindow, nullptr);
  EXPECT_EQ(CurScrnWindow->ErrorReview, 1);
  EXPECT_EQ(CurScrnWindow->Session->UserName, label);
  EXPECT_TRUE(screen_->MessageBoxes().empty());
  EXPECT_TRUE(ReadHost(workplace_ / "j.dat") == jdat) << "no session entry, the record untouched";
  // A click ends the review; its end is no session's end either.
  screen_->Play("click 600 400\nwait 500\n");
  EXPECT_EQ(ScrnActive, 0);
  EXPECT_TRUE(ReadHost(workplace_ / "j.dat") == jdat) << "the review's end leaves j.dat as it was";
  EXPECT_EQ(JDat().sessions[0].end.minute, 30);
}

}  // namespace
}  // namespace velan_testing
