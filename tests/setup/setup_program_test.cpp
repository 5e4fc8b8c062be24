// The setup program itself, run headless with an event file over the
// temporary computer: a whole courses installation, the start-folder rule,
// and the README's recipe for trying the installer.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include "common/workplace_struct.h"
#include "platform/text/cp1251.h"
#include "setup/install_journal.h"
#include "setup/program_group.h"
#include "setup_fixture.h"
#include "tests/acceptance/expected_files.h"

namespace setup::testing {
namespace {

using namespace platform::text::literals;

class SetupProgramTest : public SetupFixture {
 protected:
  void SetUp() override {
    SetupFixture::SetUp();
    WriteDist();
    fs::create_directories(s_ / "NET" / "CLASS1");
    WriteHost(root_ / "drives", "C: " + c_.string() + " fixed\nS: " + s_.string() + " remote\n");
  }

  // Runs setup in folder with the event script; its exit code, its standard
  // error in err. file_limit, when given, is the most bytes a file may grow to
  // (a disk that fills up).
  int Run(const fs::path& folder, const std::string& events, std::string& err, rlim_t file_limit = RLIM_INFINITY) {
    WriteHost(root_ / "events", events);
    const std::string program = std::string(VELAN_BINARY_DIR) + "/setup/setup";
    const fs::path err_file = root_ / "stderr";
    pid_t pid = fork();
    if (pid == 0) {
      if (chdir(folder.c_str()) != 0) _exit(120);
      setenv("VELAN_DRIVES", (root_ / "drives").c_str(), 1);
      setenv("VELAN_WINDOWS_FOLDER", (c_ / "WINDOWS").c_str(), 1);
      setenv("VELAN_COMPUTER_NAME", "PC7", 1);
      SetChildEnvironment();
      FILE* f = freopen(err_file.c_str(), "w", stderr);
      if (!f) _exit(121);
      if (file_limit != RLIM_INFINITY) {
        // A write past the limit then fails with an error instead of a signal.
        signal(SIGXFSZ, SIG_IGN);
        struct rlimit rl = {file_limit, file_limit};
        if (setrlimit(RLIMIT_FSIZE, &rl) != 0) _exit(123);
      }
      execl(program.c_str(), program.c_str(), "--headless", "--events", (root_ / "events").c_str(), nullptr);
      _exit(122);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    err = ReadHost(err_file);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Runs velan as the desktop entry at entry_file starts it: in its Path, with
  // the same environment as setup.
  int RunFromShortcut(const fs::path& entry_file, const std::string& events, std::string& err) {
    const std::string entry = ReadHost(entry_file);
    const size_t at = entry.find("\nPath=");
    if (at == std::string::npos) return -2;
    const fs::path folder = entry.substr(at + 6, entry.find('\n', at + 6) - (at + 6));
    WriteHost(root_ / "velan-events", events);
    const std::string program = std::string(VELAN_BINARY_DIR) + "/shell/velan";
    const fs::path err_file = root_ / "velan-stderr";
    pid_t pid = fork();
    if (pid == 0) {
      if (chdir(folder.c_str()) != 0) _exit(120);
      SetChildEnvironment();
      FILE* f = freopen(err_file.c_str(), "w", stderr);
      if (!f) _exit(121);
      execl(program.c_str(), program.c_str(), "--headless", "--events", (root_ / "velan-events").c_str(), nullptr);
      _exit(122);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    err = ReadHost(err_file);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // The child's variables after the usual ones: a value sets one, none unsets it.
  std::vector<std::pair<std::string, std::optional<std::string>>> child_env_;

  void SetChildEnvironment() {
    for (const auto& [name, value] : child_env_) {
      if (value) setenv(name.c_str(), value->c_str(), 1);
      else unsetenv(name.c_str());
    }
  }
};

// The courses installed through the pages, with the target typed as given.
constexpr const char* kCoursesWithTargetTyped =
    "wait 100\n"
    "key RETURN\n"          // the agreement
    "wait 100\n"
    "click 273 338\n"       // "Обучающие курсы"
    "click 300 245\n"       // into the folder edit, which holds C:\Велан
    "key END\n"
    "TYPED"
    "click 296 486\n"       // "Далее >"
    "wait 100\n"
    "click 370 386\n"       // "Далее >" on the course page
    "answer ok\n"
    "wait 4000\n";

std::string CoursesWithTarget(const std::string& typed) {
  std::string events = kCoursesWithTargetTyped;
  events.replace(events.find("TYPED"), 5, typed);
  return events;
}

TEST_F(SetupProgramTest, ATargetTypedWithATrailingDotAndBlankInstallsIntoTheFolderWithoutThem) {
  std::string err;
  // "C:\Велан. "
  int code = Run(s_ / "NET" / "SETUP", CoursesWithTarget("type .\nkey SPACE\n"), err);
  EXPECT_EQ(code, 0) << err;
  EXPECT_NE(err.find("[message box] Сообщение: Установка обучающих курсов завершена успешно"), std::string::npos) << err;

  const fs::path t = c_ / "Велан";
  EXPECT_EQ(ReadHost(t / "velan.exe"), mkdist::FileContent("velan.exe"));
  EXPECT_EQ(ReadHost(t / "WORD97" / "word97.tps"), mkdist::FileContent("word97.tps"));
  std::vector<std::string> on_c;
  for (auto& e : fs::directory_iterator(c_)) on_c.push_back(e.path().filename().string());
  std::sort(on_c.begin(), on_c.end());
  EXPECT_EQ(on_c, (std::vector<std::string>{"WINDOWS", "Велан"}));
  std::string link = ReadHost(root_ / "desktop" / "Велан.desktop");
  EXPECT_NE(link.find("Exec=\"" + (t / "velan.exe").string() + "\"\n"), std::string::npos) << link;
  EXPECT_NE(link.find("Path=" + t.string() + "\n"), std::string::npos) << link;
  std::string item = ReadHost(ProgramGroupService::EntryFile("Велан"_cp1251, "Велан"_cp1251));
  EXPECT_NE(item.find("Exec=\"" + (t / "velan.exe").string() + "\"\n"), std::string::npos) << item;
}

// A computer set up as the README's administrator section says: the drive
// table in the system's configuration folder, setup run from S:\NET\SETUP,
// then velan started by the desktop shortcut, neither with a variable of ours,
// in an account that has had no desktop session (no user-dirs.dirs).
TEST_F(SetupProgramTest, TheComputersDriveTableServesSetupAndTheShortcutsVelan) {
  const fs::path home = root_ / "home";
  WriteHost(root_ / "etc" / "velan" / "drives",
            "C: " + home.string() + " fixed\nS: " + s_.string() + " remote\n");
  child_env_ = {{"VELAN_DRIVES", std::nullopt},
                {"VELAN_WINDOWS_FOLDER", std::nullopt},
                {"XDG_CONFIG_HOME", std::nullopt},
                {"XDG_DESKTOP_DIR", std::nullopt},
                {"HOME", home.string()},
                {"XDG_CONFIG_DIRS", (root_ / "etc").string()}};
  // The children find the table, or setup would install into the host's root.
  pid_t pid = fork();
  if (pid == 0) {
    SetChildEnvironment();
    _exit(platform::file::DriveTableFile() == (root_ / "etc" / "velan" / "drives").string() ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  std::string err;
  int code = Run(s_ / "NET" / "SETUP", CoursesWithTarget(""), err);
  EXPECT_EQ(code, 0) << err;
  EXPECT_NE(err.find("[message box] Сообщение: Установка обучающих курсов завершена успешно"), std::string::npos) << err;
  EXPECT_EQ(ReadHost(home / "Велан" / "velan.exe"), mkdist::FileContent("velan.exe"));
  EXPECT_EQ(ReadHost(home / ".config" / "velan" / "windows" / "wrd.ini"), "S:\\NET\\CLASS1\\W1\\\r\n0\r\n");
  EXPECT_EQ(ReadHost(s_ / "NET" / "CLASS1" / "W1" / "vls.ini"), "0000");

  // The shortcut on the desktop that the desktops show, with the program's
  // icon beside the program.
  const fs::path shortcut = home / "Desktop" / "Велан.desktop";
  const std::string link = ReadHost(shortcut);
  EXPECT_NE(link.find("\nIcon=" + (home / "Велан" / "velan.png").string() + "\n"), std::string::npos) << link;
  EXPECT_EQ(ReadHost(home / "Велан" / "velan.png").substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  EXPECT_FALSE(fs::exists(home / ".config" / "velan" / "windows" / "Рабочий стол"));

  // The workplace has no j.dat yet: velan reached the server and asks.
  code = RunFromShortcut(shortcut, "wait 100\nanswer no\nwait 100\n", err);
  EXPECT_EQ(code, 0) << err;
  EXPECT_NE(err.find("[message box] Ошибка: Класс 1 место 1\r\nСетевой режим\r\n"
                     "Велан находится в сетевом режиме. Перейти в локальный?"),
            std::string::npos)
      << err;
  EXPECT_EQ(err.find("Нет доступа к серверу"), std::string::npos) << err;
}

TEST_F(SetupProgramTest, CoursesInstallThroughThePages) {
  WorkplaceBytes jdat;
  for (size_t i = 0; i < jdat.size(); ++i) jdat[i] = static_cast<uint8_t>(255 - i % 251);
  WriteHost(s_ / "NET" / "CLASS1" / "W1" / "j.dat", std::string(jdat.begin(), jdat.end()));

  std::string err;
  int code = Run(s_ / "NET" / "SETUP",
                 "wait 100\n"
                 "key RETURN\n"          // the agreement
                 "wait 100\n"
                 "click 273 338\n"       // "Обучающие курсы"
                 "click 296 486\n"       // "Далее >"
                 "wait 100\n"
                 "click 370 386\n"       // "Далее >" on the course page
                 "answer ok\n"
                 "wait 4000\n",
                 err);
  EXPECT_EQ(code, 0) << err;
  EXPECT_NE(err.find("[message box] Сообщение: Установка обучающих курсов завершена успешно"), std::string::npos) << err;

  const fs::path t = c_ / "Велан";
  for (const char* f : {"velan.exe", "WORD97/word97.tps", "WORD97/_word9.ips", "WORD97/DATA/pic2.bmp",
                        "EXCEL97/excel97.ips", "EXCEL97/DATA/sheet.bmp"})
    EXPECT_EQ(ReadHost(t / f), mkdist::FileContent(fs::path(f).filename().string())) << f;
  EXPECT_FALSE(fs::exists(t / "WIN95"));
  EXPECT_TRUE((fs::status(t / "velan.exe").permissions() & fs::perms::owner_exec) != fs::perms::none)
      << "the run bit is kept";
  EXPECT_EQ(fs::last_write_time(t / "WORD97" / "word97.tps"),
            fs::last_write_time(s_ / "NET" / "SETUP" / "WORD97" / "word97.tps"));

  const fs::path w = s_ / "NET" / "CLASS1" / "W1";
  const std::string cfg = std::string("011111010\r\n") + "Неизвестный"_cp1251 + "\r\nNETVERSION\r\nWord 97:WORD97\r\nExcel 97:EXCEL97\r\n";
  EXPECT_EQ(ReadHost(w / "velan.cfg"), cfg);
  EXPECT_EQ(ReadHost(t / "velan.cfg"), cfg);
  EXPECT_EQ(ReadHost(c_ / "WINDOWS" / "wrd.ini"), "S:\\NET\\CLASS1\\W1\\\r\n0\r\n");
  EXPECT_EQ(ReadHost(w / "vls.ini"), "0000");
  EXPECT_EQ(ReadHost(t / "vls.ini"), "0000");
  WorkplaceBytes expected = jdat;
  expected[77] = 99;
  expected[78] = 0;
  EXPECT_EQ(ReadHost(w / "j.dat"), std::string(expected.begin(), expected.end()));

  std::string link = ReadHost(root_ / "desktop" / "Велан.desktop");
  EXPECT_NE(link.find("Exec=\"" + (t / "velan.exe").string() + "\"\n"), std::string::npos) << link;
  EXPECT_NE(link.find("Path=" + t.string() + "\n"), std::string::npos) << link;
  std::string item = ReadHost(ProgramGroupService::EntryFile("Велан"_cp1251, "Велан"_cp1251));
  EXPECT_NE(item.find("Exec=\"" + (t / "velan.exe").string() + "\"\n"), std::string::npos) << item;
  EXPECT_NE(item.find("Path=" + t.string() + "\n"), std::string::npos) << "velan finds its courses: " << item;
  EXPECT_TRUE(fs::exists(ProgramGroupService::MenuFile("Велан"_cp1251)));
}

TEST_F(SetupProgramTest, ADiskFullInAReinstallThenCancelLeavesTheEarlierInstallation) {
  const fs::path t = c_ / "Велан";
  for (const char* f : {"velan.exe", "velan.cfg", "WORD97/word97.tps", "WORD97/DATA/pic1.bmp", "WIN95/win95.tps"})
    WriteHost(t / f, std::string("old ") + f);
  const std::vector<std::string> before = TreeOf(t);
  // The second file of the copy does not fit.
  WriteHost(s_ / "NET" / "SETUP" / "WORD97" / "word97.tps", std::string(300 * 1024, 'w'));

  std::string err;
  int code = Run(s_ / "NET" / "SETUP",
                 "wait 100\n"
                 "key RETURN\n"         // the agreement
                 "wait 100\n"
                 "click 273 338\n"      // "Обучающие курсы"
                 "key RETURN\n"         // "Далее >"
                 "wait 100\n"
                 "key TAB\n"            // to "Далее >" on the course page
                 "key SPACE\n"
                 "wait 3\n"             // three files, one a tick
                 "key ESCAPE\n"
                 "answer ok\n"          // "Прервать установку ?"
                 "wait 100\n",
                 err, 128 * 1024);
  EXPECT_EQ(code, 0) << err;
  EXPECT_NE(err.find("[message box] Внимание: Прервать установку ?"), std::string::npos) << err;
  EXPECT_EQ(err.find("завершена"), std::string::npos) << err;
  EXPECT_EQ(TreeOf(t), before);
}

TEST_F(SetupProgramTest, ADiskFullInAReinstallPutsTheEarlierInstallationBackAndSaysSo) {
  const fs::path t = c_ / "Велан";
  for (const char* f : {"velan.exe", "velan.cfg", "WORD97/word97.tps", "WORD97/DATA/pic1.bmp", "WIN95/win95.tps"})
    WriteHost(t / f, std::string("old ") + f);
  WriteHost(s_ / "NET" / "CLASS1" / "W1" / "velan.cfg", "old workplace cfg");
  const std::vector<std::string> before = TreeOf(t);
  const std::vector<std::string> server_before = TreeOf(s_ / "NET" / "CLASS1");
  WriteHost(s_ / "NET" / "SETUP" / "WORD97" / "word97.tps", std::string(300 * 1024, 'w'));

  std::string err;
  int code = Run(s_ / "NET" / "SETUP",
                 "wait 100\n"
                 "key RETURN\n"
                 "wait 100\n"
                 "click 273 338\n"
                 "key RETURN\n"
                 "wait 100\n"
                 "key TAB\n"
                 "key SPACE\n"
                 "answer ok\n"  // the box
                 "wait 4000\n",
                 err, 128 * 1024);
  EXPECT_EQ(code, 0) << err;
  EXPECT_NE(err.find("[message box] Ошибка: Установка обучающих курсов не выполнена.\n"
                     "Не удалось скопировать или записать файлы:\nC:\\Велан\\WORD97\\word97.tps\n"
                     "Скопированные файлы удалены, прежние файлы восстановлены."),
            std::string::npos)
      << err;
  EXPECT_EQ(TreeOf(t), before);
  EXPECT_EQ(TreeOf(s_ / "NET" / "CLASS1"), server_before);
  EXPECT_FALSE(fs::exists(c_ / "WINDOWS" / "wrd.ini"));
  EXPECT_FALSE(fs::exists(c_ / "WINDOWS" / "setup.$$$"));
}

// The README's recipe: the script and the two event files of demo/installer,
// on a folder of their own.
TEST(TryInstaller, TeacherThenCoursesInstallAsTheReadmeShows) {
  const fs::path try_folder = fs::temp_directory_path() / ("velan-try-" + std::to_string(getpid()));
  fs::remove_all(try_folder);
  const std::string command = std::string(VELAN_SOURCE_DIR) + "/demo/installer/try.sh '" + VELAN_BINARY_DIR + "' '" +
                              try_folder.string() + "' > '" + try_folder.string() + ".log' 2>&1";
  const int status = std::system(command.c_str());
  const std::string log = ReadHost(try_folder.string() + ".log");
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log;
  EXPECT_NE(log.find("[message box] Сообщение: Установка модуля преподавателя завершена успешно"), std::string::npos)
      << log;
  EXPECT_NE(log.find("[message box] Сообщение: Установка обучающих курсов завершена успешно"), std::string::npos) << log;
  EXPECT_EQ(log.find("Ошибка"), std::string::npos) << log;

  const fs::path t = try_folder / "c" / "Велан";
  const fs::path server = try_folder / "server" / "NET";
  for (const char* f : {"net.exe", "readme.txt", "WORD97/word97.tps", "EXCEL97/DATA/sheet.bmp"})
    EXPECT_EQ(ReadHost(t / f), mkdist::FileContent(fs::path(f).filename().string())) << f;
  // The program is the build's own velan, not a stand-in.
  const std::string velan = ReadHost(std::string(VELAN_BINARY_DIR) + "/shell/velan");
  EXPECT_TRUE(ReadHost(t / "velan.exe") == velan) << "velan.exe has " << fs::file_size(t / "velan.exe") << " bytes";
  // The stand-in student's Windows folder, the default one of its home (C:).
  const fs::path windows = try_folder / "c" / ".config" / "velan" / "windows";
  EXPECT_EQ(ReadHost(windows / "vnet.ini"), "S:\\NET\\CLASS1");
  EXPECT_EQ(ReadHost(windows / "wrd.ini"), "S:\\NET\\CLASS1\\W1\\\r\n0\r\n");
  EXPECT_EQ(ReadHost(server / "CLASS1" / "INFO" / "class.ini").size(), 551u);
  EXPECT_EQ(ReadHost(server / "CLASS1" / "W1" / "velan.cfg"), ReadHost(t / "velan.cfg"));
  EXPECT_TRUE(fs::exists(try_folder / "c" / "Desktop" / "Велан.desktop"));
  EXPECT_TRUE(fs::exists(try_folder / "c" / "Desktop" / "Модуль преподавателя.desktop"));

  // The whole tree the two installs wrote, file for file, against
  // tests/acceptance/installer; the try folder in the menu and desktop
  // entries stands there as @TRY@.
  std::string listing;
  for (const char* top : {"c", "server/NET/CLASS1"}) {
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(try_folder / top))
      if (e.is_regular_file()) files.push_back(fs::relative(e.path(), try_folder));
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) {
      listing += f.string() + "\n";
      if (f == fs::path("c/Велан/velan.exe")) continue;  // the build's velan, checked above
      std::string bytes = ReadHost(try_folder / f);
      for (size_t at = bytes.find(try_folder.string()); at != std::string::npos;
           at = bytes.find(try_folder.string(), at))
        bytes.replace(at, try_folder.string().size(), "@TRY@");
      acceptance::ExpectFile("installer", "tree/" + f.string(), bytes);
    }
  }
  acceptance::ExpectFile("installer", "files.txt", listing);
  fs::remove_all(try_folder);
  fs::remove(try_folder.string() + ".log");
}

TEST_F(SetupProgramTest, AnInstallationAtWorkIsSaidAtTheStart) {
  // Another setup of this computer is copying: it holds the journal.
  InstallJournal other;
  ASSERT_TRUE(other.Begin("C:\\WINDOWS\\setup.$$$", "C:\\Велан"_cp1251));
  std::string err;
  EXPECT_EQ(Run(s_ / "NET" / "SETUP", "answer ok\nwait 100\n", err), 0);
  EXPECT_NE(err.find("[message box] Ошибка: Установка уже выполняется на этом компьютере\n"), std::string::npos) << err;
  EXPECT_EQ(err.find("[message box]"), err.rfind("[message box]")) << "the only box, before any page: " << err;
  EXPECT_EQ(other.RollBack(), Recovery::RolledBack) << "the other run's journal is left to it";
}

TEST_F(SetupProgramTest, StartedOutsideSetupOrWithoutUnitsAux) {
  std::string err;
  EXPECT_EQ(Run(s_ / "NET", "answer ok\n", err), 0);
  const std::string wrong =
      "Неправильный запуск установки\r\nЗапускайте установку из папки SETUP дистрибутива.\r\nОна запущена в папке S:\\NET";
  EXPECT_NE(err.find("[message box] Ошибка 1: " + wrong + "\n"), std::string::npos) << err;
  std::string said = wrong;
  for (size_t at; (at = said.find("\r\n")) != std::string::npos;) said.replace(at, 2, " ");
  EXPECT_NE(err.find("setup: " + said + "\n"), std::string::npos) << err;

  fs::remove(s_ / "NET" / "SETUP" / "units.aux");
  EXPECT_EQ(Run(s_ / "NET" / "SETUP", "answer ok\n", err), 0);
  EXPECT_NE(err.find("[message box] Ошибка: Не найден файл UNITS.AUX"), std::string::npos) << err;
  EXPECT_EQ(err.find("Сообщение"), std::string::npos);
}

// A drive table that maps no drive: setup's one box names its file, line and
// fault, and nothing is installed or written.
TEST_F(SetupProgramTest, ADriveTableAtFaultEndsItWithItsLine) {
  const std::string table = (root_ / "drives").string();
  const std::string c = "C: " + c_.string() + " fixed\n";
  struct Case {
    const char* name;
    std::string drives;
    std::string where;  // UTF-8
  } cases[] = {
      {"S without its colon", c + "S " + s_.string() + " remote\n", ", строка 2: диск «S» без двоеточия: пишите «S:»"},
      {"a misspelt type", c + "S: " + s_.string() + " remtoe\n",
       ", строка 2: неизвестный тип диска «remtoe»; типы: fixed, remote, removable, cdrom, ramdisk, auto"},
      {"a byte order mark", "\xEF\xBB\xBF" + c, ", строка 1: в начале файла метка UTF-8 (BOM); сохраните таблицу без неё"},
      // Installed through it, the Russian folder would be one of question marks.
      {"a Russian folder saved in 1251", c + "S: " + s_.string() + "/" + "Сервер"_cp1251 + " remote\n",
       ", строка 2: текст не в кодировке UTF-8 (сохранён, видимо, в Windows-1251); сохраните таблицу в UTF-8"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    WriteHost(root_ / "drives", k.drives);
    std::string err;
    EXPECT_EQ(Run(s_ / "NET" / "SETUP", "answer ok\nwait 100\n", err), 0);
    EXPECT_NE(err.find("[message box] Ошибка: Неверная таблица дисков: ни один диск не подключён\r\n" + table + k.where +
                       "\n"),
              std::string::npos)
        << err;
    EXPECT_EQ(err.find("[message box]"), err.rfind("[message box]")) << "the only box: " << err;
    EXPECT_FALSE(fs::exists(c_ / "WINDOWS" / "wrd.ini"));
    EXPECT_FALSE(fs::exists(c_ / "WINDOWS" / "setup.$$$"));
  }
}

}  // namespace
}  // namespace setup::testing
