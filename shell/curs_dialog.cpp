/*
 * Lets the user choose a course from an icon list, shows its description and counts down to an
 * automatic start. The list keeps the chosen index in Current, and its mouse, key and timer
 * handlers compare that with the control's selection to tell a new choice from a repeated one.
 * Nothing is started here: the handlers arm a timer on the main window, which does the work after
 * they have returned. Timer 64 therefore has two meanings, the delayed description on the list and
 * the start of a course on the main window.
 */
#include "shell/curs_dialog.h"

#include <string>

#include "common/course_root.h"
#include "common/velan_config.h"
#include "platform/file/file_layer.h"
#include "platform/input/input_router.h"
#include "platform/input/virtual_keys.h"
#include "platform/media/icon_file.h"
#include "platform/text/cp1251.h"
#include "platform/widgets/resource_pictures.h"
#include "platform/widgets/widgets.h"
#include "shell/course_description.h"
#include "shell/shell_globals.h"
#include "shell/sova_wel.h"

using namespace platform::text::literals;
namespace file = platform::file;

namespace {

constexpr int kCourseIcon = 1003;

// The course's icon from the program folder; the icon file must be a plain
// name there, anything else gets the program's own course icon.
std::optional<platform::media::IconPicture> CourseIcon(const KursStruct& kurs) {
  std::string_view name = FieldText(kurs.icon);
  if (!name.empty() && PlainFileName(name)) {
    if (auto bytes = file::ReadAll(std::string(CourseRoot.view()) + std::string(name))) {
      auto icon = platform::media::ReadIconFile(
          std::span<const unsigned char>(reinterpret_cast<const unsigned char*>(bytes->data()), bytes->size()));
      if (icon) return icon;
    }
  }
  // Reached when the name is empty or not plain, and also when the file cannot be read or is not
  // an icon.
  if (const platform::ResourceModule* res = platform::InstalledResources())
    return platform::LoadIconResource(*res, kCourseIcon);
  return std::nullopt;
}

}  // namespace

// ---------------------------------------------------------------------------
// The course list
// ---------------------------------------------------------------------------

const platform::ResponseTable TListKurs::Responses{
    &platform::TListView::Responses,
    {
        platform::On<&TListKurs::EvTimer>(platform::MessageId::Timer),
        platform::On<&TListKurs::EvKeyDown>(platform::MessageId::KeyDown),
        platform::On<&TListKurs::EvLButtonDblClk>(platform::MessageId::LButtonDblClk),
        platform::On<&TListKurs::EvLButtonDown>(platform::MessageId::LButtonDown),
        platform::On<&TListKurs::EvRButtonDown>(platform::MessageId::RButtonDown),
    }};

// The course array is kept as a pointer, not copied, so it must outlive the list.
TListKurs::TListKurs(platform::Window* parent, const KursStruct* courses, int count)
    : TListView(parent, 102), CourseCount(count), Courses(courses) {}

void TListKurs::SetupWindow() {
  TListView::SetupWindow();
  // The first description is filled in from the timer, once the setup is over.
  SetTimer(64, 1);
}

// The main window is the parent of the dialog that holds the list; when either is absent, nothing
// happens.
void TListKurs::ArmMain(int id) {
  if (platform::Window* dialog = Parent())
    if (platform::Window* main = dialog->Parent()) main->SetTimer(id, 1);
}

void TListKurs::ShowCountdown() {
  SetStatusText("Автозапуск курса "_cp1251 + std::string(FieldText(Courses[0].title)) + ": " +
                std::to_string(Countdown));
}

// Switches the countdown and the status text together and returns the new state. Switching on
// always begins again at 20.
bool TListKurs::SetAutoStart(bool on) {
  if (on) {
    SetTimer(116, 2000);
    Countdown = 20;
    AutoStartOn = 1;
    ShowCountdown();
  } else {
    KillTimer(116);
    AutoStartOn = 0;
    // After a click beside the courses Current is -1, and the text then names course 0.
    const int current = Current >= 0 && Current < CourseCount ? Current : 0;
    SetStatusText("Нажмите Enter для запуска курса "_cp1251 + std::string(FieldText(Courses[current].title)));
  }
  return AutoStartOn != 0;
}

void TListKurs::ClearDescription() {
  if (Description) Description->ClearList();
}

// Returns whether a description was found; when none was, the box gets a notice instead. A
// description without lines counts as found and leaves the box empty.
bool TListKurs::ShowDescription() {
  ClearDescription();
  std::optional<std::vector<std::string>> lines;
  if (Current >= 0 && Current < CourseCount) {
    const std::string folder(FieldText(Courses[Current].folder));
    // The folder name is also the file name: folder "abc" gives abc\abc.ips and abc\abc.tps under
    // the course root.
    const std::string base = std::string(CourseRoot.view()) + folder + "\\" + folder;
    lines = ReadCourseDescription(base + ".ips", base + ".tps");
  }
  if (Description) {
    if (!lines) {
      Description->AddString("Сведения отсутствуют"_cp1251);
    } else {
      for (const std::string& l : *lines) Description->AddString(l);
    }
  }
  return lines.has_value();
}

void TListKurs::EvTimer(int id) {
  if (id == 64) {
    KillTimer(64);
    ShowDescription();
  } else if (id == 116) {
    // The status shows 20 to 0, so the start comes at the 21st tick, when the count is -1; with
    // 2000 ms a tick that is about 42 seconds.
    --Countdown;
    if (Countdown >= 0) {
      ShowCountdown();
      return;
    }
    // Over a run that is up the countdown starts nothing.
    if (ScrnActive) {
      SetAutoStart(false);
      return;
    }
    // The countdown starts the first course, whatever was current. Current is set before
    // SetAutoStart(false), whose status text names it, and that call also stops the ticks, which
    // would otherwise start the course again.
    Current = 0;
    SetSelected(0);
    ArmMain(64);
    SetAutoStart(false);
  }
}

// The first click on a course selects it and the next click on the same one starts it. With course
// 0 current, a click on course 2 sets Current to 2 and returns; another click there finds them
// equal and arms the main window.
void TListKurs::EvLButtonDown(platform::Point p) {
  const int before = GetSelIndex();
  TListView::EvLButtonDown(p);
  const int selected = GetSelIndex();
  if (selected != Current || selected < 0) {
    // A click beside the courses leaves nothing selected and starts the countdown.
    Current = selected;
    ClearDescription();
    if (selected >= 0) {
      // The old description is already cleared; the new one is read from disk only after five
      // double-click times, unless a start or another choice comes first.
      SetTimer(64, 5 * platform::GetDoubleClickTime());
      // Switched off even when it was off: the status bar then names the
      // course that Enter starts.
      SetAutoStart(false);
    } else if (!AutoStartOn && !ScrnActive) {
      SetAutoStart(true);
    }
    return;
  }
  (void)before;
  ArmMain(64);
  if (AutoStartOn) SetAutoStart(false);
}

// The description is shown at once here, without the wait that a single click has.
void TListKurs::EvLButtonDblClk(platform::Point p) {
  TListView::EvLButtonDblClk(p);
  if (GetSelIndex() < 0) return;
  Current = GetSelIndex();
  ShowDescription();
  ArmMain(64);
}

void TListKurs::EvRButtonDown(platform::Point p) {
  TListView::EvRButtonDown(p);
  const int selected = GetSelIndex();
  if (selected < 0) {
    ClearDescription();
    if (!AutoStartOn && !ScrnActive) SetAutoStart(true);
  } else if (AutoStartOn) {
    SetAutoStart(false);
  }
  Current = selected;
  if (selected >= 0) {
    // Stored in screen coordinates before timer 62 is armed, so that the point is ready when the
    // main window's tick comes.
    PopupPoint = ClientToScreen(p);
    ArmMain(62);
  }
}

void TListKurs::EvKeyDown(int key) {
  TListView::EvKeyDown(key);
  const int selected = GetSelIndex();
  if (key == platform::key::kReturn && selected >= 0) {
    ArmMain(64);
  } else if (key == platform::key::kApps && selected >= 0) {
    // The key has no mouse position, so the selected item's own position serves instead.
    PopupPoint = ClientToScreen(GetItemPosition(selected));
    ArmMain(62);
  }
  // The base class has already moved the selection by now. The tick describes whatever is Current
  // when it comes, so after several quick key presses it shows the latest course.
  if (selected != Current) {
    Current = selected;
    ClearDescription();
    if (selected >= 0) SetTimer(64, platform::GetDoubleClickTime());
  }
}

// ---------------------------------------------------------------------------
// The chooser dialog
// ---------------------------------------------------------------------------

const platform::ResponseTable TCursDialog::Responses{
    &platform::TDialog::Responses,
    {
        platform::OnCommand<&TCursDialog::CmOk>(platform::command::kOk),
        platform::OnCommand<&TCursDialog::CmCancel>(platform::command::kCancel),
    }};

TCursDialog::TCursDialog(platform::Window* parent, const KursStruct* courses, int count)
    : TDialog(parent, 7), Courses(courses), CourseCount(count) {
  List = new TListKurs(this, courses, count);
  Description = new platform::TListBox(this, 104);
  Owl = new TSovaWel(this);
  List->Description = Description;
  // The dialog owns the images and the list gets only a plain pointer to them, so they must stay
  // as long as the list draws.
  Images = std::make_unique<platform::ImageList>(32, 32, 10, 5);
  for (int i = 0; i < count; ++i)
    if (auto icon = CourseIcon(courses[i])) Images->Add(*icon);
}

void TCursDialog::SetupWindow() {
  TDialog::SetupWindow();
  List->SetImageList(Images.get());
  // Items go in by course order, which lets the handlers use the selected index directly as an
  // index into Courses.
  for (int i = 0; i < CourseCount; ++i) List->InsertItem(FieldText(Courses[i].title), i);
}

void TCursDialog::SelectCourse(int index) {
  if (List) List->SetSelected(index);
}

void TCursDialog::FocusList() {
  if (List && List->IsCreated()) List->SetFocus();
}

void TCursDialog::StopOwl() {
  if (Owl) Owl->Stop();
}

void TCursDialog::RestartOwl() {
  if (Owl) Owl->Restart();
}

void TCursDialog::StopAutoStart() {
  // Does nothing while the countdown is off, so the status text is not overwritten without need.
  if (List && List->AutoStartOn) List->SetAutoStart(false);
}

// Enter: the main window starts the selected course.
void TCursDialog::CmOk() {
  if (Parent()) Parent()->SetTimer(64, 1);
}

// Esc ends the program.
void TCursDialog::CmCancel() {
  if (!Parent()) return;
  platform::Window* frame = Parent()->TopLevel();
  frame->Show(platform::ShowCommand::Minimize);
  // Close is posted, so this handler returns before the frame deals with it.
  frame->PostMessage(platform::MessageId::Close);
}
