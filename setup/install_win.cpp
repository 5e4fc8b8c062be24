/*
 * Runs the installer as a chain of pages driven by paint messages. HandOver and Quit close a page,
 * record the next page and action in the shared Install() state and invalidate the window; the
 * paint that follows deletes the closed page and then opens the next one or ends the program. The
 * constructor primes that state, so the first paint opens the agreement page. SetupWindow draws
 * the backdrop once into memory and loads the course list, and Paint copies from that picture
 * before it acts on the state.
 */
#include "setup/install_win.h"

#include <algorithm>

#include "platform/font/font.h"
#include "platform/image/dib_reader.h"
#include "platform/text/cp1251.h"
#include "platform/text/text_out.h"
#include "platform/widgets/widgets.h"
#include "platform/window/application.h"
#include "platform/window/message_box.h"
#include "platform/window/screen.h"
#include "resources/resources.h"
#include "setup/dia0.h"
#include "setup/dia1.h"
#include "setup/dia2.h"
#include "setup/install_state.h"
#include "setup/startup.h"

namespace setup {

using namespace platform::text::literals;

namespace {

// Set by the constructor and cleared by the destructor, so InstallWindow() gives null while there
// is no main window.
TInstallWin* g_window = nullptr;
constexpr int kSizingFrame = 4;
constexpr uint32_t kLowColourBlue = 0x0000C0;

}  // namespace

TInstallWin* InstallWindow() { return g_window; }

const platform::ResponseTable TInstallWin::Responses{
    &platform::TWindow::Responses,
    {
        platform::On<&TInstallWin::EvClose>(platform::MessageId::Close),
    }};

// The desktop's close (the window manager's close box) is the open page's
// cancel, with its question.
void TInstallWin::EvClose() {
  InstallState& s = Install();
  // The first page with a live window gets the message. A non-null pointer is not enough, as
  // OpenPage stores the page before it calls Create.
  for (platform::TDialog* page : {static_cast<platform::TDialog*>(s.agreement_page),
                                  static_cast<platform::TDialog*>(s.target_page),
                                  static_cast<platform::TDialog*>(s.course_page)})
    if (page != nullptr && page->IsCreated()) {
      // Posted, not called, so the page deals with it after this handler has returned.
      page->PostMessage(platform::MessageId::Close);
      return;
    }
  // Reached when no page is open, as between two pages or under the final message.
  DefaultHandling();
}

TInstallWin::TInstallWin(std::string_view title) : TWindow(nullptr, title) {
  platform::Size screen = platform::GetScreenSize();
  attributes.style = platform::style::kPopup | platform::style::kVisible;
  attributes.x = 0;
  attributes.y = 0;
  attributes.width = screen.cx;
  // Four pixels short of the screen: 476 on a height of 480.
  attributes.height = screen.cy - kSizingFrame;
  InstallState& s = Install();
  s.cur_page = kPageAgreement;
  // Nothing is opened here: the first Paint finds this action and opens the page.
  s.page_action = kActionOpen;
  g_window = this;
}

TInstallWin::~TInstallWin() {
  for (platform::TDialog* page : retired_) delete page;
  Install().units = UnitsTable{};
  // Cleared only if it still points here, so a window made later keeps its entry.
  if (g_window == this) g_window = nullptr;
}

void TInstallWin::GetWindowClass(platform::WindowClass& wc) const {
  wc.background = platform::Background::None;  // every pixel comes from the backdrop
}

void TInstallWin::SetupWindow() {
  // BuildBackdrop takes its size from the client area, so the base sets the window up first.
  TWindow::SetupWindow();
  BuildBackdrop();
  if (auto error = LoadCourseList(Install())) {
    platform::ShowMessageBox(this, error->text, error->title, platform::MessageBoxButtons::Ok,
                             platform::MessageBoxIcon::Warning);
    // Without the course list the program ends once the warning is dismissed.
    platform::PostQuitMessage(0);
  }
}

void TInstallWin::BuildBackdrop() {
  title_font_ = platform::Font::Create({"Times New Roman Cyr"_cp1251, 48, 400, true, false});
  const platform::Rect client = GetClientRect();
  const int w = client.Width(), h = client.Height();
  backdrop_ = std::make_unique<platform::DeviceContext>(w, h, kLowColourBlue);

  // A column from blue at the top to black, stretched over the height.
  const platform::FileResource* res = resources::Setup().FindFile(platform::FileKind::Bitmap, 5002);
  platform::image::DibResult column;
  if (res) column = platform::image::ReadDib(res->bytes.data(), res->bytes.size());
  // When the bitmap is missing or cannot be read, the backdrop keeps the colour it was created
  // with and the title is still drawn.
  if (column) {
    const platform::Surface& c = *column.picture;
    const bool unscaled = platform::GetScreenSize().cx == 640;
    for (int x = 0; x < w; ++x) {
      if (unscaled) {
        // On a screen 640 wide the picture's first column is copied pixel for pixel; if the
        // picture is shorter than the window, the rows below it keep the fill colour.
        backdrop_->Blit(x, 0, 1, std::min(h, c.height), c, 0, 0);
      } else {
        // The whole picture is squeezed into a strip one pixel wide and h high, again for each x.
        backdrop_->StretchBlit({x, 0, x + 1, h}, c, {0, 0, c.width, c.height});
      }
    }
  }

  if (title_font_) backdrop_->SelectFont(title_font_);
  backdrop_->SetBackgroundMode(platform::BackgroundMode::Transparent);
  const std::string line1 = "Установка сетевой версии"_cp1251;
  const std::string line2 = "обучающей системы "_cp1251 + Install().group_name;
  // Each title line is drawn twice, black first and then white 3 pixels to the left and 2 up,
  // which leaves a shadow. The order matters, as the later text covers the earlier.
  backdrop_->SetTextColor(0x000000);
  platform::text::TextOut(*backdrop_, 18, 11, line1);
  platform::text::TextOut(*backdrop_, 18, 57, line2);
  backdrop_->SetTextColor(0xFFFFFF);
  platform::text::TextOut(*backdrop_, 15, 9, line1);
  platform::text::TextOut(*backdrop_, 15, 55, line2);
}

void TInstallWin::Paint(platform::DeviceContext& dc, bool, const platform::Rect& rect) {
  // Deleted here and not in HandOver, which may have been called from the page's own handler: the
  // object would vanish under that call.
  for (platform::TDialog* page : retired_) delete page;
  retired_.clear();
  if (backdrop_) dc.Blit(rect.left, rect.top, rect.Width(), rect.Height(), *backdrop_, rect.left, rect.top);

  InstallState& s = Install();
  if (s.page_action == kActionOpen) {
    // Cleared first: a paint while the page or the box is opened does nothing more.
    s.page_action = kActionNone;
    BringToTop();
    OpenPage();
  }
  // Tested after OpenPage and not as its alternative: the final page sets the quit action itself,
  // so the program ends in the same paint that showed the message.
  if (s.page_action == kActionQuit) {
    Show(platform::ShowCommand::Minimize);
    platform::PostQuitMessage(0);
  }
  // The flag drops before Show, so a paint that Show brings about does not come back here.
  if (s.first_paint) {
    s.first_paint = false;
    Show(platform::ShowCommand::Show);
  }
}

void TInstallWin::OpenPage() {
  InstallState& s = Install();
  switch (s.cur_page) {
    case kPageAgreement:
      s.agreement_page = new TDia0(this);
      s.agreement_page->Create();
      platform::FocusFirstTabStop(*s.agreement_page);
      break;
    case kPageTarget:
      s.target_page = new TDia1(this);
      s.target_page->Create();
      platform::FocusFirstTabStop(*s.target_page);
      break;
    case kPageCourses:
      s.course_page = new TDia2(this);
      s.course_page->Create();
      // If the page is handed over while Create runs, HandOver has cleared this pointer, so it is
      // tested again before use.
      if (s.course_page) platform::FocusFirstTabStop(*s.course_page);
      break;
    case kPageFinal: {
      std::string text;
      std::string title = "Сообщение"_cp1251;
      platform::MessageBoxIcon icon = platform::MessageBoxIcon::Information;
      // What could not be written is named; success is not claimed.
      std::string failed = "\nНе удалось скопировать или записать файлы:"_cp1251;
      // With 13 failures ten are named and a last line counts the other 3.
      const size_t shown = std::min<size_t>(s.failures.size(), 10);
      for (size_t i = 0; i < shown; ++i) failed += "\n" + s.failures[i];
      if (s.failures.size() > shown) failed += "\n... и еще "_cp1251 + std::to_string(s.failures.size() - shown);
      for (const std::string& drive : s.full_disks) failed += "\nНа диске "_cp1251 + drive + " нет свободного места."_cp1251;
      // Tested before the empty list: an undone installation must not reach the success text, even
      // when no file was noted as failed.
      if (s.rolled_back) {
        text = s.courses_mode ? "Установка обучающих курсов не выполнена."_cp1251
                              : "Установка модуля преподавателя не выполнена."_cp1251;
        text += failed;
        text += s.restored ? "\nСкопированные файлы удалены, прежние файлы восстановлены."_cp1251
                           : "\nПрежние файлы будут восстановлены при следующем запуске установки."_cp1251;
        title = "Ошибка"_cp1251;
        icon = platform::MessageBoxIcon::Warning;
      } else if (s.failures.empty()) {
        text = s.courses_mode ? "Установка обучающих курсов завершена успешно"_cp1251
                              : "Установка модуля преподавателя завершена успешно"_cp1251;
      } else {
        text = s.courses_mode ? "Установка обучающих курсов завершена с ошибками."_cp1251
                              : "Установка модуля преподавателя завершена с ошибками."_cp1251;
        text += failed;
        icon = platform::MessageBoxIcon::Warning;
      }
      platform::ShowMessageBox(this, text, title, platform::MessageBoxButtons::Ok, icon);
      s.page_action = kActionQuit;
      Invalidate(true);
      break;
    }
    default:
      break;
  }
}

// The page must come from new and be handed over only once: retired_ owns it from here, and a
// second entry would be deleted twice. A negative next_page leaves the page number as it is, which
// is what Quit relies on. Clearing the matching state pointer keeps EvClose from finding the page
// again.
void TInstallWin::HandOver(platform::TDialog* page, int next_page, int action) {
  InstallState& s = Install();
  if (page->IsCreated()) page->CloseWindow(0);
  Invalidate(true);
  if (next_page >= 0) s.cur_page = next_page;
  s.page_action = action;
  if (s.agreement_page == page) s.agreement_page = nullptr;
  if (s.target_page == page) s.target_page = nullptr;
  if (s.course_page == page) s.course_page = nullptr;
  retired_.push_back(page);
}

void TInstallWin::Quit(platform::TDialog* page) { HandOver(page, -1, kActionQuit); }

}  // namespace setup
