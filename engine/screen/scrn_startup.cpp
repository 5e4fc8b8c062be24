// The training screen's window: construction, the start-up on timer 54, the
// painting from the back buffer, and the destruction that gives the display back.
#include <string>

#include "common/display_colors.h"
#include "common/write_failure.h"
#include "controls/menu_window.h"
#include "controls/task_window.h"
#include "engine/run/course_paths.h"
#include "engine/screen/display_takeover.h"
#include "engine/screen/screen_bitmap.h"
#include "engine/screen/screen_resources.h"
#include "engine/screen/restore_window.h"
#include "engine/script/script_error.h"
#include "engine/screen/scrn_window.h"
#include "engine/screen/sova_window.h"
#include "resources/resources.h"
#include "platform/file/file_layer.h"
#include "platform/input/cursor.h"
#include "platform/input/input_router.h"
#include "platform/input/keyboard.h"
#include "platform/input/virtual_keys.h"
#include "platform/system/process_exit.h"
#include "platform/system/standard_error.h"
#include "platform/text/cp1251.h"
#include "platform/window/message_box.h"
#include "platform/window/screen.h"

using namespace platform::text::literals;

const platform::ResponseTable TScrnWindow::Responses{
    &platform::TWindow::Responses,
    {
        platform::On<&TScrnWindow::OnKeyDown>(platform::MessageId::KeyDown),
        platform::On<&TScrnWindow::EvKeyUp>(platform::MessageId::KeyUp),
        platform::On<&TScrnWindow::EvChar>(platform::MessageId::Char),
        platform::On<&TScrnWindow::OnSysKeyDown>(platform::MessageId::SysKeyDown),
        platform::On<&TScrnWindow::EvSysKeyUp>(platform::MessageId::SysKeyUp),
        platform::On<&TScrnWindow::EvLButtonDown>(platform::MessageId::LButtonDown),
        platform::On<&TScrnWindow::EvLButtonDblClk>(platform::MessageId::LButtonDblClk),
        platform::On<&TScrnWindow::EvLButtonUp>(platform::MessageId::LButtonUp),
        platform::On<&TScrnWindow::EvRButtonDown>(platform::MessageId::RButtonDown),
        platform::On<&TScrnWindow::EvMouseMove>(platform::MessageId::MouseMove),
        platform::On<&TScrnWindow::EvTimer>(platform::MessageId::Timer),
        platform::On<&TScrnWindow::EvSetFocus>(platform::MessageId::SetFocus),
        platform::On<&TScrnWindow::EvKillFocus>(platform::MessageId::KillFocus),
    }};

// A key the routing takes is kept from the default handling (Alt+F4 among them).
void TScrnWindow::OnKeyDown(int vk) {
  if (!EvKeyDown(vk)) DefaultHandling();
}

void TScrnWindow::OnSysKeyDown(int vk) {
  if (!EvSysKeyDown(vk)) DefaultHandling();
}

// The screen's part of the construction: the window attributes, the confined
// cursor and the back buffer. Needs no display.
void TScrnWindow::ConstructScreen(const StartStruct& start) {
  const platform::Size screen = ReportedScreenSize();
  attributes.style = platform::style::kPopup | platform::style::kVisible;
  attributes.x = 0;
  attributes.y = 0;
  attributes.width = screen.cx;
  attributes.height = screen.cy;
  PictureOrigin = {0, 0};
  CursorClip = {0, 0, screen.cx, screen.cy - 2};
  GuardDesktop();
  platform::ClipCursor(CursorClip);
  CourseNameTooLong = start.CourseFolder.size() > kMaxCourseFolderName;
  CursorModule = &resources::Velan();
  BackBuffer = CreateScreenBitmap(kScreenWidth, kScreenHeight);
  // A new bitmap is all zero, which is black on every display but a palette one.
  if (ColorBlack != 0) BackBuffer->FillRect({0, 0, kScreenWidth, kScreenHeight}, ColorBlack);
}

void TScrnWindow::GetWindowClass(platform::WindowClass& wc) const {
  platform::TWindow::GetWindowClass(wc);
  wc.icon = 0;
  wc.background = platform::Background::None;  // the back buffer paints all of it
}

void TScrnWindow::SetupWindow() {
  platform::TWindow::SetupWindow();
  SetTimer(54, platform::GetDoubleClickTime() + 1);
}

void TScrnWindow::Paint(platform::DeviceContext& dc, bool, const platform::Rect& rect) {
  dc.Blit(rect.left, rect.top, rect.Width(), rect.Height(), *BackBuffer, rect.left - PictureOrigin.x,
          rect.top - PictureOrigin.y);
}

// Without the report's frame and line, which do not exist yet.
void TScrnWindow::EndRunAndExit(int code) {
  EndRun(false);
  if (CloseMainWindowAfterScriptError) CloseMainWindowAfterScriptError();
  platform::ExitProcess(code);
}

bool TScrnWindow::SetDisplayMode() { return SwitchTo800x600(); }

void TScrnWindow::ShowTaskBar() {
  if (TrayWindow) platform::ShowTaskBar(true);
}

void TScrnWindow::HideTaskBar() {
  if (TrayWindow) platform::ShowTaskBar(false);
}

void TScrnWindow::StartUp() {
  // A name that does not fit the record's script name would be cut there and
  // name another course's files.
  if (CourseNameTooLong) {
    ShowScriptErrorBox(this,
                       std::string("Имя папки курса длиннее 10 символов:\r\n"_cp1251) +
                           std::string(Session->ScriptName.view()),
                       "Ошибка"_cp1251, platform::MessageBoxIcon::Error);
    EndRunAndExit(1);
  }
  SetCoursePaths(*this);
  // A new run: a file that failed in the last one is reported again.
  ForgetReportedWriteFailures();
  SaverTimeout = TakeScreenSaver();
  PictureExt = ".bmp";
  CheckMatrixFolder();
  if (DisplayNeedsSwitch() && SetDisplayMode()) {
    // The desktop before the switch may have been smaller than the training
    // screen (the shell's window under a title bar): the window and the
    // cursor's bounds follow the display.
    const platform::Size screen = ReportedScreenSize();
    CursorClip = {0, 0, screen.cx, screen.cy - 2};
    platform::ClipCursor(CursorClip);
    MoveWindow({0, 0, screen.cx, screen.cy});
  }
  // The task bar is the host's; when it has one the screen can hide it.
  TrayWindow = 1;
  StartButton = 1;
  CreateMessageWindow();
  Show(platform::ShowCommand::Show);
  CreateSova();
  Session->StrNames[kVarUsername] = "username";
  Session->StrValues[kVarUsername] = Session->UserName.view();
  const std::string folder(Session->ScriptName.view());
  if (Session->Exam == 1 || ErrorReview == 1) {
    Session->ScriptName = "_" + folder.substr(0, folder.empty() ? 0 : folder.size() - 1) + ".tps";
    Snapshot = std::make_unique<SaveFile>();
  } else {
    Session->ScriptName = folder + ".tps";
  }
  SetKeyboardLights();
  if (!LoadCourseScript()) platform::SetCursorShape(platform::CursorShape::Arrow);
  if (!LoadToolFiles()) ScriptError("Не хватает места для файлов описаний"_cp1251);
  const bool resume = StartMarker.view() != "+++";
  if (resume) LoadSavedState();
  else StartWelcome();
  // A record that cannot be resumed has been reported; the run ends here, and
  // the main window comes back as at every end of a run.
  if (ResumeRefused) {
    EndRun(false);
    ShowMainFrame();
    return;
  }
  if (RunEnded) return;
  FrameUp = 1;
  // An error review shows its panel in author mode only: a student reviewing
  // the answers sees the screen of the answer and its marker alone.
  if (AuthorMode()) {
    OpenAuthorPanel();
    ShowAuthorInfo(1);
  }
  OpenAnswerLog(!resume);
  CreateElementWindows();
  ShowMainFrame();
  if (resume) {
    ShowAuthorInfo(2);
    RestoreFrameState();
    StartMarker = "+++";
  } else {
    RunScript();
    // An attestation whose script ends before its first wait has closed the
    // screen and freed its records already.
    if (RunEnded) return;
    SetFocus();
    Invalidate(true);
  }
  if (RunEnded) return;
  // An error review reads errors.mst; only an attestation makes it anew. It
  // is replaced whole, here and at each wrong answer, so that a run cut short
  // leaves it as it was before a record or after it, never half written.
  if (Session->Exam == 1 && ErrorReview == 0) {
    *Snapshot = *Session;
    const std::string errors = std::string(CourseFolder.view()) + "errors.mst";
    if (platform::file::WriteAllAtomic(errors, "", 0)) ErrorsFile = errors;
    else ReportWriteFailure(this, errors, ErrorsConsequence());
  }
  platform::SetCursorShape(platform::CursorShape::Arrow);
  SetTimer(52, 1000);
  CursorId = -1;
  // The focus watch runs from here on, so that the screen gives the display up
  // when another program takes the focus.
  SetTimer(610, 10);
}

// The shell's frame, hidden while the run starts, stands under the screen.
void TScrnWindow::ShowMainFrame() {
  if (Parent() != nullptr) Parent()->TopLevel()->Show(platform::ShowCommand::ShowNoActivate);
}

void TScrnWindow::SetKeyboardLights() {
  platform::KeyboardState keys = platform::GetKeyboardState();
  keys[platform::key::kNumLock] |= 0x01;
  keys[platform::key::kCapital] &= static_cast<uint8_t>(~0x01);
  keys[platform::key::kScroll] &= static_cast<uint8_t>(~0x01);
  platform::SetKeyboardState(keys);
}

void TScrnWindow::CreateElementWindows() {
  TaskWindow = new TTaskWind(this, *this);
  TaskWindow->Create();
  for (auto& menu : MenuWindows) {
    menu = new TBitmapMenu(this, *this);
    menu->Create();
  }
}

void TScrnWindow::CreateMessageWindow() {
  RestoreWindow = new TVMes(this);
  RestoreWindow->Create();
}

bool TScrnWindow::CheckMatrixFolder() {
  auto vld = platform::file::File::Open(std::string(CourseFolder.view()) + "vld.sit", platform::file::Access::Read,
                                        platform::file::Share::DenyNone, platform::file::Disposition::OpenExisting);
  // The refusal names the course's line of velan.cfg, so the administrator
  // finds what to mend, and goes to standard error for a run without a screen.
  auto refuse = [this](std::string text) {
    if (!ConfigLine.empty()) text += "\r\n(курс: "_cp1251 + ConfigLine + ")";
    platform::system::SayOnStandardError(text);
    ShowScriptErrorBox(Parent(), text, "Ошибка"_cp1251);
    EndRunAndExit(1);
  };
  std::string pattern = std::string(PictureFolder.view()) + "*" + std::string(PictureExt.view());
  if (!platform::file::Finder(pattern).Next()) {
    PictureExt = ".vld";
    pattern = std::string(PictureFolder.view()) + "*" + std::string(PictureExt.view());
    if (!platform::file::Finder(pattern).Next())
      refuse("Папка "_cp1251 + pattern + "\r\nне найдена или не содержит матриц"_cp1251);
  }
  if (!vld) refuse("Файл vld.sit не найден"_cp1251);
  return true;
}

// The destructor's part: the sound stops (the run is over, so no statement
// runs), the display, the screen saver and the cursor go back.
void TScrnWindow::DestroyScreen() {
  // The panel goes while the screen it reports on is still whole.
  CloseAuthorPanel();
  if (SoundOpen) StopWave();
  GiveDesktopBack();
}
