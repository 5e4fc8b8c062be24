/*
 * Lets the user walk through drives and folders in a dialog and returns the folder chosen. folder_
 * is the place shown, with a trailing backslash, or empty for the drive list; Fill rebuilds the
 * list box from it. A double click goes through Open, which changes folder_ and fills again, while
 * OK stores the result in chosen and closes. entries_ runs parallel to the rows of the list box,
 * so each row must be added to both in the same order.
 */
#include "platform/widgets/folder_browser.h"

#include <algorithm>
#include <vector>

#include "platform/file/file_layer.h"
#include "platform/text/cp1251.h"
#include "platform/widgets/button.h"
#include "platform/widgets/dialog_metrics.h"
#include "platform/widgets/list_box.h"
#include "platform/widgets/static_control.h"
#include "platform/window/dialog.h"
#include "platform/window/screen.h"

namespace platform {
namespace {

using namespace platform::text::literals;

constexpr int kTitle = 100, kPath = 101, kList = 102;

Rect Du(int x, int y, int cx, int cy) { return DialogUnitsToPixels(x, y, cx, cy); }

// Stores the rectangle in the window's attributes as position and size; it does not move a window
// itself.
void Place(Window* w, const Rect& r) {
  w->attributes.x = r.left;
  w->attributes.y = r.top;
  w->attributes.width = r.Width();
  w->attributes.height = r.Height();
}

class FolderBrowser : public TDialog {
 public:
  FolderBrowser(Window* owner, std::string_view title, std::string_view start) : TDialog(owner, 0) {
    Size client{DialogUnitsToPixelsX(200), DialogUnitsToPixelsY(180)};
    Size screen = GetScreenSize();
    attributes.style = style::kPopup | style::kCaption | style::kSysMenu | style::kDialogFrame | style::kVisible;
    // The client is 200 units or 300 pixels wide, so the window measures 306 and on a screen 1024
    // wide starts at (1024 - 306) / 2 = 359.
    attributes.width = client.cx + 2 * kDialogFrameWidth;
    attributes.height = client.cy + 2 * kDialogFrameWidth + kCaptionHeight;
    attributes.x = (screen.cx - attributes.width) / 2;
    attributes.y = (screen.cy - attributes.height) / 2;
    SetCaption("Обзор папок"_cp1251);
    // The caller's title is a line of text inside the dialog; the caption is fixed.
    title_ = new TStatic(this, kTitle, title);
    Place(title_, Du(7, 7, 186, 16));
    path_ = new TStatic(this, kPath);
    Place(path_, Du(7, 25, 186, 8));
    list_ = new TListBox(this, kList);
    Place(list_, Du(7, 35, 186, 115));
    auto* ok = new TButton(this, command::kOk, "OK", true);
    Place(ok, Du(89, 158, 50, 14));
    auto* cancel = new TButton(this, command::kCancel, "Отмена"_cp1251);
    Place(cancel, Du(143, 158, 50, 14));
    // A start that is empty or no folder leaves folder_ empty, and the dialog opens on the drive
    // list.
    if (!start.empty() && file::IsFolder(start)) folder_ = WithSlash(start);
  }
  static const ResponseTable Responses;
  const ResponseTable& GetResponseTable() const override { return Responses; }
  void SetupWindow() override {
    TDialog::SetupWindow();
    // Runs after the base class has set up the dialog, as it puts rows into the list box.
    Fill();
  }
  std::optional<std::string> chosen;

 private:
  static std::string WithSlash(std::string_view p) {
    std::string s(p);
    if (s.empty() || s.back() != '\\') s += '\\';
    return s;
  }
  static std::string WithoutSlash(std::string s) {
    // A drive root keeps its backslash ("C:\"); other folders lose theirs.
    if (s.size() > 3 && s.back() == '\\') s.pop_back();
    return s;
  }
  void Fill() {
    list_->ClearList();
    entries_.clear();
    path_->SetText(folder_.empty() ? std::string("Мой компьютер"_cp1251) : folder_);
    if (folder_.empty()) {
      for (const auto& d : file::CurrentDriveTable()) {
        std::string root = WithSlash(d.prefix);
        entries_.push_back(root);
        list_->AddString(root);
      }
      return;
    }
    // The way up is a row of its own, so the Finder's "." and ".." are left out below.
    entries_.push_back("..");
    list_->AddString("[..]");
    std::vector<std::string> names;
    // The trailing backslash of folder_ is needed here and for the entries, since names are
    // appended to it directly.
    file::Finder find(folder_ + "*");
    while (auto f = find.Next()) {
      if (f->is_folder && f->name != "." && f->name != "..") names.push_back(f->name);
      if (names.size() >= 4096) break;  // a folder with more is shown in part
    }
    // The order is by character code, so "Zeta" comes before "alpha". Only the names gathered so
    // far are sorted when the loop stopped at its bound.
    std::sort(names.begin(), names.end());
    for (const auto& n : names) {
      // The row shows the bare name, the entry holds the full path that Open and CmOk use.
      entries_.push_back(folder_ + n + "\\");
      list_->AddString(n);
    }
  }
  void Open(int index) {
    if (index < 0 || index >= static_cast<int>(entries_.size())) return;
    if (entries_[index] == "..") {
      // From "C:\Docs\Work\" the last backslash goes, the next one is found at 7, and "C:\Docs\"
      // remains. "C:\" keeps its 3 characters and so leads to the drive list.
      std::string p = WithoutSlash(folder_);
      size_t cut = p.find_last_of('\\');
      // Up from a drive root is the drive list.
      folder_ = p.size() <= 3 || cut == std::string::npos ? std::string() : p.substr(0, cut + 1);
    } else {
      folder_ = entries_[index];
    }
    Fill();
  }
  void LbnDblClk() { Open(list_->GetSelIndex()); }
  // A selected folder or drive is taken without being opened; with no selection, or with "..", the
  // folder shown is the choice. On the drive list with nothing selected the dialog stays open.
  void CmOk() {
    int sel = list_->GetSelIndex();
    std::string pick;
    if (sel >= 0 && entries_[sel] != "..") {
      pick = entries_[sel];
    } else {
      pick = folder_;
    }
    if (pick.empty()) return;  // the drive list itself is no folder
    // Set before closing, since BrowseForFolder reads it afterwards. "C:\Docs\" is given back as
    // "C:\Docs", a drive root as "C:\".
    chosen = WithoutSlash(pick);
    CloseWindow(command::kOk);
  }

  TStatic* title_;
  TStatic* path_;
  TListBox* list_;
  std::string folder_;  // empty: the drive list
  std::vector<std::string> entries_;
};

const ResponseTable FolderBrowser::Responses{&TDialog::Responses,
                                             {
                                                 OnCommand<&FolderBrowser::CmOk>(command::kOk),
                                                 OnNotify<&FolderBrowser::LbnDblClk>(kList, notify::kDblClk),
                                             }};

}  // namespace

// Only CmOk sets chosen, so a dialog left in another way returns an empty optional.
std::optional<std::string> BrowseForFolder(Window* owner, std::string_view title, std::string_view start) {
  FolderBrowser dialog(owner, title, start);
  dialog.Execute();
  return dialog.chosen;
}

}  // namespace platform
