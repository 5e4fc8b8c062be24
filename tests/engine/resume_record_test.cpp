/*
 * Saves a run with one screen and resumes it with another, to check which saved records are taken
 * up and how the others are refused. The fixture's saver writes temp.$$$ from its live session;
 * the resumer reads that same file into its own. Between the two a test may alter the session and
 * save again, alter the bytes on disk, or hold the file open. A refusal has to set ResumeRefused
 * or a notice in ResumeFault, and leave both the resumer's session and the file as they were.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "record_fixture.h"
#include "platform/text/cp1251.h"

using namespace platform::text::literals;

namespace {

// A course with two frames and a saved run of it, waiting at kadr2 line 1.
struct ResumeFixture {
  velan_test::EngineFixture saver;
  // The marker temp.$$$ makes this screen one that continues a saved run, while the saver starts
  // with the default marker.
  velan_test::EngineFixture resumer{"temp.$$$"};

  ResumeFixture() {
    // Both screens need the same frame table, since the record holds only a frame name and a line
    // number, which the resumer checks against its own frames. With three lines in kadr2, CurLine
    // may be 0 to 2.
    for (auto* f : {&saver, &resumer}) {
      f->AddCadr("welcome", {"readall", "end"});
      f->AddCadr("kadr2", {"show(a)", "d_readall", "end"});
    }
    // Each fixture makes its own temporary folder; pointing the resumer at the saver's lets it
    // find the file the saver writes.
    resumer.screen->CourseFolder = saver.screen->CourseFolder;
    SaveFile& s = *saver.screen->Session;
    s.CadrName = "kadr2";
    s.CurLine = 1;
    s.Matrices[0].Name = "kadr2";
    // A filled slot with a sound rectangle gives the matrix cases something valid to spoil, so
    // each is refused for its own fault alone.
    s.Matrices[0].File = "a.bmp";
    s.Matrices[0].Level = 0;
    s.Matrices[0].Rect = {0, 0, 800, 600};
    s.IntValues[kVarCount] = 2;
  }
  std::string Bytes() { return saver.folder.Get("temp.$$$"); }
  void Put(const std::string& b) { saver.folder.Put("temp.$$$", b); }
};

// Both screens start under the same default user, so the changed name shows that the record's name
// replaces the resumer's instead of being compared with it.
TEST(ResumeRecordTest, FirstRecordIsTakenWhateverItsName) {
  ResumeFixture f;
  f.saver.screen->Session->UserName = "Петров"_cp1251;
  ASSERT_TRUE(f.saver.screen->SaveRunRecord());
  ASSERT_TRUE(f.resumer.screen->ReadSavedRecord());
  EXPECT_EQ(f.resumer.screen->ResumeRefused, 0);
  EXPECT_EQ(f.resumer.screen->Session->UserName, "Петров"_cp1251);
  EXPECT_EQ(f.resumer.screen->Session->CadrName, "kadr2");
  EXPECT_EQ(f.resumer.screen->Session->IntValues[kVarCount], 2);
}

TEST(ResumeRecordTest, RefusedRecordsAreReportedAndChangeNothing) {
  // A spoil changes the record before it is saved, or its bytes afterwards.
  using Spoil = std::function<void(SaveFile&, std::string&)>;
  struct Case {
    const char* name;
    Spoil spoil;
    const char* notice;  // UTF-8
  } cases[] = {
      {"no record", [](SaveFile&, std::string& b) { b.clear(); }, "Нет сохранённого обучения по этому курсу"},
      {"short record", [](SaveFile&, std::string& b) { b.resize(1000); },
       "Сохранённое обучение повреждено и не может быть продолжено (cut record)"},
      {"attestation record", [](SaveFile& s, std::string&) { s.Exam = 1; },
       "Прерванную аттестацию продолжить нельзя"},
      {"line beyond the frame", [](SaveFile& s, std::string&) { s.CurLine = 3; },
       "Сохранённое обучение повреждено и не может быть продолжено (line number)"},
      {"negative line", [](SaveFile& s, std::string&) { s.CurLine = -1; },
       "Сохранённое обучение повреждено и не может быть продолжено (line number)"},
      {"unknown frame", [](SaveFile& s, std::string&) { s.CadrName = "nowhere"; },
       "Сохранённое обучение повреждено и не может быть продолжено (frame)"},
      {"input state 7", [](SaveFile& s, std::string&) { s.InputState = 7; },
       "Сохранённое обучение повреждено и не может быть продолжено (input state)"},
      {"string count", [](SaveFile& s, std::string&) { s.StrCount = 200; },
       "Сохранённое обучение повреждено и не может быть продолжено (variable count)"},
      {"matrix level 40", [](SaveFile& s, std::string&) { s.Matrices[1].Level = 40; },
       "Сохранённое обучение повреждено и не может быть продолжено (matrix level)"},
      {"two slots of one level", [](SaveFile& s, std::string&) { s.Matrices[5].Level = 0; },
       "Сохранённое обучение повреждено и не может быть продолжено (matrix level)"},
      {"slot side at INT_MIN", [](SaveFile& s, std::string&) { s.Matrices[0].Rect.left = INT32_MIN; },
       "Сохранённое обучение повреждено и не может быть продолжено (matrix rectangle)"},
      {"slot bottom at INT_MIN", [](SaveFile& s, std::string&) { s.Matrices[0].Rect.bottom = INT32_MIN; },
       "Сохранённое обучение повреждено и не может быть продолжено (matrix rectangle)"},
      {"slot beyond any screen", [](SaveFile& s, std::string&) { s.Matrices[0].Rect = {1 << 21, 0, (1 << 21) + 8, 8}; },
       "Сохранённое обучение повреждено и не может быть продолжено (matrix rectangle)"},
      {"empty slot", [](SaveFile& s, std::string&) { s.Matrices[0].Rect = {5, 5, 5, 9}; },
       "Сохранённое обучение повреждено и не может быть продолжено (matrix rectangle)"},
      {"text area slot", [](SaveFile& s, std::string&) { s.TextAreas[3].Free = 0; s.TextAreas[3].Slot = 41; },
       "Сохранённое обучение повреждено и не может быть продолжено (text area slot)"},
      {"task count", [](SaveFile& s, std::string&) { s.TaskCount = 11; },
       "Сохранённое обучение повреждено и не может быть продолжено (task count)"},
      {"unterminated hot region name",
       [](SaveFile&, std::string& b) { std::memset(b.data() + 12118 + 5, 'x', 15); },
       "Сохранённое обучение повреждено и не может быть продолжено (unterminated text field)"},
      {"unterminated user name",
       [](SaveFile&, std::string& b) { std::memset(b.data() + 48010, 'x', 80); },
       "Сохранённое обучение повреждено и не может быть продолжено (unterminated text field)"},
  };
  for (const Case& c : cases) {
    // A new fixture for each case keeps one spoil from reaching the next.
    ResumeFixture f;
    SaveFile& live = *f.saver.screen->Session;
    // This first save comes before the spoil, so that a case working on the bytes has a whole
    // record to cut or overwrite.
    ASSERT_TRUE(f.saver.screen->SaveRunRecord());
    std::string b = f.Bytes();
    c.spoil(live, b);
    // Whole and unchanged bytes mean that the spoil touched the live session instead, so the
    // record is saved again to carry the change to disk. A cut record fails the size test and an
    // overwritten one the comparison; both go on as they are.
    if (b.size() == SaveFile::kSize && b == f.Bytes()) {  // a change of the record
      ASSERT_TRUE(f.saver.screen->SaveRunRecord());
      b = f.Bytes();
    }
    f.Put(b);
    // The record holds 2 here, so 99 surviving the call shows that nothing was copied into the
    // session before the refusal.
    f.resumer.screen->Session->IntValues[kVarCount] = 99;
    EXPECT_FALSE(f.resumer.screen->ReadSavedRecord()) << c.name;
    EXPECT_EQ(f.resumer.screen->ResumeRefused, 1) << c.name;
    EXPECT_EQ(f.resumer.screen->ResumeFault, platform::text::Cp1251FromUtf8(c.notice)) << c.name;
    EXPECT_EQ(f.resumer.screen->Session->IntValues[kVarCount], 99) << c.name;
    // A refused record is neither deleted nor rewritten by the attempt to read it.
    EXPECT_EQ(f.Bytes(), b) << c.name << ": the saved run stays";
  }
}

// A saved run that another program holds is there: the notice says it is
// held, not that nothing was saved.
TEST(ResumeRecordTest, HeldFileIsReportedAsHeld) {
  ResumeFixture f;
  ASSERT_TRUE(f.saver.screen->SaveRunRecord());
  // Exclusive sharing makes the resumer's own open fail although the file exists and is sound.
  auto held = platform::file::File::Open(f.saver.screen->TempFilePath(), platform::file::Access::Read,
                                         platform::file::Share::Exclusive, platform::file::Disposition::OpenExisting);
  ASSERT_TRUE(held);
  EXPECT_FALSE(f.resumer.screen->ReadSavedRecord());
  EXPECT_EQ(f.resumer.screen->ResumeFault, "Файл temp.$$$ занят другой программой"_cp1251);
  // The handle must go before the second read. That read uses the same resumer, so an earlier
  // refusal may not block a later attempt.
  held.reset();
  EXPECT_TRUE(f.resumer.screen->ReadSavedRecord());
}

}  // namespace
