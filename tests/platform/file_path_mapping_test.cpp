#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/file/file_layer.h"
#include "platform/text/cp1251.h"
#include "temp_folder.h"

namespace platform::file {
namespace {

using namespace platform::text::literals;

class PathMapping : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(root_.path().empty());
    char buf[4096];
    ASSERT_NE(::getcwd(buf, sizeof buf), nullptr);
    saved_cwd_ = buf;
    root_.Put("DATA/Pic.BMP", "p");
    root_.Put("Массив матриц.txt", "m");
    root_.Put("SAME", "upper");
    root_.Put("Same", "mixed");
    root_.Put("share/F.txt", "f");
    SetDriveTable({
        {"C:", root_.path(), DriveType::Unknown},
        {"\\\\SRV\\SHARE", root_ / "share", DriveType::Remote},
    });
  }
  void TearDown() override { ASSERT_EQ(::chdir(saved_cwd_.c_str()), 0); }

  velan_test::TempFolder root_;
  std::string saved_cwd_;
};

TEST_F(PathMapping, WindowsPathsOntoHostPaths) {
  struct Case {
    const char* name;
    std::string path;     // 1251
    std::string host;     // relative to the drive folder; empty: refused
  };
  const Case cases[] = {
      {"case-insensitive components", "C:\\data\\pic.bmp", "DATA/Pic.BMP"},
      {"forward slashes, lower-case drive", "c:/DATA/PIC.bmp", "DATA/Pic.BMP"},
      {"missing name kept as written", "C:\\Data\\New.txt", "DATA/New.txt"},
      {"missing folders kept as written", "C:\\no\\Such\\x", "no/Such/x"},
      {"Cyrillic folded, UTF-8 on disk", "C:\\МАССИВ матриц.TXT"_cp1251, "Массив матриц.txt"},
      {"exact match first", "C:\\Same", "Same"},
      {"else the first in byte order", "C:\\same", "SAME"},
      {"dot and dot-dot inside the drive", "C:\\DATA\\.\\..\\DATA\\pic.bmp", "DATA/Pic.BMP"},
      {"doubled separators", "C:\\\\DATA\\\\pic.bmp", "DATA/Pic.BMP"},
      {"drive root", "C:\\", ""},
      {"dot-dot above the root", "C:\\..\\x", "<refused>"},
      {"dot-dot above the root later", "C:\\DATA\\..\\..\\DATA", "<refused>"},
      {"unmapped drive", "D:\\x", "<refused>"},
      {"wildcard in a name", "C:\\DATA\\*.bmp", "<refused>"},
      {"colon in a name", "C:\\a:b", "<refused>"},
      {"UNC share, any case", "\\\\srv\\Share\\f.TXT", "share/F.txt"},
      {"UNC share root", "\\\\SRV\\SHARE", "share"},
      {"unknown share", "\\\\SRV\\OTHER\\f.txt", "<refused>"},
      {"UNC without share", "\\\\SRV", "<refused>"},
  };
  for (const auto& c : cases) {
    std::string want = c.host == "<refused>" ? "" : c.host.empty() ? root_.path() : root_ / c.host;
    EXPECT_EQ(HostPath(c.path), want) << c.name;
  }
}

TEST_F(PathMapping, RelativePathsFollowTheCurrentFolder) {
  ASSERT_TRUE(SetCurrentFolder("c:\\data"));
  EXPECT_EQ(CurrentFolder(), "C:\\DATA");
  EXPECT_EQ(HostPath("pic.bmp"), root_ / "DATA/Pic.BMP");
  EXPECT_EQ(HostPath("..\\same"), root_ / "SAME");
  EXPECT_EQ(HostPath("\\share\\f.txt"), root_ / "share/F.txt");
  EXPECT_EQ(HostPath("..\\.."), "");
  EXPECT_FALSE(SetCurrentFolder("C:\\nowhere"));
  EXPECT_EQ(CurrentFolder(), "C:\\DATA");
}

TEST_F(PathMapping, HostPathsBackToWindowsPaths) {
  EXPECT_EQ(WindowsPathOf(root_.path()), "C:\\");
  EXPECT_EQ(WindowsPathOf(root_ / "DATA/Pic.BMP"), "C:\\DATA\\Pic.BMP");
  EXPECT_EQ(WindowsPathOf(root_ / "Массив матриц.txt"), "C:\\Массив матриц.txt"_cp1251);
  // The share's folder lies inside C:'s; the closer drive wins.
  EXPECT_EQ(WindowsPathOf(root_ / "share/F.txt"), "\\\\SRV\\SHARE\\F.txt");
  // Outside every drive: the host's own share, which maps back again.
  std::string outside = WindowsPathOf("/usr/lib");
  EXPECT_EQ(outside, "\\\\host\\root\\usr\\lib");
  EXPECT_EQ(HostPath(outside), "/usr/lib");
}

TEST(DriveTable, ParsesTheSettingFile) {
  auto table = ParseDriveTable(
      "# drives of the classroom\n"
      "c:   /srv/velan/c\r\n"
      "\n"
      "S:\t/mnt/server files  remote\n"
      "R: /media/stick removable\n"
      "\\\\SERVER\\CLASSES  /mnt/classes/\n"
      "//Сервер/Общая /mnt/x auto\n");
  ASSERT_TRUE(table);
  ASSERT_EQ(table->size(), 5u);
  EXPECT_EQ((*table)[0].prefix, "C:");
  EXPECT_EQ((*table)[0].host_folder, "/srv/velan/c");
  EXPECT_EQ((*table)[0].type, DriveType::Unknown);
  EXPECT_EQ((*table)[1].host_folder, "/mnt/server files");
  EXPECT_EQ((*table)[1].type, DriveType::Remote);
  EXPECT_EQ((*table)[2].type, DriveType::Removable);
  EXPECT_EQ((*table)[3].prefix, "\\\\SERVER\\CLASSES");
  EXPECT_EQ((*table)[3].host_folder, "/mnt/classes");
  EXPECT_EQ((*table)[3].type, DriveType::Remote);  // a share is remote unless told
  EXPECT_EQ((*table)[4].prefix, "\\\\Сервер\\Общая"_cp1251);
  EXPECT_EQ((*table)[4].type, DriveType::Unknown);
}

TEST(DriveTable, RefusesBadLines) {
  const char* bad[] = {
      "C:\n",                      // no folder
      "C: relative/folder\n",      // not absolute
      "CD: /x\n",                  // not a drive letter
      "1: /x\n",                   // not a letter
      "\\\\SERVER /x\n",           // no share
      "\\\\SERVER\\A\\B /x\n",     // more than server and share
      "C: /a\nc: /b\n",            // the same drive twice
  };
  for (const char* text : bad) {
    std::string error;
    EXPECT_FALSE(ParseDriveTable(text, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

TEST(DriveTable, TheSettingNamesTheTableFile) {
  velan_test::TempFolder root;
  root.Put("drives.txt", "C: " + (root / "c") + "\n\\\\SRV\\VELAN " + (root / "srv") + " fixed\n");
  root.Put("bad.txt", "C: relative\n");
  root.Put("c/Velan.cfg", "x");
  ::setenv("VELAN_DRIVES", (root / "drives.txt").c_str(), 1);
  ReloadDriveTable();
  EXPECT_EQ(HostPath("C:\\VELAN.CFG"), root / "c/Velan.cfg");
  EXPECT_EQ(HostPath("\\\\srv\\velan\\x"), root / "srv/x");
  EXPECT_EQ(HostPath("D:\\x"), "");

  ::setenv("VELAN_DRIVES", (root / "bad.txt").c_str(), 1);  // refused whole, said on stderr
  ReloadDriveTable();
  EXPECT_TRUE(CurrentDriveTable().empty());
  ::setenv("VELAN_DRIVES", (root / "missing.txt").c_str(), 1);
  ReloadDriveTable();
  EXPECT_TRUE(CurrentDriveTable().empty());

  ::unsetenv("VELAN_DRIVES");
  ReloadDriveTable();
  ASSERT_EQ(CurrentDriveTable().size(), 1u);
  EXPECT_EQ(HostPath("c:\\"), "/");
  std::string want = "C:" + (root / "c");
  for (char& ch : want) {
    if (ch == '/') ch = '\\';
  }
  EXPECT_EQ(WindowsPathOf(root / "c"), want);
}

TEST(DriveTable, TypesAndFreeSpace) {
  velan_test::TempFolder root;
  root.MakeFolder("c");
  root.MakeFolder("r");
  root.MakeFolder("n");
  SetDriveTable({
      {"C:", root / "c", DriveType::Unknown},
      {"N:", root / "n", DriveType::Remote},
      {"R:", root / "r", DriveType::Removable},
      {"M:", root / "missing", DriveType::Fixed},
  });
  DriveType c = TypeOfDrive("C:\\");
  EXPECT_TRUE(c == DriveType::Fixed || c == DriveType::RamDisk) << static_cast<int>(c);
  EXPECT_EQ(TypeOfDrive("N:\\"), DriveType::Remote);
  EXPECT_EQ(TypeOfDrive("r:\\"), DriveType::Removable);
  EXPECT_EQ(TypeOfDrive("M:\\"), DriveType::Unknown);  // no such root folder
  EXPECT_EQ(TypeOfDrive("Q:\\"), DriveType::Unknown);
  EXPECT_GT(FreeSpace("C:\\"), 0);
  EXPECT_GT(FreeSpace("C:\\not\\yet\\made"), 0);
  EXPECT_EQ(FreeSpace("Q:\\"), -1);
}

}  // namespace
}  // namespace platform::file
