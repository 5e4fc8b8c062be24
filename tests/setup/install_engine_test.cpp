// Whole installations through the engine over a temporary computer.
#include "setup/install_engine.h"

#include <cerrno>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/workplace_struct.h"
#include "platform/text/cp1251.h"
#include "setup_fixture.h"

namespace setup::testing {
namespace {

using namespace platform::text::literals;

// Each test gets a fresh temporary distribution on S: and a prepared state for a courses
// installation. It then drives one engine by hand: StartInstall first, CopyNextFile until it
// returns true, and RollBack for a cancel. What counts is the tree left on the disk, which the
// tests compare with mkdist's file contents or with a listing taken before the run. A call that
// returns false has handled one file. The call that returns true does the closing work, so a test
// that stops before it sees the installation half done.
class InstallEngineTest : public SetupFixture {
 protected:
  void SetUp() override {
    // The base comes first because it makes the folders that the next lines write into.
    // PrepareState comes last and fills st_, so a test that wants another target or mode changes
    // st_ after this point.
    SetupFixture::SetUp();
    WriteDist();
    fs::create_directories(s_ / "NET" / "CLASS1");
    PrepareState(st_, true);
  }

  // Runs the copy to its end; the number of steps taken.
  int CopyAll(InstallEngine& engine) {
    // Counts only the calls that returned false, so ten files give 10 although CopyNextFile was
    // called eleven times. The bound of 1000 turns an engine that never reports its end into a
    // failed expectation instead of a test that hangs.
    int steps = 0;
    while (!engine.CopyNextFile() && steps < 1000) ++steps;
    return steps;
  }

  fs::path Target() { return c_ / "Velan"; }

  // The listing of TreeOf has one entry a folder, as "WORD97/", and one a file with its content,
  // as "velan.exe=old velan.exe". Comparing two listings therefore finds changed contents as well
  // as missing or added names.
  std::vector<std::string> Tree() { return TreeOf(Target()); }

  // An earlier installation of all three courses, each file saying what it is.
  void WriteEarlierInstallation() {
    // Each file's content is "old " and its own path, so a file put back under the wrong name
    // shows up in the comparison. old.bmp is no longer part of the new distribution, and WIN95 is
    // a course that the prepared state does not choose.
    for (const char* f : {"velan.exe", "velan.cfg", "WORD97/word97.tps", "WORD97/word97.ips", "WORD97/DATA/old.bmp",
                          "WORD97/DATA/pic1.bmp", "EXCEL97/excel97.tps", "WIN95/win95.tps", "WIN95/DATA/desk.bmp"})
      WriteHost(Target() / f, std::string("old ") + f);
  }

  // Runs body in a child process whose files may grow to limit bytes at most
  // (a disk that fills up); the child's exit code.
  int InChildWithFileLimit(rlim_t limit, const std::function<void()>& body) {
    // The child works on a copy of this process's memory, so changes to st_ or to the engine are
    // lost with it; only the files it leaves on the disk reach the parent. A failed EXPECT inside
    // the body would not reach the parent either, which is why the bodies report by exit codes.
    pid_t pid = fork();
    if (pid == 0) {
      // The write past the limit then fails with an error instead of a signal.
      signal(SIGXFSZ, SIG_IGN);
      // Both the soft and the hard limit are lowered, which an ordinary process cannot take back.
      // That is one more reason for the child: in the test process the limit would stay for all
      // later tests.
      struct rlimit rl = {limit, limit};
      if (setrlimit(RLIMIT_FSIZE, &rl) != 0) _exit(90);
      // The body may leave early with _exit and a number of its own, which tells the failed check.
      // Reaching the next line means that all checks held and that the body's engine has already
      // been destroyed.
      body();
      _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal has no exit code and gives -1, which no body uses, so a crash is
    // not taken for success.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  fs::path Workplace() { return s_ / "NET" / "CLASS1" / "W2"; }

  InstallState st_;
};

TEST_F(InstallEngineTest, CoursesInstallWritesTheTreeAndTheWorkplaceFiles) {
  // An earlier record of the teacher's program: only its status may change.
  WorkplaceBytes jdat;
  // The pattern makes the two status bytes differ from what the installation writes: byte 77 holds
  // 77 * 7 + 3 = 542, which is 30 in eight bits, and byte 78 holds 37. The expected 99 and 0 can
  // therefore come from the engine alone.
  for (size_t i = 0; i < jdat.size(); ++i) jdat[i] = static_cast<uint8_t>(i * 7 + 3);
  WriteHost(Workplace() / "j.dat", std::string(jdat.begin(), jdat.end()));

  InstallEngine engine(st_);
  StartResult start = engine.StartInstall(800 + 3000);
  ASSERT_EQ(start.outcome, StartOutcome::Started) << start.message;
  EXPECT_EQ(CopyAll(engine), 1 + 6 + 3) << "one step per copied file";
  EXPECT_EQ(engine.gauge(), 100);
  EXPECT_TRUE(engine.failures().empty());

  // FileContent depends on the file name alone, so the folder is cut off before the comparison.
  for (const char* f : {"velan.exe", "WORD97/word97.tps", "WORD97/_word9.ips", "WORD97/DATA/pic1.bmp",
                        "EXCEL97/excel97.tps", "EXCEL97/DATA/sheet.bmp"}) {
    std::string name = fs::path(f).filename().string();
    EXPECT_EQ(ReadHost(Target() / f), mkdist::FileContent(name)) << f;
  }
  EXPECT_FALSE(fs::exists(Target() / "WIN95")) << "a course not chosen is not installed";
  EXPECT_TRUE(fs::exists(Target() / "WORD97" / "DATA"));

  // Cyrillic text on the installed computer is in code page 1251 while this source is not, hence
  // the suffix on the literals. The chosen courses follow in their order as title:folder, and the
  // same bytes are expected at the workplace and in the target.
  const std::string cfg = "011111010\r\n"_cp1251 + std::string("Неизвестный\r\n"_cp1251) +
                          "NETVERSION\r\nWord 97:WORD97\r\nExcel 97:EXCEL97\r\n";
  EXPECT_EQ(ReadHost(Workplace() / "velan.cfg"), cfg);
  EXPECT_EQ(ReadHost(Target() / "velan.cfg"), cfg);
  // The line names the workplace folder as the student's computer sees it, on S: and with a
  // closing backslash. The teacher's vnet.ini, checked further down, has no such backslash.
  EXPECT_EQ(ReadHost(c_ / "WINDOWS" / "wrd.ini"), "S:\\NET\\CLASS1\\W2\\\r\n0\r\n");
  EXPECT_EQ(ReadHost(Workplace() / "vls.ini"), "0000");
  EXPECT_EQ(ReadHost(Target() / "vls.ini"), "0000");

  std::string after = ReadHost(Workplace() / "j.dat");
  ASSERT_EQ(after.size(), 1337u);
  // The whole record is compared, not just the two changed bytes, so a write that shifts, shortens
  // or overwrites anything else in it is found too.
  WorkplaceBytes expected = jdat;
  expected[77] = 99;
  expected[78] = 0;
  EXPECT_EQ(after, std::string(expected.begin(), expected.end()));
  EXPECT_TRUE(fs::is_empty(Target() / "WORD97" / "DATA") == false);
  for (auto& e : fs::directory_iterator(Target()))
    EXPECT_EQ(e.path().filename().string().find(".$$$"), std::string::npos) << "nothing held aside is left";
}

TEST_F(InstallEngineTest, InstallIntoADriveRoot) {
  // The root of a drive is there before the run, so target_existed becomes true. StartInstall
  // writes that answer into st_ itself, which is why the tests read it from st_ after the call.
  st_.target_folder = "C:";
  InstallEngine engine(st_);
  ASSERT_EQ(engine.StartInstall(0).outcome, StartOutcome::Started);
  EXPECT_TRUE(st_.target_existed);
  CopyAll(engine);
  EXPECT_TRUE(engine.failures().empty());
  EXPECT_EQ(ReadHost(c_ / "velan.exe"), mkdist::FileContent("velan.exe"));
  EXPECT_EQ(ReadHost(c_ / "WORD97" / "DATA" / "pic1.bmp"), mkdist::FileContent("pic1.bmp"));
  EXPECT_TRUE(fs::exists(c_ / "WINDOWS" / "wrd.ini"));
}

TEST_F(InstallEngineTest, InstallTwoFoldersDeepMakesTheMissingFoldersAndACancelTakesThemAway) {
  st_.target_folder = "C:\\Мои программы\\Велан 2"_cp1251;
  {
    // The block destroys the first engine before the second one starts, so that the two runs
    // cannot meet at the journal.
    InstallEngine engine(st_);
    ASSERT_EQ(engine.StartInstall(0).outcome, StartOutcome::Started);
    EXPECT_FALSE(st_.target_existed);
    CopyAll(engine);
    EXPECT_TRUE(engine.failures().empty());
    EXPECT_EQ(ReadHost(c_ / "Мои программы" / "Велан 2" / "velan.exe"), mkdist::FileContent("velan.exe"));
  }
  // With the folders deleted by hand the second run again finds no target. Had they stayed, they
  // would count as an earlier installation and the cancel would have to keep them.
  fs::remove_all(c_ / "Мои программы");
  InstallEngine engine(st_);
  ASSERT_EQ(engine.StartInstall(0).outcome, StartOutcome::Started);
  for (int i = 0; i < 3; ++i) ASSERT_FALSE(engine.CopyNextFile());
  engine.RollBack();
  EXPECT_FALSE(fs::exists(c_ / "Мои программы")) << "the folders made for the target go with it";
}

// The program file is installed runnable because its source is; a file
// without the run bit stays without it, whatever its name.
TEST_F(InstallEngineTest, TheRunBitComesFromTheSource) {
  const fs::path setup = s_ / "NET" / "SETUP";
  struct Case {
    const char* source;  // under SETUP
    const char* installed;
    fs::perms perms;
  } cases[] = {
      {"velan.exe", "velan.exe", fs::perms(0755)},
      {"WORD97/word97.tps", "WORD97/word97.tps", fs::perms(0644)},
      {"EXCEL97/excel97.tps", "EXCEL97/excel97.tps", fs::perms(0750)},
      {"EXCEL97/DATA/sheet.bmp", "EXCEL97/DATA/sheet.bmp", fs::perms(0444)},
  };
  // The bits are set on the sources after SetUp has written them and before the engine copies.
  // 0750 is there to show that the run bits are taken over one by one: owner and group may run the
  // file, others may not.
  for (const Case& c : cases) fs::permissions(setup / c.source, c.perms);
  InstallEngine engine(st_);
  ASSERT_EQ(engine.StartInstall(0).outcome, StartOutcome::Started);
  CopyAll(engine);
  ASSERT_TRUE(engine.failures().empty());
  for (const Case& c : cases) {
    const fs::perms installed = fs::status(Target() / c.installed).permissions();
    EXPECT_EQ(installed & (fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec),
              c.perms & (fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec))
        << c.source;
    // The case with 0444 tests this line: its copy takes no run bit and must still be writable by
    // its owner, although the source is not.
    EXPECT_NE(installed & fs::perms::owner_write, fs::perms::none) << c.source << ": a read-only mark is cleared";
  }
}

TEST_F(InstallEngineTest, TheDrivesWhoseDiskWasFullAreNamed) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    // The hook gets the path in the form the installed computer uses, with drive letter and
    // backslashes, and returns an errno value to fail the write or 0 to let it pass. ENOSPC and
    // EDQUOT must both count as a full disk, while EACCES and a missing source must fail without
    // naming a drive. In the second case two files fail on C:, vls.ini in the target and wrd.ini,
    // yet C: is expected once.
    std::function<int(std::string_view)> fault;
    std::vector<std::string> full;
  } cases[] = {
      {"a course file on C:", [] {},
       [](std::string_view p) { return p.starts_with("C:\\Velan\\EXCEL97\\") ? ENOSPC : 0; }, {"C:"}},
      {"wrd.ini on C: and the workplace's files on S:", [] {},
       [](std::string_view p) { return p.ends_with("vls.ini") || p.ends_with("wrd.ini") ? ENOSPC : 0; },
       {"C:", "S:"}},
      {"a quota", [] {}, [](std::string_view p) { return p.ends_with("wrd.ini") ? EDQUOT : 0; }, {"C:"}},
      {"a file that may not be written", [] {},
       [](std::string_view p) { return p.ends_with("wrd.ini") ? EACCES : 0; }, {}},
      {"a missing source", [this] { fs::remove(s_ / "NET" / "SETUP" / "velan.exe"); },
       [](std::string_view) { return 0; }, {}},
  };
  // Every case needs an untouched computer, so the one that the test framework has set up is taken
  // down first and the loop makes its own. The SetUp after the loop gives the framework's closing
  // TearDown something to take down.
  TearDown();
  for (const Case& c : cases) {
    SetUp();
    // The arranging functions capture this and not the paths, so they read s_ as the SetUp just
    // before left it.
    c.arrange();
    platform::file::SetWriteFaultForTests(c.fault);
    InstallEngine engine(st_);
    ASSERT_EQ(engine.StartInstall(0).outcome, StartOutcome::Started) << c.name;
    CopyAll(engine);
    // The hook belongs to the process and not to the fixture or the engine. It has to be taken off
    // before the next case writes its files.
    platform::file::SetWriteFaultForTests(nullptr);
    EXPECT_FALSE(engine.failures().empty()) << c.name;
    EXPECT_EQ(engine.full_disks(), c.full) << c.name;
    TearDown();
  }
  SetUp();
}

TEST_F(InstallEngineTest, MissingJdatIsNotCreatedAndNotAFailure) {
  InstallEngine engine(st_);
  ASSERT_EQ(engine.StartInstall(0).outcome, StartOutcome::Started);
  CopyAll(engine);
  // The installation changes the status in a j.dat that is there, as the first test shows, but
  // does not make one. Its absence must not count as a failure either, since that would be
  // reported to the user.
  EXPECT_FALSE(fs::exists(Workplace() / "j.dat"));
  EXPECT_TRUE(engine.failures().empty());
}

TEST_F(InstallEngineTest, FailedCopiesAreCollectedAndAFreshInstallationGoesAgain) {
  fs::remove(s_ / "NET" / "SETUP" / "WORD97" / "word97.tps");
  fs::remove(s_ / "NET" / "SETUP" / "velan.exe");
  InstallEngine engine(st_);
  ASSERT_EQ(engine.StartInstall(0).outcome, StartOutcome::Started);
  // A failed file does not stop the run: the eight other files are still tried, and the failures
  // are listed in the order of the copy. Only the closing call, the eleventh, sees that the list
  // is not empty and takes the installation back without RollBack being called.
  EXPECT_EQ(CopyAll(engine), 10) << "every record is tried";
  ASSERT_EQ(engine.failures().size(), 2u);
  EXPECT_EQ(engine.failures()[0], "C:\\Velan\\velan.exe");
  EXPECT_EQ(engine.failures()[1], "C:\\Velan\\WORD97\\word97.tps");
  EXPECT_TRUE(engine.rolled_back());
  EXPECT_TRUE(engine.restored());
  EXPECT_FALSE(fs::exists(Target())) << "the target this run made goes with what was copied into it";
  EXPECT_FALSE(fs::exists(Workplace())) << "no configuration for an installation that is not there";
  EXPECT_FALSE(fs::exists(c_ / "WINDOWS" / "wrd.ini"));
  // This is the journal. It must be gone once the roll back is complete, or the next start would
  // find a run to recover.
  EXPECT_FALSE(fs::exists(c_ / "WINDOWS" / "setup.$$$"));
}

TEST_F(InstallEngineTest, ReinstallKeepsChosenCoursesAndTakesOthersAway) {
  // An earlier installation with all three courses and an old DATA file.
  for (const char* f : {"WORD97/word97.tps", "WORD97/DATA/old.bmp", "WIN95/win95.tps", "WIN95/DATA/desk.bmp", "keep.txt"})
    WriteHost(Target() / f, "old");
  InstallEngine engine(st_);
  ASSERT_EQ(engine.StartInstall(0).outcome, StartOutcome::Started);
  EXPECT_TRUE(st_.target_existed);
  // WORD97 was written above and EXCEL97 was not, so the flags differ between the two chosen
  // courses. The target as a whole counts as existing in either case.
  EXPECT_TRUE(st_.course_folder_existed[0]);
  EXPECT_FALSE(st_.course_folder_existed[1]);
  CopyAll(engine);
  EXPECT_FALSE(fs::exists(Target() / "WORD97" / "DATA" / "old.bmp")) << "DATA of a chosen course is emptied";
  EXPECT_EQ(ReadHost(Target() / "WORD97" / "word97.tps"), mkdist::FileContent("word97.tps"));
  EXPECT_FALSE(fs::exists(Target() / "WIN95")) << "an installed course not chosen now is taken away";
  // keep.txt belongs to no course and is no program file, so a reinstallation must not touch it.
  EXPECT_EQ(ReadHost(Target() / "keep.txt"), "old");
}

TEST_F(InstallEngineTest, CancelWithAnEarlierInstallationPutsItBack) {
  for (const char* f : {"velan.exe", "WORD97/word97.tps", "WORD97/DATA/old.bmp", "WIN95/win95.tps", "WIN95/DATA/desk.bmp"})
    WriteHost(Target() / f, std::string("old ") + f);
  InstallEngine engine(st_);
  ASSERT_EQ(engine.StartInstall(0).outcome, StartOutcome::Started);
  // Four of the ten files are copied, enough for the new velan.exe to stand in place of the old
  // one, as the next line checks. Without that check the roll back could pass with nothing to
  // undo.
  for (int i = 0; i < 4; ++i) ASSERT_FALSE(engine.CopyNextFile());
  EXPECT_EQ(ReadHost(Target() / "velan.exe"), mkdist::FileContent("velan.exe"));
  engine.RollBack();

  // The EXCEL97 folder must be missing from this list, since the cancelled run made it. WIN95,
  // which the start had taken away as a course not chosen, must be back with its files.
  EXPECT_EQ(Tree(), (std::vector<std::string>{"WIN95/", "WIN95/DATA/", "WIN95/DATA/desk.bmp=old WIN95/DATA/desk.bmp",
                                             "WIN95/win95.tps=old WIN95/win95.tps", "WORD97/", "WORD97/DATA/",
                                             "WORD97/DATA/old.bmp=old WORD97/DATA/old.bmp",
                                             "WORD97/word97.tps=old WORD97/word97.tps", "velan.exe=old velan.exe"}));
  // The workplace's files are written by the closing call, which this run never reached.
  EXPECT_FALSE(fs::exists(Workplace() / "velan.cfg"));
}

TEST_F(InstallEngineTest, AFailingSourceInAReinstallLeavesTheOldFileAndACancelPutsTheTreeBack) {
  WriteEarlierInstallation();
  const std::vector<std::string> before = Tree();
  // A source that opens and then fails at its first read.
  const fs::path source = s_ / "NET" / "SETUP" / "WORD97" / "word97.tps";
  fs::remove(source);
  // Opening this file succeeds, but reading starts at address 0, which is not mapped, and fails. A
  // source that was merely missing would fail at the opening and would not show whether the old
  // file had already been cut.
  fs::create_symlink("/proc/self/mem", source);

  InstallEngine engine(st_);
  ASSERT_EQ(engine.StartInstall(0).outcome, StartOutcome::Started);
  // All ten files are handled, but the eleventh call is left out on purpose: it would roll back by
  // itself because of the failure, and the half-installed tree checked below could not be seen.
  for (int i = 0; i < 10; ++i) ASSERT_FALSE(engine.CopyNextFile()) << "step " << i;
  ASSERT_EQ(engine.failures(), std::vector<std::string>{"C:\\Velan\\WORD97\\word97.tps"});
  // The old file can survive only if the new content is first written under another name and moved
  // into place when it is whole.
  EXPECT_EQ(ReadHost(Target() / "WORD97" / "word97.tps"), "old WORD97/word97.tps") << "not cut to 0 bytes";
  EXPECT_EQ(ReadHost(Target() / "velan.exe"), mkdist::FileContent("velan.exe")) << "the files after it are copied";
  EXPECT_EQ(ReadHost(Target() / "EXCEL97" / "excel97.tps"), mkdist::FileContent("excel97.tps"));

  engine.RollBack();  // the confirmed cancel
  EXPECT_EQ(Tree(), before);
}

TEST_F(InstallEngineTest, ADiskThatFillsUpLeavesEveryFileWholeAndACancelPutsTheTreeBack) {
  WriteEarlierInstallation();
  const std::vector<std::string> before = Tree();
  // One course file larger than the disk can still take.
  const std::string big(200 * 1024, 'w');
  WriteHost(s_ / "NET" / "SETUP" / "WORD97" / "word97.tps", big);
  // The big file is 200 kilobytes against a limit of 64, so its copy stops part-way. The limit
  // holds for each file by itself, so the small files after it still fit.
  constexpr rlim_t kRoomLeft = 64 * 1024;

  // The copy fails part-way; every other file is copied; then a cancel.
  EXPECT_EQ(InChildWithFileLimit(kRoomLeft, [&] {
              InstallEngine engine(st_);
              if (engine.StartInstall(0).outcome != StartOutcome::Started) _exit(1);
              // Ten calls without the closing one, as in the test before, so that the cancel below
              // is what undoes the run. The exit codes tell the checks apart: 1 for the start, 2
              // for an early end, 3 for the failures, 4 for the old file.
              for (int i = 0; i < 10; ++i)
                if (engine.CopyNextFile()) _exit(2);
              if (engine.failures() != std::vector<std::string>{"C:\\Velan\\WORD97\\word97.tps"}) _exit(3);
              if (ReadHost(Target() / "WORD97" / "word97.tps") != "old WORD97/word97.tps") _exit(4);
              engine.RollBack();
            }),
            0);
  EXPECT_EQ(Tree(), before);

  // The same copy to its end: the earlier installation comes back byte for
  // byte, the workplace's files as they were, nothing held or half copied left.
  WriteHost(Workplace() / "velan.cfg", "old workplace cfg");
  WriteHost(c_ / "WINDOWS" / "wrd.ini", "old wrd");
  // These listings are taken after the two old files are written and before the second run. They
  // catch a changed velan.cfg or wrd.ini as well as a vls.ini, a journal or a held file left
  // behind.
  const std::vector<std::string> server_before = TreeOf(s_ / "NET" / "CLASS1");
  const std::vector<std::string> windows_before = TreeOf(c_ / "WINDOWS");
  EXPECT_EQ(InChildWithFileLimit(kRoomLeft, [&] {
              InstallEngine engine(st_);
              if (engine.StartInstall(0).outcome != StartOutcome::Started) _exit(1);
              CopyAll(engine);
              if (engine.failures() != std::vector<std::string>{"C:\\Velan\\WORD97\\word97.tps"}) _exit(3);
              // Both answers are needed: rolled_back says that the run was undone, restored that
              // everything could be put back.
              if (!engine.rolled_back() || !engine.restored()) _exit(4);
            }),
            0);
  EXPECT_EQ(Tree(), before);
  EXPECT_EQ(TreeOf(s_ / "NET" / "CLASS1"), server_before);
  EXPECT_EQ(TreeOf(c_ / "WINDOWS"), windows_before);
}

TEST_F(InstallEngineTest, ADiskThatFillsUpTakesAFreshInstallationAway) {
  WriteHost(s_ / "NET" / "SETUP" / "EXCEL97" / "DATA" / "sheet.bmp", std::string(200 * 1024, 's'));
  EXPECT_EQ(InChildWithFileLimit(64 * 1024, [&] {
              InstallEngine engine(st_);
              if (engine.StartInstall(0).outcome != StartOutcome::Started) _exit(1);
              CopyAll(engine);
              if (engine.failures() != std::vector<std::string>{"C:\\Velan\\EXCEL97\\DATA\\sheet.bmp"}) _exit(3);
              if (!engine.rolled_back() || !engine.restored()) _exit(4);
            }),
            0);
  EXPECT_FALSE(fs::exists(Target()));
  EXPECT_FALSE(fs::exists(Workplace()));
  // The WINDOWS folder itself stays but must be empty: neither the journal nor wrd.ini may remain
  // from a run that was taken back.
  EXPECT_EQ(TreeOf(c_ / "WINDOWS"), std::vector<std::string>{});
}

TEST_F(InstallEngineTest, WorkplaceFilesThatCannotBeWrittenAreNamedAndKeepWhatWasThere) {
  WriteEarlierInstallation();
  WriteHost(Workplace() / "velan.cfg", "old workplace cfg");
  WriteHost(c_ / "WINDOWS" / "wrd.ini", "old wrd");
  // All course files are copied here and only some settings files fail. That does not undo the
  // installation: vls.ini, written in the same closing step, is there afterwards. The failures
  // come in the order workplace, target, WINDOWS.
  platform::file::SetWriteFaultForTests([](std::string_view path) {
    return path.ends_with("velan.cfg") || path.ends_with("wrd.ini") ? ENOSPC : 0;
  });
  InstallEngine engine(st_);
  ASSERT_EQ(engine.StartInstall(0).outcome, StartOutcome::Started);
  CopyAll(engine);
  platform::file::SetWriteFaultForTests(nullptr);
  EXPECT_EQ(engine.failures(), (std::vector<std::string>{"S:\\NET\\CLASS1\\W2\\velan.cfg", "C:\\Velan\\velan.cfg",
                                                         "C:\\WINDOWS\\wrd.ini"}));
  EXPECT_EQ(ReadHost(Workplace() / "velan.cfg"), "old workplace cfg");
  EXPECT_EQ(ReadHost(Target() / "velan.cfg"), "old velan.cfg");
  EXPECT_EQ(ReadHost(c_ / "WINDOWS" / "wrd.ini"), "old wrd");
  EXPECT_EQ(ReadHost(Workplace() / "vls.ini"), "0000");
}

TEST_F(InstallEngineTest, CancelOfAFreshInstallationLeavesNothing) {
  InstallEngine engine(st_);
  ASSERT_EQ(engine.StartInstall(0).outcome, StartOutcome::Started);
  EXPECT_FALSE(st_.target_existed);
  for (int i = 0; i < 6; ++i) ASSERT_FALSE(engine.CopyNextFile());
  engine.RollBack();
  EXPECT_FALSE(fs::exists(Target()));
}

TEST_F(InstallEngineTest, StartFailures) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    StartOutcome outcome;
    std::string message;
  } cases[] = {
      {"flist.aux missing", [this] { fs::remove(s_ / "NET" / "SETUP" / "flist.aux"); },
       StartOutcome::EndProgram, "Компонент программы установки FLIST.AUX не найден или испорчен"_cp1251},
      {"unsafe record", [this] {
         // The third field of a record is its folder below the target, and this one climbs out of
         // it. The list is then refused as a whole, with the same message as a missing one.
         WriteHost(s_ / "NET" / "SETUP" / "flist.aux", "1\r\n\\WORD97\r\n--\r\nx,1,..\\..\\WINDOWS,1\r\n");
       },
       StartOutcome::EndProgram, "Компонент программы установки FLIST.AUX не найден или испорчен"_cp1251},
      {"unsafe course folder", [this] {
         // The expected message ends its path with three dots: two are the course folder "..", the
         // third is the full stop of the sentence.
         WriteHost(s_ / "NET" / "SETUP" / "flist.aux", "1\r\n\\..\r\n--\r\n");
       },
       StartOutcome::EndProgram, "Невозможно создать папку C:\\VELAN\\... Возможно, файл FLIST.AUX испорчен"_cp1251},
      {"leftover probe in a chosen course", [this] {
         // A file already standing under the name of the probe makes the probe fail, which is
         // reported as a folder that cannot be made.
         WriteHost(Target() / "EXCEL97" / "DATA" / "tmpfile.$$$", "");
       },
       StartOutcome::EndProgram, "Невозможно создать папку C:\\VELAN\\EXCEL97\\DATA. Возможно, файл FLIST.AUX испорчен"_cp1251},
      {"target under a file", [this] {
         // No folder can be made below a plain file. Unlike the faults of flist.aux this one lies
         // in the user's choice, so the outcome leads back to the target page instead of ending
         // the program.
         WriteHost(c_ / "no", "a file");
         st_.target_folder = "C:\\no\\such\\folder";
       },
       StartOutcome::BackToTarget, "Невозможно создать папку C:\\NO\\SUCH\\FOLDER"_cp1251},
  };
  TearDown();
  for (const Case& c : cases) {
    SetUp();
    c.arrange();
    InstallEngine engine(st_);
    StartResult r = engine.StartInstall(0);
    EXPECT_EQ(r.outcome, c.outcome) << c.name;
    EXPECT_EQ(r.message, c.message) << c.name;
    TearDown();
  }
}

TEST_F(InstallEngineTest, AFailedStartPutsBackWhatItMovedAside) {
  WriteHost(Target() / "WIN95" / "win95.tps", "old");
  // The start moves WIN95 aside because it is not chosen, and then fails at the leftover probe in
  // EXCEL97. It has to undo the move by itself, since no RollBack is called here.
  WriteHost(Target() / "EXCEL97" / "tmpfile.$$$", "");
  InstallEngine engine(st_);
  ASSERT_EQ(engine.StartInstall(0).outcome, StartOutcome::EndProgram);
  EXPECT_EQ(ReadHost(Target() / "WIN95" / "win95.tps"), "old");
}

TEST_F(InstallEngineTest, GaugeSteps) {
  // 200,000 bytes in all: one percent is 2,000 bytes.
  dist_.courses.clear();
  WriteDist();
  WriteHost(s_ / "NET" / "SETUP" / "a.bin", std::string(5100, 'a'));
  // The first line counts the records and the dashes end the list of course folders, which is
  // empty here. Each record gives name, size, folder and course number. The sizes add up to 5,100
  // + 4,000 + 190,900 = 200,000.
  WriteHost(s_ / "NET" / "SETUP" / "flist.aux", "3\r\n--\r\na.bin,5100,,0\r\nb.bin,4000,,0\r\nc.bin,190900,,0\r\n");
  PrepareState(st_, true);
  InstallEngine engine(st_);
  ASSERT_EQ(engine.StartInstall(0).outcome, StartOutcome::Started);
  EXPECT_EQ(engine.total_bytes(), 200000);
  engine.CopyNextFile();
  // 5,100 bytes make two whole percents of 2,000 and leave 1,100 over, which must be carried to
  // the next file and not dropped.
  EXPECT_EQ(engine.gauge(), 2);
  engine.CopyNextFile();
  EXPECT_EQ(engine.gauge(), 4) << "1,100 left over and 4,000 more";
  engine.CopyNextFile();
  // The 1,100 bytes carried over and 190,900 more are 192,000, which is 96 percent on top of 4.
  // The gauge moves by the sizes in the list, so the two missing files count as well.
  EXPECT_EQ(engine.gauge(), 100);
  EXPECT_EQ(engine.failures().size(), 2u) << "b.bin and c.bin are not in SETUP";
}

TEST_F(InstallEngineTest, EmptyTotalDoesNotDivideByZero) {
  WriteHost(s_ / "NET" / "SETUP" / "flist.aux", "1\r\n--\r\nvelan.exe,0,,0\r\n");
  InstallEngine engine(st_);
  ASSERT_EQ(engine.StartInstall(0).outcome, StartOutcome::Started);
  EXPECT_FALSE(engine.CopyNextFile());
  // With a total of 0 bytes no percentage can be worked out, so the gauge stays at 0 after the
  // file and reaches 100 with the closing call.
  EXPECT_EQ(engine.gauge(), 0);
  EXPECT_TRUE(engine.CopyNextFile());
  EXPECT_EQ(engine.gauge(), 100);
}

TEST_F(InstallEngineTest, TeacherInstallCopiesItsTwoFilesAndWritesVnet) {
  PrepareState(st_, false);
  fs::create_directories(s_ / "NET" / "CLASS1" / "INFO");  // as the target page leaves it
  fs::remove(s_ / "NET" / "SETUP" / "net.exe");
  InstallEngine engine(st_);
  ASSERT_EQ(engine.StartInstall(400).outcome, StartOutcome::Started);
  ASSERT_EQ(engine.records().size(), 2u);
  // 409600 bytes are 400 kilobytes. The size of readme.txt, in contrast, is taken from the file
  // itself.
  EXPECT_EQ(engine.records()[0].size, 409600) << "a missing net.exe counts its usual size";
  EXPECT_EQ(engine.records()[1].size, static_cast<int32_t>(mkdist::FileContent("readme.txt").size()));
  CopyAll(engine);
  ASSERT_EQ(engine.failures().size(), 1u);
  EXPECT_EQ(engine.failures()[0], "C:\\Velan\\net.exe");
  EXPECT_TRUE(engine.rolled_back()) << "a teacher module without its program is not installed";
  EXPECT_FALSE(fs::exists(Target()));
  EXPECT_FALSE(fs::exists(c_ / "WINDOWS" / "vnet.ini"));
  EXPECT_FALSE(fs::exists(Workplace()));
  // INFO stood there before the run and therefore stays, but nothing that the run wrote into it
  // may remain.
  EXPECT_EQ(TreeOf(s_ / "NET" / "CLASS1"), std::vector<std::string>{"INFO/"}) << "nor is its class record";

  WriteDist();
  // The first engine still exists at this point. Its roll back must have let go of the journal, or
  // this start would be refused as a second run.
  InstallEngine again(st_);
  ASSERT_EQ(again.StartInstall(400).outcome, StartOutcome::Started);
  CopyAll(again);
  EXPECT_TRUE(again.failures().empty());
  EXPECT_EQ(ReadHost(Target() / "net.exe"), mkdist::FileContent("net.exe"));
  EXPECT_EQ(ReadHost(Target() / "readme.txt"), mkdist::FileContent("readme.txt"));
  EXPECT_EQ(ReadHost(c_ / "WINDOWS" / "vnet.ini"), "S:\\NET\\CLASS1");
  EXPECT_FALSE(fs::exists(Workplace()));
  // The length is given because the name is stored with a zero byte after it, at which a string
  // made from the literal alone would end.
  EXPECT_EQ(ReadHost(s_ / "NET" / "CLASS1" / "INFO" / "class.ini").substr(256, 9), std::string("TEACHER1\0", 9));
  EXPECT_EQ(ReadHost(s_ / "NET" / "CLASS1" / "common.dat"), "");
  EXPECT_EQ(ReadHost(s_ / "NET" / "CLASS1" / "users.cfg"), "");
}

}  // namespace
}  // namespace setup::testing

namespace setup::testing {
namespace {

TEST_F(InstallEngineTest, PlantedLinksAreNeverWrittenThrough) {
  // Links planted under the names of the probe and of the files written.
  WriteHost(root_ / "outside", "precious");
  fs::create_directories(Target() / "WORD97" / "DATA");
  fs::create_directories(Workplace());
  // The links point to a file outside the installation. Opening one for writing would change that
  // file, so the engine must replace the link itself; afterwards velan.cfg is a plain file and the
  // outside file still reads as before.
  fs::create_symlink(root_ / "outside", Target() / "tmpfile.$$$");
  fs::create_symlink(root_ / "outside", Workplace() / "velan.cfg");
  fs::create_symlink(root_ / "outside", Workplace() / "vls.ini");
  InstallEngine engine(st_);
  ASSERT_EQ(engine.StartInstall(0).outcome, StartOutcome::Started);
  CopyAll(engine);
  EXPECT_EQ(ReadHost(root_ / "outside"), "precious");
  EXPECT_FALSE(fs::is_symlink(Workplace() / "velan.cfg"));
  EXPECT_EQ(ReadHost(Workplace() / "vls.ini"), "0000");
}

}  // namespace
}  // namespace setup::testing

namespace setup::testing {
namespace {

// Leftovers of an installation: holding folders, copies under their temporary
// names, probes, the journal.
std::vector<std::string> Leftovers(const fs::path& root) {
  std::vector<std::string> found;
  // Walking a folder that does not exist would throw, so a target that was never made counts as
  // one without leftovers.
  if (!fs::exists(root)) return found;
  for (auto& e : fs::recursive_directory_iterator(root)) {
    const std::string name = e.path().filename().string();
    if (name.ends_with(".$$$") || name.ends_with(".tmp")) found.push_back(fs::relative(e.path(), root).string());
  }
  return found;
}

TEST_F(InstallEngineTest, ARunAbandonedAtAnyStepIsPutBackByTheNextStart) {
  WriteEarlierInstallation();
  WriteHost(Workplace() / "velan.cfg", "old workplace cfg");
  const std::vector<std::string> before = Tree();
  const std::vector<std::string> server_before = TreeOf(s_ / "NET" / "CLASS1");
  // Zero steps means that the run died right after StartInstall, and ten that all files were
  // copied but the closing call never came. Each round starts from what the recovery of the last
  // one left, so damage would also carry into the rounds after it.
  for (int steps = 0; steps <= 10; ++steps) {
    {
      InstallEngine engine(st_);
      ASSERT_EQ(engine.StartInstall(0).outcome, StartOutcome::Started);
      for (int i = 0; i < steps; ++i) ASSERT_FALSE(engine.CopyNextFile());
      // The engine goes without a word, as a killed run does.
    }
    EXPECT_FALSE(Leftovers(Target()).empty()) << steps << ": the earlier files are held";
    EXPECT_EQ(RecoverInstallation(JournalPath(st_)), Recovery::RolledBack) << steps;
    EXPECT_EQ(Tree(), before) << steps;
    EXPECT_EQ(TreeOf(s_ / "NET" / "CLASS1"), server_before) << steps;
    EXPECT_EQ(Leftovers(c_), std::vector<std::string>{}) << steps;
    // A second recovery must find nothing, which shows that the first one removed the journal as
    // its last trace.
    EXPECT_EQ(RecoverInstallation(JournalPath(st_)), Recovery::Nothing) << steps;
  }
}

TEST_F(InstallEngineTest, AJournalInUseIsLeftToItsRun) {
  WriteEarlierInstallation();
  InstallEngine first(st_);
  ASSERT_EQ(first.StartInstall(0).outcome, StartOutcome::Started);
  ASSERT_FALSE(first.CopyNextFile());
  // Both openings of the journal happen in one process. A plain fcntl lock would not tell them
  // apart, since such locks do not conflict within their own process.
  EXPECT_EQ(RecoverInstallation(JournalPath(st_)), Recovery::InUse);
  InstallEngine second(st_);
  StartResult r = second.StartInstall(0);
  EXPECT_EQ(r.outcome, StartOutcome::EndProgram);
  EXPECT_EQ(r.message, "Установка уже выполняется на этом компьютере"_cp1251);
  // The refused start must not have touched the files or the journal of the first run, which is
  // shown by letting that run go on to a clean end.
  CopyAll(first);
  EXPECT_TRUE(first.failures().empty());
  EXPECT_FALSE(first.rolled_back());
  EXPECT_EQ(ReadHost(Target() / "WORD97" / "word97.tps"), mkdist::FileContent("word97.tps"));
  EXPECT_EQ(Leftovers(c_), std::vector<std::string>{}) << "a successful install leaves nothing held";
}

// The journal's lines as a killed run leaves them, replayed.
TEST_F(InstallEngineTest, JournalReplay) {
  const std::string header = "VELAN SETUP JOURNAL\r\n";
  const std::string held = "H\tC:\\Velan\\setup000.$$$\r\n";
  // The undoing goes from the last record to the first: n.txt goes before the folder MADE that
  // holds it, and the holding folder goes after the files have been moved out of it. In the third
  // case the last line has no line end and is ignored, so the run counts as not committed. Just
  // two records remain there, so a.txt comes back while b.txt, MADE and the part copy, which no
  // record names, stay as they are.
  struct Case {
    const char* name;
    std::string records;
    Recovery result;
    std::vector<std::string> tree;  // under C:\Velan afterwards
  } cases[] = {
      {"not committed: everything undone, the last first",
       header + held + "M\tC:\\Velan\\a.txt\tC:\\Velan\\setup000.$$$\\0000000.$$$\r\n" +
           "G\tC:\\Velan\\GONE\r\n" + "F\tC:\\Velan\\MADE\r\n" + "T\tC:\\Velan\\copy000.$$$\r\n" +
           "N\tC:\\Velan\\MADE\\n.txt\r\n" + "B\tC:\\Velan\\b.txt\tC:\\Velan\\setup000.$$$\\0000001.$$$\r\n",
       Recovery::RolledBack, {"GONE/", "a.txt=old a", "b.txt=old b"}},
      {"committed: the held files go, the new ones stay",
       header + held + "M\tC:\\Velan\\a.txt\tC:\\Velan\\setup000.$$$\\0000000.$$$\r\n" +
           "G\tC:\\Velan\\GONE\r\n" + "F\tC:\\Velan\\MADE\r\n" + "T\tC:\\Velan\\copy000.$$$\r\n" +
           "N\tC:\\Velan\\MADE\\n.txt\r\n" + "B\tC:\\Velan\\b.txt\tC:\\Velan\\setup000.$$$\\0000001.$$$\r\n" +
           "C\t\r\n",
       Recovery::Finished, {"MADE/", "MADE/n.txt=new n", "a.txt=new a", "b.txt=new b"}},
      {"a last line cut by the kill is not a record",
       header + held + "M\tC:\\Velan\\a.txt\tC:\\Velan\\setup000.$$$\\0000000.$$$\r\n" + "C\t",
       Recovery::RolledBack, {"MADE/", "MADE/n.txt=new n", "a.txt=old a", "b.txt=new b", "copy000.$$$=part"}},
  };
  TearDown();
  for (const Case& c : cases) {
    SetUp();
    // What the run had done: a.txt replaced, b.txt rewritten, GONE removed,
    // MADE made with a new file, a copy cut short.
    WriteHost(Target() / "setup000.$$$" / "0000000.$$$", "old a");
    WriteHost(Target() / "setup000.$$$" / "0000001.$$$", "old b");
    WriteHost(Target() / "a.txt", "new a");
    WriteHost(Target() / "b.txt", "new b");
    WriteHost(Target() / "MADE" / "n.txt", "new n");
    WriteHost(Target() / "copy000.$$$", "part");
    WriteHost(c_ / "WINDOWS" / "setup.$$$", c.records);
    EXPECT_EQ(RecoverInstallation("C:\\WINDOWS\\setup.$$$"), c.result) << c.name;
    EXPECT_EQ(Tree(), c.tree) << c.name;
    EXPECT_FALSE(fs::exists(c_ / "WINDOWS" / "setup.$$$")) << c.name;
    TearDown();
  }
  SetUp();
  // A file of that name that is not a journal is left alone.
  WriteHost(c_ / "WINDOWS" / "setup.$$$", "something else\r\n");
  // The first line is not the journal's header, so nothing in the file may be carried out, nor may
  // the file be deleted.
  EXPECT_EQ(RecoverInstallation("C:\\WINDOWS\\setup.$$$"), Recovery::Incomplete);
  EXPECT_EQ(ReadHost(c_ / "WINDOWS" / "setup.$$$"), "something else\r\n");
}

}  // namespace
}  // namespace setup::testing

namespace setup::testing {
namespace {

TEST_F(SetupFixture, UnitsAuxDeclaresEachCoursesRealSizeRoundedUp) {
  const fs::path built = root_ / "built";
  struct Case {
    const char* folder;
    std::vector<std::pair<std::string, size_t>> files;  // "data/" for the data folder
    int64_t kb;
  } cases[] = {
      {"ONE", {{"one.tps", 1500}, {"one.ips", 10}, {"data/p.bmp", 590}}, 3},
      {"EXACT", {{"exact.tps", 2048}}, 2},
      {"BIG", {{"big.tps", 5 * 1024 * 1024 + 300 * 1024 + 1}}, 5 * 1024 + 301},
  };
  dist_.courses.clear();
  for (const Case& c : cases) {
    for (const auto& [name, size] : c.files) WriteHost(built / c.folder / name, std::string(size, 'x'));
    dist_.courses.push_back(mkdist::CourseFromFolder((built / c.folder).string(), c.folder, "d"));
  }
  WriteDist();
  UnitsTable units;
  ParseUnitsAux(ReadHost(s_ / "NET" / "SETUP" / "units.aux"), units);
  ASSERT_EQ(units.count, 3);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(units.units[k].SizeKb(), cases[k].kb) << cases[k].folder;
}

}  // namespace
}  // namespace setup::testing
