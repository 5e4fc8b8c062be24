// Kept apart: the X11 headers define names (None, Window, Bool) that clash
// with the platform's own.
#include "tests/display/x_server.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

namespace display_testing {

namespace {

Display* X(void* d) { return static_cast<Display*>(d); }

// A window that goes away while it is asked about is no reason to end the test.
int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }

bool Wait(const std::chrono::milliseconds limit, const auto& done) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

int Shift(unsigned long mask) {
  int s = 0;
  while (mask && !(mask & 1)) {
    mask >>= 1;
    ++s;
  }
  return s;
}

}  // namespace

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

XServer::~XServer() {
  if (display_) XCloseDisplay(X(display_));
  EndProcess(manager_);
  EndProcess(server_);
}

bool XServer::Start(platform::Size screen, std::string* why) {
  int fds[2];
  if (pipe(fds) != 0) {
    *why = "no pipe";
    return false;
  }
  const std::string size = std::to_string(screen.cx) + "x" + std::to_string(screen.cy) + "x24";
  server_ = fork();
  if (server_ == 0) {
    close(fds[0]);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    const std::string fd = std::to_string(fds[1]);
    // -displayfd: the server takes the first free display number itself, so
    // that servers of other tests and other people do not meet.
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", size.c_str(), "-nolisten", "tcp", "-noreset",
           nullptr);
    _exit(127);
  }
  close(fds[1]);
  if (server_ < 0) {
    close(fds[0]);
    *why = "cannot fork";
    return false;
  }
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (number.empty() || number.back() != '\n') {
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
  number.pop_back();
  name_ = ":" + number;
  if (!Connect()) {
    *why = "cannot connect to the new X server " + name_;
    return false;
  }
  return true;
}

bool XServer::Connect() {
  XSetErrorHandler(IgnoreXErrors);
  return Wait(std::chrono::seconds(10), [&] { return (display_ = XOpenDisplay(name_.c_str())) != nullptr; });
}

bool XServer::StartWindowManager(std::string* why) {
  manager_ = fork();
  if (manager_ == 0) {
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
      manager_ = -1;
      return true;  // it ended: seen below
    }
    return has;
  });
  if (!up || manager_ < 0) {
    *why = "openbox did not take the display (is it installed? tools/packages.sh installs it)";
    return false;
  }
  return true;
}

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
      row[x] = static_cast<uint32_t>((((p & image->red_mask) >> rs) << 16) | (((p & image->green_mask) >> gs) << 8) |
                                     ((p & image->blue_mask) >> bs));
    }
  }
  XDestroyImage(image);
  return s;
}

std::optional<platform::Rect> XServer::WindowOfProcess(pid_t pid) {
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
      const bool ours = data && count == 1 && format == 32 && *reinterpret_cast<unsigned long*>(data) ==
                                                                      static_cast<unsigned long>(pid);
      if (data) XFree(data);
      XWindowAttributes a;
      int x = 0, y = 0;
      ::Window child = 0;
      if (ours && XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable &&
          XTranslateCoordinates(d, w, root, 0, 0, &x, &y, &child))
        return platform::Rect{x, y, x + a.width, y + a.height};
    }
    ::Window parent = 0, top = 0;
    ::Window* children = nullptr;
    unsigned int n = 0;
    if (XQueryTree(d, w, &top, &parent, &children, &n)) {
      for (unsigned int i = 0; i < n; ++i) todo.push_back(children[i]);
      if (children) XFree(children);
    }
  }
  return std::nullopt;
}

}  // namespace display_testing
