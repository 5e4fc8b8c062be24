// Small rules of the interpreter that no other test pins down: which slot a
// frame's drop frees, which of two frames of one name a jump takes, start
// values, line joining, searches, region corners, the order of substitutions
// and where names and separators end.
#include "common/string_helpers.h"
#include "engine_fixture.h"
#include "platform/text/cp1251.h"

using namespace platform::text::literals;

namespace enginetest {
namespace {

class RulesTest : public EngineTest {};

TEST_F(RulesTest, TheDropFreesOnlyTheFirstSlotOfTheFrame) {
  TScrnWindow& w = Start("[script]\nframe welcome\n| readall | |\n");
  SaveFile& s = *w.Session;
  for (int i : {0, 1}) {
    s.Matrices[i].Name = "welcome";
    s.Matrices[i].File = "a.bmp";
    s.Matrices[i].Rect = {0, 0, 10, 10};
    s.Matrices[i].Level = i;
  }
  w.DoTransition(true);
  EXPECT_EQ(s.Matrices[0].Level, -1);
  EXPECT_EQ(s.Matrices[1].Name, "welcome");
  EXPECT_NE(s.Matrices[1].Level, -1);
}

TEST_F(RulesTest, AJumpTakesTheFirstOfTwoFramesOfOneName) {
  TScrnWindow& w = Start("[script]\nframe welcome\n| int n=0 | |\n| n=1 | dup |\n"
                         "frame dup\n| n=n+10 | |\n| readall | |\n"
                         "frame dup\n| n=n+20 | |\n| readall | |\n");
  EXPECT_EQ(Int("n"), 11);
  EXPECT_EQ(w.CurCadr, 1);
}

TEST_F(RulesTest, FmodeStartsAsTheEdition) {
  for (uint8_t edition : {0, 1}) {
    NetworkEdition = edition;
    BuildCourse("[script]\nframe welcome\n| readall | |\n");
    Screen();
    EXPECT_EQ(Int("fmode"), edition);
  }
  NetworkEdition = 0;
}

TEST_F(RulesTest, RemLinesNeverContinue) {
  // A line ending in ":" joins the next one, except a rem: line.
  TScrnWindow& w = Start("[script]\nframe welcome\n| int n=0 | |\n| rem: see below: | |\n| n=5 | |\n| readall | |\n");
  EXPECT_EQ(Int("n"), 5);
  EXPECT_EQ(w.Session->CurLine, 3);
}

TEST_F(RulesTest, SearchesWithAnEmptyNeedle) {
  TScrnWindow& w = Start("[script]\nframe welcome\n| readall | |\n");
  EXPECT_EQ(w.SubStrPos("", ""), 0);
  EXPECT_EQ(w.SubStrPos("abc", ""), 0);
  EXPECT_EQ(w.SubStrPos("ab", "abc"), -1);
  EXPECT_EQ(FindSubStr("", ""), -1);
  EXPECT_EQ(FindSubStr("abc", ""), 0);
}

TEST_F(RulesTest, ARegionOfNoPointsCollectsTheCornersOfTheMovedRectangle) {
  TScrnWindow& w = Start(ReadSource("regions.src"));
  w.MovedRect = {5, 6, 25, 36};
  w.RegionPoints.clear();
  int pos = 0;
  platform::Region r = w.GetRegionArg("zero,box)", pos, ",", true);
  EXPECT_EQ(w.RegionPoints, (std::vector<platform::Point>{{5, 6}, {25, 6}, {25, 36}, {5, 36}}));
  EXPECT_EQ(w.RegionPointCount, 4);
  EXPECT_TRUE(r.Contains({5, 6}));
  EXPECT_FALSE(r.Contains({25, 36}));
}

TEST_F(RulesTest, VariablesAreSubstitutedBeforeRandomMarkers) {
  Start("[script]\nframe welcome\n| string s=\"RND3\" | |\n| int n=<<<s>>> | |\n| readall | |\n");
  EXPECT_GE(Int("n"), 1);
  EXPECT_LE(Int("n"), 3);
}

TEST_F(RulesTest, AStringDeclarationsNameEndsAtTheBracket) {
  Start("[script]\nframe welcome\n| [string q][q=\"x\"] | |\n| readall | |\n");
  EXPECT_EQ(Str("q"), "x");
}

}  // namespace
}  // namespace enginetest
