/*
 * Checks how Windows paths become host paths and back, and how the drive table behind that mapping
 * is parsed, found and reloaded. The mapping tests set a table directly and compare HostPath with
 * real names on disk. The tests of the table's places write setting files, change the environment
 * and call ReloadDriveTable, then read the table in use. The table, the current folder and the
 * environment belong to the whole process, so the fixtures that change the folder or the
 * environment put them back. An empty host path is the sign of a refused path throughout.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <optional>
#include <vector>

#include "platform/file/file_layer.h"
#include "platform/system/windows_folder.h"
#include "platform/text/cp1251.h"
#include "temp_folder.h"

namespace platform::file {
namespace {

using namespace platform::text::literals;

// Maps C: and a network share, with the share's folder lying inside that of C:. The overlap lets
// the reverse mapping show which drive it chooses.
class PathMapping : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(root_.path().empty());
    char buf[4096];
    ASSERT_NE(::getcwd(buf, sizeof buf), nullptr);
    // Kept because a test may change the current folder, and later tests need the old one back.
    saved_cwd_ = buf;
    root_.Put("DATA/Pic.BMP", "p");
    root_.Put("Массив матриц.txt", "m");
    // Two files whose names differ only in case can exist together on a case-sensitive host. They
    // test which one a lookup takes.
    root_.Put("SAME", "upper");
    root_.Put("Same", "mixed");
    root_.Put("share/F.txt", "f");
    SetDriveTable({
        {"C:", root_.path(), DriveType::Unknown},
        {"\\\\SRV\\SHARE", root_ / "share", DriveType::Remote},
    });
  }
  // Runs before the members are destroyed, so the process has left the temporary folder by the
  // time that folder goes.
  void TearDown() override { ASSERT_EQ(::chdir(saved_cwd_.c_str()), 0); }

  velan_test::TempFolder root_;
  std::string saved_cwd_;
};

TEST_F(PathMapping, WindowsPathsOntoHostPaths) {
  // In host, "<refused>" stands for an empty result, and an empty string stands for the drive's
  // own folder.
  struct Case {
    const char* name;
    std::string path;     // 1251
    std::string host;     // relative to the drive folder; empty: refused
  };
  // Names lose trailing dots and blanks before dot-dot is applied: "C:\\a \\..\\b.." becomes a,
  // then up, then b, and gives "b". A name of dots or blanks alone is refused, and so is dot-dot
  // followed by a blank, which does not climb. "C:\\DATA\\..\\..\\DATA" is refused although it
  // ends inside the drive, because it passes above the root on the way.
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
      {"trailing dot and blank dropped", "C:\\Велан. "_cp1251, "Велан"},
      {"every name trimmed", "C:\\a.\\b ", "a/b"},
      {"trimmed names found on disk", "C:\\data. \\pic.bmp. .", "DATA/Pic.BMP"},
      {"trimmed before dot-dot", "C:\\a \\..\\b..", "b"},
      {"dot-dot between names", "C:\\a\\..\\b", "b"},
      {"inner dots and blanks kept", "C:\\a b.c d\\x. .y", "a b.c d/x. .y"},
      {"leading blank and dot kept", "C:\\ a\\.b", " a/.b"},
      {"only dots", "C:\\...\\x", "<refused>"},
      {"only dots at the end", "C:\\DATA\\...", "<refused>"},
      {"only a blank", "C:\\ \\x", "<refused>"},
      {"dot and blank", "C:\\DATA\\. ", "<refused>"},
      {"dot-dot and blank", "C:\\DATA\\.. \\x", "<refused>"},
  };
  for (const auto& c : cases) {
    // The drive's root is compared without a trailing slash, so it takes the folder's path as it
    // is instead of joining an empty name to it.
    std::string want = c.host == "<refused>" ? "" : c.host.empty() ? root_.path() : root_ / c.host;
    EXPECT_EQ(HostPath(c.path), want) << c.name;
  }
}

// TrimmedNames works on the text of the path alone: separators, case, "." and ".." stay as
// written, and nothing has to exist on disk.
TEST_F(PathMapping, TrimmedNamesAsTheLayerReadsThem) {
  struct Case {
    std::string path;
    // No value means that some name had nothing left after trimming.
    std::optional<std::string> trimmed;
  };
  // The server and share of a network path keep their trailing dots, and only the names after them
  // are trimmed: "\\\\SRV.\\SHARE.\\x." loses just its last dot. A path without a drive is trimmed
  // in the same way.
  const Case cases[] = {
      {"C:\\Велан. "_cp1251, "C:\\Велан"_cp1251},
      {"C:\\a.\\b ", "C:\\a\\b"},
      {"C:\\a\\..\\b.\\", "C:\\a\\..\\b\\"},
      {"c:/a. /./b", "c:/a/./b"},
      {"C:\\a b.c d\\x. .y", "C:\\a b.c d\\x. .y"},
      {"a. \\b", "a\\b"},
      {"\\\\SRV.\\SHARE.\\x.", "\\\\SRV.\\SHARE.\\x"},
      {"C:\\", "C:\\"},
      {"C:\\a\\...", std::nullopt},
      {"C:\\ \\a", std::nullopt},
      {"C:\\a\\.. ", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(TrimmedNames(c.path), c.trimmed) << c.path;
}

TEST_F(PathMapping, FindingANameWithTrailingDotsFindsTheName) {
  // Without wildcards the Finder still reports the name as spelled on disk, not as it was asked
  // for.
  Finder exact("C:\\data\\pic.bmp. ");
  auto found = exact.Next();
  ASSERT_TRUE(found);
  EXPECT_EQ(found->name, "Pic.BMP");
  // Here the folder part carries the trailing dot, so trimming must cover each part of the path
  // and not just the last.
  Finder pattern("C:\\DATA.\\*.bmp");
  found = pattern.Next();
  ASSERT_TRUE(found);
  EXPECT_EQ(found->name, "Pic.BMP");
  // A name of dots alone leaves nothing to look for, so the search is empty instead of listing the
  // folder.
  EXPECT_FALSE(Finder("C:\\DATA\\...").Next());
}

TEST_F(PathMapping, RelativePathsFollowTheCurrentFolder) {
  ASSERT_TRUE(SetCurrentFolder("c:\\data"));
  // The current folder takes the spelling on disk and a capital drive letter, whatever the caller
  // wrote.
  EXPECT_EQ(CurrentFolder(), "C:\\DATA");
  EXPECT_EQ(HostPath("pic.bmp"), root_ / "DATA/Pic.BMP");
  EXPECT_EQ(HostPath("pic.bmp. "), root_ / "DATA/Pic.BMP");
  // One step up from DATA is the drive's root, where "same" has no exact match and SAME comes
  // first in byte order.
  EXPECT_EQ(HostPath("..\\same"), root_ / "SAME");
  // A leading backslash starts at the root of the current drive, not at the current folder.
  EXPECT_EQ(HostPath("\\share\\f.txt"), root_ / "share/F.txt");
  // DATA is one level deep, so the second step up would leave the drive and the path is refused.
  EXPECT_EQ(HostPath("..\\.."), "");
  EXPECT_FALSE(SetCurrentFolder("C:\\nowhere"));
  // A failed change must leave the current folder as it was.
  EXPECT_EQ(CurrentFolder(), "C:\\DATA");
}

TEST_F(PathMapping, HostPathsBackToWindowsPaths) {
  // The drive's root gets its backslash, since "C:" alone would be a relative path in Windows.
  EXPECT_EQ(WindowsPathOf(root_.path()), "C:\\");
  EXPECT_EQ(WindowsPathOf(root_ / "DATA/Pic.BMP"), "C:\\DATA\\Pic.BMP");
  EXPECT_EQ(WindowsPathOf(root_ / "Массив матриц.txt"), "C:\\Массив матриц.txt"_cp1251);
  // The share's folder lies inside C:'s; the closer drive wins.
  EXPECT_EQ(WindowsPathOf(root_ / "share/F.txt"), "\\\\SRV\\SHARE\\F.txt");
  // Outside every drive: the host's own share, which maps back again.
  std::string outside = WindowsPathOf("/usr/lib");
  EXPECT_EQ(outside, "\\\\host\\root\\usr\\lib");
  // The round trip matters: a path handed out for a file outside the drives must lead back to the
  // same file.
  EXPECT_EQ(HostPath(outside), "/usr/lib");
}

// One table with the accepted spellings mixed: comment and empty lines, a carriage return before
// the line end, a tab or several blanks after the drive, and a folder name with a blank in it.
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
  // Seven lines less one comment and one empty line leave five drives.
  ASSERT_EQ(table->size(), 5u);
  EXPECT_EQ((*table)[0].prefix, "C:");
  // The carriage return must not become part of the folder's name.
  EXPECT_EQ((*table)[0].host_folder, "/srv/velan/c");
  EXPECT_EQ((*table)[0].type, DriveType::Unknown);
  // Only a last word that names a type is cut off, so the blank inside "server files" stays.
  EXPECT_EQ((*table)[1].host_folder, "/mnt/server files");
  EXPECT_EQ((*table)[1].type, DriveType::Remote);
  EXPECT_EQ((*table)[2].type, DriveType::Removable);
  EXPECT_EQ((*table)[3].prefix, "\\\\SERVER\\CLASSES");
  // The closing slash is dropped, so that joining a name to the folder does not double it.
  EXPECT_EQ((*table)[3].host_folder, "/mnt/classes");
  EXPECT_EQ((*table)[3].type, DriveType::Remote);  // a share is remote unless told
  // The file is UTF-8 while prefixes are held in 1251, and forward slashes become backslashes.
  EXPECT_EQ((*table)[4].prefix, "\\\\Сервер\\Общая"_cp1251);
  // The word "auto" lifts the remote default of a share and leaves its type open.
  EXPECT_EQ((*table)[4].type, DriveType::Unknown);
}

TEST(DriveTable, RefusesBadLines) {
  // The number is the line that must be blamed, counted from 1 with comment and empty lines
  // included: in "# drives\n\nS /x\n" it is 3. For a drive named twice it is the second mention.
  const std::pair<const char*, int> bad[] = {
      {"C:\n", 1},                       // no folder
      {"C: relative/folder\n", 1},       // not absolute
      {"CD: /x\n", 1},                   // not a drive letter
      {"1: /x\n", 1},                    // not a letter
      {"\\\\SERVER /x\n", 1},            // no share
      {"\\\\SERVER\\A\\B /x\n", 1},      // more than server and share
      {"C: /a\nc: /b\n", 2},             // the same drive twice
      {"# drives\n\nS /x\n", 3},         // a letter without its colon
      {"\xEF\xBB\xBF" "C: /x\n", 1},      // an editor's byte order mark
      {"C: /\nS: /nowhere/at all remot\n", 2},  // a misspelt type after a folder that is not there
      {"C: /\n# Сервер\nS: /mnt/\xD1\xE5\xF0\xE2\xE5\xF0\n", 3},  // a Russian folder saved in 1251
  };
  for (const auto& [text, line] : bad) {
    std::string error;
    DriveTableFault fault;
    // One bad line refuses the whole table, and both forms of the report have to be filled in.
    EXPECT_FALSE(ParseDriveTable(text, &error, &fault)) << text;
    EXPECT_FALSE(error.empty()) << text;
    EXPECT_EQ(fault.line, line) << text;
    EXPECT_FALSE(fault.reason.empty()) << text;
  }
  // A last word like a type after a folder that is there is the folder's.
  velan_test::TempFolder root;
  // "remot" was refused above because the folder did not exist. Here the folder with that very
  // name does, so the same word is accepted as part of it.
  root.MakeFolder("server remot");
  std::vector<int> lines;
  auto table = ParseDriveTable("\n# c\nC: " + (root / "server remot") + "\n", nullptr, nullptr, &lines);
  ASSERT_TRUE(table);
  EXPECT_EQ((*table)[0].host_folder, root / "server remot");
  EXPECT_EQ(lines, std::vector<int>{3});
}

// The places where the table is looked for, under a temporary home and
// configuration folders; the environment and the table in use come back after.
class DriveTablePlaces : public ::testing::Test {
 protected:
  // The order counts: saved_env_ holds the old values at the same indexes.
  static constexpr const char* kVariables[] = {"VELAN_DRIVES", "VELAN_WINDOWS_FOLDER", "HOME", "XDG_CONFIG_HOME",
                                               "XDG_CONFIG_DIRS"};
  void SetUp() override {
    ASSERT_FALSE(root_.path().empty());
    for (const char* v : kVariables) {
      // The value is copied before the variable is removed, and a variable that was not set is
      // kept apart from one set to an empty text.
      const char* value = std::getenv(v);
      saved_env_.emplace_back(value ? std::optional<std::string>(value) : std::nullopt);
      ::unsetenv(v);
    }
    saved_table_ = CurrentDriveTable();
    char buf[4096];
    ASSERT_NE(::getcwd(buf, sizeof buf), nullptr);
    saved_cwd_ = buf;
    // Relative settings are resolved from here, so a case can plant a file that would be found if
    // such a setting were wrongly taken.
    ASSERT_EQ(::chdir(root_.path().c_str()), 0);
    root_.MakeFolder("home");
    ::setenv("HOME", (root_ / "home").c_str(), 1);
    // No system folder of the machine is looked at unless a case says so.
    ::setenv("XDG_CONFIG_DIRS", (root_ / "no-system").c_str(), 1);
  }
  void TearDown() override {
    // A variable that had no value before is removed again rather than set to an empty one, since
    // the two can mean different things.
    for (size_t i = 0; i < saved_env_.size(); ++i) {
      if (saved_env_[i]) ::setenv(kVariables[i], saved_env_[i]->c_str(), 1);
      else ::unsetenv(kVariables[i]);
    }
    SetDriveTable(saved_table_);
    ASSERT_EQ(::chdir(saved_cwd_.c_str()), 0);
  }

  // A table file whose C: names the folder tag, which tells the files apart.
  void PutTable(const std::string& rel, const std::string& tag) { root_.Put(rel, "C: " + (root_ / tag) + "\n"); }

  // The table read again; the lines it said on standard error in said.
  DriveTable Reload(std::string* said = nullptr) {
    ::testing::internal::CaptureStderr();
    // Standard error is captured around this one call, so the text holds what this reload said and
    // nothing from earlier ones.
    ReloadDriveTable();
    std::string text = ::testing::internal::GetCapturedStderr();
    if (said) *said = text;
    return CurrentDriveTable();
  }

  velan_test::TempFolder root_;
  std::vector<std::optional<std::string>> saved_env_;
  DriveTable saved_table_;
  std::string saved_cwd_;
};

TEST_F(DriveTablePlaces, TheSettingThenTheUsersThenTheSystemsFile) {
  // Cases describe which files exist and which variables are set, and read names the one that must
  // win.
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> env;  // "ROOT/" is the temporary folder
    std::vector<const char*> files;                          // tables, each with C: naming its own folder
    const char* read;                                        // the file read; "" for none
  };
  const Case cases[] = {
      {"the setting wins", {{"VELAN_DRIVES", "ROOT/named"}, {"XDG_CONFIG_DIRS", "ROOT/etc"}},
       {"named", "home/.config/velan/drives", "etc/velan/drives"}, "named"},
      {"the user's file under HOME", {}, {"home/.config/velan/drives"}, "home/.config/velan/drives"},
      {"the user's file under XDG_CONFIG_HOME", {{"XDG_CONFIG_HOME", "ROOT/config"}},
       {"config/velan/drives", "home/.config/velan/drives"}, "config/velan/drives"},
      {"XDG_CONFIG_HOME without a file: HOME's is not looked at", {{"XDG_CONFIG_HOME", "ROOT/config"}},
       {"home/.config/velan/drives"}, ""},
      {"a relative XDG_CONFIG_HOME is not taken", {{"XDG_CONFIG_HOME", "config"}},
       {"config/velan/drives", "home/.config/velan/drives"}, "home/.config/velan/drives"},
      {"the system's file", {{"XDG_CONFIG_DIRS", "ROOT/etc"}}, {"etc/velan/drives"}, "etc/velan/drives"},
      {"the user's before the system's", {{"XDG_CONFIG_DIRS", "ROOT/etc"}},
       {"home/.config/velan/drives", "etc/velan/drives"}, "home/.config/velan/drives"},
      {"the first system folder that has one", {{"XDG_CONFIG_DIRS", "ROOT/etc1:ROOT/etc2/:ROOT/etc3"}},
       {"etc2/velan/drives", "etc3/velan/drives"}, "etc2/velan/drives"},
      {"relative and empty system folders are skipped", {{"XDG_CONFIG_DIRS", "etc1::ROOT/etc2"}},
       {"etc1/velan/drives", "etc2/velan/drives"}, "etc2/velan/drives"},
      {"none", {{"XDG_CONFIG_DIRS", "ROOT/etc"}}, {"etc/velan/other"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own folder, so no table of an earlier case can be found by a later one.
    velan_test::TempFolder root;
    ASSERT_EQ(::chdir(root.path().c_str()), 0);
    ::setenv("HOME", (root / "home").c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
    ::setenv("XDG_CONFIG_DIRS", (root / "no-system").c_str(), 1);
    for (const auto& [name, value] : c.env) {
      std::string v = value;
      // Replaces the four letters ROOT and leaves the slash, then moves on by the length of the
      // inserted path. A list such as "ROOT/etc1:ROOT/etc2/" thus gets both parts replaced.
      for (size_t at = 0; (at = v.find("ROOT/", at)) != std::string::npos; at += root.path().size())
        v.replace(at, 4, root.path());
      ::setenv(name, v.c_str(), 1);
    }
    // Each table maps C: to a folder named like the table file itself, so the mapped folder tells
    // which file was read. That folder need not be a real one for the mapping.
    for (const char* f : c.files) root.Put(f, "C: " + (root / f) + "\n");
    std::string said;
    const DriveTable table = Reload(&said);
    // Neither a table that was read nor the lack of one is worth a message.
    EXPECT_EQ(said, "");
    ASSERT_EQ(table.size(), 1u);
    if (*c.read) {
      EXPECT_EQ(DriveTableFile(), root / c.read);
      EXPECT_EQ(table[0].host_folder, root / c.read);
      EXPECT_EQ(HostPath("C:\\x"), root / c.read + "/x");
    } else {
      EXPECT_EQ(DriveTableFile(), "");
      // With no table file anywhere, a single default drive stays in place.
      EXPECT_EQ(table[0].host_folder, "/");  // C: is the host's root
      EXPECT_EQ(HostPath("C:\\x"), "/x");
    }
    for (const auto& [name, value] : c.env) ::unsetenv(name);
    // Leaves the case's folder before it is removed at the end of the loop body.
    ASSERT_EQ(::chdir(root_.path().c_str()), 0);
  }
}

TEST_F(DriveTablePlaces, WithoutSystemFoldersTheAdministratorsFileIsInEtcXdg) {
  ::unsetenv("XDG_CONFIG_DIRS");
  const std::string etc = "/etc/xdg/velan/drives";
  struct stat st;
  // The answer depends on the machine: the administrator's file is expected just where it exists.
  // An unset and an empty variable must give the same result.
  const std::string want = ::stat(etc.c_str(), &st) == 0 ? etc : "";
  EXPECT_EQ(DriveTableFile(), want);
  ::setenv("XDG_CONFIG_DIRS", "", 1);
  EXPECT_EQ(DriveTableFile(), want);
}

TEST_F(DriveTablePlaces, WhatCannotBeReadIsSaidAndMapsNoDrive) {
  // A good system table is present throughout, so an empty result below shows that a faulty file
  // is not passed over in favour of the next place.
  PutTable("etc/velan/drives", "system");
  ::setenv("XDG_CONFIG_DIRS", (root_ / "etc").c_str(), 1);
  const std::string user = root_ / "home/.config/velan/drives";

  // A FIFO at the user's place: never opened, so nothing waits for a writer;
  // the system's file is not taken in its stead.
  root_.MakeFolder("home/.config/velan");
  ASSERT_EQ(::mkfifo(user.c_str(), 0600), 0);
  std::string said;
  // Runs on another thread because a plain open of a FIFO for reading waits for a writer, which
  // would hang the test instead of failing it.
  auto reload = std::async(std::launch::async, [&] { return Reload(&said); });
  if (reload.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
    // Let the reader go before failing.
    int fd = ::open(user.c_str(), O_WRONLY | O_NONBLOCK);
    // Opening the write end lets a blocked reader go on, and closing it gives that reader the end
    // of the file. If nobody reads, the non-blocking open fails at once.
    if (fd >= 0) ::close(fd);
    // The thread writes into a local string of this test, so it must be done before the test
    // returns.
    reload.wait();
    FAIL() << "the FIFO held the reading of the table";
  }
  // get waits for the thread's result, so the message can be read right after it.
  EXPECT_TRUE(reload.get().empty());
  EXPECT_EQ(said, "velan: таблица дисков " + user + ": это не обычный файл, или он не читается; ни один диск не подключён\n");

  // A folder under the name, a bad line, a named file that is missing.
  ASSERT_EQ(::unlink(user.c_str()), 0);
  // A folder under the table's name is reported in the same words as the FIFO.
  root_.MakeFolder("home/.config/velan/drives");
  EXPECT_TRUE(Reload(&said).empty());
  EXPECT_EQ(said, "velan: таблица дисков " + user + ": это не обычный файл, или он не читается; ни один диск не подключён\n");
  std::filesystem::remove_all(user);
  root_.Put("home/.config/velan/drives", "C: relative\n");
  EXPECT_TRUE(Reload(&said).empty());
  // A fault inside the table also names its line, the folder and the drive, so the user can find
  // it in the file.
  EXPECT_EQ(said, "velan: таблица дисков " + user +
                      ", строка 1: папка «relative» диска C: не абсолютная: она должна начинаться с «/»; ни один диск "
                      "не подключён\n");
  ::setenv("VELAN_DRIVES", (root_ / "missing").c_str(), 1);
  EXPECT_TRUE(Reload(&said).empty());
  // A file named by the setting has to exist. The user's and the system's files are not tried in
  // its place, and no drive is mapped.
  EXPECT_EQ(said, "velan: таблица дисков " + (root_ / "missing") + ": файла нет; ни один диск не подключён\n");
  ASSERT_EQ(::mkfifo((root_ / "fifo").c_str(), 0600), 0);
  ::setenv("VELAN_DRIVES", (root_ / "fifo").c_str(), 1);
  // The same wait with a time limit, now for a FIFO named by the setting instead of one in the
  // user's folder.
  reload = std::async(std::launch::async, [&] { return Reload(&said); });
  if (reload.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
    int fd = ::open((root_ / "fifo").c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
    reload.wait();
    FAIL() << "the named FIFO held the reading of the table";
  }
  EXPECT_TRUE(reload.get().empty());
  EXPECT_EQ(said, "velan: таблица дисков " + (root_ / "fifo") +
                      ": это не обычный файл, или он не читается; ни один диск не подключён\n");

  // With the user's file gone, the system's is read.
  ::unsetenv("VELAN_DRIVES");
  std::filesystem::remove(user);
  // A file that is absent is passed over, unlike one that is there but cannot be used.
  ASSERT_EQ(Reload(&said).size(), 1u);
  EXPECT_EQ(said, "");
  EXPECT_EQ(CurrentDriveTable()[0].host_folder, root_ / "system");
}

// The Windows folder (velan/windows in the user's configuration folder) is a
// drive path when a drive holds the home, else reached through the host's share.
TEST_F(DriveTablePlaces, TheWindowsFolderThroughTheTable) {
  // C: is the home folder itself, so the folder for Windows files is written relative to it,
  // beginning at ".config".
  root_.Put("etc/velan/drives", "C: " + (root_ / "home") + " fixed\nS: " + (root_ / "server") + " remote\n");
  ::setenv("XDG_CONFIG_DIRS", (root_ / "etc").c_str(), 1);
  Reload();
  EXPECT_EQ(platform::system::WindowsFolder(), "C:\\.config\\velan\\windows");
  EXPECT_EQ(HostPath("C:\\.config\\velan\\windows\\wrd.ini"), root_ / "home/.config/velan/windows/wrd.ini");

  // Now no drive holds the home folder, so the path has to go through the host's share.
  root_.Put("etc/velan/drives", "S: " + (root_ / "server") + " remote\n");
  Reload();
  const std::string folder = platform::system::WindowsFolder();
  // The absolute host path follows the share's name, with each slash turned round: /tmp/h would
  // become \\host\root\tmp\h.
  std::string want = "\\\\host\\root" + (root_ / "home/.config/velan/windows");
  for (char& ch : want) {
    if (ch == '/') ch = '\\';
  }
  EXPECT_EQ(folder, want);
  // Either form must lead to the same file on disk.
  EXPECT_EQ(HostPath(folder + "\\wrd.ini"), root_ / "home/.config/velan/windows/wrd.ini");
}

TEST_F(DriveTablePlaces, TheSettingNamesTheTableFile) {
  velan_test::TempFolder root;
  root.Put("drives.txt", "C: " + (root / "c") + "\n\\\\SRV\\VELAN " + (root / "srv") + " fixed\n");
  root.Put("bad.txt", "C: relative\n");
  root.Put("c/Velan.cfg", "x");
  ::setenv("VELAN_DRIVES", (root / "drives.txt").c_str(), 1);
  ReloadDriveTable();
  // The drive's folder comes from the named file, and the name below it is still matched without
  // regard to case.
  EXPECT_EQ(HostPath("C:\\VELAN.CFG"), root / "c/Velan.cfg");
  EXPECT_EQ(HostPath("\\\\srv\\velan\\x"), root / "srv/x");
  // A drive that the table does not list is refused and does not fall back to the host's root.
  EXPECT_EQ(HostPath("D:\\x"), "");

  ::setenv("VELAN_DRIVES", (root / "bad.txt").c_str(), 1);  // refused whole, said on stderr
  ReloadDriveTable();
  // Empty, not the table of the step before: a reload that fails must not leave old drives in use.
  EXPECT_TRUE(CurrentDriveTable().empty());
  ::setenv("VELAN_DRIVES", (root / "missing.txt").c_str(), 1);
  ReloadDriveTable();
  EXPECT_TRUE(CurrentDriveTable().empty());

  ::unsetenv("VELAN_DRIVES");
  ReloadDriveTable();
  // Neither the home nor the system folder set up by the fixture has a table, so the default of C:
  // on the host's root comes back.
  ASSERT_EQ(CurrentDriveTable().size(), 1u);
  EXPECT_EQ(HostPath("c:\\"), "/");
  // The host path begins with a slash, which turns into the backslash after "C:".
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
  // C: leaves its type open, so it has to be worked out from the host, while N: and R: state
  // theirs. M: states a type, but its folder does not exist.
  SetDriveTable({
      {"C:", root / "c", DriveType::Unknown},
      {"N:", root / "n", DriveType::Remote},
      {"R:", root / "r", DriveType::Removable},
      {"M:", root / "missing", DriveType::Fixed},
  });
  DriveType c = TypeOfDrive("C:\\");
  // Both answers are right, since the temporary folder may lie on a disk or in memory.
  EXPECT_TRUE(c == DriveType::Fixed || c == DriveType::RamDisk) << static_cast<int>(c);
  EXPECT_EQ(TypeOfDrive("N:\\"), DriveType::Remote);
  EXPECT_EQ(TypeOfDrive("r:\\"), DriveType::Removable);
  EXPECT_EQ(TypeOfDrive("M:\\"), DriveType::Unknown);  // no such root folder
  EXPECT_EQ(TypeOfDrive("Q:\\"), DriveType::Unknown);
  EXPECT_GT(FreeSpace("C:\\"), 0);
  // A path that does not exist yet still gets an answer, so a program can ask for the space before
  // it makes its folders.
  EXPECT_GT(FreeSpace("C:\\not\\yet\\made"), 0);
  // -1 marks a drive that is not mapped, which keeps it apart from a full disk with 0 bytes free.
  EXPECT_EQ(FreeSpace("Q:\\"), -1);
}

}  // namespace
}  // namespace platform::file
