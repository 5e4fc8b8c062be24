// Kept apart: the X11 headers define names (None, Window, Bool) that clash
// with the platform's own.
#include "tests/display/x_server.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace display_testing {

namespace {

// The header holds the connection as void* and so needs no X11 include; each method casts it back
// here.
Display* X(void* d) { return static_cast<Display*>(d); }

// A window that goes away while it is asked about is no reason to end the test.
int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }

// Polls every 20 ms. The condition is tried before the clock is read, so it runs at least once,
// and a slow condition can overrun the limit, which is looked at only between tries.
bool Wait(const std::chrono::milliseconds limit, const auto& done) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// Asked of the window manager, as a task bar does (_NET_ACTIVE_WINDOW).
void AskToActivate(Display* d, ::Window w) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = 2;  // a pager or a task bar: a person's request
  e.xclient.data.l[1] = CurrentTime;
  // Sent to the root with the substructure masks, which is how a message reaches the window
  // manager and not the window it names.
  XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
  XSync(d, False);
}

// The number of zero bits below the mask's lowest set bit: 0xFF0000 gives 16, 0xFF gives 0. An
// empty mask gives 0, as the loop would otherwise not end.
int Shift(unsigned long mask) {
  int s = 0;
  while (mask && !(mask & 1)) {
    mask >>= 1;
    ++s;
  }
  return s;
}

}  // namespace

// Asks with SIGTERM, polls for about two seconds (100 times 20 ms), then kills and waits for good.
// The check for pid <= 0 matters: kill takes 0 and -1 as whole groups of processes, and -1 is what
// XServer holds for a process it does not have.
void EndProcess(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  int status = 0;
  for (int i = 0; i < 100; ++i) {
    if (waitpid(pid, &status, WNOHANG) == pid) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
}

// The order counts: the connection is closed while the server still lives, because Xlib ends the
// process when it meets a lost one. The window manager goes before the server it depends on.
XServer::~XServer() {
  if (display_) XCloseDisplay(X(display_));
  EndProcess(manager_);
  EndProcess(server_);
}

// Forks Xvfb, which writes its display number into a pipe once it is ready, reads that number and
// connects. If only the connecting fails, server_ stays set and the destructor ends the process.
bool XServer::Start(platform::Size screen, std::string* why) {
  int fds[2];
  if (pipe(fds) != 0) {
    *why = "no pipe";
    return false;
  }
  // A screen of 1024 by 768 gives "1024x768x24", the last number being the colour depth.
  const std::string size = std::to_string(screen.cx) + "x" + std::to_string(screen.cy) + "x24";
  server_ = fork();
  if (server_ == 0) {
    close(fds[0]);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    // The write end stays open across exec, since pipe() does not mark it close-on-exec, so the
    // server can be given its number as text.
    const std::string fd = std::to_string(fds[1]);
    // -displayfd: the server takes the first free display number itself, so
    // that servers of other tests and other people do not meet.
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", size.c_str(), "-nolisten", "tcp", "-noreset",
           nullptr);
    // Reached only when exec fails. _exit leaves out the exit handlers and unwritten stdio buffers
    // copied from the test; the write end closes with the child, so the parent reads an end of
    // file.
    _exit(127);
  }
  // Without this the parent would itself keep the write end open, and the read below would not see
  // the end of the pipe when the child dies early.
  close(fds[1]);
  if (server_ < 0) {
    close(fds[0]);
    *why = "cannot fork";
    return false;
  }
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // Only the line end shows that the number is complete: "1" could be the start of "12".
  while (number.empty() || number.back() != '\n') {
    // Worked out anew for each byte, so the 20 seconds hold for the whole number and not for every
    // read.
    const int left = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count());
    if (left <= 0 || poll(&p, 1, left) <= 0) break;
    char c = 0;
    if (read(fds[0], &c, 1) != 1) break;
    number += c;
  }
  close(fds[0]);
  if (number.empty() || number.back() != '\n') {
    *why = "Xvfb did not start (is it installed? tools/packages.sh installs it)";
    EndProcess(server_);
    server_ = -1;
    return false;
  }
  // The line end goes, so "99" and a newline become ":99".
  number.pop_back();
  name_ = ":" + number;
  if (!Connect()) {
    *why = "cannot connect to the new X server " + name_;
    return false;
  }
  return true;
}

// Xlib has one error handler for the whole process, so this replaces whichever was set before. The
// opening is tried again for up to ten seconds.
bool XServer::Connect() {
  XSetErrorHandler(IgnoreXErrors);
  return Wait(std::chrono::seconds(10), [&] { return (display_ = XOpenDisplay(name_.c_str())) != nullptr; });
}

// Needs a successful Start, as it uses both name_ and display_. It goes on in two waits: first for
// openbox to announce itself on the root window, then for it to answer a real map request.
bool XServer::StartWindowManager(std::string* why) {
  manager_ = fork();
  if (manager_ == 0) {
    // Set in the child only; the test's own environment keeps its DISPLAY.
    setenv("DISPLAY", name_.c_str(), 1);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    execlp("openbox", "openbox", "--sm-disable", nullptr);
    _exit(127);
  }
  if (manager_ < 0) {
    *why = "cannot fork";
    return false;
  }
  Display* d = X(display_);
  const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
  const bool up = Wait(std::chrono::seconds(20), [&] {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool has = false;
    if (XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after,
                           &data) == Success) {
      has = count > 0;
      if (data) XFree(data);
    }
    int status = 0;
    if (waitpid(manager_, &status, WNOHANG) == manager_) {
      // waitpid has reaped the process, so its id may be given to another one; -1 keeps EndProcess
      // from signalling that. Returning true ends the wait at once instead of after 20 seconds.
      manager_ = -1;
      return true;  // it ended: seen below
    }
    return has;
  });
  // The wait also succeeds when openbox has ended, and only manager_ tells the two outcomes apart.
  if (!up || manager_ < 0) {
    *why = "openbox did not take the display (is it installed? tools/packages.sh installs it)";
    return false;
  }
  // openbox names itself on the root before its event loop runs, and a map
  // request that meets it then can stay unanswered, which holds SDL's window
  // creation for ever: a window of ours is mapped first, again until it is.
  const bool maps = Wait(std::chrono::seconds(20), [&] {
    const ::Window probe = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    // Must come before the map request, or the MapNotify waited for below would not be sent to
    // this connection.
    XSelectInput(d, probe, StructureNotifyMask);
    XMapWindow(d, probe);
    XFlush(d);
    XEvent e;
    const bool mapped = Wait(std::chrono::seconds(1), [&] { return XCheckTypedWindowEvent(d, probe, MapNotify, &e); });
    XDestroyWindow(d, probe);
    // True throws away the events still queued for this probe; each further try makes a new window
    // and waits up to a second for it.
    XSync(d, True);
    return mapped;
  });
  if (!maps) {
    *why = "openbox did not map a window within 20 s";
    return false;
  }
  return true;
}

// Empty when the root cannot be read. The pixels are converted through the image's own channel
// masks, so the result does not depend on the server's channel order.
std::optional<platform::Surface> XServer::CaptureRoot() {
  Display* d = X(display_);
  const ::Window root = DefaultRootWindow(d);
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, root, &a)) return std::nullopt;
  XImage* image = XGetImage(d, root, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height), AllPlanes,
                            ZPixmap);
  if (!image) return std::nullopt;
  platform::Surface s(a.width, a.height, 0);
  const int rs = Shift(image->red_mask), gs = Shift(image->green_mask), bs = Shift(image->blue_mask);
  for (int y = 0; y < a.height; ++y) {
    uint32_t* row = s.Row(y);
    for (int x = 0; x < a.width; ++x) {
      const unsigned long p = XGetPixel(image, x, y);
      // Each channel is moved down to bit 0 and then to its place in 0x00RRGGBB. With a red mask
      // of 0xFF, green 0xFF00 and blue 0xFF0000, the pixel 0x112233 becomes 0x332211. Channels are
      // moved but not scaled, which fits masks of eight bits.
      row[x] = static_cast<uint32_t>((((p & image->red_mask) >> rs) << 16) | (((p & image->green_mask) >> gs) << 8) |
                                     ((p & image->blue_mask) >> bs));
    }
  }
  // Frees the pixel data together with the image, so it has to follow the last XGetPixel.
  XDestroyImage(image);
  return s;
}

// Walks the whole window tree from the root, because a window manager puts clients inside frames
// of its own and they are then no longer children of the root. The list is used as a stack and
// XQueryTree gives children from bottom to top, so of several siblings the topmost is looked at
// first.
unsigned long XServer::ClientOfProcess(pid_t pid, bool mapped_only) {
  Display* d = X(display_);
  XSync(d, False);
  const Atom pid_atom = XInternAtom(d, "_NET_WM_PID", False);
  const ::Window root = DefaultRootWindow(d);
  std::vector<::Window> todo{root};
  while (!todo.empty()) {
    const ::Window w = todo.back();
    todo.pop_back();
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (w != root && XGetWindowProperty(d, w, pid_atom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                                        &data) == Success) {
      // Xlib hands over properties of format 32 as an array of long, even where a long has 64
      // bits, hence the cast to unsigned long and not to a 32-bit type.
      const bool ours = data && count == 1 && format == 32 && *reinterpret_cast<unsigned long*>(data) ==
                                                                      static_cast<unsigned long>(pid);
      if (data) XFree(data);
      XWindowAttributes a;
      // IsViewable asks that the window and all its ancestors are mapped. A window of the process
      // that fails this does not end the search; its children are still visited.
      if (ours && XGetWindowAttributes(d, w, &a) && (a.map_state == IsViewable || !mapped_only)) return w;
    }
    ::Window parent = 0, top = 0;
    ::Window* children = nullptr;
    unsigned int n = 0;
    // Fails for a window that went away during the walk, which is then passed over.
    if (XQueryTree(d, w, &top, &parent, &children, &n)) {
      for (unsigned int i = 0; i < n; ++i) todo.push_back(children[i]);
      if (children) XFree(children);
    }
  }
  return 0;
}

std::optional<platform::Rect> XServer::WindowOfProcess(pid_t pid) {
  Display* d = X(display_);
  const ::Window w = ClientOfProcess(pid);
  XWindowAttributes a;
  int x = 0, y = 0;
  ::Window child = 0;
  // The attributes give a position relative to the parent, which may be a frame, so the client's
  // corner (0, 0) is translated to the root instead. A client of 640 by 480 at (100, 80) gives
  // {100, 80, 740, 560}.
  if (w == 0 || !XGetWindowAttributes(d, w, &a) ||
      !XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &x, &y, &child))
    return std::nullopt;
  return platform::Rect{x, y, x + a.width, y + a.height};
}

// True means that the request was sent, not that the window has closed; the program may take its
// time or refuse.
bool XServer::CloseWindowOfProcess(pid_t pid) {
  Display* d = X(display_);
  const ::Window w = ClientOfProcess(pid);
  if (w == 0) return false;
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = XInternAtom(d, "_NET_CLOSE_WINDOW", False);
  e.xclient.format = 32;
  // Here the time comes first and the source second, the other way round from _NET_ACTIVE_WINDOW
  // in AskToActivate.
  e.xclient.data.l[0] = CurrentTime;
  e.xclient.data.l[1] = 2;  // a pager or a task bar: a person's request
  XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
  XSync(d, False);
  return true;
}

bool XServer::DestroyWindowOfProcess(pid_t pid) {
  Display* d = X(display_);
  const ::Window w = ClientOfProcess(pid);
  if (w == 0) return false;
  XDestroyWindow(d, w);
  XSync(d, False);
  return true;
}

bool XServer::UnmapAndMapWindowOfProcess(pid_t pid) {
  Display* d = X(display_);
  const ::Window w = ClientOfProcess(pid);
  if (w == 0) return false;
  XUnmapWindow(d, w);
  XSync(d, False);
  // Leaves the window manager and the program time to handle the unmapping before the map request
  // arrives.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  XMapWindow(d, w);
  XSync(d, False);
  return true;
}

void XServer::DropFocus() {
  Display* d = X(display_);
  // With None as the focus the server discards key presses until a new focus is set.
  XSetInputFocus(d, None, RevertToNone, CurrentTime);
  XSync(d, False);
}

// The window is made on the first call and kept for later ones. Success is judged by the server's
// actual focus, not by the request having been sent.
bool XServer::FocusOwnWindow(std::string* why) {
  Display* d = X(display_);
  const ::Window root = DefaultRootWindow(d);
  if (own_window_ == 0) {
    // Away from where the programs' windows and their restore windows are.
    XWindowAttributes screen;
    XGetWindowAttributes(d, root, &screen);
    // 20 pixels from the right edge and 40 from the bottom: on a screen of 1024 by 768 the corner
    // is (804, 628).
    const int w = 200, h = 100, x = screen.width - w - 20, y = screen.height - h - 40;
    own_window_ = XCreateSimpleWindow(d, root, x, y, w, h, 0, 0, 0xFFFFFF);
    XSizeHints hints{};
    // Marks position and size as chosen by the user, which asks the window manager to keep them
    // instead of placing the window itself.
    hints.flags = USPosition | USSize;
    hints.x = x;
    hints.y = y;
    hints.width = w;
    hints.height = h;
    XSetWMNormalHints(d, own_window_, &hints);
    XStoreName(d, own_window_, "other");
    XMapRaised(d, own_window_);
  }
  const bool got = Wait(std::chrono::seconds(20), [&] {
    // Asked again in every round, since a request that comes before the window manager has taken
    // on the new window may have no effect.
    AskToActivate(d, own_window_);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ::Window focus = 0;
    int revert = 0;
    XGetInputFocus(d, &focus, &revert);
    return focus == own_window_;
  });
  if (!got) *why = "the window manager did not give the test's own window the focus";
  return got;
}

// The window is made once; calling again only raises it over windows that have come up since.
void XServer::CoverDisplay() {
  Display* d = X(display_);
  const ::Window root = DefaultRootWindow(d);
  if (cover_ == 0) {
    XWindowAttributes screen;
    XGetWindowAttributes(d, root, &screen);
    XSetWindowAttributes a{};
    // Set at creation, before the mapping: the server then maps the window directly and does not
    // pass the request to the window manager.
    a.override_redirect = True;
    a.background_pixel = BlackPixel(d, DefaultScreen(d));
    cover_ = XCreateWindow(d, root, 0, 0, static_cast<unsigned>(screen.width), static_cast<unsigned>(screen.height), 0,
                           CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &a);
  }
  XMapRaised(d, cover_);
  XSync(d, False);
}

void XServer::Uncover() {
  if (cover_ == 0) return;
  Display* d = X(display_);
  XDestroyWindow(d, cover_);
  // Lets the next CoverDisplay make a new window, and makes a second Uncover do nothing.
  cover_ = 0;
  XSync(d, False);
}

bool XServer::ActivateWindowOfProcess(pid_t pid) {
  Display* d = X(display_);
  // False takes in unmapped windows, as an iconified one is not viewable and would not be found
  // otherwise.
  const ::Window w = ClientOfProcess(pid, false);
  if (w == 0) return false;
  AskToActivate(d, w);
  return true;
}

// Climbs from the focused window through its parents until it meets the client, the root or a
// failed query.
bool XServer::ProcessHasFocus(pid_t pid) {
  Display* d = X(display_);
  const ::Window client = ClientOfProcess(pid);
  ::Window focus = 0;
  int revert = 0;
  XGetInputFocus(d, &focus, &revert);
  if (client == 0) return false;
  // The focus may lie on a window inside the client's.
  for (::Window w = focus; w != 0 && w != PointerRoot && w != DefaultRootWindow(d);) {
    if (w == client) return true;
    ::Window top = 0, parent = 0;
    ::Window* children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(d, w, &top, &parent, &children, &n)) return false;
    if (children) XFree(children);
    w = parent;
  }
  return false;
}

std::optional<std::string> XServer::TitleOfProcess(pid_t pid) {
  Display* d = X(display_);
  const ::Window w = ClientOfProcess(pid);
  if (w == 0) return std::nullopt;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::optional<std::string> title;
  // The length of 1024 counts units of four bytes, so up to 4096 bytes of title are read; with
  // format 8, count is in bytes.
  if (XGetWindowProperty(d, w, XInternAtom(d, "_NET_WM_NAME", False), 0, 1024, False,
                         XInternAtom(d, "UTF8_STRING", False), &type, &format, &count, &after, &data) == Success &&
      data && format == 8)
    title = std::string(reinterpret_cast<const char*>(data), count);
  if (data) XFree(data);
  return title;
}

namespace {

// Held in order, let go in reverse.
void PressCodes(Display* d, const std::vector<KeyCode>& codes) {
  for (KeyCode c : codes) {
    XTestFakeKeyEvent(d, c, True, CurrentTime);
    // Sends the event now; left in Xlib's buffer, it would reach the server together with the next
    // one and the pause would be lost.
    XSync(d, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
  for (auto it = codes.rbegin(); it != codes.rend(); ++it) {
    XTestFakeKeyEvent(d, *it, False, CurrentTime);
    XSync(d, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
}

}  // namespace

// All names are looked up before the first key goes down, so an unknown name presses nothing and
// leaves no key held. Shift is not added: "A" presses the same key as "a", and "Shift_L" has to be
// named for the capital.
bool XServer::PressKeys(const std::vector<std::string>& keysyms) {
  Display* d = X(display_);
  std::vector<KeyCode> codes;
  for (const std::string& name : keysyms) {
    const KeySym sym = XStringToKeysym(name.c_str());
    const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(d, sym);
    if (code == 0) return false;
    codes.push_back(code);
  }
  PressCodes(d, codes);
  return true;
}

namespace {

// The keycodes of keys by their XKB names; fewer when a name is unknown.
std::vector<KeyCode> KeycodesAt(Display* d, const std::vector<std::string>& key_names) {
  std::vector<KeyCode> codes;
  XkbDescPtr keyboard = XkbGetMap(d, 0, XkbUseCoreKbd);
  if (!keyboard) return codes;
  if (XkbGetNames(d, XkbKeyNamesMask, keyboard) == Success && keyboard->names && keyboard->names->keys) {
    for (const std::string& name : key_names) {
      for (int k = keyboard->min_key_code; k <= keyboard->max_key_code; ++k) {
        const char* at = keyboard->names->keys[k].name;
        // An XKB name has at most four bytes and no ending zero when it fills them, as "AD08"
        // does, so its length must be bounded.
        if (std::string(at, strnlen(at, XkbKeyNameLength)) == name) {
          codes.push_back(static_cast<KeyCode>(k));
          break;
        }
      }
    }
  }
  XkbFreeKeyboard(keyboard, 0, True);
  return codes;
}

}  // namespace

bool XServer::PressKeysAt(const std::vector<std::string>& key_names) {
  Display* d = X(display_);
  const std::vector<KeyCode> codes = KeycodesAt(d, key_names);
  // Unknown names are simply left out of the list, so the size is what shows that one is missing;
  // nothing is pressed then.
  if (codes.size() != key_names.size()) return false;
  PressCodes(d, codes);
  return true;
}

std::string XServer::KeysymAt(const std::string& key_name) {
  Display* d = X(display_);
  const std::vector<KeyCode> codes = KeycodesAt(d, {key_name});
  XkbStateRec state{};
  if (codes.empty() || XkbGetState(d, XkbUseCoreKbd, &state) != Success) return {};
  // Uses the group active now, so the answer changes after LockLayout; level 0 is the key without
  // Shift.
  const char* name = XKeysymToString(XkbKeycodeToKeysym(d, codes[0], state.group, 0));
  return name ? name : "";
}

bool XServer::LoadLayouts(const std::string& layouts, std::string* why) {
  // Looked for first, so that a missing tool gets a message of its own and is not taken for a bad
  // layout.
  if (std::system("command -v setxkbmap >/dev/null && command -v xkbcomp >/dev/null") != 0) {
    *why = "no setxkbmap or xkbcomp (x11-xkb-utils; tools/packages.sh installs it)";
    return false;
  }
  const std::string command = "setxkbmap -print -layout '" + layouts + "' | xkbcomp -w 0 - '" + name_ + "' 2>/dev/null";
  // The shell returns the status of the last command in the pipe, so the result is that of
  // xkbcomp.
  if (std::system(command.c_str()) != 0) {
    *why = "cannot load the layouts " + layouts;
    return false;
  }
  XSync(X(display_), False);
  return true;
}

// Counts from 0 in the order given to LoadLayouts: after "us,ru", index 1 is "ru".
bool XServer::LockLayout(int index) {
  Display* d = X(display_);
  if (!XkbLockGroup(d, XkbUseCoreKbd, static_cast<unsigned>(index))) return false;
  XSync(d, False);
  return true;
}

bool XServer::MovePointer(platform::Point root) {
  Display* d = X(display_);
  // Screen -1 stands for the one the pointer is on.
  if (!XTestFakeMotionEvent(d, -1, root.x, root.y, CurrentTime)) return false;
  XSync(d, False);
  return true;
}

bool XServer::Click(platform::Point root) {
  Display* d = X(display_);
  if (!MovePointer(root)) return false;
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  XTestFakeButtonEvent(d, 1, True, CurrentTime);
  XSync(d, False);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  XTestFakeButtonEvent(d, 1, False, CurrentTime);
  XSync(d, False);
  return true;
}

std::optional<XServer::CursorPicture> XServer::Cursor() {
  Display* d = X(display_);
  int event_base = 0, error_base = 0;
  if (!XFixesQueryExtension(d, &event_base, &error_base)) return std::nullopt;
  XFixesCursorImage* image = XFixesGetCursorImage(d);
  if (!image) return std::nullopt;
  CursorPicture c;
  c.width = image->width;
  c.height = image->height;
  c.hot_x = image->xhot;
  c.hot_y = image->yhot;
  // XFixes gives one unsigned long for each pixel, with the ARGB value in its low 32 bits. They
  // are copied because the image is freed next.
  c.pixels.assign(image->pixels, image->pixels + static_cast<size_t>(image->width) * image->height);
  XFree(image);
  return c;
}

// Puts a window with the font cursor under the pointer and reads the picture the server then
// shows. The pointer stays at (20, 20) afterwards.
std::optional<XServer::CursorPicture> XServer::ArrowCursor() {
  Display* d = X(display_);
  const ::Window root = DefaultRootWindow(d);
  const ::Cursor arrow = XCreateFontCursor(d, XC_left_ptr);
  XSetWindowAttributes set{};
  set.cursor = arrow;
  // Keeps the window manager from framing or moving the window, so (20, 20) is the middle of its
  // 40 by 40 pixels.
  set.override_redirect = True;
  const ::Window w = XCreateWindow(d, root, 0, 0, 40, 40, 0, CopyFromParent, InputOutput, CopyFromParent,
                                   CWCursor | CWOverrideRedirect, &set);
  XMapRaised(d, w);
  XSync(d, False);
  // Taken before the pointer moves, so the wait below can tell the new picture from the old. If
  // the pointer already showed this arrow, no change comes: the wait runs its five seconds and the
  // last picture read is returned.
  std::optional<CursorPicture> was = Cursor();
  std::optional<CursorPicture> got;
  MovePointer({20, 20});
  // The image follows the pointer into the window at once; asked until it has.
  Wait(std::chrono::seconds(5), [&] {
    got = Cursor();
    return got && (!was || !(*got == *was));
  });
  XDestroyWindow(d, w);
  XFreeCursor(d, arrow);
  XSync(d, False);
  return got;
}

void XServer::Kill() {
  // The test's own connection goes first: Xlib would end the test for a lost one.
  if (display_) XCloseDisplay(X(display_));
  // Keeps the destructor from closing the connection twice; server_ is set to -1 below for the
  // same reason. The window manager is left for the destructor to reap.
  display_ = nullptr;
  if (server_ > 0) {
    kill(server_, SIGKILL);
    int status = 0;
    waitpid(server_, &status, 0);
    server_ = -1;
  }
}

}  // namespace display_testing
