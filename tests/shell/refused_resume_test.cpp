// A resume that the training screen refuses (no saved run, an interrupted
// attestation, a damaged record): the notice, then the main window and the
// chooser back as after any end of a run, and no session entry in j.dat.
#include <memory>

#include "common/save_file.h"
#include "in_process_fixture.h"

namespace velan_testing {
namespace {

class RefusedResumeTest : public InProcessFixture {
 public:
  void SetUp() override {
    InProcessFixture::SetUp();
    tree_.settings = "011111000";
  }
  // The run saved in the editor with one field changed.
  std::string SavedRun(const std::function<void(SaveFile&)>& change) {
    std::string bytes = RunSavedInTheEditor();
    EXPECT_EQ(bytes.size(), SaveFile::kSize);
    if (bytes.size() != SaveFile::kSize) return bytes;
    auto record = std::make_unique<SaveFile>();
    DecodeSaveFile(reinterpret_cast<const uint8_t*>(bytes.data()), *record);
    change(*record);
    SaveFileBytes b = EncodeSaveFile(*record);
    return std::string(b.begin(), b.end());
  }
  // Загрузить with saved as DEMO's temp.$$$: the notice, the main window and
  // the chooser back, j.dat as it was; then Enter starts the course anew.
  void ExpectRefused(const std::string& saved, const char* title_utf8, const char* text_utf8) {
    WriteTree();
    WriteHost(program_ / "DEMO" / "temp.$$$", saved);
    Start();
    screen_->Play("wait 100\n");
    const std::string jdat = ReadHost(workplace_ / "j.dat");
    platform::Window* frame = app_->GetMainWindow();
    ASSERT_TRUE(frame->IsShown());
    screen_->Play("key F10\nkey DOWN\nkey RETURN\nwait 1500\nanswer ok\nwait 100\n");
    EXPECT_TRUE(BoxShown(title_utf8, text_utf8));
    EXPECT_EQ(ScrnActive, 0);
    EXPECT_TRUE(frame->IsShown()) << "the main window is back";
    EXPECT_TRUE(ReadHost(workplace_ / "j.dat") == jdat) << "a run that never started records nothing";
    EXPECT_TRUE(ReadHost(program_ / "DEMO" / "temp.$$$") == saved) << "the saved run stays as it is";
    screen_->Play("key RETURN\nwait 1500\n");
    EXPECT_EQ(ScrnActive, 1) << "the chooser starts the course";
    EXPECT_EQ(JDat().entry_count, 1);
  }
};

TEST_F(RefusedResumeTest, NoSavedRun) {
  ExpectRefused(std::string(), "Ошибка", "Нет сохранённого обучения по этому курсу");
}

TEST_F(RefusedResumeTest, InterruptedAttestation) {
  ExpectRefused(SavedRun([](SaveFile& s) { s.Exam = 1; }), "Сообщение", "Прерванную аттестацию продолжить нельзя");
}

TEST_F(RefusedResumeTest, DamagedRecord) {
  ExpectRefused(SavedRun([](SaveFile& s) { s.CadrName = "nosuchframe"; }), "Ошибка",
                "Сохранённое обучение повреждено и не может быть продолжено (frame)");
}

}  // namespace
}  // namespace velan_testing
