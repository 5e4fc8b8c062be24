// A training screen that cannot get its memory while it is built: each
// allocation of the construction fails in turn, and every time the run ends in
// the report "Мало памяти" with exit code 1, the shell's way out, the cursor
// free again and nothing left allocated.
#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "tests/engine/screen_fixture.h"
#include "tests/memory/allocation_limit.h"

namespace screen_test {
namespace {

class ScreenMemoryTest : public RunTest {
 protected:
  void TearDown() override {
    allocation_limit::Disarm();
    CloseMainWindowAfterScriptError = nullptr;
    RunTest::TearDown();
  }
  // The last cursor clip the display was given.
  std::string LastClip() const {
    std::string clip;
    for (const std::string& call : headless->Calls())
      if (call.rfind("ClipCursor ", 0) == 0) clip = call;
    return clip;
  }
};

TEST_F(ScreenMemoryTest, EachFailedAllocationOfTheConstructionEndsInTheReport) {
  int closed = 0;
  CloseMainWindowAfterScriptError = [&closed] { ++closed; };
  int failures = 0;
  for (long n = 0;; ++n) {
    SCOPED_TRACE("allocation " + std::to_string(n));
    boxes.clear();
    headless->ClearCalls();
    // The object's own memory is the shell's to get; the construction's are counted.
    void* storage = ::operator new(sizeof(TScrnWindow));
    std::unique_ptr<TScrnWindow> built;
    std::optional<int> code;
    allocation_limit::FailAllocation(n);
    try {
      built.reset(new (storage) TScrnWindow(nullptr, "", start));
    } catch (const ProcessExit& e) {
      code = e.code;
      ::operator delete(storage);
    }
    allocation_limit::Disarm();
    if (!allocation_limit::Failed()) {
      // Past the construction's last allocation the screen is built.
      ASSERT_NE(built, nullptr);
      EXPECT_FALSE(code.has_value());
      break;
    }
    ++failures;
    ASSERT_EQ(code, 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Мало памяти"_cp1251);
    EXPECT_EQ(closed, failures) << "the shell's way out runs";
    const std::string clip = LastClip();
    EXPECT_TRUE(clip.empty() || clip == "ClipCursor 0,0,0,0") << clip;
  }
  // The frame table, the tool-file text, the session record and the back
  // buffer are among them.
  EXPECT_GE(failures, 4);
}

}  // namespace
}  // namespace screen_test
