/*
 * Lists the units to install, starts the copying and waits for the program group before the final
 * page opens. Mouse and keyboard meet in EvLButtonDown, because TMyButton turns list keys into
 * posted clicks. StartInstall hands the page over to a progress window with the copy timer;
 * CopyNextFile then advances the engine step by step, and the engine calls WriteDesktop before it
 * is done. From there dde_state leads: 0 waits for the group, 1 is answered, 2 is a pause, 3 is
 * finished, while 99 marks a teacher installation that has yet to start.
 */
#include "setup/dia2.h"

#include <algorithm>

#include "platform/file/file_layer.h"
#include "platform/font/font.h"
#include "platform/image/dib_reader.h"
#include "platform/input/virtual_keys.h"
#include "platform/text/cp1251.h"
#include "platform/text/text_out.h"
#include "platform/widgets/control.h"
#include "platform/window/message_box.h"
#include "resources/resources.h"
#include "setup/desktop_icon.h"
#include "setup/desktop_link.h"
#include "setup/install_state.h"
#include "setup/install_win.h"
#include "setup/progress.h"
#include "setup/space_text.h"

namespace setup {

using namespace platform::text::literals;
namespace vk = platform::key;

namespace {

constexpr uint32_t kNavy = 0x000080;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kGreyText = 0xA0A0A0;
constexpr uint32_t kBoxPen = 0x969696;
constexpr platform::MessageId kGroupCompleted =
    static_cast<platform::MessageId>(static_cast<int>(platform::MessageId::User) + 1);

// Posted, not sent, so the page handles the click after the key message is over. The coordinates
// are client coordinates of the page.
void PostClick(platform::Window* page, int x, int y) {
  platform::Message m(platform::MessageId::LButtonDown, platform::mouse_keys::kLeft);
  m.point = {x, y};
  page->PostMessage(m);
}

}  // namespace

// ---------------------------------------------------------------------------
// TMyButton

const platform::ResponseTable TMyButton::Responses{
    &platform::TButton::Responses,
    {
        platform::On<&TMyButton::EvKeyDown>(platform::MessageId::KeyDown),
        platform::On<&TMyButton::EvSetFocus>(platform::MessageId::SetFocus),
    }};

TMyButton::TMyButton(TDia2* page, int id) : TButton(page, id), Page(page) {}

// The buttons hold the real focus, so list keys arrive here first. Asking for the key keeps the
// dialog from using it to move the focus; at the ends of the list the arrows fall through to the
// normal handling.
int TMyButton::GetDialogCode(platform::Message& key) {
  InstallState& s = Install();
  if (key.id == platform::MessageId::KeyDown) {
    const int n = Page->Rows();
    switch (key.param) {
      case vk::kUp:
        if (s.cur_row > 1) {
          // cur_row counts from 1, so the row above has the offset cur_row - 2: from row 3 the
          // click lands 5 pixels into row 2. The x lies to the right of the tick box, so the row
          // becomes current without being toggled.
          PostClick(Page, Page->ScaleX(50), Page->ListTop + (s.cur_row - 2) * Page->RowHeight + 5);
          return platform::dialog_code::kWantAllKeys;
        }
        break;
      case vk::kDown:
        if (s.cur_row < n) {
          PostClick(Page, Page->ScaleX(50), Page->ListTop + s.cur_row * Page->RowHeight + 5);
          return platform::dialog_code::kWantAllKeys;
        }
        break;
      case vk::kSpace:
        if (s.list_has_keys) return platform::dialog_code::kWantAllKeys;
        break;
      case vk::kTab:
        // Tab gives the keys back to the buttons, and the base class then moves the focus as
        // usual.
        s.list_has_keys = false;
        break;
      default:
        break;
    }
  }
  return TButton::GetDialogCode(key);
}

void TMyButton::EvKeyDown(int key) {
  InstallState& s = Install();
  if (key == vk::kSpace && s.list_has_keys) {
    // Aims inside the tick box of the current row, which makes EvLButtonDown toggle it. With a row
    // height of 19, half is 2.5 and the click falls 12 pixels right of ListLeft and 7 below the
    // top of the row, after truncation.
    const double half = (Page->RowHeight - 14) / 2.0;
    PostClick(Page, static_cast<int>(Page->ListLeft + half + 10),
              static_cast<int>(Page->ListTop + (s.cur_row - 1) * Page->RowHeight + half + 5));
    return;
  }
  TButton::EvKeyDown(key);
}

void TMyButton::EvSetFocus() {
  // While the list has the keys the button takes the focus without its mark.
  if (Install().list_has_keys) return;
  Control::EvSetFocus();
}

// ---------------------------------------------------------------------------
// TDia2

const platform::ResponseTable TDia2::Responses{
    &platform::TDialog::Responses,
    {
        platform::OnCommand<&TDia2::StartInstall>(106),
        platform::OnCommand<&TDia2::CmBack>(107),
        platform::OnCommand<&TDia2::CmCancel>(105),
        platform::OnCommand<&TDia2::CmCancel>(platform::command::kCancel),
        platform::OnCommand<&TDia2::CmOk>(platform::command::kOk),
        platform::On<&TDia2::EvLButtonDown>(platform::MessageId::LButtonDown),
        platform::On<&TDia2::EvClose>(platform::MessageId::Close),
        platform::On<&TDia2::EvTimer>(platform::MessageId::Timer),
        platform::On<&TDia2::EvCompletion>(kGroupCompleted),
    }};

TDia2::TDia2(TInstallWin* parent)
    : TDialog(parent, 2002),
      Backdrop(parent),
      NextButton(new TMyButton(this, 106)),
      BackButton(new TMyButton(this, 107)),
      CancelButton(new TMyButton(this, 105)),
      engine_(Install()) {
  Install().cur_row = 1;
  const int ids[6] = {312, 313, 314, 315, 316, 317};
  for (int i = 0; i < 6; ++i) Statics[i] = new platform::TStatic(this, ids[i]);
}

TDia2::~TDia2() = default;

void TDia2::SetupWindow() {
  // The program group's client comes first, before the layout.
  group_ = std::make_unique<ProgramGroupService>(
      [this](std::function<void()> f) {
        // Callbacks are queued and run later from EvCompletion, so they do not run inside the call
        // that hands them over.
        completions_.push_back(std::move(f));
        PostMessage(kGroupCompleted);
      },
      [](std::string_view path) { return platform::file::HostPath(path); });

  // The shortcut and the group are written at the copy's finish, before the
  // installation's commit, through its journal.
  engine_.SetDesktopStep([this](const HostWriter& write) { WriteDesktop(write); });

  TDialog::SetupWindow();
  InstallState& s = Install();

  auto measure = platform::Font::Create({"Arial Cyr"_cp1251, platform::HeightForPoints(10), 400, false, false});
  // The layout was drawn for a 16 pixel line and a 416 pixel client width; a client 520 wide gives
  // an x_scale of 1.25. Both scales must be set before LayOut.
  s.y_scale = measure ? platform::text::TextExtent(*measure, "I").cy / 16.0f : 1.0f;
  s.x_scale = GetClientRect().Width() / 416.0f;
  ListFont = platform::Font::Create({"MS Sans Serif", platform::HeightForPoints(8), 400, false, false});

  LayOut();

  // Without a readable bitmap Tick stays null, and selected rows are drawn with an empty box.
  if (const platform::FileResource* res = resources::Setup().FindFile(platform::FileKind::Bitmap, 318)) {
    auto tick = platform::image::ReadDib(res->bytes.data(), res->bytes.size());
    if (tick) {
      Tick = std::make_unique<platform::DeviceContext>(tick.picture->width, tick.picture->height);
      Tick->Blit(0, 0, tick.picture->width, tick.picture->height, *tick.picture, 0, 0);
    }
  }

  // The teacher module has no units to choose, so the installation starts by itself. It goes
  // through a timer, so that this setup returns first; EvTimer recognises the state 99.
  if (!s.courses_mode) {
    RequiredSpace = 400;
    s.dde_state = 99;
    SetTimer(kTimerProgramGroup, 1);
  }
}

// Sizes the page to the number of units, then sets the buttons and labels below the list. At scale
// 1, five units give a height of 18 * 5 + 210 = 300, with the buttons at 244.
void TDia2::LayOut() {
  const int n = Install().units.count;
  ListLeft = static_cast<int16_t>(ScaleX(14));
  ListRight = static_cast<int16_t>(ScaleX(400));
  RowHeight = static_cast<int16_t>(ScaleY(19));
  ListTop = static_cast<int16_t>(ScaleY(42));
  const int height = ScaleY(18 * n + 210);
  const platform::Rect window = GetWindowRect();
  SetWindowPos(platform::ZOrder::NoChange, {70, 160, 70 + window.Width(), 160 + height},
               platform::position::kNoActivate | platform::position::kNoRedraw);

  for (TMyButton* b : {NextButton, BackButton, CancelButton}) {
    platform::Rect r = b->GetWindowRect();
    platform::Point at = ScreenToClient(platform::Point{r.left, r.top});
    b->MoveWindow({at.x, height - ScaleY(56), at.x + r.Width(), height - ScaleY(56) + r.Height()});
  }
  auto place = [&](platform::TStatic* st, int x, int y, bool right_edge) {
    platform::Rect r = st->GetWindowRect();
    // For the two numbers x is the right end, so they line up on the right whatever the width of
    // the control.
    int left = right_edge ? x - r.Width() : x;
    st->MoveWindow({left, y, left + r.Width(), y + r.Height()});
  };
  place(Statics[0], ScaleX(16), BelowList(56), false);
  place(Statics[1], ScaleX(389), BelowList(56), true);
  place(Statics[2], ScaleX(16), BelowList(73), false);
  place(Statics[3], ScaleX(389), BelowList(73), true);
  place(Statics[4], ScaleX(21), BelowList(93), false);
  place(Statics[5], ScaleX(25), BelowList(112), false);
}

// Takes the drive from the folder's first character, so the folder must begin with a drive letter.
// -1 stands for unknown.
double TDia2::GetFreeSpace() const {
  const std::string& t = Install().target_folder;
  if (t.empty()) return -1;
  return static_cast<double>(platform::file::FreeSpace(t.substr(0, 1) + ":\\"));
}

void TDia2::ShowSpaceNeeded() {
  InstallState& s = Install();
  if (!s.courses_mode) {
    RequiredSpace = 400;
    return;
  }
  // Counted in kilobytes: a base of 800 plus the selected units, so units of 1200 and 300 need
  // 2300. The sum is made anew on each call and cannot drift from the ticks.
  RequiredSpace = 800;
  for (int k = 0; k < s.units.count; ++k)
    if (s.units.units[k].selected) RequiredSpace += static_cast<double>(s.units.units[k].SizeKb());
  Statics[1]->SetText(FormatTenths(TenthsOfKilobytes(RequiredSpace)));
}

// k counts from 0. With ListLeft 14, ListTop 42 and a row height of 19, d is 2 and the first box
// is {18, 44, 33, 58}.
platform::Rect TDia2::BoxRect(int k) const {
  const int d = (RowHeight - 14) / 2;
  const int top = ListTop + k * RowHeight + d;
  return {ListLeft + d + 2, top, ListLeft + d + 17, top + 14};
}

// Also clears the unit's selection, so call it just for a row that is meant to be unselected;
// DrawCheckedBox sets the selection in the same way.
void TDia2::DrawBox(platform::DeviceContext& dc, int k) {
  platform::Rect r = BoxRect(k);
  dc.FillRect(r, kWhite);
  dc.FrameRect(r, kBoxPen);
  Install().units.units[k].selected = false;
}

void TDia2::DrawCheckedBox(platform::DeviceContext& dc, int k) {
  platform::Rect r = BoxRect(k);
  dc.FillRect(r, kWhite);
  dc.FrameRect(r, kBoxPen);
  if (Tick) dc.Blit(ListLeft + (RowHeight - 14) / 2 + 5, ListTop + k * RowHeight + (RowHeight - 14) / 2 + 3, 9, 10,
                    *Tick, 0, 0);
  Install().units.units[k].selected = true;
}

// The redraw of a row after a click (the full paint places pictures and titles
// slightly differently).
void TDia2::DrawRow(platform::DeviceContext& dc, int k, bool current) {
  const Units& u = Install().units.units[k];
  const int top = ListTop + k * RowHeight;
  const int d = (RowHeight - 14) / 2;
  dc.FillRect({ListLeft + 2, top, ListRight - 2, top + RowHeight}, current ? kNavy : kWhite);
  if (u.selected) {
    DrawCheckedBox(dc, k);
  } else {
    DrawBox(dc, k);
  }
  dc.SetTextColor(current ? kWhite : u.selected ? 0x000000 : kGreyText);
  const platform::Surface& picture = current ? u.selected_picture : u.normal_picture;
  if (picture.width > 0) dc.Blit(ListLeft + d + 20, top + ScaleY(2), 16, 15, picture, 0, 0);
  dc.SetBackgroundMode(platform::BackgroundMode::Transparent);
  if (ListFont) dc.SelectFont(ListFont);
  platform::text::TextOut(dc, ScaleX(39) + ScaleX(14), top + 3, u.title);
  std::string size = RowSizeText(u.SizeKb());
  // Measured with the list font already selected, so that the sizes end at the same right edge.
  platform::text::TextOut(dc, ListRight - ScaleX(10) - platform::text::TextExtent(dc, size).cx, top + 3, size);
  dc.SetTextColor(0x000000);
}

void TDia2::Paint(platform::DeviceContext& dc, bool erase, const platform::Rect& rect) {
  TDialog::Paint(dc, erase, rect);
  InstallState& s = Install();
  const int n = s.units.count;
  const int L = ListLeft, R = ListRight, T = ListTop, RH = RowHeight;
  dc.FillRect({L, T - 2, R, T + n * RH + 2}, kWhite);
  dc.SetPen(0x808080);
  dc.MoveTo(R - 1, T - 2);
  dc.LineTo(L, T - 2);
  dc.LineTo(L, T + n * RH + 2);
  dc.SetPen(0x000000);
  dc.MoveTo(R - 2, T - 1);
  dc.LineTo(L + 1, T - 1);
  dc.LineTo(L + 1, T + n * RH + 1);
  dc.SetPen(0xC0C0C0);
  dc.MoveTo(R - 2, T);
  dc.LineTo(R - 2, T + n * RH);
  dc.LineTo(L + 1, T + n * RH);

  for (int k = 0; k < n; ++k) {
    const bool current = k + 1 == s.cur_row;
    const Units& u = s.units.units[k];
    dc.FillRect({L + 2, T + k * RH, R - 2, T + (k + 1) * RH}, current ? kNavy : kWhite);
    dc.SetTextColor(current ? kWhite : 0x000000);
    // The box is drawn in place and not through DrawBox or DrawCheckedBox, since those write the
    // selection and a paint must leave it alone.
    platform::Rect box = BoxRect(k);
    dc.FillRect(box, kWhite);
    dc.FrameRect(box, kBoxPen);
    const int d = (RH - 14) / 2;
    const platform::Surface& picture = current ? u.selected_picture : u.normal_picture;
    if (picture.width > 0) dc.Blit(L + d + 20, T + k * RH, 16, 15, picture, 0, 0);
    if (u.selected) {
      if (Tick) dc.Blit(L + d + 5, T + k * RH + d + 3, 9, 10, *Tick, 0, 0);
    } else {
      dc.SetTextColor(kGreyText);
    }
    dc.SetBackgroundMode(platform::BackgroundMode::Transparent);
    if (ListFont) dc.SelectFont(ListFont);
    platform::text::TextOut(dc, ScaleX(53), T + k * RH + 3, u.title);
    std::string size = RowSizeText(u.SizeKb());
    platform::text::TextOut(dc, R - ScaleX(10) - platform::text::TextExtent(dc, size).cx, T + k * RH + 3, size);
    dc.SetTextColor(0x000000);
  }

  // The free space is read once and kept in the state; while it is unknown, the next paint asks
  // again.
  if (s.free_bytes == -1) s.free_bytes = GetFreeSpace();
  Statics[3]->SetText(s.free_bytes > -1 ? FormatTenths(TenthsOfBytes(s.free_bytes))
                                        : std::string("неизвестно"_cp1251));
  ShowSpaceNeeded();

  const int y1 = DescriptionTop(), y2 = DescriptionBottom();
  dc.FillRect({L + 1, BelowList(101), R, BelowList(140)}, 0xC0C0C0);
  dc.SetPen(0x808080);
  dc.MoveTo(L, y1);
  dc.LineTo(R - 2, y1);
  dc.LineTo(R - 2, y2);
  dc.LineTo(L, y2);
  dc.LineTo(L, y1);
  // cur_row is 1 even when the list is empty, so the bound keeps the index inside the units.
  if (s.cur_row >= 1 && s.cur_row <= n) Statics[5]->SetText(s.units.units[s.cur_row - 1].description);
}

void TDia2::EvLButtonDown(platform::Point p) {
  InstallState& s = Install();
  const int n = s.units.count;
  const int L = ListLeft, R = ListRight, T = ListTop, RH = RowHeight;
  // Clicks on the frame or outside the rows go to the default handling. The row height is tested
  // here because the next step divides by it.
  if (!(p.x >= L + 2 && p.x < R - 2 && p.y >= T && p.y < T + n * RH) || RH <= 0) {
    DefaultHandling();
    return;
  }
  // Rows count from 1: a click 40 pixels below T with a row height of 19 gives 40 / 19 + 1 = 3.
  const int k = (p.y - T) / RH + 1;
  // With a row height of 19, h is 9, and the click counts as in the box from 7 to 19 pixels right
  // of L and from 5 to 16 below the row's top.
  const int h = (RH - 14) / 2 + 7;
  const bool in_box = p.x >= L + h - 2 && p.x < L + h + 11 && p.y >= T + (k - 1) * RH + h - 4 &&
                      p.y < T + (k - 1) * RH + h + 8;
  // Draws straight onto the window's surface instead of asking for a full paint; SurfaceChanged
  // below reports the change. The origin makes client coordinates valid here.
  platform::DeviceContext dc(WindowSurface());
  dc.SetOrigin(ClientOrigin());
  if (k == s.cur_row) {
    if (in_box) {
      s.units.units[k - 1].selected = !s.units.units[k - 1].selected;
      DrawRow(dc, k - 1, true);
    }
  } else {
    // The old row is redrawn after cur_row has moved, without the highlight. A click in the box of
    // another row both makes it current and toggles it.
    const int old = s.cur_row;
    s.cur_row = k;
    if (old >= 1 && old <= n) DrawRow(dc, old - 1, false);
    if (in_box) s.units.units[k - 1].selected = !s.units.units[k - 1].selected;
    DrawRow(dc, k - 1, true);
    Statics[5]->SetText(s.units.units[k - 1].description);
  }
  SurfaceChanged();
  ShowSpaceNeeded();
  // The focused control gets the message without the focus being moved here, so it still receives
  // the keys. From now on Space toggles the current row.
  if (platform::Window* f = GetFocus()) f->PostMessage(platform::MessageId::KillFocus);
  s.list_has_keys = true;
}

void TDia2::CmBack() { Backdrop->HandOver(this, kPageTarget, kActionOpen); }

void TDia2::CmCancel() {
  if (platform::ShowMessageBox(this, "Прервать установку ?"_cp1251, "Внимание"_cp1251,
                               platform::MessageBoxButtons::OkCancel,
                               platform::MessageBoxIcon::Question) == platform::MessageBoxResult::Ok)
    Backdrop->Quit(this);
}

void TDia2::EvClose() { CmCancel(); }

void TDia2::StartInstall() {
  InstallState& s = Install();
  // Brings RequiredSpace up to date before the engine gets it.
  ShowSpaceNeeded();
  StartResult r = engine_.StartInstall(RequiredSpace);
  auto report = [&] {
    if (!r.message.empty())
      platform::ShowMessageBox(this, r.message, "Ошибка"_cp1251, platform::MessageBoxButtons::Ok,
                               platform::MessageBoxIcon::Warning);
  };
  // Here the message appears over the visible page; for the other refusals it comes after the page
  // is hidden.
  if (r.outcome == StartOutcome::StayOnPage) {
    report();
    return;
  }
  // The page goes out of sight; the backdrop shows where it was.
  Show(platform::ShowCommand::Hide);
  Backdrop->UpdateWindow();
  switch (r.outcome) {
    case StartOutcome::BackToTarget:
      report();
      Backdrop->HandOver(this, kPageTarget, kActionOpen);
      return;
    case StartOutcome::EndProgram:
      report();
      Backdrop->Quit(this);
      return;
    default:
      break;
  }
  progress_ = new TProgress(this);
  s.progress = progress_;
  progress_->Create();
  progress_->Label->SetText("Копирование файлов в "_cp1251 + s.target_folder + "...");
  // Copying runs in timer steps, so window messages are handled between them.
  progress_->SetTimer(kTimerCopy, 1);
}

void TDia2::CopyNextFile() {
  const bool done = engine_.CopyNextFile();
  // The gauge is brought up to date before the result is looked at, so it also shows the last
  // step.
  if (progress_ && progress_->Gauge) {
    progress_->Gauge->SetValue(engine_.gauge());
    progress_->Gauge->UpdateWindow();
  }
  if (done) {
    if (engine_.rolled_back()) {
      EndRolledBack();
    } else {
      Finish();
    }
    return;
  }
  Backdrop->UpdateWindow();
  if (progress_) progress_->UpdateWindow();
}

void TDia2::WriteDesktop(const HostWriter& write) {
  InstallState& s = Install();
  // The program's icon, which the entries name; the shortcut, then the
  // program group: its commands are sent twice, the first time without the
  // terminating zero.
  s.dde_state = 1;
  connected_ = group_->Connect();
  WriteProgramIcon(s, write);
  CreateDesktopLink(s, write);
  if (connected_) {
    s.dde_state = 0;
    CommandBlock = BuildGroupCommands(s);
    // Group files go through the engine's writer just for these two commands; afterwards the plain
    // writer is put back, since the engine's one belongs to this step.
    group_->WriteThrough(write);
    group_->Execute(std::string_view(CommandBlock.data(), CommandBlock.size()), [this] { CallBack(); });
    group_->Execute(std::string_view(CommandBlock.data(), CommandBlock.size() + 1), [this] { CallBack(); });
    group_->WriteThrough(WriteHostFile);
  }
}

// Relies on WriteDesktop having set connected_ and dde_state. The progress window stays open until
// EvTimer reaches state 2.
void TDia2::Finish() {
  InstallState& s = Install();
  progress_->KillTimer(kTimerCopy);
  s.failures = engine_.failures();
  s.full_disks = engine_.full_disks();
  if (connected_) SetTimer(kTimerGroupTimeout, kGroupTimeoutMs);
  SetTimer(kTimerProgramGroup, 1);
}

void TDia2::EndRolledBack() {
  // No shortcut and no group for an installation that is not there.
  InstallState& s = Install();
  progress_->KillTimer(kTimerCopy);
  if (progress_->IsCreated()) progress_->CloseWindow(0);
  // The final page reports from the shared state, so the engine's results are copied there before
  // the page changes.
  s.failures = engine_.failures();
  s.full_disks = engine_.full_disks();
  s.rolled_back = true;
  s.restored = engine_.restored();
  Backdrop->HandOver(this, kPageFinal, kActionOpen);
}

void TDia2::CallBack() {
  // Two commands bring two answers: the first moves 0 to 1, the second changes nothing. An answer
  // after the timeout is ignored too, so it cannot restart the pause.
  if (Install().dde_state == 0) Install().dde_state = 1;
}

void TDia2::EvCompletion() {
  // One message empties the whole queue, so a later one may find nothing to do. The callback is
  // taken out before it runs, which lets it queue another.
  while (!completions_.empty()) {
    auto f = std::move(completions_.front());
    completions_.pop_front();
    f();
  }
}

// Drives the end of the installation. In state 0 the program group timer keeps ticking without
// effect, until an answer or the timeout sets 1; that starts a pause of 3000 ms as state 2, and
// the next tick closes the progress window and opens the final page.
void TDia2::EvTimer(int id) {
  InstallState& s = Install();
  if (id == kTimerGroupTimeout) {
    // A group service that never completes does not keep the installer waiting.
    KillTimer(kTimerGroupTimeout);
    if (s.dde_state == 0) s.dde_state = 1;
    return;
  }
  if (id != kTimerProgramGroup) return;
  if (!s.courses_mode && s.dde_state == 99) {
    // The timer is stopped before StartInstall, so that a message box there cannot let a second
    // tick start it again.
    KillTimer(kTimerProgramGroup);
    s.dde_state = 0;
    StartInstall();
    return;
  }
  if (s.dde_state == 2) {
    // State 3 is set before the windows change, so a further tick finds nothing to do.
    s.dde_state = 3;
    KillTimer(kTimerProgramGroup);
    KillTimer(kTimerGroupTimeout);
    if (progress_ && progress_->IsCreated()) progress_->CloseWindow(0);
    Backdrop->HandOver(this, kPageFinal, kActionOpen);
    return;
  }
  if (s.dde_state == 1) {
    KillTimer(kTimerProgramGroup);
    s.dde_state = 2;
    SetTimer(kTimerProgramGroup, 3000);
  }
}

// Undoes the copying first, then stops the timers that would continue it, and leaves the
// installer. EndRolledBack differs in that it goes on to the final page with the results.
void TDia2::RollBack() {
  engine_.RollBack();
  KillTimer(kTimerProgramGroup);
  if (progress_) {
    progress_->KillTimer(kTimerCopy);
    if (progress_->IsCreated()) progress_->CloseWindow(0);
  }
  Backdrop->Quit(this);
}

}  // namespace setup
