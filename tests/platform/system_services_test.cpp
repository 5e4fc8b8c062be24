#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/file/file_layer.h"
#include "platform/headless/headless_screen.h"
#include "platform/system/process_exit.h"
#include "platform/system/computer_name.h"
#include "platform/system/crt_random.h"
#include "platform/system/local_time.h"
#include "platform/system/windows_folder.h"
#include "platform/system/windows_version.h"
#include "temp_folder.h"

namespace platform::system {
namespace {

TEST(CrtRandom, SequenceOfTheRunTimeLibrary) {
  // The first draws of the Microsoft C run-time after srand(1), also its start state.
  const int seed1[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
  CrtRandom fresh;
  for (int v : seed1) EXPECT_EQ(fresh.Next(), v);
  SeedRand(1);
  for (int v : seed1) EXPECT_EQ(Rand(), v);
  SeedRand(0xFFFFFFFFu);
  for (int i = 0; i < 10000; ++i) {
    int v = Rand();
    ASSERT_GE(v, 0);
    ASSERT_LE(v, kRandMax);
  }
}

// The desktop's restores run last first and once: a process that plays run
// after run gives each run's back at its end, and the next run finds none.
TEST(ExitRestores, RunLastFirstOnceWithoutEndingTheProcess) {
  HeadlessScreen::Install();
  RunExitRestores();  // those of earlier tests
  std::vector<int> order;
  AddExitRestore([&] { order.push_back(1); });
  AddExitRestore([&] { order.push_back(2); });
  RunExitRestores();
  EXPECT_EQ(order, (std::vector<int>{2, 1}));
  RunExitRestores();
  EXPECT_EQ(order, (std::vector<int>{2, 1}));
}

// A way out that hangs (on a host that has failed the program) is bounded:
// the process ends with the code and the reason of the first bound.
TEST(EndWithin, EndsAHangingProcessWithTheFirstBoundsCode) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        EndWithin(200, 7, "the way out hangs");
        EndWithin(10, 9, "a second bound");
        for (;;) pause();
      },
      ::testing::ExitedWithCode(7), "the way out hangs");
}

TEST(LocalTime, CalendarFieldsWithWeekdayAndMilliseconds) {
  ::setenv("TZ", "UTC", 1);
  ::tzset();
  struct Case {
    const char* name;
    std::time_t seconds;
    LocalTime want;
  };
  const Case cases[] = {
      {"a Monday", 978307200, {2001, 1, 1, 1, 0, 0, 0, 250}},
      {"a leap day, a Tuesday", 951868799, {2000, 2, 2, 29, 23, 59, 59, 250}},
      {"a Friday", 1797599106, {2026, 12, 5, 18, 13, 5, 6, 250}},
  };
  for (const auto& c : cases) {
    LocalTime t = LocalTimeOf(c.seconds, 250);
    EXPECT_EQ(t.year, c.want.year) << c.name;
    EXPECT_EQ(t.month, c.want.month) << c.name;
    EXPECT_EQ(t.day_of_week, c.want.day_of_week) << c.name;
    EXPECT_EQ(t.day, c.want.day) << c.name;
    EXPECT_EQ(t.hour, c.want.hour) << c.name;
    EXPECT_EQ(t.minute, c.want.minute) << c.name;
    EXPECT_EQ(t.second, c.want.second) << c.name;
    EXPECT_EQ(t.milliseconds, c.want.milliseconds) << c.name;
  }

  SetLocalTimeSource([] { return LocalTime{1999, 12, 5, 31, 23, 59, 58, 999}; });
  EXPECT_EQ(GetLocalTime().milliseconds, 999);
  SetLocalTimeSource(nullptr);
  LocalTime now = GetLocalTime();
  EXPECT_GE(now.year, 2024);
  EXPECT_LT(now.milliseconds, 1000);
  EXPECT_LT(now.day_of_week, 7);
}

TEST(SystemInfo, ComputerNameAndVersion) {
  ::setenv("VELAN_COMPUTER_NAME", "Teacher-pc-of-class-two", 1);
  EXPECT_EQ(ComputerName(), "TEACHER-PC-OF-C");
  ::unsetenv("VELAN_COMPUTER_NAME");
  std::string host = ComputerName();
  EXPECT_FALSE(host.empty());
  EXPECT_LE(host.size(), 15u);
  EXPECT_EQ(host.find('.'), std::string::npos);
  EXPECT_TRUE(GetWindowsVersion().has_value());
}

TEST(WindowsFolder, FromTheSettingElseUnderTheConfigurationFolder) {
  velan_test::TempFolder root;
  file::SetDriveTable({{"C:", root.path(), file::DriveType::Unknown}});
  ::setenv("VELAN_WINDOWS_FOLDER", (root / "WINDOWS/").c_str(), 1);
  EXPECT_EQ(WindowsFolder(), "C:\\WINDOWS");
  EXPECT_TRUE(std::filesystem::is_directory(root / "WINDOWS"));

  ::unsetenv("VELAN_WINDOWS_FOLDER");
  ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
  EXPECT_EQ(WindowsFolder(), "C:\\config\\velan\\windows");
  EXPECT_EQ(WindowsFolderOnHost(), root / "config/velan/windows");

  // The programs find wrd.ini there through the file layer.
  ASSERT_TRUE(file::WriteAllAtomic(WindowsFolder() + "\\wrd.ini", "S:\\CLASS1\\W1\\\r\n", 15));
  EXPECT_EQ(root.Get("config/velan/windows/wrd.ini"), "S:\\CLASS1\\W1\\\r\n");
}

}  // namespace
}  // namespace platform::system
