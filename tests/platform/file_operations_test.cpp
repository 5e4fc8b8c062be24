#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/file/file_layer.h"
#include "platform/file/line_reader.h"
#include "platform/text/cp1251.h"
#include "temp_folder.h"

namespace platform::file {
namespace {

using namespace platform::text::literals;

class FileOperations : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(root_.path().empty());
    SetDriveTable({{"C:", root_.path(), DriveType::Unknown}});
  }
  std::vector<std::string> Names(const std::string& pattern) {
    std::vector<std::string> out;
    Finder finder(pattern);
    while (auto d = finder.Next()) out.push_back(d->name + (d->is_folder ? "\\" : ""));
    return out;
  }
  velan_test::TempFolder root_;
};

TEST_F(FileOperations, OpenDispositionsTellWhetherTheFileExisted) {
  bool existed = true;
  auto f = File::Open("C:\\answers.txt", Access::ReadWrite, Share::DenyNone, Disposition::CreateAlways, &existed);
  ASSERT_TRUE(f);
  EXPECT_FALSE(existed);
  EXPECT_EQ(f->Write("abcdef", 6), 6);
  EXPECT_EQ(f->Seek(2, Origin::Begin), 2);
  char buf[8] = {};
  EXPECT_EQ(f->Read(buf, 8), 4);
  EXPECT_STREQ(buf, "cdef");
  EXPECT_EQ(f->Seek(-1, Origin::End), 5);
  EXPECT_EQ(f->Size(), 6);
  EXPECT_TRUE(f->Flush());
  f.reset();

  f = File::Open("C:\\ANSWERS.TXT", Access::Write, Share::DenyNone, Disposition::OpenAlways, &existed);
  ASSERT_TRUE(f);
  EXPECT_TRUE(existed);
  EXPECT_EQ(f->Size(), 6);  // kept
  f = File::Open("C:\\answers.txt", Access::Write, Share::DenyNone, Disposition::CreateAlways, &existed);
  ASSERT_TRUE(f);
  EXPECT_TRUE(existed);
  EXPECT_EQ(f->Size(), 0);  // replaced
  f.reset();

  EXPECT_FALSE(File::Open("C:\\tmpfile.$$$", Access::Read, Share::DenyNone, Disposition::OpenExisting));
  EXPECT_FALSE(Exists("C:\\tmpfile.$$$"));
  ASSERT_TRUE(File::Open("C:\\tmpfile.$$$", Access::Write, Share::WriteOnly, Disposition::CreateNew, &existed));
  EXPECT_FALSE(existed);
  EXPECT_FALSE(File::Open("C:\\TMPFILE.$$$", Access::Write, Share::WriteOnly, Disposition::CreateNew, &existed));
  EXPECT_TRUE(existed);
  EXPECT_FALSE(File::Open("C:\\", Access::Read, Share::DenyNone, Disposition::OpenExisting));  // a folder
  EXPECT_FALSE(File::Open("C:\\..\\x", Access::Read, Share::DenyNone, Disposition::OpenAlways));
}

TEST_F(FileOperations, FindsWithWildcardsWithoutRegardToCase) {
  root_.Put("data/A.BMP", "1");
  root_.Put("data/b.bmp", "22");
  root_.Put("data/c.vld", "3");
  root_.Put("data/Массив.txt", "4");
  root_.Put("data/noext", "5");
  root_.MakeFolder("data/Sub");
  struct Case {
    const char* name;
    std::string pattern;
    std::vector<std::string> found;
  };
  const Case cases[] = {
      {"extension", "C:\\DATA\\*.bmp", {"A.BMP", "b.bmp"}},
      {"star dot star is every name", "C:\\data\\*.*",
       {"A.BMP", "Sub\\", "b.bmp", "c.vld", "noext", "Массив.txt"_cp1251}},
      {"question mark", "C:\\data\\?.VLD", {"c.vld"}},
      {"Cyrillic in any case", "C:\\data\\м*"_cp1251, {"Массив.txt"_cp1251}},
      {"plain name", "C:\\data\\B.BMP", {"b.bmp"}},
      {"nothing", "C:\\data\\*.wav", {}},
      {"missing folder", "C:\\nope\\*", {}},
      {"folder only", "C:\\data\\", {}},
      {"dot-dot as the pattern", "C:\\data\\..", {}},
      {"dot-dot at the root", "C:\\..", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Names(c.pattern), c.found) << c.name;

  Finder finder("C:\\data\\b.*");
  auto d = finder.Next();
  ASSERT_TRUE(d);
  EXPECT_EQ(d->size, 2);
  EXPECT_FALSE(d->is_folder);
  EXPECT_FALSE(finder.Next());
}

TEST_F(FileOperations, FoldersDeleteAndRename) {
  EXPECT_TRUE(CreateFolder("C:\\Курс"_cp1251));
  EXPECT_TRUE(std::filesystem::is_directory(root_ / "Курс"));
  EXPECT_FALSE(CreateFolder("C:\\курс"_cp1251));  // already there, in another case
  EXPECT_TRUE(IsFolder("C:\\КУРС"_cp1251));
  root_.Put("Курс/data.txt", "x");
  EXPECT_FALSE(RemoveFolder("C:\\Курс"_cp1251));  // not empty
  EXPECT_FALSE(Delete("C:\\Курс"_cp1251));        // a folder is no file

  root_.Put("Курс/other.txt", "y");
  EXPECT_FALSE(Rename("C:\\Курс\\data.txt"_cp1251, "C:\\Курс\\OTHER.TXT"_cp1251));  // exists
  EXPECT_EQ(root_.Get("Курс/other.txt"), "y");
  EXPECT_TRUE(Rename("C:\\Курс\\data.txt"_cp1251, "C:\\Курс\\DATA.TXT"_cp1251));  // case only
  EXPECT_EQ(root_.Get("Курс/DATA.TXT"), "x");
  EXPECT_TRUE(Rename("C:\\Курс\\data.txt"_cp1251, "C:\\Курс\\new.txt"_cp1251));
  EXPECT_EQ(root_.Get("Курс/new.txt"), "x");

  EXPECT_TRUE(Delete("C:\\курс\\NEW.txt"_cp1251));
  EXPECT_TRUE(Delete("C:\\курс\\other.txt"_cp1251));
  EXPECT_FALSE(Delete("C:\\курс\\other.txt"_cp1251));
  EXPECT_TRUE(RemoveFolder("C:\\курс"_cp1251));
  EXPECT_FALSE(std::filesystem::exists(root_ / "Курс"));
}

TEST_F(FileOperations, CopyKeepsTheLastWriteTimeAndNormalAttributesKeepTheRunBit) {
  root_.Put("SETUP/velan.exe", std::string("\x7F" "ELF\0\x01", 6));
  ASSERT_EQ(::chmod((root_ / "SETUP/velan.exe").c_str(), 0555), 0);
  struct timespec times[2] = {{978307200, 0}, {978307200, 500000000}};  // 2001-01-01
  ASSERT_EQ(::utimensat(AT_FDCWD, (root_ / "SETUP/velan.exe").c_str(), times, 0), 0);

  ASSERT_TRUE(CopyFile("C:\\setup\\VELAN.EXE", "C:\\velan.exe", false));
  EXPECT_EQ(root_.Get("velan.exe"), std::string("\x7F" "ELF\0\x01", 6));
  EXPECT_EQ(LastWriteTime("C:\\velan.exe"), std::optional<std::time_t>(978307200));
  EXPECT_TRUE(IsReadOnly("C:\\velan.exe"));
  EXPECT_FALSE(CopyFile("C:\\setup\\velan.exe", "C:\\velan.exe", false));  // no overwrite

  ASSERT_TRUE(SetNormalAttributes("C:\\velan.exe"));
  EXPECT_FALSE(IsReadOnly("C:\\velan.exe"));
  struct stat st;
  ASSERT_EQ(::stat((root_ / "velan.exe").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0755u);

  root_.Put("SETUP/velan.exe", "new");
  ASSERT_EQ(::chmod((root_ / "SETUP/velan.exe").c_str(), 0644), 0);
  EXPECT_TRUE(CopyFile("C:\\setup\\velan.exe", "C:\\velan.exe", true));
  EXPECT_EQ(root_.Get("velan.exe"), "new");
  EXPECT_FALSE(CopyFile("C:\\setup\\missing.exe", "C:\\x.exe", true));
  EXPECT_FALSE(Exists("C:\\x.exe"));

  // A source that opens and fails at its first read: no empty copy stays.
  std::filesystem::create_symlink("/proc/self/mem", root_ / "SETUP/broken.exe");
  EXPECT_FALSE(CopyFile("C:\\setup\\broken.exe", "C:\\broken.exe", false));
  EXPECT_FALSE(Exists("C:\\broken.exe"));
}

TEST_F(FileOperations, AtomicWriteReplacesWholeAndLeavesNoTemporary) {
  root_.Put("COURSE/globs.dat", "old contents");
  ASSERT_EQ(::chmod((root_ / "COURSE/globs.dat").c_str(), 0640), 0);
  ASSERT_TRUE(WriteAllAtomic("C:\\course\\GLOBS.DAT", "new\0bytes", 9));
  EXPECT_EQ(root_.Get("COURSE/globs.dat"), std::string("new\0bytes", 9));
  struct stat st;
  ASSERT_EQ(::stat((root_ / "COURSE/globs.dat").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  ASSERT_TRUE(WriteAllAtomic("C:\\course\\temp.$$$", "", 0));
  EXPECT_EQ(Names("C:\\course\\*"), (std::vector<std::string>{"globs.dat", "temp.$$$"}));
  EXPECT_FALSE(WriteAllAtomic("C:\\nowhere\\velan.cfg", "x", 1));
  EXPECT_FALSE(WriteAllAtomic("C:\\course", "x", 1));  // a folder

  auto data = ReadAll("C:\\COURSE\\globs.dat");
  ASSERT_TRUE(data);
  EXPECT_EQ(std::string(data->begin(), data->end()), std::string("new\0bytes", 9));
  EXPECT_FALSE(ReadAll("C:\\course\\none.dat"));
}

TEST_F(FileOperations, AtomicAppendCopiesTheOldFileAndLeavesNoTemporary) {
  root_.Put("COURSE/errors.mst", std::string("one\0", 4));
  ASSERT_EQ(::chmod((root_ / "COURSE/errors.mst").c_str(), 0640), 0);
  ASSERT_TRUE(AppendAtomic("C:\\course\\ERRORS.MST", "two", 3));
  EXPECT_EQ(root_.Get("COURSE/errors.mst"), std::string("one\0two", 7));
  struct stat st;
  ASSERT_EQ(::stat((root_ / "COURSE/errors.mst").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  // Larger than one piece of the copy.
  const std::string big(200000, 'x');
  ASSERT_TRUE(AppendAtomic("C:\\course\\examen.mst", big.data(), big.size()));
  ASSERT_TRUE(AppendAtomic("C:\\course\\examen.mst", "end", 3));
  EXPECT_EQ(root_.Get("COURSE/examen.mst"), big + "end");
  EXPECT_EQ(Names("C:\\course\\*"), (std::vector<std::string>{"errors.mst", "examen.mst"}));
  EXPECT_FALSE(AppendAtomic("C:\\nowhere\\errors.mst", "x", 1));
  EXPECT_FALSE(AppendAtomic("C:\\course", "x", 1));  // a folder

  // A file held without sharing stays as it is.
  auto held = File::Open("C:\\course\\errors.mst", Access::ReadWrite, Share::Exclusive, Disposition::OpenExisting);
  ASSERT_TRUE(held);
  EXPECT_FALSE(AppendAtomic("C:\\course\\errors.mst", "three", 5));
  held.reset();
  EXPECT_EQ(root_.Get("COURSE/errors.mst"), std::string("one\0two", 7));

  // What a link under the name points at is neither copied nor written.
  root_.Put("secret.txt", "secret");
  std::filesystem::create_symlink(root_ / "secret.txt", root_ / "COURSE/link.mst");
  ASSERT_TRUE(AppendAtomic("C:\\course\\link.mst", "new", 3));
  EXPECT_EQ(root_.Get("COURSE/link.mst"), "new");
  EXPECT_EQ(root_.Get("secret.txt"), "secret");
}

TEST(LineReader, CrLfEndsALineAndALastLineWithoutAnEndIsWhole) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"CR LF lines", "S:\\CLASS1\\W1\\\r\nreserved\r\n", {"S:\\CLASS1\\W1\\", "reserved"}},
      {"last line without an end", "0111111\r\nИванов"_cp1251, {"0111111", "Иванов"_cp1251}},
      {"empty file", "", {}},
      {"empty lines", "\r\n\r\nx\r\n", {"", "", "x"}},
      {"bare LF", "a\nb\r\n", {"a", "b"}},
      {"bare CR stays in the line", "a\rb\r\n", {"a\rb"}},
  };
  for (const auto& c : cases) {
    LineReader reader(c.text);
    std::vector<std::string> got;
    while (auto line = reader.Next()) got.emplace_back(*line);
    EXPECT_EQ(got, c.lines) << c.name;
    EXPECT_TRUE(reader.AtEnd()) << c.name;
  }
}

TEST(LineReader, ReadsAFileThroughTheLayer) {
  velan_test::TempFolder root;
  root.Put("units.aux", "Word:word:1:2:3\r\nExcel:excel:1:2:3");
  SetDriveTable({{"C:", root.path(), DriveType::Unknown}});
  auto reader = LineReader::FromFile("C:\\UNITS.AUX");
  ASSERT_TRUE(reader);
  EXPECT_EQ(reader->Next(), std::optional<std::string_view>("Word:word:1:2:3"));
  EXPECT_EQ(reader->Next(), std::optional<std::string_view>("Excel:excel:1:2:3"));
  EXPECT_EQ(reader->Next(), std::nullopt);
  EXPECT_FALSE(LineReader::FromFile("C:\\flist.aux"));
}

}  // namespace
}  // namespace platform::file

namespace platform::file {
namespace {

TEST(PlantedLinks, WritesDoNotFollowALinkUnderTheFileName) {
  velan_test::TempFolder root;
  root.Put("victim/grades.dat", "keep");
  root.MakeFolder("class");
  ASSERT_EQ(::symlink((root / "victim/grades.dat").c_str(), (root / "class/j.dat").c_str()), 0);
  SetDriveTable({{"C:", root / "class", DriveType::Unknown}});
  EXPECT_FALSE(File::Open("C:\\j.dat", Access::ReadWrite, Share::DenyNone, Disposition::OpenExisting));
  EXPECT_FALSE(File::Open("C:\\j.dat", Access::Write, Share::DenyNone, Disposition::OpenAlways));
  EXPECT_FALSE(File::Open("C:\\j.dat", Access::Read, Share::DenyNone, Disposition::CreateAlways));
  EXPECT_FALSE(CopyFile("C:\\j.dat", "C:\\j.dat", true));
  EXPECT_EQ(root.Get("victim/grades.dat"), "keep");
  // Reading through it is harmless.
  EXPECT_TRUE(File::Open("C:\\j.dat", Access::Read, Share::DenyNone, Disposition::OpenExisting));
  // A rewrite replaces the link itself, never its target.
  EXPECT_TRUE(WriteAllAtomic("C:\\j.dat", "new", 3));
  EXPECT_EQ(root.Get("victim/grades.dat"), "keep");
  EXPECT_EQ(root.Get("class/j.dat"), "new");
}

}  // namespace
}  // namespace platform::file
