// The frame table and tool text kept from one screen for the next while reuse
// is on: the next screen finds them as a fresh screen does, whatever the one
// before wrote into them, and they are out of bounds while kept.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/screen/scrn_window.h"
#include "record_fixture.h"

#if defined(__SANITIZE_ADDRESS__)
// GCC sets __SANITIZE_ADDRESS__, Clang answers through __has_feature; both end in one name here.
// The inner #if stands on its own line so that a preprocessor without __has_feature never has to
// parse the call.
#define TABLES_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TABLES_TEST_ASAN 1
#endif
#endif
#if defined(TABLES_TEST_ASAN)
#include <sanitizer/asan_interface.h>
#endif

namespace velan_test {
namespace {

// The switch is static, so it outlasts a test; TearDown turns it off again for the tests that
// follow.
struct TablesReuseTest : ::testing::Test {
  void SetUp() override { TScrnWindow::KeepTablesForReuse(true); }
  void TearDown() override { TScrnWindow::KeepTablesForReuse(false); }
};

TEST_F(TablesReuseTest, TheNextScreenFindsTheTablesAsFreshOnes) {
  const CadrStruct fresh{};
  const CadrStruct* cadrs = nullptr;
  const char* text = nullptr;
  {
    EngineFixture before;
    before.AddCadr("welcome", {"readall", "end"});
    while (before.screen->CadrCount < kMaxCadrs) before.AddCadr("more", {"end"});
    // With the table full, the writes go to the last line of the last frame, where a reset of only
    // part of the table would show.
    CadrStruct& last = before.screen->Cadrs[kMaxCadrs - 1];
    last.Header.Name = "last";
    last.Lines[kMaxCadrLines - 1].Next = 7;
    last.CallerCadr = 3;
    std::fill_n(before.screen->ToolText.get(), kToolTextSize, 'x');
    // These addresses outlive their screen and serve for comparison and poison queries only;
    // reading through them would touch memory that is out of bounds.
    cadrs = before.screen->Cadrs.get();
    text = before.screen->ToolText.get();
  }
#if defined(TABLES_TEST_ASAN)
  EXPECT_TRUE(__asan_address_is_poisoned(cadrs)) << "kept tables are not to be used";
  EXPECT_TRUE(__asan_address_is_poisoned(text + kToolTextSize - 1));
#endif
  EngineFixture next;
  // Without the same address the checks below would pass on a newly allocated table and prove
  // nothing about reuse.
  ASSERT_EQ(next.screen->Cadrs.get(), cadrs) << "the table was kept";
  ASSERT_EQ(next.screen->ToolText.get(), text);
  for (int i : {0, kMaxCadrs - 1}) {
    const CadrStruct& c = next.screen->Cadrs[i];
    EXPECT_EQ(c.Header.Name.view(), fresh.Header.Name.view());
    EXPECT_EQ(c.LineCount, fresh.LineCount);
    EXPECT_EQ(c.CallerCadr, fresh.CallerCadr);
    EXPECT_EQ(c.Lines[0].Statement.view(), "");
    EXPECT_EQ(c.Lines[kMaxCadrLines - 1].Next, fresh.Lines[kMaxCadrLines - 1].Next);
  }
  EXPECT_EQ(next.screen->CadrCount, 0);
  const char* t = next.screen->ToolText.get();
  EXPECT_TRUE(std::all_of(t, t + kToolTextSize, [](char c) { return c == 0; }));
}

TEST_F(TablesReuseTest, NothingIsKeptWhileReuseIsOff) {
  TScrnWindow::KeepTablesForReuse(false);
  const CadrStruct* cadrs = nullptr;
  {
    EngineFixture before;
    cadrs = before.screen->Cadrs.get();
  }
#if defined(TABLES_TEST_ASAN)
  // Asked before the next screen is built, since a later allocation could take the address over.
  EXPECT_TRUE(__asan_address_is_poisoned(cadrs)) << "freed, as the sanitizer sees it";
#endif
  EngineFixture next;
  EXPECT_EQ(next.screen->CadrCount, 0);
  EXPECT_EQ(next.screen->Cadrs[0].LineCount, 0);
}

}  // namespace
}  // namespace velan_test
