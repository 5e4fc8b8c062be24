/*
 * Runs the installer inside the test process: SetUp lays out the distribution on S:, installs the
 * headless screen and the widgets, and resets the state behind Install(). A test then calls Start,
 * or GoToCoursePage which calls it, and sends clicks and keys through screen_. Open pages are
 * reached by the pointers in Install(), their controls by id. That state is shared with the
 * application, so it has to be reset before each test's Start.
 */
#pragma once
// The installer's windows on the headless screen over the temporary computer:
// the program is started in-process and driven by clicks and keys.
#include <memory>

#include "platform/headless/headless_screen.h"
#include "platform/system/process_exit.h"
#include "platform/widgets/widgets.h"
#include "platform/window/window_system.h"
#include "resources/resources.h"
#include "setup/dia0.h"
#include "setup/dia1.h"
#include "setup/dia2.h"
#include "setup/install_app.h"
#include "setup/install_state.h"
#include "setup/progress.h"
#include "setup_fixture.h"

namespace setup::testing {

// Thrown by the exit handler that SetUp installs, so a request to end the process unwinds into the
// test with its code instead of ending the test program.
struct ProcessExit {
  int code;
};

class SetupUiTest : public SetupFixture {
 protected:
  void SetUp() override {
    SetupFixture::SetUp();
    WriteDist();
    fs::create_directories(s_ / "NET" / "CLASS1");
    setenv("VELAN_WINDOWS_FOLDER", (c_ / "WINDOWS").c_str(), 1);
    setenv("VELAN_COMPUTER_NAME", "TEACHER1", 1);
    screen_ = &platform::HeadlessScreen::Install();
    screen_->echo_message_boxes = false;
    platform::InstallWidgets(resources::Setup());
    platform::SetExitHandlerForTests([](int code) { throw ProcessExit{code}; });
    // The installer takes its root from the current folder, so this has to come after WriteDist
    // and before Start.
    ASSERT_TRUE(platform::file::SetCurrentFolder("S:\\NET\\SETUP"));
    Install() = InstallState();
  }

  void TearDown() override {
    // The application goes first, while the temporary drives it was started on are still set up.
    app_.reset();
    platform::file::SetCurrentFolder("C:\\");
    SetupFixture::TearDown();
  }

  void Start() {
    app_ = std::make_unique<TInstallApp>();
    app_->InitInstance();
    screen_->Wait(50);
  }

  bool QuitPosted() const { return platform::WindowSystem::Get().quit_posted; }

  platform::Point Centre(platform::Window* w) {
    platform::Rect r = w->GetWindowRect();
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  // A failed ASSERT_ in these helpers returns from the helper only; the calling test runs on
  // unless it checks for the failure itself.
  void Click(platform::Window* w) {
    ASSERT_NE(w, nullptr);
    platform::Point p = Centre(w);
    screen_->Click(p.x, p.y);
  }
  void ClickControl(platform::Window* page, int id) {
    ASSERT_NE(page, nullptr);
    Click(page->ChildWithId(id));
  }
  // A point of the page's client area on the screen.
  void ClickAt(platform::Window* page, int x, int y) {
    platform::Point p = page->ClientToScreen(platform::Point{x, y});
    screen_->Click(p.x, p.y);
  }
  const std::vector<platform::ShownMessageBox>& Boxes() { return screen_->MessageBoxes(); }

  // From the agreement to the course page in courses mode, class 1, workplace 2.
  void GoToCoursePage() {
    Start();
    screen_->Key("RETURN");
    screen_->Wait(20);
    TDia1* page = Install().target_page;
    ASSERT_NE(page, nullptr);
    page->CoursesRadio->Check();
    page->WorkplaceCombo->EnableWindow(true);
    // The index counts from zero, so 1 is workplace 2.
    page->WorkplaceCombo->SetSelIndex(1);
    ClickControl(page, 102);
    screen_->Wait(20);
    ASSERT_NE(Install().course_page, nullptr);
  }

  platform::HeadlessScreen* screen_ = nullptr;
  std::unique_ptr<TInstallApp> app_;
};

}  // namespace setup::testing
