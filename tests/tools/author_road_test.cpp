// The road of a course author past the builder: a course played and then
// packed by mkdist and installed by demo/installer/try.sh, a failed install
// reported by try.sh, and the recipes of the README and of courseplay's README
// run as they are written there.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/text/cp1251.h"
#include "tests/markdown_code_block.h"
#include "tests/platform/temp_folder.h"
#include "tests/tools/tool_runs.h"

namespace {

namespace fs = std::filesystem;

using tool_runs::Shell;
using tool_runs::Slurp;
using tool_runs::Tool;

void Write(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

using testing_markdown::CodeBlockAfter;

class AuthorRoadTest : public testing::Test {
 protected:
  // A folder that stands for the repository's folder of the README: build/
  // is the build folder of these tests, demo/ the sources' demo folder.
  fs::path RepositoryStandIn() {
    const fs::path repo = root_ / "repo";
    fs::create_directories(repo);
    fs::create_directory_symlink(VELAN_BINARY_DIR, repo / "build");
    fs::create_directory_symlink(fs::path(VELAN_SOURCE_DIR) / "demo", repo / "demo");
    return repo;
  }
  velan_test::TempFolder temp_;
  const fs::path root_ = temp_.path();
};

// A course that courseplay has played (so its folder holds the run's files)
// is packed without them, every name of flist.aux in code page 1251, and the
// installer installs it, a data file with a Cyrillic name included.
TEST_F(AuthorRoadTest, APlayedCourseIsPackedWithoutTheRunsFilesAndInstalls) {
  const fs::path course = root_ / "courses" / "MINE";
  Write(root_ / "mine.src", "[script]\nframe welcome\n| glob1=\"был\" | |\n| readall | |\n| end | |\n");
  ASSERT_EQ(Shell(Tool("coursebuild") + " " + Quoted(root_ / "mine.src") + " " + Quoted(course)), 0);
  Write(course / "data" / "рисунок.bmp", "BM picture");
  Write(root_ / "click.events", "wait 1000\nclick 400 300\nwait 1000\n");
  ASSERT_EQ(Shell(Tool("courseplay") + " --headless --events " + Quoted(root_ / "click.events") + " " + Quoted(course) +
                  " 2>/dev/null"),
            0);
  for (const char* f : {"answers.txt", "Массив матриц.txt", "globs.dat"}) EXPECT_TRUE(fs::exists(course / f)) << f;
  // What other runs leave: a saved run, the attestation's records, rand('s memory.
  for (const char* f : {"temp.$$$", "Errors.mst", "EXAMEN.MST", "random.dat"}) Write(course / f, "left by a run");

  const fs::path classroom = root_ / "classroom";
  const std::string log = (root_ / "try.log").string();
  ASSERT_EQ(Shell(std::string(VELAN_SOURCE_DIR) + "/demo/installer/try.sh " + Quoted(VELAN_BINARY_DIR) + " " +
                  Quoted(classroom) + " " + Quoted(course) + " 'Мой курс' 'Мой первый курс' >'" + log + "' 2>&1"),
            0)
      << Slurp(log);
  EXPECT_NE(Slurp(log).find("[message box] Сообщение: Установка обучающих курсов завершена успешно"), std::string::npos)
      << Slurp(log);

  const fs::path setup = classroom / "server" / "NET" / "SETUP";
  auto size = [&](const char* f) { return std::to_string(fs::file_size(course / f)); };
  const std::string velan_exe = std::to_string(fs::file_size(setup / "velan.exe"));
  EXPECT_EQ(Slurp(setup / "flist.aux"),
            platform::text::Cp1251FromUtf8("5\r\n\\MINE\r\n-----\r\n<sec1>\r\nvelan.exe," + velan_exe +
                                           ",,0\r\n<sec2>\r\nMINE.ips," + size("MINE.ips") + ",MINE,1\r\nMINE.tps," +
                                           size("MINE.tps") + ",MINE,1\r\nvld.sit,0,MINE,1\r\n" +
                                           "рисунок.bmp,10,MINE\\DATA,1\r\n"));
  // MINE.ips, MINE.tps, vld.sit and the picture: no file of a run.
  const fs::path installed = classroom / "c" / "Велан" / "MINE";
  std::vector<std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(installed))
    if (e.is_regular_file()) files.push_back(fs::relative(e.path(), installed).string());
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"DATA/рисунок.bmp", "MINE.ips", "MINE.tps", "vld.sit"}));
  EXPECT_EQ(Slurp(installed / "DATA" / "рисунок.bmp"), "BM picture");
}

// A course folder named in Russian goes the whole road: coursebuild names its
// files in UTF-8 as the file layer maps them, courseplay plays it, mkdist packs
// it with its names in code page 1251 in flist.aux, setup installs it, and the
// installed velan runs it from the chooser.
TEST_F(AuthorRoadTest, ACourseFolderNamedInRussianGoesTheWholeRoad) {
  const fs::path course = root_ / "courses" / "ПОЧТА";
  Write(root_ / "mail.src",
        "[script]\nframe welcome\n| :descript 01 | |\n| :Почта | |\n| readall | |\n| end | |\n"
        "[attestation]\nframe welcome\n| readall | |\n| end | |\n");
  ASSERT_EQ(Shell(Tool("coursebuild") + " " + Quoted(root_ / "mail.src") + " " + Quoted(course)), 0);
  for (const char* f : {"ПОЧТА.tps", "ПОЧТА.ips", "_ПОЧТ.tps", "_ПОЧТ.ips"}) EXPECT_TRUE(fs::exists(course / f)) << f;
  Write(course / "data" / "desk.bmp", "BM picture");
  Write(root_ / "click.events", "wait 1000\nclick 400 300\nwait 1000\n");
  const std::string play_log = (root_ / "play.log").string();
  ASSERT_EQ(Shell(Tool("courseplay") + " --headless --events " + Quoted(root_ / "click.events") + " " + Quoted(course) +
                  " >'" + play_log + "' 2>&1"),
            0)
      << Slurp(play_log);
  EXPECT_EQ(Slurp(course / "answers.txt").substr(128, 23), "welcome,2,[1],400,300,k");

  const fs::path classroom = root_ / "classroom";
  const std::string log = (root_ / "try.log").string();
  ASSERT_EQ(Shell(std::string(VELAN_SOURCE_DIR) + "/demo/installer/try.sh " + Quoted(VELAN_BINARY_DIR) + " " +
                  Quoted(classroom) + " " + Quoted(course) + " 'Почта' 'Письма и ответы' >'" + log + "' 2>&1"),
            0)
      << Slurp(log);
  const std::string flist = Slurp(classroom / "server" / "NET" / "SETUP" / "flist.aux");
  for (const char* record : {"\r\n\\ПОЧТА\r\n", "\r\nПОЧТА.tps,", "\r\n_ПОЧТ.ips,", ",ПОЧТА\\DATA,1\r\n"})
    EXPECT_NE(flist.find(platform::text::Cp1251FromUtf8(record)), std::string::npos) << record;
  const fs::path installed = classroom / "c" / "Велан" / "ПОЧТА";
  for (const char* f : {"ПОЧТА.tps", "ПОЧТА.ips", "_ПОЧТ.tps", "_ПОЧТ.ips", "DATA/desk.bmp"})
    EXPECT_TRUE(fs::exists(installed / f)) << f;

  ASSERT_EQ(Shell(Tool("mkworkplace") + " --record " + Quoted(classroom / "server" / "NET" / "CLASS1" / "W1")), 0);
  Write(root_ / "velan.events",
        "wait 100\ntype Ivanov\nkey TAB\ntype 5A\nkey RETURN\nanswer yes\nwait 100\n"  // registration
        "key RETURN\n"                                                                 // the one course
        "wait 1000\nclick 400 300\nwait 1000\n"                                        // its click, its end
        "key ESCAPE\nwait 100\n");
  const std::string velan_log = (root_ / "velan.log").string();
  ASSERT_EQ(Shell(std::string(VELAN_SOURCE_DIR) + "/demo/installer/launch.sh " + Quoted(classroom) +
                  " --headless --events " + Quoted(root_ / "velan.events") + " >'" + velan_log + "' 2>&1"),
            0)
      << Slurp(velan_log);
  EXPECT_EQ(Slurp(velan_log).find("не найден"), std::string::npos) << Slurp(velan_log);
  const std::string answers = Slurp(installed / "answers.txt");
  ASSERT_EQ(answers.size(), 2u * 128) << Slurp(velan_log);
  EXPECT_EQ(answers.substr(128, 23), "welcome,2,[1],400,300,k");
}

void PutLe(std::string& b, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b += static_cast<char>(v >> (8 * i));
}

// The file and info headers of a bitmap of w x h pixels (a negative h is
// top-down) of the given bits a pixel, a colour table of colours entries and
// pixels bytes of pixel data to follow.
std::string BitmapHeaders(int w, int h, int bits, int colours, int pixels) {
  const uint32_t offset = 14 + 40 + 4 * static_cast<uint32_t>(colours);
  std::string b = "BM";
  for (const auto& [v, bytes] : std::vector<std::pair<uint32_t, int>>{
           {offset + static_cast<uint32_t>(pixels), 4}, {0, 4}, {offset, 4}, {40, 4}, {static_cast<uint32_t>(w), 4},
           {static_cast<uint32_t>(h), 4}, {1, 2}, {static_cast<uint32_t>(bits), 2}, {0, 4},
           {static_cast<uint32_t>(pixels), 4}, {2835, 4}, {2835, 4}, {static_cast<uint32_t>(colours), 4}, {0, 4}})
    PutLe(b, v, bytes);
  return b;
}

// A 16-colour bitmap of one colour; header_only leaves the pixels out (a
// picture that only its headers are read of).
std::string Bitmap(int w, int h, bool header_only = false) {
  const int row = (w * 4 + 31) / 32 * 4;
  const int pixels = header_only ? 0 : row * h;
  std::string b = BitmapHeaders(w, h, 4, 16, pixels);
  for (int i = 0; i < 16; ++i) PutLe(b, i == 0 ? 0x808000u : 0u, 4);
  b += std::string(static_cast<size_t>(pixels), '\0');
  return b;
}

// An 800x600 picture, 24 bits a pixel, white with the lines of a grid of
// 4 columns and 5 rows from (20, 200) to (230, 300) in the colour given
// (0xRRGGBB).
std::string GridBitmap(uint32_t line) {
  const int w = 800, h = 600;
  std::string b = BitmapHeaders(w, -h, 24, 0, w * 3 * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool column = y >= 200 && y <= 300 && (x == 20 || x == 50 || x == 110 || x == 170 || x == 230);
      const bool across = x >= 20 && x <= 230 && y >= 200 && y <= 300 && (y - 200) % 20 == 0;
      PutLe(b, column || across ? line : 0xFFFFFF, 3);
    }
  return b;
}

// Frame pictures that do not suit the 800x600 screen are named, with their
// size, by courseplay before the run and by mkdist before it packs: one
// without a place that is not 800x600, and one that passes the screen's edge
// at its place. A smaller picture at a place inside the screen is a window or
// a dialog, and an 800x600 one a screen: of those nothing is said.
TEST_F(AuthorRoadTest, FramePicturesNotOfTheScreensSizeAreNamed) {
  const fs::path course = root_ / "courses" / "ПОЧТА";
  Write(root_ / "mail.src",
        "[script]\nframe welcome desk\n| :descript 01 | |\n| :Почта | |\n| readall | |\n| end | |\n"
        "frame f2 big\n| end | |\nframe f3 dlg 200 150\n| end | |\nframe f4 wide 500 400\n| end | |\n"
        "frame f5 full\n| end | |\n[attestation]\nframe welcome tiny\n| readall | |\n| end | |\n");
  ASSERT_EQ(Shell(Tool("coursebuild") + " " + Quoted(root_ / "mail.src") + " " + Quoted(course)), 0);
  Write(course / "data" / "desk.bmp", Bitmap(640, 480));
  Write(course / "data" / "Big.BMP", Bitmap(1024, 768, true));
  Write(course / "data" / "dlg.bmp", Bitmap(400, 300, true));
  Write(course / "data" / "wide.bmp", Bitmap(400, 300, true));
  Write(course / "data" / "full.bmp", Bitmap(800, 600, true));
  Write(course / "data" / "tiny.bmp", Bitmap(32, 32, true));
  const std::vector<std::string> said = {
      "the picture desk.bmp of frame welcome is 640x480, not the screen's 800x600: a frame picture without a place "
      "fills the training screen, and the script's places are those of an 800x600 picture",
      "the picture big.bmp of frame f2 is 1024x768, not the screen's 800x600: a frame picture without a place fills "
      "the training screen, and the script's places are those of an 800x600 picture",
      "the picture wide.bmp of frame f4 is 400x300 at 500,400 and passes the edge of the 800x600 screen",
      "the picture tiny.bmp of frame welcome is 32x32, not the screen's 800x600: a frame picture without a place "
      "fills the training screen, and the script's places are those of an 800x600 picture",
  };
  auto warnings = [](const std::string& text, const std::string& head) {
    std::vector<std::string> out;
    for (size_t at = text.find(head); at != std::string::npos; at = text.find(head, at + 1))
      out.push_back(text.substr(at + head.size(), text.find('\n', at) - at - head.size()));
    return out;
  };
  Write(root_ / "click.events", "wait 1000\nclick 400 300\nwait 1000\n");
  const std::string play_log = (root_ / "play.log").string();
  ASSERT_EQ(Shell(Tool("courseplay") + " --headless --events " + Quoted(root_ / "click.events") + " " + Quoted(course) +
                  " 2>'" + play_log + "'"),
            0)
      << Slurp(play_log);
  EXPECT_EQ(warnings(Slurp(play_log), "courseplay: warning: "), said);

  const std::string pack_log = (root_ / "pack.log").string();
  ASSERT_EQ(Shell(Tool("mkdist") + " " + Quoted(root_ / "dist") + " " + Quoted(course) + " 'Почта' 'Письма' 2>'" +
                  pack_log + "'"),
            0)
      << Slurp(pack_log);
  EXPECT_EQ(warnings(Slurp(pack_log), "mkdist: warning: the course ПОЧТА: "), said);
}

// A grey grid of rubber( is found by the display's grey, 808080: a picture
// whose painting program left the lines one shade off builds and plays
// without a word while no cell can ever be selected. courseplay and mkdist
// name the picture and the colour; a picture with the grey, and a grid of
// sub-kind 2, which takes any line colour, are not named.
TEST_F(AuthorRoadTest, GridPicturesWithoutTheGreyOfTheirLinesAreNamed) {
  const fs::path course = root_ / "courses" / "TABLE";
  Write(root_ / "table.src",
        "[script]\nframe welcome sheet\n| :descript 01 | |\n| :Таблица | |\n| rubber(cells) | |\n| goto | good |\n"
        "frame good right\n| rubber(cells) | |\n| goto | other |\nframe other sheet\n| rubber(lines) | |\n| end | |\n"
        "[rubber.sit]\ncells:\n50,220,230,300,50,220,230,300,1,0,55,225\nlines:\n50,220,230,300,50,220,230,300,1,2,55,225\n");
  ASSERT_EQ(Shell(Tool("coursebuild") + " " + Quoted(root_ / "table.src") + " " + Quoted(course)), 0);
  Write(course / "data" / "sheet.bmp", GridBitmap(0x7F7F7F));
  Write(course / "data" / "right.bmp", GridBitmap(0x808080));
  const std::string said =
      "the picture sheet.bmp of frame welcome has no pixel of the grey 808080 by which rubber(cells) finds the lines "
      "of its grid (the nearest colour there is 7F7F7F): no cell can be selected, and every answer is menu=-1";
  // The press on a cell of each grid: only the right picture's gives a cell.
  std::string events;
  for (int i = 0; i < 3; ++i) events += "wait 1500\ndown 80 230\nmove 81 231\nup 81 231\n";
  Write(root_ / "cells.events", events + "wait 1500\n");
  const std::string play_log = (root_ / "play.log").string();
  ASSERT_EQ(Shell(Tool("courseplay") + " --headless --events " + Quoted(root_ / "cells.events") + " " +
                  Quoted(course) + " 2>'" + play_log + "'"),
            0)
      << Slurp(play_log);
  const std::string play = Slurp(play_log);
  EXPECT_NE(play.find("courseplay: warning: " + said + "\n"), std::string::npos) << play;
  EXPECT_EQ(play.find("warning", play.find("warning") + 1), std::string::npos) << play;
  const std::string answers = Slurp(course / "answers.txt");
  ASSERT_EQ(answers.size(), 4u * 128);
  EXPECT_NE(answers.substr(128, 128).find(",menu=-1,"), std::string::npos) << answers.substr(128, 128);
  EXPECT_NE(answers.substr(256, 128).find(",menu=0000,"), std::string::npos) << answers.substr(256, 128);
  EXPECT_NE(answers.substr(384, 128).find(",menu=0000,"), std::string::npos) << answers.substr(384, 128);

  const std::string pack_log = (root_ / "pack.log").string();
  ASSERT_EQ(Shell(Tool("mkdist") + " " + Quoted(root_ / "dist") + " " + Quoted(course) + " 'Таблица' 'Ячейки' 2>'" +
                  pack_log + "'"),
            0)
      << Slurp(pack_log);
  const std::string pack = Slurp(pack_log);
  EXPECT_EQ(pack.substr(0, pack.find("-----")), "mkdist: warning: the course TABLE: " + said + "\n");
}

// After an error that ends the run (a script error, a course that cannot
// start) the run takes no more input: the rest of the event file is not
// played into the error's box (where keys typed in the wrong layout would bury
// the cause), and courseplay says so once, after the box.
TEST_F(AuthorRoadTest, AnErrorThatEndsTheRunEndsThePlayingOfTheEventFile) {
  struct Case {
    const char* name;
    const char* script;
    const char* removed;  // from the built course, relative to it
    const char* said;     // the start of standard error; $COURSE is the course's folder as velan names it
    int unplayed;         // the event file's first line not played
  } cases[] = {
      {"script-error", "x=5/0", nullptr,
       "[message box] Ошибка: Деление на ноль\r\nКадр - welcome\r\nстрока - 2\r\nx=5/0\n", 3},
      {"no-data", "x=1", "data",
       "courseplay: Папка $COURSE\\data\\*.vld не найдена или не содержит матриц\n"
       "[message box] Ошибка: Папка $COURSE\\data\\*.vld\r\nне найдена или не содержит матриц\n",
       1},
      {"no-vld", "x=1", "vld.sit",
       "courseplay: Файл vld.sit не найден\n[message box] Ошибка: Файл vld.sit не найден\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path course = root_ / c.name / "MINE";
    Write(root_ / c.name / "mine.src",
          std::string("[script]\nframe welcome\n| readall | |\n| ") + c.script + " | |\n| readall | |\n| end | |\n");
    ASSERT_EQ(Shell(Tool("coursebuild") + " " + Quoted(root_ / c.name / "mine.src") + " " + Quoted(course)), 0);
    Write(course / "data" / "desk.bmp", GridBitmap(0xFFFFFF));
    if (c.removed) fs::remove_all(course / c.removed);
    Write(root_ / "run.events", "wait 1000\nclick 400 300\nwait 1000\ntype Проверка\nkey RETURN\nwait 1000\n");
    const std::string log = (root_ / c.name / "play.log").string();
    EXPECT_EQ(Shell(Tool("courseplay") + " --headless --events " + Quoted(root_ / "run.events") + " " +
                    Quoted(course) + " 2>'" + log + "'"),
              1);
    std::string said = c.said;
    std::string named = "C:" + course.string();
    std::replace(named.begin(), named.end(), '/', '\\');
    for (size_t at; (at = said.find("$COURSE")) != std::string::npos;) said.replace(at, 7, named);
    // What the sanitizers add at the process's end follows.
    const std::string play = Slurp(log);
    EXPECT_EQ(play.substr(0, play.find("-----")),
              said + "courseplay: the run has ended at an error; the event file is not played from its line " +
                  std::to_string(c.unplayed) + " on\n");
  }
}

// A name that flist.aux cannot hold, or a title that units.aux cannot, is
// refused by mkdist, named, before anything is written, rather than left for
// the installer to fail on.
TEST_F(AuthorRoadTest, MkdistRefusesNamesTheInstallerCannotTake) {
  struct Case {
    const char* name;
    const char* file;   // in the course's data folder
    const char* title;  // UTF-8
    const char* message;
  } cases[] = {
      {"a name longer than 14 characters", "picture_of_15c.bmp", "Мой курс",
       "mkdist: the course MINE: the file picture_of_15c.bmp of its data folder $DATA is longer than 14 characters: "
       "the installer cannot take it\n"},
      {"a name not in code page 1251", "☺.bmp", "Мой курс",
       "mkdist: the course MINE: the file ☺.bmp of its data folder $DATA has a character that code page 1251 does "
       "not have: the installer cannot take it\n"},
      {"a name in code page 1251 bytes", "\xcf\xce\xd7\xd2.bmp", "Мой курс",
       "mkdist: the course MINE: the file ПОЧТ.bmp of its data folder $DATA is named on disk in code page 1251 "
       "bytes, not in UTF-8 as the programs name files: rename it, or build the course again: the installer cannot "
       "take it\n"},
      {"a title with a colon", "desk.bmp", "Курс: Word",
       "mkdist: the title Курс: Word holds \":\", which ends it in units.aux: the installer cannot take it\n"},
      {"a title not in code page 1251", "desk.bmp", "Курс ☺",
       "mkdist: Курс ☺ has a character that code page 1251 does not have\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path course = root_ / c.name / "MINE";
    Write(course / "MINE.tps", "");
    Write(course / "data" / c.file, "BM");
    const fs::path dist = root_ / c.name / "dist", err = root_ / c.name / "err.txt";
    EXPECT_EQ(Shell(Tool("mkdist") + " " + Quoted(dist) + " " + Quoted(course) + " '" + c.title + "' D 2>" + Quoted(err)),
              1);
    std::string message = c.message;
    if (const size_t at = message.find("$DATA"); at != std::string::npos)
      message.replace(at, 5, (course / "data").string());
    EXPECT_EQ(Slurp(err), message);
    EXPECT_FALSE(fs::exists(dist));
  }
}

// A course that velan could not start, or whose title the course records
// would cut, is refused by mkdist, named, before anything is written; a course
// without a description for the chooser is packed with a note saying so.
TEST_F(AuthorRoadTest, MkdistRefusesACourseVelanCannotStartOrTitle) {
  const std::string thirty_one(31, 'T');
  struct Case {
    const char* name;
    const char* source;  // built into the folder MINE as course TABL (renamed) or MINE
    bool renamed;
    std::string title;
    int code;
    std::string message;
  } cases[] = {
      {"a renamed course folder", "[script]\nframe welcome\n| readall | |\n", true, "Мой курс", 1,
       "mkdist: the course folder MINE holds no MINE.tps and MINE.ips: velan finds the script by the folder's name, "
       "so build it with coursebuild into a folder of that name (the folder holds TABL.tps)\n"},
      {"a title longer than the records hold", "[script]\nframe welcome\n| readall | |\n", false, thirty_one + "X", 1,
       "mkdist: the title " + thirty_one + "X has 32 characters; the course records hold at most 31\n"},
      {"a Cyrillic title of 32 characters", "[script]\nframe welcome\n| readall | |\n", false,
       "Основы работы в текстовом редакт", 1,
       "mkdist: the title Основы работы в текстовом редакт has 32 characters; the course records hold at most 31\n"},
      {"an empty title", "[script]\nframe welcome\n| readall | |\n", false, "", 1,
       "mkdist: the title is empty: the course chooser shows it\n"},
      {"no description for the chooser", "[script]\nframe welcome\n| readall | |\n", false, thirty_one, 0,
       "mkdist: note: the course MINE has no description for velan's course chooser, which shows \"Сведения "
       "отсутствуют\"; the chooser's text is the \":descript NN\" lines that open the frame welcome\n"},
      {"a description for the chooser", "[script]\nframe welcome\n| :descript 01 | |\n| :Урок | |\n| readall | |\n",
       false, "Мой курс", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path course = root_ / c.name / "MINE";
    Write(root_ / c.name / "src", c.source);
    const fs::path built = c.renamed ? root_ / c.name / "TABL" : course;
    ASSERT_EQ(Shell(Tool("coursebuild") + " " + Quoted(root_ / c.name / "src") + " " + Quoted(built)), 0);
    if (c.renamed) fs::rename(built, course);
    Write(course / "data" / "desk.bmp", "BM");
    const fs::path dist = root_ / c.name / "dist", err = root_ / c.name / "err.txt";
    EXPECT_EQ(Shell(Tool("mkdist") + " " + Quoted(dist) + " " + Quoted(course) + " '" + c.title + "' D 2>" + Quoted(err)),
              c.code);
    EXPECT_EQ(Slurp(err), c.message);
    EXPECT_EQ(fs::exists(dist / "SETUP" / "units.aux"), c.code == 0);
    if (c.code != 0) {
      EXPECT_FALSE(fs::exists(dist));
    }
  }
}

// setup reports a failed install in a box and ends with code 0; try.sh must
// end with code 1 and the installer's message, not carry on as if installed.
TEST_F(AuthorRoadTest, TryEndsWithTheInstallersMessageWhenAnInstallFails) {
  // A build folder whose setup says what the installer says of a broken
  // distribution, its own way: the box, then code 0.
  const fs::path build = root_ / "build";
  fs::create_directories(build / "tools" / "mkdist");
  fs::create_symlink(Tool("mkdist"), build / "tools" / "mkdist" / "mkdist");
  fs::create_directories(build / "shell");
  fs::create_symlink(std::string(VELAN_BINARY_DIR) + "/shell/velan", build / "shell" / "velan");
  Write(build / "setup" / "setup",
        "#!/bin/sh\necho '[message box] Ошибка: Компонент программы установки FLIST.AUX не найден или испорчен' >&2\n"
        "exit 0\n");
  fs::permissions(build / "setup" / "setup", fs::perms::owner_all);
  const std::string out = (root_ / "out.txt").string(), err = (root_ / "err.txt").string();
  EXPECT_EQ(Shell(std::string(VELAN_SOURCE_DIR) + "/demo/installer/try.sh " + Quoted(build) + " " +
                  Quoted(root_ / "classroom") + " >'" + out + "' 2>'" + err + "'"),
            1);
  EXPECT_NE(Slurp(err).find("the teacher install failed (setup's exit code 0); what the installer said:\n"
                            "[message box] Ошибка: Компонент программы установки FLIST.AUX не найден или испорчен\n"),
            std::string::npos)
      << Slurp(err);
  EXPECT_EQ(Slurp(out).find("courses.events"), std::string::npos) << "no second install after a failed one";
}

// The README's recipe for installing a course of one's own, run line for
// line; the velan it starts at the end plays a registration, the course and
// Esc without a display.
TEST_F(AuthorRoadTest, TheReadmeRecipeInstallsACourseOfOnesOwn) {
  std::string recipe = CodeBlockAfter(fs::path(VELAN_SOURCE_DIR) / "README.md", "### Installing a course of your own");
  const std::string launch = "demo/installer/launch.sh \"$HOME/classroom\"";
  const size_t velan = recipe.find(launch);
  ASSERT_NE(velan, std::string::npos) << recipe;
  recipe.insert(velan + launch.size(), " --headless --events \"$RECIPE_EVENTS\"");
  const fs::path repo = RepositoryStandIn(), home = root_ / "home";
  fs::create_directories(home);
  Write(root_ / "recipe.sh", "set -e\n" + recipe);
  Write(root_ / "velan.events",
        "wait 100\ntype Ivanov\nkey TAB\ntype 5A\nkey RETURN\nanswer yes\nwait 100\n"  // registration
        "key RETURN\n"                                                                 // the one course
        "wait 1000\nclick 400 300\nwait 1000\n"                                        // its click, its end
        "key ESCAPE\nwait 100\n");
  const std::string log = (root_ / "recipe.log").string();
  ASSERT_EQ(Shell("cd " + Quoted(repo) + " && HOME=" + Quoted(home) + " RECIPE_EVENTS=" + Quoted(root_ / "velan.events") +
                  " bash " + Quoted(root_ / "recipe.sh") + " >'" + log + "' 2>&1"),
            0)
      << Slurp(log);
  const std::string said = Slurp(log);
  EXPECT_NE(said.find("[message box] Сообщение: Установка обучающих курсов завершена успешно"), std::string::npos)
      << said;
  EXPECT_EQ(said.find("Ошибка"), std::string::npos) << said;
  EXPECT_EQ(said.find("не найден"), std::string::npos) << said;
  // The lesson's two steps in the installed course's answer log: the start
  // line and the click, as velan writes them.
  const std::string answers = Slurp(home / "classroom" / "c" / "Велан" / "MINE" / "answers.txt");
  ASSERT_EQ(answers.size(), 2u * 128) << said;
  EXPECT_EQ(answers.substr(0, 19), "welcome,-1,[0],0,0,");
  EXPECT_EQ(answers.substr(128, 23), "welcome,1,[1],400,300,k");  // line 2 counted from 0
}

// courseplay's README example, run as written: the demo course played from
// its first frame to its end, the answer log of the whole lesson.
TEST_F(AuthorRoadTest, TheCourseplayReadmeExamplePlaysTheLessonToItsEnd) {
  std::string example = CodeBlockAfter(fs::path(VELAN_SOURCE_DIR) / "tools" / "courseplay" / "README.md", "Example:");
  ASSERT_NE(example.find("courseplay --headless"), std::string::npos) << example;
  const fs::path repo = RepositoryStandIn(), courses = root_ / "courses";
  for (size_t at = example.find("/tmp/courses"); at != std::string::npos; at = example.find("/tmp/courses", at))
    example.replace(at, std::string("/tmp/courses").size(), courses.string());
  Write(root_ / "example.sh", "set -e\n" + example);
  const std::string log = (root_ / "example.log").string();
  ASSERT_EQ(Shell("cd " + Quoted(repo) + " && bash " + Quoted(root_ / "example.sh") + " >'" + log + "' 2>&1"), 0)
      << Slurp(log);
  // Every step of the lesson as velan's own run of these events logs it; the
  // seconds of a step are the player's own start-up's.
  auto steps = [](std::string log) {
    for (size_t at = log.find("time="); at != std::string::npos; at = log.find("time=", at + 5))
      log.erase(at + 5, log.find(',', at) - at - 5);
    return log;
  };
  const std::string answers = Slurp(courses / "DEMO" / "answers.txt");
  EXPECT_EQ(steps(answers),
            steps(Slurp(fs::path(VELAN_SOURCE_DIR) / "tests" / "acceptance" / "demo" / "lesson-answers.txt")))
      << Slurp(log);
  EXPECT_FALSE(fs::exists(courses / "DEMO" / "temp.$$$"));
}

}  // namespace
