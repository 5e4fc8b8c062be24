// The acceptance runs of the demo: the classroom demo.sh lays out (the demo
// course as DEMO, search.avi in the program folder, a free workplace, a class
// graded at level 1), the
// session of demo/session.events (registration, the lesson from its start to
// its end, the attestation, the results chart, Esc) and the lesson alone, and
// the files velan leaves compared byte for byte with those committed in
// tests/acceptance/demo. The start and end times of j.dat's
// session entries are the host's clock: they are masked to zero before the
// comparison and checked as dates instead. Every "time=" of answers.txt is
// counted on the virtual clock and compared as it stands.
#include <memory>

#include "common/save_file.h"
#include "tests/acceptance/expected_files.h"
#include "velan_fixture.h"

namespace velan_testing {
namespace {

bool ValidTime(const SystemTime& t) {
  return t.year >= 2000 && t.month >= 1 && t.month <= 12 && t.day_of_week <= 6 && t.day >= 1 && t.day <= 31 &&
         t.hour < 24 && t.minute < 60 && t.second < 60 && t.milliseconds < 1000;
}

std::array<uint16_t, 7> Order(const SystemTime& t) {
  return {t.year, t.month, t.day, t.hour, t.minute, t.second, t.milliseconds};
}

// Zeroes the start and end times of the used session entries of j.dat's bytes
// after checking that each is a date and that no session ends before it starts.
std::string MaskSessionTimes(std::string bytes) {
  if (bytes.size() != workplace_layout::kSize) {
    ADD_FAILURE() << "j.dat is " << bytes.size() << " bytes";
    return bytes;
  }
  WorkplaceBytes b{};
  std::copy(bytes.begin(), bytes.end(), b.begin());
  const WorkplaceStruct r = DecodeWorkplace(b);
  for (int i = 0; i < r.entry_count && i < 10; ++i) {
    SCOPED_TRACE("session " + std::to_string(i));
    EXPECT_TRUE(ValidTime(r.sessions[i].start));
    EXPECT_TRUE(ValidTime(r.sessions[i].end));
    EXPECT_LE(Order(r.sessions[i].start), Order(r.sessions[i].end));
    const size_t at = workplace_layout::kSessions + static_cast<size_t>(i) * workplace_layout::kSessionSize;
    std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(at + workplace_layout::kSessionStart),
                workplace_layout::kSessionTitle - workplace_layout::kSessionStart, '\0');
  }
  return bytes;
}

// The classroom with the demo course alone, under the title that demo.sh's
// installation gives it.
class DemoAcceptanceTest : public VelanFixture {
 public:
  void SetUp() override {
    VelanFixture::SetUp();
    fs::remove_all(program_ / "DEMO2");
    tree_.courses = {{"Документ"_cp1251, "DEMO", ""}};
  }
};

TEST_F(DemoAcceptanceTest, TheDemoSessionLeavesTheExpectedFiles) {
  fs::copy_file(fs::path(VELAN_BINARY_DIR) / "resources" / "art" / "search.avi", program_ / "search.avi");
  WriteTree();
  WriteHost(s_ / "NET" / "CLASS1" / "lv.ini", "1");
  const std::string events = ReadHost(fs::path(VELAN_SOURCE_DIR) / "demo" / "session.events");
  ASSERT_FALSE(events.empty());
  EXPECT_NE(events.find(DemoRunFrom("The desktop")), std::string::npos) << "the session walks demo/lesson.events";
  ASSERT_EQ(Run(events), 0) << err_;
  EXPECT_EQ(err_.find("Ошибка"), std::string::npos) << err_;
  // The attestation's answer log (a new run starts a new log), its graded
  // block, no wrong answer.
  acceptance::ExpectFile("demo", "answers.txt", ReadHost(program_ / "DEMO" / "answers.txt"));
  acceptance::ExpectFile("demo", "examen.mst", ReadHost(program_ / "DEMO" / "examen.mst"));
  EXPECT_EQ(ReadHost(program_ / "DEMO" / "errors.mst"), "");
  acceptance::ExpectFile("demo", "j.dat", MaskSessionTimes(ReadHost(workplace_ / "j.dat")));
  acceptance::ExpectFile("demo", "velan.cfg", ReadHost(workplace_ / "velan.cfg"));
  EXPECT_FALSE(fs::exists(program_ / "DEMO" / "temp.$$$")) << "a run to its end leaves no saved state";
}

// demo.sh's road: the demo course built, installed by setup through
// demo/installer/try.sh (the teacher module, then the course with the program
// for workplace 1 of class 1), the workplace record from mkworkplace --record,
// the grading level in lv.ini, and the session played by the installed velan
// started as its desktop shortcut starts it. The files are those of the
// session in the fixture's classroom, byte for byte.
TEST_F(DemoAcceptanceTest, TheDemoRoadThroughTheInstaller) {
  const fs::path course = root_ / "course" / "DEMO", road = root_ / "road";
  ASSERT_EQ(Shell(Tool("coursebuild") + " " + VELAN_SOURCE_DIR + "/demo/demo.src '" + course.string() + "' >/dev/null"),
            0);
  ASSERT_EQ(Shell(Tool("demoart") + " '" + (course / "data").string() + "'"), 0);
  const std::string log = (root_ / "setup.log").string();
  ASSERT_EQ(Shell(std::string(VELAN_SOURCE_DIR) + "/demo/installer/try.sh '" + VELAN_BINARY_DIR + "' '" +
                  road.string() + "' '" + course.string() + "' 'Документ' 'Текстовый редактор и таблица' '" +
                  VELAN_BINARY_DIR + "/resources/art/search.avi' >'" + log + "' 2>&1"),
            0)
      << ReadHost(log);
  EXPECT_NE(ReadHost(log).find("[message box] Сообщение: Установка обучающих курсов завершена успешно"),
            std::string::npos)
      << ReadHost(log);
  const fs::path program = road / "c" / "Велан", workplace = road / "server" / "NET" / "CLASS1" / "W1";
  EXPECT_EQ(ReadHost(program / "DEMO" / "DEMO.tps"), ReadHost(course / "DEMO.tps"));
  EXPECT_EQ(ReadHost(program / "DEMO" / "DATA" / "editor.bmp"), ReadHost(course / "data" / "editor.bmp"));
  EXPECT_TRUE(fs::exists(program / "search.avi"));
  EXPECT_FALSE(fs::exists(workplace / "j.dat")) << "the installer leaves the record to the teacher's program";
  ASSERT_EQ(Shell(Tool("mkworkplace") + " --record '" + workplace.string() + "'"), 0);
  WriteHost(road / "server" / "NET" / "CLASS1" / "lv.ini", "1");

  // velan as the installed shortcut starts it, with no setting of ours.
  const std::string err = (root_ / "road.stderr").string();
  ASSERT_EQ(Shell("env -u VELAN_DRIVES -u VELAN_WINDOWS_FOLDER " + std::string(VELAN_SOURCE_DIR) +
                  "/demo/installer/launch.sh '" + road.string() + "' --headless --events '" + VELAN_SOURCE_DIR +
                  "/demo/session.events' 2>'" + err + "'"),
            0)
      << ReadHost(err);
  EXPECT_EQ(ReadHost(err).find("Ошибка"), std::string::npos) << ReadHost(err);
  EXPECT_EQ(ReadHost(err).find("Нет доступа к серверу"), std::string::npos) << ReadHost(err);
  acceptance::ExpectFile("demo", "answers.txt", ReadHost(program / "DEMO" / "answers.txt"));
  acceptance::ExpectFile("demo", "examen.mst", ReadHost(program / "DEMO" / "examen.mst"));
  acceptance::ExpectFile("demo", "j.dat", MaskSessionTimes(ReadHost(workplace / "j.dat")));
  acceptance::ExpectFile("demo", "velan.cfg", ReadHost(workplace / "velan.cfg"));
}

// The lesson of the session alone: its answer log, every step of it.
TEST_F(DemoAcceptanceTest, TheDemoLessonLeavesItsAnswerLog) {
  WriteTree();
  ASSERT_EQ(Run(std::string(kRegister) + "key RETURN\n" + kDemoRun + "key ESCAPE\nwait 100\n"), 0) << err_;
  EXPECT_EQ(err_.find("Ошибка"), std::string::npos) << err_;
  acceptance::ExpectFile("demo", "lesson-answers.txt", ReadHost(program_ / "DEMO" / "answers.txt"));
}

// The demo course's attestation through the menu's Attestation command on a
// class graded at level 1: the first question answered right, the second
// wrong, the third right. Grading stops the interpreter without a wait, so a
// further click runs the script past answer(0) to its end; the result box is
// closed with Esc, and Esc in the chooser leaves. errors.mst holds the one
// wrong answer's record, examen.mst the graded block, j.dat the session with
// its mark.
TEST_F(DemoAcceptanceTest, TheDemoAttestationLeavesTheExpectedFiles) {
  WriteTree();
  WriteHost(s_ / "NET" / "CLASS1" / "lv.ini", "1");
  ASSERT_EQ(Run(std::string(kRegister) +
                "wait 200\nkey F10\nkey DOWN\nkey DOWN\nkey RETURN\n"
                "wait 1000\ndblclick 70 140\nwait 1200\nclick 400 500\nwait 1200\nclick 400 330\nwait 2200\n"
                "click 10 10\nwait 1000\nkey ESCAPE\nwait 100\nkey ESCAPE\nwait 100\n"),
            0)
      << err_;
  EXPECT_EQ(err_.find("Ошибка"), std::string::npos) << err_;
  for (const char* f : {"answers.txt", "errors.mst", "examen.mst"})
    acceptance::ExpectFile("attestation", f, ReadHost(program_ / "DEMO" / f));
  acceptance::ExpectFile("attestation", "j.dat", MaskSessionTimes(ReadHost(workplace_ / "j.dat")));
  acceptance::ExpectFile("attestation", "velan.cfg", ReadHost(workplace_ / "velan.cfg"));

  // What the expected bytes say: two of three right is 66 %, above 65: mark 3.
  EXPECT_EQ(ReadHost(program_ / "DEMO" / "examen.mst"), "Ivanov,0,0,66\r\n0,0\r\n0,0\r\n0,0\r\n<stop>\r\n");
  const WorkplaceStruct r = JDat();
  ASSERT_EQ(r.entry_count, 1);
  EXPECT_EQ(r.sessions[0].mark, 3);
  EXPECT_EQ(r.attempts[0], '2');
  EXPECT_EQ(FieldText(r.wrong_answers), "1");
  const std::string errors = ReadHost(program_ / "DEMO" / "errors.mst");
  ASSERT_EQ(errors.size(), SaveFile::kSize);
  auto wrong = std::make_unique<SaveFile>();
  DecodeSaveFile(reinterpret_cast<const uint8_t*>(errors.data()), *wrong);
  EXPECT_EQ(wrong->UserName.view(), "Ошибка 2"_cp1251);
  EXPECT_EQ(wrong->CadrName.view(), "q2");
  EXPECT_EQ(wrong->ErrClicks, 1);
  EXPECT_EQ(wrong->ErrX, 400);
  EXPECT_EQ(wrong->ErrY, 500);
}

}  // namespace
}  // namespace velan_testing
