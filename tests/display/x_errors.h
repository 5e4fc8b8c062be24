#pragma once
// X protocol errors made on purpose on the connection of a host window, and
// which of them reach the handler that was there before the host's own.
#include <string>
#include <vector>

struct SDL_Window;

namespace display_testing {

// Puts in a handler that records the errors of host windows' connections and
// ignores every other; put in before the host window is made, so that the
// host's own handlers come after it.
void RecordXErrors();
// Requests on the window's connection: about a window that is gone (mapped:
// BadWindow; its geometry: BadDrawable), the focus to a window that is not
// shown (BadMatch), a picture of no size (BadValue). The names of the errors
// that reached the recorder ("BadValue"), in order.
std::vector<std::string> ProvokeXErrors(SDL_Window* window);

}  // namespace display_testing
