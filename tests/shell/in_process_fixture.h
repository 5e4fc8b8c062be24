#pragma once
// velan inside the test process on the headless screen, for what needs the
// program's own state or a teacher acting at a moment of the virtual clock:
// the same classroom as VelanFixture, the application built and its start-up
// run, then event scripts played into it.
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <vector>

#include "common/course_root.h"
#include "common/workplace_folders.h"
#include "engine/screen/scrn_window.h"
#include "platform/file/file_layer.h"
#include "platform/headless/headless_screen.h"
#include "platform/system/process_exit.h"
#include "platform/widgets/bars.h"
#include "platform/widgets/widgets.h"
#include "resources/resources.h"
#include "shell/main_wind.h"
#include "shell/my_app.h"
#include "shell/shell_globals.h"
#include "velan_fixture.h"

namespace velan_testing {

struct ProcessExit {
  int code;
};

// A window of the test that acts at a moment of the virtual clock: the
// teacher's program (another process does the deed: deletes j.dat, ...) or a
// look at the program's state.
class ClockWindow : public platform::TWindow {
 public:
  ClockWindow(int at_ms, std::function<void()> deed) : TWindow(nullptr), at_ms_(at_ms), deed_(std::move(deed)) {
    attributes.style = platform::style::kPopup;
  }
  static const platform::ResponseTable Responses;
  const platform::ResponseTable& GetResponseTable() const override { return Responses; }
  void SetupWindow() override {
    TWindow::SetupWindow();
    SetTimer(1, at_ms_);
  }
  bool done = false;

 private:
  void EvTimer(int) {
    KillTimer(1);
    deed_();
    done = true;
  }
  int at_ms_;
  std::function<void()> deed_;
};

inline const platform::ResponseTable ClockWindow::Responses{
    &platform::TWindow::Responses, {platform::On<&ClockWindow::EvTimer>(platform::MessageId::Timer)}};

class InProcessFixture : public VelanFixture {
 public:
  void SetUp() override {
    VelanFixture::SetUp();
    screen_ = &platform::HeadlessScreen::Install();
    screen_->echo_message_boxes = false;
    setenv("VELAN_DRIVES", (root_ / "drives").c_str(), 1);
    setenv("VELAN_WINDOWS_FOLDER", windows_.c_str(), 1);
    platform::file::ReloadDriveTable();
    old_folder_ = platform::file::CurrentFolder();
    ASSERT_TRUE(platform::file::SetCurrentFolder("C:\\VELAN"));
    platform::InstallWidgets(resources::Velan());
    platform::SetExitHandlerForTests([](int code) { throw ProcessExit{code}; });
    WorkplaceFolder.Clear();
    ServerWorkplaceFolder.Clear();
    ClassFolder.Clear();
    CourseRoot.Clear();
    FallbackNoServer = FallbackNoJDat = 0;
    ScrnActive = 0;
    CurScrnWindow = nullptr;
    AttMark = 0;
  }
  void TearDown() override {
    teacher_.reset();
    others_.clear();
    look_.reset();
    app_.reset();
    StatusGadget = nullptr;
    platform::SetExitHandlerForTests(nullptr);
    platform::file::SetCurrentFolder(old_folder_);
    unsetenv("VELAN_DRIVES");
    unsetenv("VELAN_WINDOWS_FOLDER");
    platform::file::ReloadDriveTable();
    VelanFixture::TearDown();
  }
  // Builds the application and runs its start-up.
  void Start() {
    app_ = std::make_unique<TMyApp>("Велан"_cp1251);
    app_->InitInstance();
  }
  // The deed runs in a process of its own.
  void TeacherAt(int ms, std::function<void()> deed) {
    teacher_ = OtherProgram(ms, std::move(deed));
    teacher_->Create();
  }
  // One more deed of another program, beside the teacher's.
  ClockWindow& OtherProgramAt(int ms, std::function<void()> deed) {
    others_.push_back(OtherProgram(ms, std::move(deed)));
    others_.back()->Create();
    return *others_.back();
  }
  void LookAt(int ms, std::function<void()> look) {
    look_ = std::make_unique<ClockWindow>(ms, std::move(look));
    look_->Create();
  }
  bool BoxShown(std::string_view title_utf8, std::string_view text_utf8) const {
    for (const platform::ShownMessageBox& b : screen_->MessageBoxes())
      if (b.title == platform::text::Cp1251FromUtf8(title_utf8) && b.text == platform::text::Cp1251FromUtf8(text_utf8))
        return true;
    return false;
  }
  // A run of the demo course saved by F12 in its editor frame, as the course
  // player leaves it; temp.$$$ is taken away again.
  std::string RunSavedInTheEditor() {
    WriteHost(root_ / "f12.events", "wait 1000\ndblclick 70 140\nwait 1200\nkey F12\nwait 500\n");
    EXPECT_EQ(Shell(Tool("courseplay") + " --headless --events " + (root_ / "f12.events").string() + " --student x " +
                    (program_ / "DEMO").string() + " 2>/dev/null"),
              0);
    std::string bytes = ReadHost(program_ / "DEMO" / "temp.$$$");
    fs::remove(program_ / "DEMO" / "temp.$$$");
    return bytes;
  }
  std::string StatusText() const { return StatusGadget ? StatusGadget->GetText(0) : std::string(); }
  bool Running() const { return app_ && app_->GetMainWindow() && app_->GetMainWindow()->IsCreated(); }

  platform::HeadlessScreen* screen_ = nullptr;
  std::unique_ptr<TMyApp> app_;
  std::unique_ptr<ClockWindow> teacher_;
  std::vector<std::unique_ptr<ClockWindow>> others_;
  std::unique_ptr<ClockWindow> look_;
  std::string old_folder_;

 private:
  static std::unique_ptr<ClockWindow> OtherProgram(int ms, std::function<void()> deed) {
    return std::make_unique<ClockWindow>(ms, [deed] {
      pid_t pid = fork();
      if (pid == 0) {
        deed();
        _exit(0);
      }
      int status = 0;
      waitpid(pid, &status, 0);
    });
  }
};

}  // namespace velan_testing
