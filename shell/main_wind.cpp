/*
 * The main window is wired to its messages and commands here, and its creation, end and focus are
 * handled. The constructor publishes the window through g_main, which MainWindow hands to other
 * code, resets the shared run state and samples the display colours. The destructor deletes the
 * saved runs and withdraws the shared pointers.
 */
#include "shell/main_wind.h"

#include "common/display_colors.h"
#include "engine/screen/scrn_window.h"
#include "platform/image/dib_reader.h"
#include "platform/widgets/widgets.h"
#include "resources/resources.h"
#include "shell/curs_dialog.h"
#include "shell/shell_globals.h"

namespace {

TMainWind* g_main = nullptr;
constexpr int kColourBitmap = 13;  // the 4 × 4 bitmap of the 16 standard colours

}  // namespace

TMainWind* MainWindow() { return g_main; }

// Two ids lead to each run start: 101 and 301 both reach CmNew, and 102/302 and 103/303 are paired
// likewise. These six ids also have an enabler, so a further id for a run start needs a line in
// both groups.
const platform::ResponseTable TMainWind::Responses{
    &platform::TWindow::Responses,
    {
        platform::On<&TMainWind::EvClose>(platform::MessageId::Close),
        platform::On<&TMainWind::EvDestroy>(platform::MessageId::Destroy),
        platform::On<&TMainWind::EvTimer>(platform::MessageId::Timer),
        platform::On<&TMainWind::EvSetFocus>(platform::MessageId::SetFocus),
        platform::OnCommand<&TMainWind::CmNew>(101),
        platform::OnCommand<&TMainWind::CmNew>(301),
        platform::OnCommand<&TMainWind::CmLoad>(102),
        platform::OnCommand<&TMainWind::CmLoad>(302),
        platform::OnCommand<&TMainWind::CmAttest>(103),
        platform::OnCommand<&TMainWind::CmAttest>(303),
        platform::OnCommand<&TMainWind::CmExit>(24310),
        platform::OnCommand<&TMainWind::CmSettings>(118),
        platform::OnCommand<&TMainWind::CmAuthorMode>(119),
        platform::OnCommand<&TMainWind::CmAbout>(100),
        platform::OnCommand<&TMainWind::CmResults>(112),
        platform::OnCommand<&TMainWind::CmErrors>(105),
        platform::OnCommand<&TMainWind::CmProperties>(304),
        platform::OnEnable<&TMainWind::CeNew>(101),
        platform::OnEnable<&TMainWind::CeNew>(301),
        platform::OnEnable<&TMainWind::CeLoad>(102),
        platform::OnEnable<&TMainWind::CeLoad>(302),
        platform::OnEnable<&TMainWind::CeAttest>(103),
        platform::OnEnable<&TMainWind::CeAttest>(303),
    }};

TMainWind::TMainWind(platform::Window* parent, std::string_view title) : TWindow(parent, title) {
  g_main = this;
  ScrnActive = 0;
  CurrentCourse = 0;
  SampleColours();
}

TMainWind::~TMainWind() {
  DeleteSavedRuns();
  // Each global is cleared only while it still points at this window's own object, so another
  // screen or window that has taken its place stays published.
  if (CurScrnWindow == Screen) CurScrnWindow = nullptr;
  if (g_main == this) g_main = nullptr;
}

// The seven display colours, read back from the colour bitmap as the display shows it.
void SampleColours() {
  const platform::FileResource* file = resources::Velan().FindFile(platform::FileKind::Bitmap, kColourBitmap);
  // A bitmap that is missing or cannot be decoded ends the function before the sampling.
  if (!file) return;
  platform::image::DibResult dib = platform::image::ReadDib(file->bytes.data(), file->bytes.size());
  if (!dib.picture) return;
  // The reference and the lambda's capture both reach into dib, so the callback must not be kept
  // beyond this function.
  const platform::Surface& s = *dib.picture;
  SampleDisplayColors([&s](int x, int y) { return s.Pixel(x, y); });
}

void TMainWind::GetWindowClass(platform::WindowClass& wc) const {
  wc.background = platform::Background::LightGrey;
  wc.icon = 1001;
}

// The focus that comes to the main window (a dialog or a run has ended) goes on
// to the course list, where Enter starts the course.
void TMainWind::EvSetFocus() {
  // Focus can arrive before the chooser exists or while its window is not created; it then stays
  // where it is.
  if (Chooser && Chooser->IsCreated()) Chooser->FocusList();
}

void TMainWind::Paint(platform::DeviceContext&, bool, const platform::Rect&) {}
