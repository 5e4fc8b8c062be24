// The lock on a lock file between processes: held while its holder lives,
// gone when the holder is killed, seen by a program of another user that may
// only read the file, and never taken on something that is not a lock file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "platform/file/file_layer.h"
#include "platform/file/file_lock.h"
#include "temp_folder.h"

namespace platform::file {
namespace {

// Takes the lock in a child process (as the user nobody when this one is
// root); the outcome there.
FileLock::Outcome TakesInAnotherProcess(const std::string& path, bool as_another_user = false) {
  // The outcome travels back as the child's exit status, so 9 is reserved for a failed change of
  // user. The child leaves through _exit, which skips the exit handlers and buffered output copied
  // from the test program.
  pid_t pid = ::fork();
  if (pid == 0) {
    // The group goes first: once the user is no longer root, the group can't be changed. Without
    // root the flag has no effect.
    if (as_another_user && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(9);
    FileLock::Outcome outcome = FileLock::Outcome::Unguarded;
    // The lock stays in a named variable until the child exits; the process's end then releases
    // it, so a Taken result leaves nothing held.
    auto lock = FileLock::Take(path, &outcome);
    ::_exit(static_cast<int>(outcome));
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 9);
  return static_cast<FileLock::Outcome>(WEXITSTATUS(status));
}

class FileLocks : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(root_.path().empty());
    root_.MakeFolder("W1");
    // Maps S: to this test's own folder, so "S:\W1\velan.lck" is the file W1/velan.lck there.
    SetDriveTable({{"S:", root_.path(), DriveType::Remote}});
  }
  velan_test::TempFolder root_;
};

TEST_F(FileLocks, HeldWhileTheHolderLivesAndGoneWhenItIsKilled) {
  const std::string path = "S:\\W1\\velan.lck";
  EXPECT_FALSE(FileLock::HeldElsewhere(path));
  EXPECT_FALSE(std::filesystem::exists(root_ / "W1/velan.lck")) << "a look makes no file";

  pid_t holder = ::fork();
  if (holder == 0) {
    FileLock::Outcome outcome;
    // The child stops itself once Take has returned, and stays alive with the lock until the
    // parent kills it.
    auto lock = FileLock::Take(path, &outcome);
    ::raise(SIGSTOP);
    ::_exit(lock ? 0 : 1);
  }
  int status = 0;
  // WUNTRACED makes waitpid return when the child stops. Without it the parent would wait for an
  // exit that never comes; with it no sleep is needed to know that Take has run.
  ASSERT_EQ(::waitpid(holder, &status, WUNTRACED), holder);
  ASSERT_TRUE(WIFSTOPPED(status));
  EXPECT_TRUE(FileLock::HeldElsewhere(path));
  EXPECT_EQ(TakesInAnotherProcess(path), FileLock::Outcome::HeldElsewhere);
  FileLock::Outcome outcome;
  EXPECT_EQ(FileLock::Take(path, &outcome), nullptr);
  EXPECT_EQ(outcome, FileLock::Outcome::HeldElsewhere) << "another open in this process is another holder";

  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  // The holder was killed and reaped without running any destructor, so the file remains and only
  // the end of the process can have freed the lock.
  EXPECT_TRUE(std::filesystem::exists(root_ / "W1/velan.lck"));
  EXPECT_FALSE(FileLock::HeldElsewhere(path)) << "the lock file left behind holds nothing";
  auto lock = FileLock::Take(path, &outcome);
  ASSERT_NE(lock, nullptr);
  EXPECT_EQ(outcome, FileLock::Outcome::Taken);
  EXPECT_EQ(TakesInAnotherProcess(path), FileLock::Outcome::HeldElsewhere);
}

TEST_F(FileLocks, AnotherPathToTheSameFileMeetsTheSameLock) {
  // The same file is now reachable by two different paths, so comparing path strings would not
  // reveal the shared lock.
  std::filesystem::create_directory_symlink(root_ / "W1", root_ / "mount");
  SetDriveTable({{"S:", root_.path(), DriveType::Remote}, {"T:", root_ / "mount", DriveType::Remote}});
  FileLock::Outcome outcome;
  auto lock = FileLock::Take("S:\\W1\\velan.lck", &outcome);
  ASSERT_NE(lock, nullptr);
  EXPECT_TRUE(lock->Covers("t:\\VELAN.LCK"));
  // The same file name in another folder is a different lock.
  EXPECT_FALSE(lock->Covers("S:\\velan.lck"));
  EXPECT_TRUE(FileLock::HeldElsewhere("T:\\velan.lck"));
  EXPECT_EQ(TakesInAnotherProcess("T:\\velan.lck"), FileLock::Outcome::HeldElsewhere);
}

// The lock file made by one user is read-only for the others; their programs
// still see its lock and are seen.
TEST_F(FileLocks, AUserWhoMayOnlyReadTheFileStillMeetsTheLock) {
  // The other user needs to pass through these folders to reach the file at all.
  std::filesystem::permissions(root_.path(), std::filesystem::perms(0755));
  std::filesystem::permissions(root_ / "W1", std::filesystem::perms(0755));
  FileLock::Outcome outcome;
  auto lock = FileLock::Take("S:\\W1\\velan.lck", &outcome);
  ASSERT_NE(lock, nullptr);
  struct stat st;
  ASSERT_EQ(::stat((root_ / "W1/velan.lck").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
  // Without root the child can't become another user, so the file is made read-only for its owner
  // instead. Root ignores such modes, which is why the child changes user in that case.
  if (::geteuid() != 0) ::chmod((root_ / "W1/velan.lck").c_str(), 0444);
  EXPECT_EQ(TakesInAnotherProcess("S:\\W1\\velan.lck", true), FileLock::Outcome::HeldElsewhere);
  lock.reset();
  // Success after the release shows that the refusal before came from the lock and not from the
  // file's permissions.
  EXPECT_EQ(TakesInAnotherProcess("S:\\W1\\velan.lck", true), FileLock::Outcome::Taken);
}

TEST_F(FileLocks, WhatIsNoLockFileIsNotTaken) {
  struct Case {
    const char* name;
    std::string path;
    std::function<void()> make;
  } cases[] = {
      {"a folder under the name", "S:\\W1\\A.LCK", [&] { root_.MakeFolder("W1/A.LCK"); }},
      {"a FIFO under the name", "S:\\W1\\B.LCK", [&] { ::mkfifo((root_ / "W1/B.LCK").c_str(), 0644); }},
      {"a link under the name", "S:\\W1\\C.LCK",
       [&] {
         // The link points to an existing empty file, so being a link is the only thing left to
         // refuse.
         root_.Put("elsewhere", "");
         std::filesystem::create_symlink(root_ / "elsewhere", root_ / "W1/C.LCK");
       }},
      {"a folder that is missing", "S:\\W2\\velan.lck", [] {}},
      {"no such drive", "Q:\\velan.lck", [] {}},
  };
  for (const Case& c : cases) {
    c.make();
    // Starts with the wrong answer, so a Take that fails without setting the outcome is noticed.
    FileLock::Outcome outcome = FileLock::Outcome::Taken;
    EXPECT_EQ(FileLock::Take(c.path, &outcome), nullptr) << c.name;
    EXPECT_EQ(outcome, FileLock::Outcome::Unguarded) << c.name;
    EXPECT_FALSE(FileLock::HeldElsewhere(c.path)) << c.name;
  }
  // Trying to lock inside a missing folder must not create that folder.
  EXPECT_FALSE(std::filesystem::exists(root_ / "W2"));
}

}  // namespace
}  // namespace platform::file
