// mkdist on its command line: the distributions it refuses before writing
// anything, and the school's distribution of its README (two built courses,
// three classes, the real velan) installed by setup.
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "platform/text/cp1251.h"
#include "setup/program_group.h"
#include "setup_ui_fixture.h"
#include "tests/markdown_code_block.h"
#include "tests/tools/tool_runs.h"

namespace setup::testing {
namespace {

using namespace platform::text::literals;
using tool_runs::Shell;
using tool_runs::Slurp;

// Single quotes keep spaces and dollar signs from the shell. The path itself must not hold a
// single quote, which would end the quoting early.
std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

// The commands below take this path without quotes, so the build folder must not have a space or
// another character special to the shell in its path.
const std::string kVelan = std::string(VELAN_BINARY_DIR) + "/shell/velan";

// A course built by coursebuild into folder, with a description for the
// chooser and one picture.
void BuildCourse(const fs::path& folder, const std::string& lesson) {
  // The source lies beside the course folder and not in it, since mkdist would otherwise pack it
  // and the expected sizes would no longer be right.
  const fs::path source = folder.parent_path() / (folder.filename().string() + ".src");
  WriteHost(source, "[script]\nframe welcome\n| :descript 01 | |\n| :" + lesson + " | |\n| readall | |\n| end | |\n");
  // A failed ASSERT leaves this function but not the test that called it, which then goes on and
  // fails at a later check. The first message is the one to read.
  ASSERT_EQ(Shell(tool_runs::Tool("coursebuild") + " " + Quoted(source) + " " + Quoted(folder) + " >/dev/null"), 0);
  // The picture's content holds the lesson's name, so mixing up the pictures of two courses is
  // noticed.
  WriteHost(folder / "data" / "desk.bmp", "BM " + lesson);
}

using testing_markdown::CodeBlockAfter;

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  // The search goes on behind the inserted text, so a replacement that contains the searched text
  // is not replaced again: "a" to "aa" turns "a" into "aa" and stops. The searched text must not
  // be empty, because that is found at every position and the loop would not end.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// Runs the built mkdist through the shell, as a user would, inside the fixture's temporary folder.
// The tests look at three things: the exit code, the exact words on standard error, and the folder
// that was or was not written.
class MkdistTest : public SetupFixture {
 protected:
  // Runs mkdist with the arguments (shell words); its standard error in err_.
  int Mkdist(const std::string& args, const std::string& program = tool_runs::Tool("mkdist")) {
    // The program's path is quoted here but the arguments are not, so each test quotes its own.
    // The error file is written anew by every run, and err_ holds the last run's words only.
    const int code = Shell(Quoted(program) + " " + args + " 2>" + Quoted(root_ / "err"));
    err_ = Slurp(root_ / "err");
    return code;
  }
  std::string err_;
};

// A command line whose distribution could not be installed, or whose sources
// cannot be read, is refused before anything is written: the message names
// the file or the count, and the folder stays as it was.
TEST_F(MkdistTest, RefusedCommandLinesWriteNothing) {
  const fs::path courses = root_ / "courses", files = root_ / "files";
  BuildCourse(courses / "TEXT", "Текст");
  BuildCourse(courses / "TABLES", "Таблицы");
  // This folder differs from TEXT in the case of its letters only. The two must still clash,
  // because file names on the installed computers do not tell case apart.
  BuildCourse(root_ / "other" / "text", "Другой текст");
  BuildCourse(root_ / "comma" / "COMMA", "Запятая");
  WriteHost(root_ / "comma" / "COMMA" / "data" / "a,b.bmp", "BM");
  WriteHost(files / "search.avi", "RIFF");
  WriteHost(files / "other" / "search.avi", "RIFF");
  WriteHost(files / "velan.exe", "MZ");
  WriteHost(files / "TABLES", "a file");
  WriteHost(files / "icon.ico", "not an icon");
  fs::create_directories(files / "folder");
  // Opening a pipe that nobody writes to would wait forever. mkdist therefore has to look at the
  // kind of file before it opens it, or this case hangs.
  ASSERT_EQ(mkfifo((files / "pipe").c_str(), 0644), 0);
  // A build tree whose mkdist has no velan beside it.
  fs::create_directories(root_ / "bare" / "tools" / "mkdist");
  // mkdist looks for velan and setup from its own place, two folders up: this copy expects
  // bare/shell/velan and bare/setup/setup, and neither exists.
  fs::copy_file(tool_runs::Tool("mkdist"), root_ / "bare" / "tools" / "mkdist" / "mkdist");
  fs::permissions(root_ / "bare" / "tools" / "mkdist" / "mkdist", fs::perms::owner_all);

  const std::string text = Quoted(courses / "TEXT"), tables = Quoted(courses / "TABLES");
  const std::string f = files.string() + "/";
  // A valid order of two courses. The cases add one wrong thing to it, so the message can only be
  // about that.
  const std::string two = " --course " + text + " 'Текст' 'Д' --course " + tables + " 'Таблицы' 'Д'";
  std::string eleven;
  // The same folder eleven times would also be a clash of names, but the titles differ and the
  // expected message gives the count. The number of courses is therefore checked before the names.
  for (int k = 0; k < 11; ++k) eleven += " --course " + text + " 'Курс " + std::to_string(k) + "' 'Д'";
  struct Case {
    const char* name;
    std::string args;  // after the distribution folder
    // Code 1 is an order that cannot be carried out and code 2 a command line that cannot be
    // understood; the usage text follows the message with code 2.
    int code;
    std::string message;  // standard error; for code 2 its first line
    // Only the two cases about a missing neighbour use the bare copy instead. The one about setup
    // gives velan by option, since the missing velan would otherwise be reported first.
    std::string program = tool_runs::Tool("mkdist");
  } const cases[] = {
      {"a folder as a program file", text + " 'Текст' 'Д' " + f + "folder", 1,
       "mkdist: the program file " + f + "folder is a folder, not a file\n"},
      {"a folder given with --program-file", two + " --program-file " + f + "folder", 1,
       "mkdist: the program file " + f + "folder is a folder, not a file\n"},
      {"a missing program file", text + " 'Текст' 'Д' " + f + "none.avi", 1,
       "mkdist: the program file " + f + "none.avi does not exist\n"},
      {"a pipe as a program file", two + " --program-file " + f + "pipe", 1,
       "mkdist: the program file " + f + "pipe is not a regular file\n"},
      {"a missing velan", "--velan " + f + "velan" + two, 1,
       "mkdist: the student program " + f + "velan does not exist\n"},
      {"a folder as velan", "--velan " + f + "folder" + two, 1,
       "mkdist: the student program " + f + "folder is a folder, not a file\n"},
      {"no velan beside mkdist", two, 1,
       "mkdist: no student program: give the built velan with --velan FILE (mkdist looked for it in its own build "
       "tree, at " + (root_ / "bare" / "shell" / "velan").string() + ")\n",
       (root_ / "bare" / "tools" / "mkdist" / "mkdist").string()},
      {"a missing installer", "--setup " + f + "setup" + two, 1, "mkdist: the installer " + f + "setup does not exist\n"},
      {"no setup beside mkdist", "--velan " + std::string(VELAN_BINARY_DIR) + "/shell/velan" + two, 1,
       "mkdist: no installer: give the built setup with --setup FILE (mkdist looked for it in its own build "
       "tree, at " + (root_ / "bare" / "setup" / "setup").string() + ")\n",
       (root_ / "bare" / "tools" / "mkdist" / "mkdist").string()},
      {"eleven courses", eleven, 1, "mkdist: 11 courses: units.aux holds at most 10\n"},
      {"six classes", "--classes 1,2,3,4,5,6" + two, 1, "mkdist: 6 classes: setup.ini holds 1 to 5\n"},
      {"a class of 100 workplaces", "--classes 3,100" + two, 1,
       "mkdist: class 2 has 100 workplaces: setup.ini holds 1 to 99 a class\n"},
      {"a class without workplaces", "--classes 0" + two, 1,
       "mkdist: class 1 has 0 workplaces: setup.ini holds 1 to 99 a class\n"},
      {"classes that are no list", "--classes 3,,12" + two, 2,
       "mkdist: --classes 3,,12: give the workplace count of each class, such as 3,12,20\n"},
      {"two courses of one folder name", two + " --course " + Quoted(root_ / "other" / "text") + " 'Другой' 'Д'", 1,
       "mkdist: the name text stands twice in the distribution: the course folder " + (courses / "TEXT").string() +
           " and the course folder " + (root_ / "other" / "text").string() + "\n"},
      {"two courses of one title", " --course " + text + " 'Курс' 'Д' --course " + tables + " 'КУРС' 'Д'", 1,
       "mkdist: two courses have the title КУРС, which the course chooser could not tell apart\n"},
      {"a program file named as the program", two + " --program-file " + f + "velan.exe", 1,
       "mkdist: the name velan.exe stands twice in the distribution: the student program and the program file " + f +
           "velan.exe\n"},
      {"two program files of one name", two + " --program-file " + f + "search.avi --program-file " + f +
           "other/search.avi", 1,
       "mkdist: the name search.avi stands twice in the distribution: the program file " + f +
           "search.avi and the program file " + f + "other/search.avi\n"},
      {"a program file named as a course folder", two + " --program-file " + f + "TABLES", 1,
       "mkdist: the name TABLES stands twice in the distribution: the program file " + f +
           "TABLES and the course folder " + (courses / "TABLES").string() + "\n"},
      {"an icon that is none", two + " --icon " + f + "icon.ico", 1,
       "mkdist: the icon " + f + "icon.ico is not an icon file (.ico)\n"},
      {"a missing icon", two + " --icon " + f + "none.ico", 1, "mkdist: the icon " + f + "none.ico does not exist\n"},
      {"an icon without its course", "--icon " + f + "icon.ico" + two, 2,
       "mkdist: --icon gives the icon of the --course before it\n"},
      {"a title with a comma", " --course " + text + " 'Текст, таблицы' 'Д'", 1,
       "mkdist: the title Текст, таблицы holds \",\", which the course lines of velan.cfg cannot hold: the installer "
       "cannot take it\n"},
      {"a description of two lines", " --course " + text + " 'Текст' \"$(printf 'a\\nb')\"", 1,
       "mkdist: the description a\nb holds a line end or another control character: the installer cannot take it\n"},
      {"a file name with a comma", " --course " + Quoted(root_ / "comma" / "COMMA") + " 'Запятая' 'Д'", 1,
       "mkdist: the course COMMA: the file a,b.bmp of its data folder " + (root_ / "comma" / "COMMA" / "data").string() +
           " holds \",\", which ends a name in flist.aux: the installer cannot take it\n"},
      {"a course folder that is none", " --course " + f + "folder 'Пусто' 'Д'", 1,
       "mkdist: no course in " + f + "folder\n"},
      {"--course and a positional program file", two + " " + f + "search.avi", 2,
       "mkdist: with --course, the program files are given with --program-file: " + f + "search.avi\n"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a folder name of its own, so something written wrongly by one case cannot
    // make the next one fail.
    const fs::path dist = root_ / ("dist" + std::to_string(n++));
    EXPECT_EQ(Mkdist(Quoted(dist) + " " + c.args, c.program), c.code);
    if (c.code == 2) {
      // If there is no line end at all, npos + 1 wraps to 0 and an empty string is compared, so
      // the check fails as it should.
      EXPECT_EQ(err_.substr(0, err_.find('\n') + 1), c.message);
      EXPECT_NE(err_.find("\nusage: mkdist"), std::string::npos) << err_;
    } else {
      EXPECT_EQ(err_, c.message);
    }
    EXPECT_FALSE(fs::exists(dist));
  }

  // A folder that holds a distribution already keeps it as it was.
  const fs::path dist = root_ / "dist";
  // The first run must succeed, because the refusal below is about a folder that is already
  // filled.
  ASSERT_EQ(Mkdist("--velan " + kVelan + " " + Quoted(dist) + two), 0) << err_;
  const std::vector<std::string> before = TreeOf(dist);
  EXPECT_EQ(Mkdist("--velan " + kVelan + " " + Quoted(dist) + " --course " + text + " 'Текст' 'Д'"), 1);
  EXPECT_EQ(err_, "mkdist: " + (dist / "SETUP").string() + " exists already and is not empty: give a new FOLDER or "
                  "remove it\n");
  // The second command would pack one course instead of two, so even a partial rewrite would show
  // in the listing.
  EXPECT_EQ(TreeOf(dist), before);
}

// Ten courses are the most that units.aux holds: ten are packed, one line
// each, every icon its own.
TEST_F(MkdistTest, TenCoursesArePacked) {
  std::string args;
  for (int k = 0; k < 10; ++k) {
    const fs::path course = root_ / "courses" / ("C" + std::to_string(k));
    BuildCourse(course, "Урок " + std::to_string(k));
    // The courses get no --icon, so mkdist draws one for each, with a colour chosen by the
    // course's place from 0 to 9. The loop at the end works out the same icon and compares it byte
    // for byte.
    args += " --course " + Quoted(course) + " 'Курс " + std::to_string(k) + "' 'Д'";
  }
  ASSERT_EQ(Mkdist("--velan " + kVelan + " " + Quoted(root_ / "dist") + args), 0) << err_;
  EXPECT_EQ(err_, "");
  const std::string units = ReadHost(root_ / "dist" / "SETUP" / "units.aux");
  EXPECT_EQ(std::count(units.begin(), units.end(), '\n'), 10) << units;
  for (int k = 0; k < 10; ++k) {
    const auto icon = mkdist::MakeIcon(mkdist::IconColour(k));
    EXPECT_EQ(ReadHost(root_ / "dist" / "SETUP" / ("C" + std::to_string(k) + ".ico")),
              std::string(icon.begin(), icon.end()))
        << k;
  }
}

// A distribution that cannot be written whole (here the disk fills up at the
// student program) is taken away again: no half distribution is left.
TEST_F(MkdistTest, ADistributionThatCannotBeWrittenWholeIsTakenAway) {
  BuildCourse(root_ / "courses" / "TEXT", "Текст");
  // Neither school nor NET exists before the run. mkdist has to take away the parent folder it
  // made as well, which is what the last check looks for.
  const fs::path dist = root_ / "school" / "NET";
  // 64 kilobytes a file, and a write past them fails rather than kills.
  const int code = Shell("trap '' XFSZ; ulimit -f 64; " + Quoted(tool_runs::Tool("mkdist")) + " --velan " + kVelan +
                         " " + Quoted(dist) + " --course " + Quoted(root_ / "courses" / "TEXT") + " 'Текст' 'Д' 2>" +
                         Quoted(root_ / "err"));
  EXPECT_EQ(code, 1);
  EXPECT_EQ(Slurp(root_ / "err"), "mkdist: cannot write the distribution under " + dist.string() + "\n");
  EXPECT_FALSE(fs::exists(root_ / "school"));
}

// The school's distribution of tools/mkdist/README.md: two built courses,
// each with its own icon, three classes, the real velan. setup installs both
// courses with the program for workplace 20 of class 3.
class MkdistReadmeTest : public MkdistTest {
 protected:
  void SetUp() override {
    MkdistTest::SetUp();
    // The repository's folder of the README: build/ is this build.
    repo_ = root_ / "repo";
    fs::create_directories(repo_);
    // The commands of the README name the programs by paths under build/. The link lets them run
    // unchanged from this stand-alone folder, whatever the real build folder is called.
    fs::create_directory_symlink(VELAN_BINARY_DIR, repo_ / "build");
    courses_ = root_ / "courses";
    BuildCourse(courses_ / "TEXT", "Набор текста");
    BuildCourse(courses_ / "TABLES", "Таблицы и формулы");
    WriteHost(courses_ / "tables.ico", std::string(icon_.begin(), icon_.end()));
    // The commands are read from the README itself, so an example that no longer works fails this
    // test. The check after it guards against a wrong or empty block, which could otherwise run
    // without doing anything.
    std::string example = CodeBlockAfter(fs::path(VELAN_SOURCE_DIR) / "tools" / "mkdist" / "README.md",
                                         "Example of a school's distribution");
    ASSERT_NE(example.find("--course"), std::string::npos) << example;
    ReplaceAll(example, "/tmp/courses", courses_.string());
    // The school's folder becomes the fixture's drive S:, where the installation of the test
    // expects the distribution. Without the two replacements the example would write to fixed
    // places under /tmp.
    ReplaceAll(example, "/tmp/school", (s_).string());
    // The script stops at its first failing command. Otherwise its exit code would be that of the
    // last command, and an earlier failure would be lost.
    WriteHost(root_ / "example.sh", "set -e\n" + example);
    ASSERT_EQ(Shell("cd " + Quoted(repo_) + " && bash " + Quoted(root_ / "example.sh") + " 2>" + Quoted(root_ / "err")),
              0)
        << Slurp(root_ / "err");
    EXPECT_EQ(Slurp(root_ / "err"), "");
  }
  fs::path repo_;
  fs::path courses_;
  const std::vector<unsigned char> icon_ = mkdist::MakeIcon(0xFFD700);
};

std::string SizeOf(const fs::path& p) { return std::to_string(fs::file_size(p)); }

TEST_F(MkdistReadmeTest, TwoCoursesAndThreeClassesInstallWithTheRealVelan) {
  const fs::path setup = s_ / "NET" / "SETUP";
  // setup.ini: three classes of 3, 12 and 20 workplaces.
  std::string record(48, '\0');
  // The number of classes stands at byte 16 and the workplaces of each class follow, four bytes
  // apart. The counts are below 256, so each fills only the first of its bytes and all others stay
  // zero.
  record[16] = 3;
  record[20] = 3;
  record[24] = 12;
  record[28] = 20;
  EXPECT_EQ(ReadHost(setup / "setup.ini"), record);
  // Works out the declared size independently of mkdist, from the built course: all its files are
  // added up and the sum is rounded up once, so 2100 bytes give 3.
  auto kb = [&](const char* course) {
    uintmax_t bytes = 0;
    for (const auto& e : fs::recursive_directory_iterator(courses_ / course))
      if (e.is_regular_file()) bytes += e.file_size();
    return std::to_string((bytes + 1023) / 1024);
  };
  EXPECT_EQ(ReadHost(setup / "units.aux"),
            platform::text::Cp1251FromUtf8("Текстовый редактор:TEXT:" + kb("TEXT") +
                                           ":1:Набор и оформление документа\r\nЭлектронные таблицы:TABLES:" +
                                           kb("TABLES") + ":1:Формулы, сортировка и диаграммы\r\n"));
  // The records of one course in the expected order: the .ips file, the .tps file, vld.sit, then
  // the picture, whose folder is written as DATA. The number at the end is the course's place from
  // 1; the program's own file has 0.
  auto records = [&](const char* course, int k) {
    std::string r;
    for (const char* f : {".ips", ".tps"}) {
      const std::string name = std::string(course) + f;
      r += name + "," + SizeOf(courses_ / course / name) + "," + course + "," + std::to_string(k) + "\r\n";
    }
    r += "vld.sit," + SizeOf(courses_ / course / "vld.sit") + "," + course + "," + std::to_string(k) + "\r\n";
    return r + "desk.bmp," + SizeOf(courses_ / course / "data" / "desk.bmp") + "," + course + "\\DATA," +
           std::to_string(k) + "\r\n";
  };
  // The 9 in the first line counts the files: velan.exe and four for each of the two courses. The
  // section lines are not counted.
  EXPECT_EQ(ReadHost(setup / "flist.aux"), "9\r\n\\TEXT\r\n\\TABLES\r\n-----\r\n<sec1>\r\nvelan.exe," + SizeOf(kVelan) +
                                               ",,0\r\n<sec2>\r\n" + records("TEXT", 1) + "<sec3>\r\n" +
                                               records("TABLES", 2));
  // The real student program and the installer, with their run bits; each
  // course its own icon.
  EXPECT_TRUE(ReadHost(setup / "velan.exe") == ReadHost(kVelan));
  EXPECT_NE(fs::status(setup / "velan.exe").permissions() & fs::perms::owner_exec, fs::perms::none);
  // The contents are compared inside EXPECT_TRUE because EXPECT_EQ would print both programs in
  // full when they differ.
  EXPECT_TRUE(ReadHost(setup / "setup") == ReadHost(fs::path(VELAN_BINARY_DIR) / "setup" / "setup"));
  EXPECT_NE(fs::status(setup / "setup").permissions() & fs::perms::owner_exec, fs::perms::none);
  // The README gives an icon for TABLES only. TEXT gets the drawn one for the first place, while
  // the given file must arrive unchanged.
  const auto drawn = mkdist::MakeIcon(mkdist::IconColour(0));
  EXPECT_EQ(ReadHost(setup / "TEXT.ico"), std::string(drawn.begin(), drawn.end()));
  EXPECT_EQ(ReadHost(setup / "TABLES.ico"), std::string(icon_.begin(), icon_.end()));

  // setup, headless: courses mode, class 3, workplace 20, both courses.
  WriteHost(root_ / "drives", "C: " + c_.string() + " fixed\nS: " + s_.string() + " remote\n");
  // The keys go to whatever has the focus, so the script depends on the order of the fields on
  // each page. When a page gains or loses a field, the number of TAB keys has to follow.
  WriteHost(root_ / "events",
            "wait 100\nkey RETURN\nwait 100\n"
            "key TAB\nkey TAB\nkey RIGHT\n"  // "Обучающие курсы"
            "key TAB\nkey END\n"             // class 3
            "key TAB\nkey END\n"             // workplace 20
            "key RETURN\nwait 100\n"
            "key TAB\nkey SPACE\n"  // "Далее >" on the course page
            "answer ok\nwait 5000\n");
  // The class folder is made beforehand, but the workplace folder W20 is left to setup, and its
  // files are read further down.
  fs::create_directories(s_ / "NET" / "CLASS3");
  const std::string err = (root_ / "setup.err").string();
  // setup is started from the SETUP folder, where its lists and files lie. The variables put a
  // drive table, a Windows folder and a computer name of the test in place of the real ones, so
  // the installation stays within the temporary folder.
  ASSERT_EQ(Shell("cd " + Quoted(setup) + " && VELAN_DRIVES=" + Quoted(root_ / "drives") +
                  " VELAN_WINDOWS_FOLDER=" + Quoted(c_ / "WINDOWS") + " VELAN_COMPUTER_NAME=PC7 " +
                  "./setup --headless --events " +
                  Quoted(root_ / "events") + " 2>'" + err + "'"),
            0);
  // Every box setup showed: the last one only.
  std::string boxes;
  std::istringstream said(Slurp(err));
  for (std::string line; std::getline(said, line);)
    if (line.rfind("[message box]", 0) == 0) boxes += line + "\n";
  EXPECT_EQ(boxes, "[message box] Сообщение: Установка обучающих курсов завершена успешно\n") << Slurp(err);

  const fs::path t = c_ / "Велан";
  EXPECT_TRUE(ReadHost(t / "velan.exe") == ReadHost(kVelan)) << "the installed program is the real velan";
  for (const char* course : {"TEXT", "TABLES"}) {
    for (const char* f : {".ips", ".tps"})
      EXPECT_EQ(ReadHost(t / course / (std::string(course) + f)), ReadHost(courses_ / course / (std::string(course) + f)))
          << course << f;
    // The course folder calls it data and the installation DATA; the content must be the same.
    EXPECT_EQ(ReadHost(t / course / "DATA" / "desk.bmp"), ReadHost(courses_ / course / "data" / "desk.bmp")) << course;
  }
  // END in the two lists picks the last entry, which is class 3 and its workplace 20, and the path
  // is made of these two numbers.
  const fs::path w = s_ / "NET" / "CLASS3" / "W20";
  const std::string cfg = std::string("011111010\r\n") + "Неизвестный"_cp1251 + "\r\nNETVERSION\r\n" +
                          "Текстовый редактор:TEXT\r\nЭлектронные таблицы:TABLES\r\n"_cp1251;
  EXPECT_EQ(ReadHost(w / "velan.cfg"), cfg);
  EXPECT_EQ(ReadHost(t / "velan.cfg"), cfg);
  EXPECT_EQ(ReadHost(c_ / "WINDOWS" / "wrd.ini"), "S:\\NET\\CLASS3\\W20\\\r\n0\r\n");
  // The shortcut and the menu item start the installed velan.
  EXPECT_NE(ReadHost(root_ / "desktop" / "Велан.desktop").find("Exec=\"" + (t / "velan.exe").string() + "\"\n"),
            std::string::npos);
}

// The course page of that distribution lists both courses, each under its
// own icon, with their titles and descriptions.
class MkdistCoursePageTest : public SetupUiTest {
 protected:
  void SetUp() override {
    // The base writes a distribution of its own, which has to go because mkdist refuses a SETUP
    // folder that is not empty. The entries are copied into a vector before anything is deleted,
    // since removing files while a folder is being walked leaves open what the walk still finds.
    SetupUiTest::SetUp();
    // The installer runs in SETUP: its files go, the folder stays.
    for (const auto& e : std::vector<fs::directory_entry>(fs::directory_iterator(s_ / "NET" / "SETUP"), {}))
      fs::remove_all(e.path());
    BuildCourse(root_ / "courses" / "TEXT", "Набор текста");
    BuildCourse(root_ / "courses" / "TABLES", "Таблицы");
    WriteHost(root_ / "tables.ico", std::string(icon_.begin(), icon_.end()));
    // --icon belongs to the --course before it, so TABLES gets the yellow icon and TEXT, the first
    // course, the drawn one.
    ASSERT_EQ(Shell(Quoted(tool_runs::Tool("mkdist")) + " --velan " + kVelan + " --classes 3,12,20 " +
                    Quoted(s_ / "NET") + " --course " + Quoted(root_ / "courses" / "TEXT") +
                    " 'Текстовый редактор' 'Набор документа' --course " + Quoted(root_ / "courses" / "TABLES") +
                    " 'Электронные таблицы' 'Формулы' --icon " + Quoted(root_ / "tables.ico")),
              0);
  }
  const std::vector<unsigned char> icon_ = mkdist::MakeIcon(0xFFD700);
};

TEST_F(MkdistCoursePageTest, ListsBothCoursesEachUnderItsOwnIcon) {
  GoToCoursePage();
  TDia2* page = Install().course_page;
  const UnitsTable& units = Install().units;
  ASSERT_EQ(units.count, 2);
  EXPECT_EQ(units.units[0].title, "Текстовый редактор"_cp1251);
  EXPECT_EQ(units.units[0].description, "Набор документа"_cp1251);
  EXPECT_EQ(units.units[1].title, "Электронные таблицы"_cp1251);
  EXPECT_EQ(units.units[1].description, "Формулы"_cp1251);
  // Both courses are chosen when the page opens, without a key being pressed.
  EXPECT_TRUE(units.units[0].selected && units.units[1].selected);
  // The three classes of setup.ini.
  EXPECT_EQ(Install().setup_record.class_count, 3);
  EXPECT_EQ(Install().setup_record.workplace_count[2], 20);
  // Row 1 is the current row (the icon on navy), row 2 on white; the middle
  // of each row's icon is the course's own colour.
  const platform::Surface shot = screen_->Screenshot();
  // This repeats the page's own arithmetic for where an icon is drawn; with a row height of 20,
  // for example, it gives 3. A change to the layout of the rows has to be made here too, or the
  // test reads a pixel beside the icon.
  const int d = (page->RowHeight - 14) / 2;
  // The first colour is the one drawn for place 0, the second that of the icon given for TABLES.
  // If the two icons were swapped, both rows would fail.
  const unsigned colours[] = {mkdist::IconColour(0), 0xFFD700};
  for (int k = 0; k < 2; ++k) {
    const platform::Point middle =
        page->ClientToScreen(platform::Point{page->ListLeft + d + 20 + 8, page->ListTop + k * page->RowHeight +
                                                                              page->ScaleY(2) + 8});
    EXPECT_EQ(shot.Pixel(middle.x, middle.y), colours[k]) << "row " << k + 1;
  }
}

}  // namespace
}  // namespace setup::testing
