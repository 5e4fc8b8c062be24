/*
 * Opens one file twice with different access and share modes and checks whether the second open is
 * admitted, from a forked child and within the same process. The fixture puts a four-byte file in
 * a temporary folder and maps drive C: to it, so the DOS-style paths reach that file. Further
 * tests check that an exclusive hold ends with its handle or its process, and that a refused
 * replacement leaves the content alone.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/file/file_layer.h"
#include "temp_folder.h"

namespace platform::file {
namespace {

// Opens path in a child process; true when the open succeeded there.
bool OpensInAnotherProcess(const std::string& path, Access access, Share share,
                           Disposition disposition = Disposition::OpenExisting) {
  pid_t pid = ::fork();
  if (pid == 0) {
    // The exit status carries the answer. ::_exit skips destructors and exit handlers, so the
    // copied test runner is not torn down in the child, and f is released by the process ending.
    auto f = File::Open(path, access, share, disposition);
    ::_exit(f ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class ShareModes : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(root_.path().empty());
    // Stored in capitals while the tests ask for vls.ini, so each open also relies on names
    // matching without regard to case.
    root_.Put("VLS.INI", "1234");
    SetDriveTable({{"C:", root_.path(), DriveType::Unknown}});
  }
  velan_test::TempFolder root_;
};

TEST_F(ShareModes, ConflictsBetweenProcesses) {
  struct Case {
    const char* name;
    Access first_access;
    Share first_share;
    Access second_access;
    Share second_share;
    bool second_opens;
  };
  using A = Access;
  using S = Share;
  // Both directions must agree: the second access has to fit the first share, and the first access
  // the second share. In the exclusive probe row the holder denies nothing, yet the open fails
  // because the newcomer would shut out the existing reader.
  const Case cases[] = {
      {"both share everything", A::ReadWrite, S::DenyNone, A::ReadWrite, S::DenyNone, true},
      {"readers that share reading", A::Read, S::ReadOnly, A::Read, S::ReadOnly, true},
      {"writer meets a reader that denies writing", A::Read, S::ReadOnly, A::Write, S::DenyNone, false},
      {"reader meets a writer that shares writing only", A::Write, S::WriteOnly, A::Read, S::DenyNone, false},
      {"write probes that share writing", A::Write, S::WriteOnly, A::Write, S::WriteOnly, true},
      {"exclusive holder refuses a reader", A::ReadWrite, S::Exclusive, A::Read, S::DenyNone, false},
      {"exclusive probe refused by a reader", A::Read, S::DenyNone, A::ReadWrite, S::Exclusive, false},
      {"denying writing to a reader is fine", A::Read, S::DenyNone, A::Read, S::ReadOnly, true},
      {"denying writing to a writer fails", A::Write, S::DenyNone, A::Read, S::ReadOnly, false},
      {"denying reading to a writer is fine", A::Write, S::DenyNone, A::Write, S::WriteOnly, true},
  };
  for (const auto& c : cases) {
    auto first = File::Open("C:\\vls.ini", c.first_access, c.first_share, Disposition::OpenExisting);
    ASSERT_TRUE(first) << c.name;
    EXPECT_EQ(OpensInAnotherProcess("C:\\vls.ini",
                                    c.second_access, c.second_share),
              c.second_opens)
        << c.name;
    // Within one process two handles obey the same rules.
    EXPECT_EQ(File::Open("C:\\VLS.ini", c.second_access, c.second_share, Disposition::OpenExisting) != nullptr,
              c.second_opens)
        << c.name << " (same process)";
  }
}

TEST_F(ShareModes, ClosingOrDyingGivesTheFileBack) {
  {
    auto holder = File::Open("C:\\vls.ini", Access::ReadWrite, Share::Exclusive, Disposition::OpenExisting);
    ASSERT_TRUE(holder);
    EXPECT_FALSE(OpensInAnotherProcess("C:\\vls.ini", Access::Read, Share::DenyNone));
  }
  EXPECT_TRUE(OpensInAnotherProcess("C:\\vls.ini", Access::ReadWrite, Share::Exclusive));

  // A holder that dies without closing.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t holder = ::fork();
  if (holder == 0) {
    auto f = File::Open("C:\\vls.ini", Access::ReadWrite, Share::Exclusive, Disposition::OpenExisting);
    char b = f ? '1' : '0';
    (void)!::write(ready[1], &b, 1);
    ::pause();
    ::_exit(0);
  }
  char b = 0;
  // Blocks until the child has tried its open; without this wait the parent could get in first.
  ASSERT_EQ(::read(ready[0], &b, 1), 1);
  ASSERT_EQ(b, '1');
  EXPECT_FALSE(File::Open("C:\\vls.ini", Access::Read, Share::DenyNone, Disposition::OpenExisting));
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
  // waitpid has returned by now, so the dead child's descriptors are closed and this open cannot
  // race with its exit.
  EXPECT_TRUE(File::Open("C:\\vls.ini", Access::ReadWrite, Share::Exclusive, Disposition::OpenExisting));
}

TEST_F(ShareModes, RefusedReplaceLeavesTheContent) {
  auto reader = File::Open("C:\\vls.ini", Access::Read, Share::ReadOnly, Disposition::OpenExisting);
  ASSERT_TRUE(reader);
  // CreateAlways empties an existing file, so the share check has to come before any truncation.
  EXPECT_FALSE(OpensInAnotherProcess("C:\\vls.ini", Access::Write, Share::DenyNone, Disposition::CreateAlways));
  EXPECT_EQ(root_.Get("VLS.INI"), "1234");
  EXPECT_FALSE(WriteAllAtomic("C:\\vls.ini", "new", 3));
  EXPECT_EQ(root_.Get("VLS.INI"), "1234");
}

}  // namespace
}  // namespace platform::file
