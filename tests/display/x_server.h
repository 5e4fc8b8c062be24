#pragma once
// An X server of the test's own (Xvfb on a free display number), a window
// manager on it when asked, and what a person would see on it: the root
// window's pixels and where a program's window lies.
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/graphics/geometry.h"
#include "platform/graphics/surface.h"

namespace display_testing {

class XServer {
 public:
  XServer() = default;
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  // Starts Xvfb with one screen of the size; false with why set when no
  // server comes up.
  bool Start(platform::Size screen, std::string* why);
  // Starts a window manager (openbox) and waits until it has taken the display.
  bool StartWindowManager(std::string* why);
  // ":N", for DISPLAY.
  const std::string& Name() const { return name_; }

  // The root window's pixels, 0x00RRGGBB.
  std::optional<platform::Surface> CaptureRoot();
  // The client area, on the root, of the mapped window that a process of that
  // id made (its _NET_WM_PID); nullopt when it has none.
  std::optional<platform::Rect> WindowOfProcess(pid_t pid);
  // Asks the window manager to close that window, as its close box does
  // (_NET_CLOSE_WINDOW); false when the process has no window.
  bool CloseWindowOfProcess(pid_t pid);
  // What another program may do to the process's window: destroy it (as
  // xdotool windowclose does), unmap it and map it again; false when the
  // process has no window.
  bool DestroyWindowOfProcess(pid_t pid);
  bool UnmapAndMapWindowOfProcess(pid_t pid);
  // Another program takes the keyboard's focus to none at all.
  void DropFocus();
  // The window manager hands the focus to a window of the test's own (a
  // second client), which it maps for that in the display's bottom right
  // corner.
  bool FocusOwnWindow(std::string* why);
  // A window of the test's own over the whole display, above every other
  // and out of the window manager's hands (override-redirect), as a screen
  // locker's; Uncover takes it away again.
  void CoverDisplay();
  void Uncover();
  // Asks the window manager to raise the process's window (iconified too)
  // and give it the focus, as a task bar does; false when the process has no
  // window.
  bool ActivateWindowOfProcess(pid_t pid);
  // Whether the keyboard's focus is in the process's window.
  bool ProcessHasFocus(pid_t pid);
  // The title of the process's window (_NET_WM_NAME, UTF-8); nullopt when it
  // has no window or no title.
  std::optional<std::string> TitleOfProcess(pid_t pid);

  // Real input, through the XTest extension: keys by their keysym names
  // ("Alt_L", "F4", "a"), held in order and let go in reverse; the pointer.
  bool PressKeys(const std::vector<std::string>& keysyms);
  // The same by the keys' places on the keyboard, whatever the layout: XKB
  // key names ("AD08" the key of US I, "LFSH" the left Shift).
  bool PressKeysAt(const std::vector<std::string>& key_names);
  // Gives the server the keymap of these XKB layouts ("ru", "us,ru"), as
  // `setxkbmap -print -layout L | xkbcomp - $DISPLAY` does; false with why
  // set when the tools are missing or fail.
  bool LoadLayouts(const std::string& layouts, std::string* why);
  // Makes the layout of that index the desktop's active one (XKB's locked
  // group), as the desktop's own switch does.
  bool LockLayout(int index);
  // The name of the keysym that the key at that place gives now, unshifted
  // ("y", "Cyrillic_en"); empty for none.
  std::string KeysymAt(const std::string& key_name);
  bool MovePointer(platform::Point root);
  bool Click(platform::Point root);

  // The pointer's image now (XFixes): size, hot spot and ARGB pixels.
  struct CursorPicture {
    int width = 0, height = 0, hot_x = 0, hot_y = 0;
    std::vector<unsigned long> pixels;
    bool operator==(const CursorPicture&) const = default;
  };
  std::optional<CursorPicture> Cursor();
  // The image of X's own left-pointing arrow (the cursor font's left_ptr),
  // shown on a window of the test's own.
  std::optional<CursorPicture> ArrowCursor();

  // Ends the X server at once, as a crashed session does.
  void Kill();

 private:
  bool Connect();
  // 0 for none; an unmapped (iconified) window too unless mapped_only.
  unsigned long ClientOfProcess(pid_t pid, bool mapped_only = true);
  void* display_ = nullptr;  // Display*
  unsigned long own_window_ = 0;
  unsigned long cover_ = 0;
  pid_t server_ = -1;
  pid_t manager_ = -1;
  std::string name_;
};

// Ends a process the test started and reaps it.
void EndProcess(pid_t pid);

}  // namespace display_testing
