// Random numbers, letters, markers and random.dat.
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/script/random_file.h"
#include "engine_fixture.h"
#include "platform/text/cp1251.h"

using namespace platform::text::literals;

namespace enginetest {
namespace {

// Checks the random side of the script engine through a running one-line script: statements are
// run and their draws read back from the variables rnd and strnd, while the generator and the
// marker substitution are also called directly on the window. The last draw of each rand( slot
// lives in random.dat in the course folder, so it outlasts the window that made it. Range tests
// collect many draws in a set, which shows both that no value falls outside and that the ends are
// reached.
class RandomTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Start("[script]\nframe welcome\n| readall | |\n");
  }
  std::string RandomDat() {
    std::ifstream in(course_dir_ / "random.dat", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }
};

TEST_F(RandomTest, NumbersFallInTheirRange) {
  std::set<int> seen;
  for (int i = 0; i < 300; ++i) {
    RunStatement("randomize(3)");
    seen.insert(Int("rnd"));
  }
  // Set equality checks both ways: a stray 0 or 4 fails, and so does a value left undrawn, which
  // 300 draws over three values make practically impossible.
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
  RunStatement("int n=2");
  seen.clear();
  for (int i = 0; i < 100; ++i) {
    RunStatement("randomize(n)");
    seen.insert(Int("rnd"));
  }
  EXPECT_EQ(seen, (std::set<int>{1, 2}));
}

// Both rand calls name slot 5, so the second must still give 1 whatever the first left there:
// avoiding the last value may not empty the range or loop.
TEST_F(RandomTest, EmptyRangesGiveTheLowerBound) {
  TScrnWindow& w = *screen_;
  EXPECT_EQ(w.Random(5, 5), 5);
  EXPECT_EQ(w.Random(0, -3), 0);
  for (const char* statement : {"randomize(0)", "randomize(-4)", "rand(0,5)", "rand(-2,5)"}) {
    RunStatement(statement);
    EXPECT_EQ(Int("rnd"), 1) << statement;
  }
}

// Without a comma the word lat is not taken as a letter set but looked up as a variable, unlike in
// randomize(lat).
TEST_F(RandomTest, RandWithOneArgumentReadsItAsAnUnknownVariable) {
  EXPECT_EQ(ScriptErrorOf([&] { RunStatement("rand(lat)"); }), "Неизвестная переменная lat"_cp1251);
}

TEST_F(RandomTest, TheGeneratorIsTheRunTimeLibrarysRand) {
  TScrnWindow& w = *screen_;
  w.RandSeed = 1;
  std::vector<int> values;
  for (int i = 0; i < 5; ++i) values.push_back(w.Rand());
  // The first step from seed 1 gives 214013 * 1 + 2531011 = 2745024, and 2745024 >> 16 is 41.
  // Courses' sequences depend on these exact constants.
  EXPECT_EQ(values, (std::vector<int>{41, 18467, 6334, 26500, 19169}));
}

TEST_F(RandomTest, SeededGeneratorRepeatsItsSequence) {
  TScrnWindow& w = *screen_;
  w.RandSeed = 99;
  std::vector<int> first;
  for (int i = 0; i < 20; ++i) first.push_back(w.Random(0, 1000));
  w.RandSeed = 99;
  for (int i = 0; i < 20; ++i) EXPECT_EQ(w.Random(0, 1000), first[i]);
  for (int v : first) EXPECT_TRUE(v >= 0 && v < 1000);
}

TEST_F(RandomTest, Letters) {
  struct Case {
    const char* argument;
    // Codes are cp1251 bytes, 224 to 255 for small Russian letters and 192 to 223 for capitals.
    // The mixed-case Rus matches neither Russian word and gives small Latin letters.
    int first, last;
  } cases[] = {{"lat", 'a', 'z'}, {"LAT", 'A', 'Z'}, {"Rus", 'a', 'z'}, {"rus", 224, 255}, {"RUS", 192, 223}};
  for (const Case& c : cases) {
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) {
      // rand( reads its first argument up to the comma and no further.
      RunStatement(i % 2 ? std::string("randomize(") + c.argument + ")" : std::string("rand(") + c.argument + ",7)");
      std::string letter = Str("strnd");
      ASSERT_EQ(letter.size(), 1u);
      // Where char is signed, the byte 224 would enter the set as -32 without this cast.
      seen.insert(static_cast<uint8_t>(letter[0]));
    }
    EXPECT_EQ(*seen.begin(), c.first) << c.argument;
    EXPECT_EQ(*seen.rbegin(), c.last) << c.argument;
  }
}

TEST_F(RandomTest, RandAvoidsTheLastValueAcrossRuns) {
  EXPECT_FALSE(std::filesystem::exists(course_dir_ / "random.dat"));
  RunStatement("rand(2,5)");
  int first = Int("rnd");
  EXPECT_NE(first, 0);  // a missing file read as 0, so any draw differs
  std::string bytes = RandomDat();
  ASSERT_EQ(bytes.size(), 12u);
  // A slot is two bytes, low byte first, at twice its number: slot 5 starts at byte 10, after ten
  // zero bytes.
  EXPECT_EQ(bytes, std::string(10, '\0') + static_cast<char>(first) + '\0');
  // With two values to choose from, avoiding the last one makes the draws alternate.
  for (int run = 0; run < 6; ++run) {
    Screen();  // a new program run of the same course
    RunStatement("rand(2,5)");
    EXPECT_NE(Int("rnd"), first);
    first = Int("rnd");
  }
}

TEST_F(RandomTest, SlotsOutsideTheFileRangeAreNotWritten) {
  RunStatement("rand(3,70000)");
  RunStatement("rand(3,-1)");
  EXPECT_FALSE(std::filesystem::exists(course_dir_ / "random.dat"));
  EXPECT_EQ(ReadRandomSlot(*screen_, 65536), 0);
  WriteRandomSlot(*screen_, 65535, 0x1234);
  std::string bytes = RandomDat();
  // Slot 65535 is the last one: its bytes are 131070 and 131071, so the file ends at 131072.
  ASSERT_EQ(bytes.size(), 131072u);
  EXPECT_EQ(static_cast<uint8_t>(bytes[131070]), 0x34);
  EXPECT_EQ(static_cast<uint8_t>(bytes[131071]), 0x12);
  EXPECT_EQ(ReadRandomSlot(*screen_, 65535), 0x1234);
}

TEST_F(RandomTest, Markers) {
  TScrnWindow& w = *screen_;
  std::set<std::string> seen;
  for (int i = 0; i < 100; ++i) seen.insert(w.SubstRnd("RND3"));
  EXPECT_EQ(seen, (std::set<std::string>{"1", "2", "3"}));
  // Only the first marker is replaced, and one without a usable upper bound, such as RND0, stays
  // as text.
  EXPECT_STREQ(w.SubstRnd("goRND1x"), "go1x");
  EXPECT_STREQ(w.SubstRnd("RND0"), "RND0");
  EXPECT_STREQ(w.SubstRnd("RNDx"), "RNDx");
  EXPECT_STREQ(w.SubstRnd("RND1RND1"), "1RND1");
}

TEST_F(RandomTest, MarkerTransitionPicksALine) {
  BuildCourse("[script]\nframe welcome\n| int z=1 | RND3 |\n| readall | |\n| readall | |\n| readall | |\n");
  std::set<int> lines;
  for (int i = 0; i < 30; ++i) {
    TScrnWindow& w = Screen();
    // A fixed seed for each pass keeps the set of lines repeatable.
    w.RandSeed = static_cast<uint32_t>(i * 7919 + 1);
    w.StartWelcome();
    w.RunScript();
    lines.insert(w.Session->CurLine);
  }
  // A draw of 1 names the marker's own line, which then draws again.
  EXPECT_EQ(lines, (std::set<int>{1, 2}));
}

}  // namespace
}  // namespace enginetest
