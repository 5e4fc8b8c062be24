// The temporaries that a killed rewrite left in the course folders and the
// workplace go when velan starts; files that only look like them stay.
#include "in_process_fixture.h"

namespace velan_testing {
namespace {

class StaleTemporariesTest : public InProcessFixture {};

TEST_F(StaleTemporariesTest, StartRemovesOnlyOurStaleTemporaries) {
  tree_.settings = "011111000";  // no registration
  WriteTree();
  const std::vector<fs::path> stale = {
      program_ / "DEMO" / ".temp.$$$.0123456789ab.tmp", program_ / "DEMO" / ".errors.mst.0123456789ab.tmp",
      program_ / "DEMO2" / ".examen.mst.0123456789ab.tmp", workplace_ / ".velan.cfg.0123456789ab.tmp"};
  const std::vector<fs::path> kept = {program_ / "DEMO" / ".answers.txt.notours.tmp",
                                      program_ / "DEMO" / ".DEMO.tps.0123456789ab.tmp",
                                      workplace_ / ".j.dat.0123456789ab.tmp"};
  for (const fs::path& p : stale) WriteHost(p, "half");
  for (const fs::path& p : kept) WriteHost(p, "keep");
  Start();
  screen_->Play("wait 100\n");
  ASSERT_TRUE(Running());
  for (const fs::path& p : stale) EXPECT_FALSE(fs::exists(p)) << p;
  for (const fs::path& p : kept) EXPECT_EQ(ReadHost(p), "keep") << p;
}

}  // namespace
}  // namespace velan_testing
