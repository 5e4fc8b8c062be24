#pragma once
// An error review ended from outside, and what the student does after it: a
// lesson saved with F12 and resumed. A way out of a review keeps nothing in
// temp.$$$; a record of the review's there would stand first, and a resume
// takes the first record, so the student's own saved lesson could never be
// loaded. For the headless tests and those of the real display alike.
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "common/save_file.h"
#include "velan_fixture.h"

namespace velan_testing {

// The demo's attestation from the menu with every answer wrong, then the
// result and the chooser left: errors.mst holds "Ошибка 1" to "Ошибка 3".
inline const std::string kAttestationAllWrong =
    std::string(kRegister) +
    "wait 100\nkey F10\nkey DOWN\nkey DOWN\nkey RETURN\nwait 1000\n"
    "wait 500\nclick 400 500\nwait 1200\nclick 400 500\nwait 1200\nclick 600 100\n"
    "wait 2200\nclick 10 10\nwait 1000\nkey ESCAPE\nwait 100\nkey ESCAPE\nwait 100\n";

// «Сервис», «Просмотр ошибок», the first record: the review of the first
// wrong answer, up on the training screen.
inline constexpr const char* kReviewUp = "wait 100\nkey F10\nkey RIGHT\nkey RETURN\nwait 100\nkey DOWN\nkey RETURN\nwait 1500\n";

inline fs::path SavedRun(const VelanFixture& f) { return f.program_ / "DEMO" / "temp.$$$"; }
inline fs::path MatrixDump(const VelanFixture& f) { return f.program_ / "DEMO" / "Массив матриц.txt"; }

// errors.mst made by a whole attestation; the workplace then as new, and no
// trace of the attestation's run that a review's end would leave again.
inline void MakeWrongAnswers(VelanFixture& f) {
  f.WriteTree();
  ASSERT_EQ(f.Run(kAttestationAllWrong), 0) << f.err_;
  ASSERT_EQ(ReadHost(f.program_ / "DEMO" / "errors.mst").size(), 3 * SaveFile::kSize) << f.err_;
  f.WriteTree();
  fs::remove(MatrixDump(f));
  ASSERT_FALSE(fs::exists(SavedRun(f)));
}

// Waits until the program has written the shot (a hold or a wait follows it).
inline bool AwaitShotFile(const fs::path& shot) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!fs::exists(shot)) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  return true;
}

// After the review: «Начать новый», the icon, F12; the shot f12.png and a
// pause in which the test reads temp.$$$; «Загрузить...» and the rest of
// the lesson in the resumed run; Esc.
inline std::string SaveAndResume(const fs::path& root) {
  // The waits let a real display take the training screen up.
  return "wait 1000\nkey F10\nkey RETURN\nwait 2500\ndblclick 70 140\nwait 1200\nkey F12\nwait 500\n"
         "shot " + (root / "f12.png").string() + "\nhold 1500\n"
         "key F10\nkey DOWN\nkey RETURN\nwait 2500\n" + DemoRunFrom("The editor") + "key ESCAPE\nwait 100\n";
}

// At f12.png: temp.$$$ is the lesson's one record, the student's, at the
// frame the icon led to.
inline void ExpectTheLessonSavedAlone(const VelanFixture& f, const std::string& user = "Ivanov") {
  const std::string saved = ReadHost(SavedRun(f));
  ASSERT_EQ(saved.size(), SaveFile::kSize) << "temp.$$$ holds " << saved.size() / double(SaveFile::kSize)
                                           << " records";
  auto record = std::make_unique<SaveFile>();
  DecodeSaveFile(reinterpret_cast<const uint8_t*>(saved.data()), *record);
  EXPECT_EQ(record->UserName.view(), user);
  EXPECT_EQ(record->CadrName.view(), "editor");
  EXPECT_EQ(record->Exam, 0);
}

// Once the program has ended (exit code and standard error in f.err_): the
// resumed run went on to the lesson's end in the one answer log, the start
// line and the icon before F12, the eighteen lines from the editor on after
// it; the refusal of a damaged record was never shown.
inline void ExpectTheResumeWorked(const VelanFixture& f, int code) {
  EXPECT_EQ(code, 0) << f.err_;
  EXPECT_EQ(f.err_.find("повреждено"), std::string::npos) << f.err_;
  const std::string log = ReadHost(f.program_ / "DEMO" / "answers.txt");
  std::string lines;
  for (size_t at = 0; at < log.size(); at += 128) lines += log.substr(at, log.find("\r\n", at) - at) + "\n";
  EXPECT_EQ(log.size(), 20u * 128) << "the resumed run did not go on:\n" << lines << f.err_;
}

}  // namespace velan_testing
