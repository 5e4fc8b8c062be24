// Loading the course index and script into the frame table.
#include <filesystem>
#include <fstream>

#include "engine_fixture.h"
#include "platform/text/cp1251.h"

using namespace platform::text::literals;

namespace enginetest {
namespace {

// Checks how the index (.ips) and the script (.tps) become the frame table, with whole, cut and
// contradictory files. A test first calls BuildCourse for a valid course, may then overwrite its
// files with records encoded by hand, and finally calls Screen, which loads them. An index record
// gives the number of a header record in the script, the header gives the first line's record, and
// a line gives the next one, with -1 ending the chain. Headers and lines share one numbering from
// 0.
class CourseScriptTest : public EngineTest {
 protected:
  // Replaces the whole file, so BuildCourse must have run before to set course_dir_. The stream is
  // a temporary and closes at the end of the statement, so the bytes are on disk before a screen
  // reads them.
  void WriteRecords(const std::string& name, const std::string& bytes) {
    std::ofstream(course_dir_ / name, std::ios::binary | std::ios::trunc) << bytes;
  }
  // The default flag '0' marks a frame in use.
  static std::string Index(const char* name, int record, char in_use = '0') {
    CadrIndexStruct r;
    r.Name = name;
    r.Record = static_cast<int16_t>(record);
    r.InUse = in_use;
    auto b = EncodeCadrIndex(r);
    return std::string(b.begin(), b.end());
  }
  static std::string Header(const char* name, int first_line) {
    CadrHeaderStruct h;
    h.Name = name;
    h.FirstLine = static_cast<int16_t>(first_line);
    auto b = EncodeCadrHeader(h);
    return std::string(b.begin(), b.end());
  }
  // next counts records of the script file, headers included: after one header, the first line is
  // record 1 and the second is record 2.
  static std::string Line(const char* statement, int next) {
    CadrLineStruct l;
    l.Statement = statement;
    l.Next = static_cast<int16_t>(next);
    auto b = EncodeCadrLine(l);
    return std::string(b.begin(), b.end());
  }
};

TEST_F(CourseScriptTest, FramesInUseGetConsecutiveNumbers) {
  BuildCourse("[script]\nframe skip1 unused\n| readall | |\nframe welcome\n| |\n| rem: x | |\n| | |\n"
              "frame skip2 unused\nframe empty\nframe welcome\n| end | |\n");
  TScrnWindow& w = Screen();
  // Five frames are in the source and two are unused, leaving numbers 0 to 2 without gaps.
  ASSERT_EQ(w.CadrCount, 3);
  EXPECT_EQ(w.Cadrs[0].Header.Name, "welcome");
  EXPECT_EQ(w.Cadrs[1].Header.Name, "empty");
  EXPECT_EQ(w.Cadrs[1].LineCount, 0);
  EXPECT_EQ(w.Cadrs[2].Header.Name, "welcome");
  // Empty statements are comments, the first line's too.
  ASSERT_EQ(w.Cadrs[0].LineCount, 3);
  EXPECT_EQ(w.Cadrs[0].Lines[0].Statement, "rem: ");
  EXPECT_EQ(w.Cadrs[0].Lines[2].Statement, "rem: ");
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(w.Cadrs[i].CallerCadr, -1);
    EXPECT_EQ(w.Cadrs[i].CallerLine, -1);
  }
  w.StartWelcome();  // the first of two frames of one name
  EXPECT_EQ(w.CurCadr, 0);
  EXPECT_EQ(w.Session->CurLine, -1);
}

TEST_F(CourseScriptTest, NoFrameInUse) {
  BuildCourse("[script]\nframe welcome unused\n| readall | |\n");
  TScrnWindow& w = Screen();
  // A course without a usable frame is no error while loading, since Screen has already loaded it
  // once. Only the search for the start frame ends the run.
  EXPECT_FALSE(w.LoadCourseScript());
  EXPECT_EQ(ScriptErrorOf([&] { w.StartWelcome(); }), "отсутствует кадр welcome"_cp1251);
}

TEST_F(CourseScriptTest, UnreadableLineBecomesEnd) {
  BuildCourse("[script]\nframe welcome\n| readall | |\n");
  // The header is record 0, x=1 is record 1 and readall is record 2. Its successor 9 lies past the
  // end, so the chain gets a third line, "end", instead of being refused.
  WriteRecords("KURS1.tps", Header("welcome", 1) + Line("x=1", 2) + Line("readall", 9));
  TScrnWindow& w = Screen();
  ASSERT_EQ(w.Cadrs[0].LineCount, 3);
  EXPECT_EQ(w.Cadrs[0].Lines[2].Statement, "end");
}

TEST_F(CourseScriptTest, ShortLastIndexRecord) {
  BuildCourse("[script]\nframe welcome\n| readall | |\n");
  // Both headers come first here, so the only line is record 2. The second frame's -1 gives it no
  // line.
  const std::string tps = Header("welcome", 2) + Header("second", -1) + Line("readall", -1);
  // The last record cut after byte 14 still names a frame in use; cut before
  // it, the flag is missing and the record is skipped.
  struct Case {
    const char* name;
    size_t kept;
    int frames;
  } cases[] = {{"whole", 16, 2}, {"flag kept", 15, 2}, {"flag cut off", 14, 1}, {"one byte", 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteRecords("KURS1.ips", Index("welcome", 0) + Index("second", 1).substr(0, c.kept));
    WriteRecords("KURS1.tps", tps);
    TScrnWindow& w = Screen();
    ASSERT_EQ(w.CadrCount, c.frames);
    if (c.frames == 2) {
      EXPECT_EQ(w.Cadrs[1].Header.Name, "second");
    }
  }
}

TEST_F(CourseScriptTest, LineRecordCutByTheEndOfTheFileBecomesEnd) {
  BuildCourse("[script]\nframe welcome\n| readall | |\n");
  // The last record keeps 79 bytes and is treated as unreadable, unlike an index record, which
  // still counts when its last byte is gone.
  WriteRecords("KURS1.tps", Header("welcome", 1) + Line("x=1", 2) + Line("readall", -1).substr(0, 79));
  TScrnWindow& w = Screen();
  ASSERT_EQ(w.Cadrs[0].LineCount, 2);
  EXPECT_EQ(w.Cadrs[0].Lines[0].Statement, "x=1");
  EXPECT_EQ(w.Cadrs[0].Lines[1].Statement, "end");
}

TEST_F(CourseScriptTest, UnusableCoursesAreRefused) {
  BuildCourse("[script]\nframe welcome\n| readall | |\n");
  struct Case {
    const char* name;
    std::string ips, tps;
    const char* message;
  } cases[] = {
      {"a chain that cycles", Index("welcome", 0), Header("welcome", 1) + Line("x=1", 1),
       "Файл KURS1.tps: кадр welcome длиннее 60 строк"},
      {"more than 512 frames", [] {
         std::string ips;
         // 513 is one above the limit. The records all name the same frame and header, so it is
         // the number of index records that counts, not distinct frames.
         for (int i = 0; i < 513; ++i) ips += Index("f", 0);
         return ips;
       }(),
       Header("welcome", -1), "Файл KURS1.ips: в курсе больше 512 кадров"},
      {"a frame header past the end of the script", Index("welcome", 0) + Index("second", 2),
       Header("welcome", 1) + Line("readall", -1), "Файл KURS1.tps короче, чем указано в KURS1.ips"},
      {"a frame header cut by the end of the script", Index("welcome", 0) + Index("second", 2),
       Header("welcome", 1) + Line("readall", -1) + Header("second", -1).substr(0, 79),
       "Файл KURS1.tps короче, чем указано в KURS1.ips"},
      {"a negative header record", Index("welcome", -1), Header("welcome", -1),
       "Файл KURS1.tps короче, чем указано в KURS1.ips"},
  };
  // The self-linked line has record 1 as its own successor, so only the 60-line limit stops the
  // walk. In the header cases the index asks for record 2 where the script has only records 0 and
  // 1, has record 2 cut short, or is asked for record -1.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteRecords("KURS1.ips", c.ips);
    WriteRecords("KURS1.tps", c.tps);
    // Loading happens inside Screen, so the exit is expected there and not in StartWelcome.
    ProcessExit e = ExpectExit([&] { Screen(); });
    EXPECT_EQ(e.code, 1);
    EXPECT_EQ(e.box_text, Cp(c.message));
    EXPECT_EQ(e.box_title, "Ошибка"_cp1251);
  }
}

TEST_F(CourseScriptTest, SixtyLinesLoad) {
  std::string source = "[script]\nframe welcome\n";
  // Exactly 60 lines is the largest frame that loads; the longer chain above is refused.
  for (int i = 0; i < 60; ++i) source += "| x=" + std::to_string(i) + " | |\n";
  BuildCourse(source);
  TScrnWindow& w = Screen();
  EXPECT_EQ(w.Cadrs[0].LineCount, 60);
  EXPECT_EQ(w.Cadrs[0].Lines[59].Statement, "x=59");
}

TEST_F(CourseScriptTest, MissingFiles) {
  BuildCourse("[script]\nframe welcome\n| readall | |\n");
  std::filesystem::remove(course_dir_ / "KURS1.tps");
  ProcessExit e = ExpectExit([&] { Screen(); });
  EXPECT_EQ(e.code, 1);
  EXPECT_EQ(e.box_text, "Файл KURS1.tps не найден"_cp1251);
  // With both files gone the message names the index, so the index is looked for before the
  // script.
  std::filesystem::remove(course_dir_ / "KURS1.ips");
  e = ExpectExit([&] { Screen(); });
  EXPECT_EQ(e.box_text, "Файл KURS1.ips не найден"_cp1251);
}

TEST_F(CourseScriptTest, AttestationScriptName) {
  BuildCourse("[script]\nframe welcome\n| readall | |\n[attestation]\nframe welcome\n| int q=7 | |\n| readall | |\n");
  // The name comes from KURS1 by dropping its last character and putting an underscore in front.
  EXPECT_TRUE(std::filesystem::exists(course_dir_ / "_KURS.tps"));
  TScrnWindow& w = Screen(true);
  w.StartWelcome();
  w.RunScript();
  // Only the attestation section declares q, so the value 7 proves which of the two scripts was
  // loaded.
  EXPECT_EQ(Int("q"), 7);
}

}  // namespace
}  // namespace enginetest
