/*
 * Drives the drive-letter file layer, the host-file functions and the line reader against real
 * files in temporary folders, and looks at each result from both sides: through Windows paths and
 * through the host's own calls. The fixture maps C: to a new folder, so "C:\\x" and root_ / "x"
 * are the same file. Names under C: are given in code page 1251, while those given to root_ are
 * UTF-8. The drive table, the write-fault hook and the trace variable are process-wide, so a test
 * sets them before the calls they govern. Cases that could hang, or that change process limits,
 * run in a forked child whose exit code carries the verdict.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include <filesystem>
#include <functional>

#include "platform/file/file_layer.h"
#include "platform/file/host_files.h"
#include "platform/file/line_reader.h"
#include "platform/text/cp1251.h"
#include "temp_folder.h"

namespace platform::file {
namespace {

using namespace platform::text::literals;

// Gives each test an empty folder as drive C:. A test plants files through root_ and acts on them
// through "C:\\..." paths, often in another case, so the name lookup is exercised along the way.
class FileOperations : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here keeps the test body from running, so an empty path never becomes the
    // folder of C:.
    ASSERT_FALSE(root_.path().empty());
    SetDriveTable({{"C:", root_.path(), DriveType::Unknown}});
  }
  // Runs a Finder to its end and marks folders with a trailing backslash, which no file name can
  // hold. Results stay in the order the Finder gave them, so comparisons with a vector check the
  // order as well.
  std::vector<std::string> Names(const std::string& pattern) {
    std::vector<std::string> out;
    Finder finder(pattern);
    while (auto d = finder.Next()) out.push_back(d->name + (d->is_folder ? "\\" : ""));
    return out;
  }
  velan_test::TempFolder root_;
};

TEST_F(FileOperations, OpenDispositionsTellWhetherTheFileExisted) {
  // Starts with the opposite of the expected answer, so the check below proves that Open wrote the
  // flag.
  bool existed = true;
  auto f = File::Open("C:\\answers.txt", Access::ReadWrite, Share::DenyNone, Disposition::CreateAlways, &existed);
  ASSERT_TRUE(f);
  EXPECT_FALSE(existed);
  EXPECT_EQ(f->Write("abcdef", 6), 6);
  // The write left the position at 6. Going back to 2 leaves 6 - 2 = 4 bytes, so a read of 8
  // returns 4, and the zeroed buffer ends the string.
  EXPECT_EQ(f->Seek(2, Origin::Begin), 2);
  char buf[8] = {};
  EXPECT_EQ(f->Read(buf, 8), 4);
  EXPECT_STREQ(buf, "cdef");
  // One byte before the end of a 6-byte file is offset 5.
  EXPECT_EQ(f->Seek(-1, Origin::End), 5);
  EXPECT_EQ(f->Size(), 6);
  EXPECT_TRUE(f->Flush());
  f.reset();

  // The same file under another case: OpenAlways must find it and not make a second one beside it.
  f = File::Open("C:\\ANSWERS.TXT", Access::Write, Share::DenyNone, Disposition::OpenAlways, &existed);
  ASSERT_TRUE(f);
  EXPECT_TRUE(existed);
  EXPECT_EQ(f->Size(), 6);  // kept
  // The right side is evaluated first, so the earlier handle is still open while this call empties
  // the file. DenyNone on both handles lets the two coexist.
  f = File::Open("C:\\answers.txt", Access::Write, Share::DenyNone, Disposition::CreateAlways, &existed);
  ASSERT_TRUE(f);
  EXPECT_TRUE(existed);
  EXPECT_EQ(f->Size(), 0);  // replaced
  f.reset();

  EXPECT_FALSE(File::Open("C:\\tmpfile.$$$", Access::Read, Share::DenyNone, Disposition::OpenExisting));
  EXPECT_FALSE(Exists("C:\\tmpfile.$$$"));
  // The returned handle is a temporary that ends with this statement. The next CreateNew is
  // therefore refused because the name exists, not because of sharing.
  ASSERT_TRUE(File::Open("C:\\tmpfile.$$$", Access::Write, Share::WriteOnly, Disposition::CreateNew, &existed));
  EXPECT_FALSE(existed);
  EXPECT_FALSE(File::Open("C:\\TMPFILE.$$$", Access::Write, Share::WriteOnly, Disposition::CreateNew, &existed));
  // The flag is filled in even though the open failed, which lets a caller tell "already there"
  // from other failures.
  EXPECT_TRUE(existed);
  EXPECT_FALSE(File::Open("C:\\", Access::Read, Share::DenyNone, Disposition::OpenExisting));  // a folder
  // OpenAlways would create a missing file, so a failure here shows that the path itself is
  // refused for climbing above the drive's root.
  EXPECT_FALSE(File::Open("C:\\..\\x", Access::Read, Share::DenyNone, Disposition::OpenAlways));
}

TEST_F(FileOperations, FindsWithWildcardsWithoutRegardToCase) {
  root_.Put("data/A.BMP", "1");
  root_.Put("data/b.bmp", "22");
  root_.Put("data/c.vld", "3");
  root_.Put("data/Массив.txt", "4");
  root_.Put("data/noext", "5");
  root_.MakeFolder("data/Sub");
  // The expected names are in the order of their 1251 bytes: capitals come before small letters
  // and Cyrillic comes last, which is why "Sub\\" stands between "A.BMP" and "b.bmp".
  struct Case {
    const char* name;
    std::string pattern;
    std::vector<std::string> found;
  };
  // "*.*" must also match "noext", which has no dot. An empty last name and ".." as the last name
  // find nothing, and a missing folder gives an empty result rather than an error.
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

  // Only b.bmp fits, and its two bytes "22" give the size. The second Next must report the end.
  Finder finder("C:\\data\\b.*");
  auto d = finder.Next();
  ASSERT_TRUE(d);
  EXPECT_EQ(d->size, 2);
  EXPECT_FALSE(d->is_folder);
  EXPECT_FALSE(finder.Next());
}

// Walks one folder through its life: made, refused a second time in another case, filled, emptied
// and removed. The steps build on each other, so their order matters.
TEST_F(FileOperations, FoldersDeleteAndRename) {
  EXPECT_TRUE(CreateFolder("C:\\Курс"_cp1251));
  // The 1251 name given to the layer must appear on disk in UTF-8.
  EXPECT_TRUE(std::filesystem::is_directory(root_ / "Курс"));
  EXPECT_FALSE(CreateFolder("C:\\курс"_cp1251));  // already there, in another case
  EXPECT_TRUE(IsFolder("C:\\КУРС"_cp1251));
  root_.Put("Курс/data.txt", "x");
  EXPECT_FALSE(RemoveFolder("C:\\Курс"_cp1251));  // not empty
  EXPECT_FALSE(Delete("C:\\Курс"_cp1251));        // a folder is no file

  root_.Put("Курс/other.txt", "y");
  // OTHER.TXT differs from other.txt in case only, so it counts as taken, and the file there must
  // keep its contents.
  EXPECT_FALSE(Rename("C:\\Курс\\data.txt"_cp1251, "C:\\Курс\\OTHER.TXT"_cp1251));  // exists
  EXPECT_EQ(root_.Get("Курс/other.txt"), "y");
  // Looked up without regard to case, the new name finds the source itself. That must not count as
  // an existing target, or a name could never change its case.
  EXPECT_TRUE(Rename("C:\\Курс\\data.txt"_cp1251, "C:\\Курс\\DATA.TXT"_cp1251));  // case only
  EXPECT_EQ(root_.Get("Курс/DATA.TXT"), "x");
  // The disk now holds DATA.TXT, and the old spelling still has to find it.
  EXPECT_TRUE(Rename("C:\\Курс\\data.txt"_cp1251, "C:\\Курс\\new.txt"_cp1251));
  EXPECT_EQ(root_.Get("Курс/new.txt"), "x");

  EXPECT_TRUE(Delete("C:\\курс\\NEW.txt"_cp1251));
  EXPECT_TRUE(Delete("C:\\курс\\other.txt"_cp1251));
  // The second delete of the same name fails because nothing is left to delete.
  EXPECT_FALSE(Delete("C:\\курс\\other.txt"_cp1251));
  EXPECT_TRUE(RemoveFolder("C:\\курс"_cp1251));
  EXPECT_FALSE(std::filesystem::exists(root_ / "Курс"));
}

TEST_F(FileOperations, CopyKeepsTheLastWriteTimeAndNormalAttributesKeepTheRunBit) {
  // The literal is split after \x7F because the E that follows is a hex digit and would be read as
  // part of the escape. The length 6 is given because the bytes include a zero.
  root_.Put("SETUP/velan.exe", std::string("\x7F" "ELF\0\x01", 6));
  ASSERT_EQ(::chmod((root_ / "SETUP/velan.exe").c_str(), 0555), 0);
  // The first entry is the access time and the second the write time. The write time has an extra
  // half second, which LastWriteTime drops by answering in whole seconds.
  struct timespec times[2] = {{978307200, 0}, {978307200, 500000000}};  // 2001-01-01
  ASSERT_EQ(::utimensat(AT_FDCWD, (root_ / "SETUP/velan.exe").c_str(), times, 0), 0);

  ASSERT_TRUE(CopyFile("C:\\setup\\VELAN.EXE", "C:\\velan.exe", false));
  EXPECT_EQ(root_.Get("velan.exe"), std::string("\x7F" "ELF\0\x01", 6));
  EXPECT_EQ(LastWriteTime("C:\\velan.exe"), std::optional<std::time_t>(978307200));
  // The source has mode 0555, with no write bit, and the copy takes that over.
  EXPECT_TRUE(IsReadOnly("C:\\velan.exe"));
  EXPECT_FALSE(CopyFile("C:\\setup\\velan.exe", "C:\\velan.exe", false));  // no overwrite

  ASSERT_TRUE(SetNormalAttributes("C:\\velan.exe"));
  EXPECT_FALSE(IsReadOnly("C:\\velan.exe"));
  struct stat st;
  ASSERT_EQ(::stat((root_ / "velan.exe").c_str(), &st), 0);
  // 0555 gains only the owner's write bit: 0555 | 0200 = 0755. Losing the run bits here would
  // leave a copied program that cannot be started.
  EXPECT_EQ(st.st_mode & 0777, 0755u);

  root_.Put("SETUP/velan.exe", "new");
  ASSERT_EQ(::chmod((root_ / "SETUP/velan.exe").c_str(), 0644), 0);
  // With the overwrite flag set, the same target that refused a copy above is replaced.
  EXPECT_TRUE(CopyFile("C:\\setup\\velan.exe", "C:\\velan.exe", true));
  EXPECT_EQ(root_.Get("velan.exe"), "new");
  EXPECT_FALSE(CopyFile("C:\\setup\\missing.exe", "C:\\x.exe", true));
  // A missing source must be noticed without leaving an empty target behind.
  EXPECT_FALSE(Exists("C:\\x.exe"));

  // A source that opens and fails at its first read: no empty copy stays.
  std::filesystem::create_symlink("/proc/self/mem", root_ / "SETUP/broken.exe");
  // /proc/self/mem can be opened, but a read at offset 0 fails because nothing is mapped there.
  // The failure thus comes after the open, when a target may already have been made.
  EXPECT_FALSE(CopyFile("C:\\setup\\broken.exe", "C:\\broken.exe", false));
  EXPECT_FALSE(Exists("C:\\broken.exe"));
}

TEST_F(FileOperations, AtomicWriteReplacesWholeAndLeavesNoTemporary) {
  root_.Put("COURSE/globs.dat", "old contents");
  // 0640 differs from the usual mode of a new file, so finding it again below proves that the
  // replacement took over the old file's mode.
  ASSERT_EQ(::chmod((root_ / "COURSE/globs.dat").c_str(), 0640), 0);
  // 3 letters, a zero and 5 letters make 9 bytes, so the length must be honoured rather than the
  // end of a C string. The path is in another case, and the name on disk stays globs.dat.
  ASSERT_TRUE(WriteAllAtomic("C:\\course\\GLOBS.DAT", "new\0bytes", 9));
  EXPECT_EQ(root_.Get("COURSE/globs.dat"), std::string("new\0bytes", 9));
  struct stat st;
  ASSERT_EQ(::stat((root_ / "COURSE/globs.dat").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  // Zero bytes is a valid write and makes an empty file.
  ASSERT_TRUE(WriteAllAtomic("C:\\course\\temp.$$$", "", 0));
  // The exact list shows that no second spelling and no temporary was left in the folder.
  EXPECT_EQ(Names("C:\\course\\*"), (std::vector<std::string>{"globs.dat", "temp.$$$"}));
  // The missing folder is not made on the way; the write fails.
  EXPECT_FALSE(WriteAllAtomic("C:\\nowhere\\velan.cfg", "x", 1));
  EXPECT_FALSE(WriteAllAtomic("C:\\course", "x", 1));  // a folder

  auto data = ReadAll("C:\\COURSE\\globs.dat");
  ASSERT_TRUE(data);
  EXPECT_EQ(std::string(data->begin(), data->end()), std::string("new\0bytes", 9));
  EXPECT_FALSE(ReadAll("C:\\course\\none.dat"));
}

// The host's own files: replaced whole with the run bits asked for, a planted
// link replaced and never read or written through.
TEST(HostFiles, ReplaceReadAndRemoveWithoutFollowingLinks) {
  velan_test::TempFolder root;
  root.Put("outside", "precious");
  // The host functions take absolute UTF-8 paths and need no drive table, so this test sets none.
  const std::string entry = root / "Велан.desktop";
  ASSERT_TRUE(host::WriteAllAtomic(entry, "runnable", 8, true));
  EXPECT_TRUE(host::IsExecutable(entry));
  // Replacing the runnable file with the flag off must clear its run bits. Here the mode follows
  // the flag, unlike the drive layer's write, which keeps the mode of the old file.
  ASSERT_TRUE(host::WriteAllAtomic(entry, "plain", 5, false));
  EXPECT_FALSE(host::IsExecutable(entry));
  auto bytes = host::ReadAll(entry);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "plain");
  struct stat st;
  ASSERT_EQ(::stat(entry.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);

  const std::string link = root / "link.desktop";
  std::filesystem::create_symlink(root / "outside", link);
  EXPECT_TRUE(host::Exists(link));
  EXPECT_FALSE(host::ReadAll(link)) << "a link is not read through";
  // The write puts a new file in place of the link, so the bytes of "outside" stay as they were
  // and the name is no longer a link.
  ASSERT_TRUE(host::WriteAllAtomic(link, "mine", 4, false));
  EXPECT_EQ(root.Get("outside"), "precious");
  EXPECT_FALSE(std::filesystem::is_symlink(link));

  EXPECT_FALSE(host::WriteAllAtomic(root / "missing/x.desktop", "x", 1, false)) << "the folder must be there";
  EXPECT_FALSE(host::WriteAllAtomic("relative.desktop", "x", 1, false));
  ASSERT_TRUE(host::CreateFolder(root / "menus"));
  EXPECT_TRUE(host::IsFolder(root / "menus"));
  EXPECT_FALSE(host::WriteAllAtomic(root / "menus", "x", 1, false)) << "a folder";
  EXPECT_FALSE(host::Delete(root / "menus")) << "a folder is not deleted as a file";
  EXPECT_TRUE(host::RemoveFolder(root / "menus"));
  EXPECT_TRUE(host::Delete(entry));
  EXPECT_FALSE(host::Exists(entry));
  // Counts the folder's entries. The launcher and "menus" were deleted above, so a temporary left
  // by any of the writes would make the count 3 or more.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root.path()), std::filesystem::directory_iterator()), 2)
      << "outside and link, no temporary";
}

// A temporary of a writer that is still at work: it holds the lock of it.
int LiveTemporary(const std::string& host) {
  // The caller owns the returned descriptor, and closing it is what ends the lock.
  int fd = ::open(host.c_str(), O_RDWR | O_CREAT, 0666);
  // The zeroed fields matter: start 0 with length 0 covers the whole file, and an
  // open-file-description lock requires l_pid to be 0.
  struct flock l {};
  l.l_type = F_WRLCK;
  l.l_whence = SEEK_SET;
  // This kind of lock belongs to the open file description, not to the process. A clean-up in this
  // same process that opens the file anew therefore meets it, which an ordinary fcntl lock would
  // not bring about.
  EXPECT_EQ(::fcntl(fd, F_OFD_SETLK, &l), 0);
  return fd;
}

TEST_F(FileOperations, StaleTemporariesOfTheFileGoOthersStay) {
  // The form that counts as stale: a dot, the file's name, a dot, twelve lower-case hex digits and
  // ".tmp".
  const std::vector<std::string> stale = {".velan.cfg.0123456789ab.tmp", ".velan.cfg.ffffffffffff.tmp"};
  // Other files' temporaries, names only like ours, and a writer at work.
  const std::vector<std::string> kept = {".errors.mst.0123456789ab.tmp", ".velan.cfg.0123456789AB.tmp",
                                         ".velan.cfg.0123.tmp", "velan.cfg.0123456789ab.tmp",
                                         ".velan.cfg.0123456789ab.tmpx", ".velan.cfg.0123456789abc.tmp"};
  for (const std::string& n : stale) root_.Put("COURSE/" + n, "old");
  // Each kept name breaks that form in one way: another file's name, capital hex digits, four
  // digits, no leading dot, a letter after ".tmp", and thirteen digits.
  for (const std::string& n : kept) root_.Put("COURSE/" + n, "keep");
  root_.Put("COURSE/velan.cfg", "cfg");
  // The name has the full stale form, so the lock alone keeps it from being removed.
  const int live = LiveTemporary(root_ / "COURSE/.velan.cfg.aaaaaaaaaaaa.tmp");
  // The link also has the right form, but it must stay, and the file it points to must stay unread
  // and unwritten by the clean-up.
  std::filesystem::create_symlink(root_ / "secret", root_ / "COURSE/.velan.cfg.bbbbbbbbbbbb.tmp");
  root_.Put("secret", "secret");

  // No clean-up is asked for here; the atomic write does it for the file it replaces.
  ASSERT_TRUE(WriteAllAtomic("C:\\course\\velan.cfg", "new", 3));
  EXPECT_EQ(root_.Get("COURSE/velan.cfg"), "new");
  for (const std::string& n : stale) EXPECT_FALSE(std::filesystem::exists(root_ / ("COURSE/" + n))) << n;
  for (const std::string& n : kept) EXPECT_EQ(root_.Get("COURSE/" + n), "keep") << n;
  EXPECT_TRUE(std::filesystem::exists(root_ / "COURSE/.velan.cfg.aaaaaaaaaaaa.tmp"));
  EXPECT_TRUE(std::filesystem::is_symlink(root_ / "COURSE/.velan.cfg.bbbbbbbbbbbb.tmp"));
  EXPECT_EQ(root_.Get("secret"), "secret");
  ::close(live);

  // Once its writer is gone, the next clean-up takes it; the start of a
  // program cleans without writing.
  RemoveStaleTemporaries("C:\\course\\VELAN.CFG");
  // The same name that survived above goes now that its lock is closed, although the path was
  // given in capitals.
  EXPECT_FALSE(std::filesystem::exists(root_ / "COURSE/.velan.cfg.aaaaaaaaaaaa.tmp"));
  // This temporary was kept earlier only because it belongs to another file; cleaning for
  // errors.mst takes it.
  RemoveStaleTemporaries("C:\\course\\errors.mst");
  EXPECT_FALSE(std::filesystem::exists(root_ / "COURSE/.errors.mst.0123456789ab.tmp"));
}

TEST_F(FileOperations, FaultHookFailsEveryWriteOfTheFileAndTellsWhy) {
  root_.Put("COURSE/velan.cfg", "old");
  root_.Put("COURSE/answers.txt", "lines");
  // The hook gets a path and returns an errno value, or 0 to let the write go on. The length is
  // tested first because size() - 9 would wrap round for a shorter path and substr would throw.
  SetWriteFaultForTests([](std::string_view path) {
    return path.size() >= 9 && path.substr(path.size() - 9) == "velan.cfg" ? ENOSPC : 0;
  });
  EXPECT_FALSE(WriteAllAtomic("C:\\course\\velan.cfg", "new", 3));
  EXPECT_EQ(LastFailure(), Failure::DiskFull);
  // Opening is not a write, so it succeeds under the hook, while each changing call on the handle
  // fails.
  auto f = File::Open("C:\\course\\velan.cfg", Access::ReadWrite, Share::DenyNone, Disposition::OpenExisting);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->Write("x", 1), -1);
  EXPECT_FALSE(f->Flush());
  EXPECT_FALSE(f->Truncate(0));
  f.reset();
  // The target's name ends in "velan.cfg" too, so the hook applies to it. The list below shows
  // that no part of the copy stays.
  EXPECT_FALSE(CopyFile("C:\\course\\answers.txt", "C:\\course\\copy.velan.cfg", true));
  EXPECT_EQ(root_.Get("COURSE/velan.cfg"), "old");
  EXPECT_EQ(Names("C:\\course\\*"), (std::vector<std::string>{"answers.txt", "velan.cfg"}));
  // Other files are written.
  EXPECT_TRUE(WriteAllAtomic("C:\\course\\answers.txt", "new", 3));
  // Without the hook the same write goes through, so the failures above came from it alone.
  SetWriteFaultForTests(nullptr);
  EXPECT_TRUE(WriteAllAtomic("C:\\course\\velan.cfg", "new", 3));

  // Reasons of opens that fail.
  EXPECT_FALSE(File::Open("C:\\course\\none.txt", Access::Write, Share::DenyNone, Disposition::OpenExisting));
  EXPECT_EQ(LastFailure(), Failure::Missing);
  // The handle lives to the end of the test, so the next open meets an exclusive holder and
  // reports InUse rather than Missing.
  auto held = File::Open("C:\\course\\velan.cfg", Access::ReadWrite, Share::Exclusive, Disposition::OpenExisting);
  EXPECT_FALSE(File::Open("C:\\course\\velan.cfg", Access::Write, Share::DenyNone, Disposition::OpenExisting));
  EXPECT_EQ(LastFailure(), Failure::InUse);
}

// A FIFO or a device under a file's name is refused at once, for every kind
// of open and by the whole-file reader, instead of holding the program in
// the open or the read for ever. Each open runs in a child that an alarm ends.
TEST_F(FileOperations, OnlyRegularFilesAreOpened) {
  // Opening a FIFO normally waits for the other end, and no other end ever comes here.
  ASSERT_EQ(::mkfifo((root_ / "lv.ini").c_str(), 0666), 0);
  // /dev/zero never reaches an end, so a whole read that did not check the kind of file would go
  // on without limit.
  std::filesystem::create_symlink("/dev/zero", root_ / "globs.dat");
  // The calls are kept as functions so that they run inside the child and not while the table is
  // being built.
  struct Case {
    const char* name;
    std::function<bool()> open;  // true when it was refused as it should be
  } cases[] = {
      {"FIFO read", [] { return !File::Open("C:\\lv.ini", Access::Read, Share::ReadOnly, Disposition::OpenExisting); }},
      {"FIFO read and write",
       [] { return !File::Open("C:\\lv.ini", Access::ReadWrite, Share::DenyNone, Disposition::OpenAlways); }},
      {"FIFO write", [] { return !File::Open("C:\\lv.ini", Access::Write, Share::DenyNone, Disposition::OpenExisting); }},
      {"FIFO whole read", [] { return !ReadAll("C:\\lv.ini"); }},
      {"device read", [] { return !File::Open("C:\\globs.dat", Access::Read, Share::DenyNone, Disposition::OpenExisting); }},
      {"device whole read", [] { return !ReadAll("C:\\globs.dat"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pid_t pid = fork();
    // The child exits with 0 only if the open was refused and the reason is Denied. An open that
    // blocks is ended by the alarm's signal, which makes WIFEXITED false in the parent. _exit
    // skips the exit handlers and output buffers inherited from the parent.
    if (pid == 0) {
      alarm(5);
      _exit(c.open() && LastFailure() == Failure::Denied ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "the open did not return";
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
  EXPECT_TRUE(Exists("C:\\lv.ini"));  // it stays as it was
}

// A disk that fills up: a file-size limit in a child process makes the writes
// fail with the system's own error.
TEST_F(FileOperations, ReplacementBeyondTheFileSizeLimitKeepsTheOldFile) {
  root_.Put("COURSE/temp.$$$", "old record");
  pid_t pid = fork();
  // The limit and the ignored signal last as long as the process, so they are set in a child that
  // ends right after.
  if (pid == 0) {
    // By default the signal kills a process that writes past the limit. Once ignored, the write
    // returns an error the layer can report.
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit {100, 100};
    setrlimit(RLIMIT_FSIZE, &limit);
    const std::string big(1000, 'x');
    const bool written = WriteAllAtomic("C:\\course\\temp.$$$", big.data(), big.size());
    // Three outcomes are kept apart: 0 is the expected refusal as TooLarge, 1 means the write of
    // 1000 bytes claimed success under a limit of 100, and 2 means it failed for another reason.
    _exit(written ? 1 : LastFailure() == Failure::TooLarge ? 0 : 2);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(root_.Get("COURSE/temp.$$$"), "old record");
  // The temporary that ran into the limit must be gone as well.
  EXPECT_EQ(Names("C:\\course\\*"), (std::vector<std::string>{"temp.$$$"}));
}

// A kill test learns every state a run can leave from this trace.
TEST_F(FileOperations, TraceHoldsEachFilesBytesAfterEveryWrite) {
  // The trace lies in a folder of its own, apart from the files under C: whose changes it records.
  velan_test::TempFolder outside;
  const std::string trace = outside / "trace";
  setenv("VELAN_WRITE_TRACE", trace.c_str(), 1);
  const std::string host = std::filesystem::path(root_.path()).string();
  ASSERT_TRUE(WriteAllAtomic("C:\\velan.cfg", "cfg", 3));
  auto f = File::Open("C:\\answers.txt", Access::ReadWrite, Share::DenyNone, Disposition::CreateAlways);
  ASSERT_TRUE(f);
  f->Write("ab", 2);
  f->Write("cd", 2);
  f->Truncate(1);
  f.reset();
  Delete("C:\\answers.txt");
  unsetenv("VELAN_WRITE_TRACE");
  // Comes after the variable is unset, so it must add nothing to the trace.
  WriteAllAtomic("C:\\velan.cfg", "not traced", 10);
  const std::string cfg = host + "/velan.cfg", answers = host + "/answers.txt";
  // Each record is the host path, a tab, the size, a line feed and then the whole contents, with
  // nothing after them. answers.txt gives 0 when created, 2 for "ab", 4 for "abcd", 1 for "a"
  // after the cut, and -1 once deleted. Closing the handle adds no record.
  EXPECT_EQ(outside.Get("trace"), cfg + "\t3\ncfg" + answers + "\t0\n" + answers + "\t2\nab" + answers +
                                      "\t4\nabcd" + answers + "\t1\na" + answers + "\t-1\n");
}

TEST(LineReader, CrLfEndsALineAndALastLineWithoutAnEndIsWhole) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
  };
  // An end of line closes a line and does not open another: "\r\n\r\nx\r\n" gives two empty lines
  // and "x", with no fourth. Empty text has no lines at all, not one empty line.
  const Case cases[] = {
      {"CR LF lines", "S:\\CLASS1\\W1\\\r\nreserved\r\n", {"S:\\CLASS1\\W1\\", "reserved"}},
      {"last line without an end", "0111111\r\nИванов"_cp1251, {"0111111", "Иванов"_cp1251}},
      {"empty file", "", {}},
      {"empty lines", "\r\n\r\nx\r\n", {"", "", "x"}},
      {"bare LF", "a\nb\r\n", {"a", "b"}},
      {"bare CR stays in the line", "a\rb\r\n", {"a\rb"}},
  };
  for (const auto& c : cases) {
    // Next hands out views, so each line is copied into a string for the comparison.
    LineReader reader(c.text);
    std::vector<std::string> got;
    while (auto line = reader.Next()) got.emplace_back(*line);
    EXPECT_EQ(got, c.lines) << c.name;
    // AtEnd must hold after the last line whether or not that line had an end, and for empty text
    // too.
    EXPECT_TRUE(reader.AtEnd()) << c.name;
  }
}

TEST(LineReader, ReadsAFileThroughTheLayer) {
  velan_test::TempFolder root;
  root.Put("units.aux", "Word:word:1:2:3\r\nExcel:excel:1:2:3");
  SetDriveTable({{"C:", root.path(), DriveType::Unknown}});
  // The name goes through the drive table and is found in another case. The last line has no end
  // and must still be returned.
  auto reader = LineReader::FromFile("C:\\UNITS.AUX");
  ASSERT_TRUE(reader);
  EXPECT_EQ(reader->Next(), std::optional<std::string_view>("Word:word:1:2:3"));
  EXPECT_EQ(reader->Next(), std::optional<std::string_view>("Excel:excel:1:2:3"));
  EXPECT_EQ(reader->Next(), std::nullopt);
  // A missing file gives no reader, which a caller can tell from a reader without lines.
  EXPECT_FALSE(LineReader::FromFile("C:\\flist.aux"));
}

}  // namespace
}  // namespace platform::file

namespace platform::file {
namespace {

// A link in the drive's folder points to a file outside it. Whatever would change the target is
// refused, while a whole replacement changes the name and not the target.
TEST(PlantedLinks, WritesDoNotFollowALinkUnderTheFileName) {
  velan_test::TempFolder root;
  root.Put("victim/grades.dat", "keep");
  root.MakeFolder("class");
  ASSERT_EQ(::symlink((root / "victim/grades.dat").c_str(), (root / "class/j.dat").c_str()), 0);
  // C: covers "class" alone, so the link leads out of the drive.
  SetDriveTable({{"C:", root / "class", DriveType::Unknown}});
  EXPECT_FALSE(File::Open("C:\\j.dat", Access::ReadWrite, Share::DenyNone, Disposition::OpenExisting));
  EXPECT_FALSE(File::Open("C:\\j.dat", Access::Write, Share::DenyNone, Disposition::OpenAlways));
  // Asks for read access only, but CreateAlways empties an existing file, so it has to be refused
  // like a write.
  EXPECT_FALSE(File::Open("C:\\j.dat", Access::Read, Share::DenyNone, Disposition::CreateAlways));
  EXPECT_FALSE(CopyFile("C:\\j.dat", "C:\\j.dat", true));
  EXPECT_EQ(root.Get("victim/grades.dat"), "keep");
  // Reading through it is harmless.
  EXPECT_TRUE(File::Open("C:\\j.dat", Access::Read, Share::DenyNone, Disposition::OpenExisting));
  // A rewrite replaces the link itself, never its target.
  EXPECT_TRUE(WriteAllAtomic("C:\\j.dat", "new", 3));
  EXPECT_EQ(root.Get("victim/grades.dat"), "keep");
  // The new bytes are found under the link's name, now held by a file of its own.
  EXPECT_EQ(root.Get("class/j.dat"), "new");
}

}  // namespace
}  // namespace platform::file
