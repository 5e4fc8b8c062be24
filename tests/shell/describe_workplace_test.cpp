// The workplace description in front of the network messages.
#include <gtest/gtest.h>

#include "common/workplace_folders.h"
#include "platform/text/cp1251.h"
#include "shell/main_wind.h"
#include "shell/shell_globals.h"

namespace {

using namespace platform::text::literals;

// Each row sets the two globals that DescribeWorkplace reads, WorkplaceFolder and FallbackNoJDat,
// and compares the whole text; the second test pins the limit of EnoughDiskSpace.
TEST(DescribeWorkplace, ClassPlaceAndMode) {
  struct Case {
    const char* folder;
    uint8_t fallback_b;
    std::string text;
  } cases[] = {
      {"S:\\NET\\CLASS2\\W11\\", 0, "Класс 2 место 11\r\nСетевой режим\r\n"_cp1251},
      {"S:\\NET\\CLASS2\\W11\\", 1, "Класс 2 место 11\r\n Локальный режим\r\n"_cp1251},
      {"C:\\VELAN\\", 0, "Класс Сетевой режим\r\n"_cp1251},
      {"S:\\CLASS3\\X\\", 0, "Невозможен анализ конфигурации\r\nСетевой режим\r\n"_cp1251},
  };
  for (const Case& c : cases) {
    WorkplaceFolder = c.folder;
    FallbackNoJDat = c.fallback_b;
    EXPECT_EQ(DescribeWorkplace(), c.text) << c.folder;
  }
  // Both globals outlive the test, so later tests in the process would otherwise start with the
  // last row's folder.
  FallbackNoJDat = 0;
  WorkplaceFolder.Clear();
}

TEST(CheckDiskSpace, SixteenMegabytesOrUnknown) {
  // 16777216 is 16 * 1024 * 1024: the limit itself passes, one byte less fails.
  EXPECT_FALSE(EnoughDiskSpace(16777215));
  EXPECT_TRUE(EnoughDiskSpace(16777216));
  EXPECT_TRUE(EnoughDiskSpace(-1)) << "a failed query counts as enough";
}

}  // namespace
