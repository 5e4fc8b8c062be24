#pragma once
// The one way out of the process: gives back what the program took from the
// desktop (display mode, screen saver, cursor clip), then ends.
#include <functional>

namespace platform {

// Registered by whatever takes something from the desktop; run once, last first.
void AddExitRestore(std::function<void()> restore);

[[noreturn]] void ExitProcess(int code);
// What ExitProcess gives back before the end, without ending: for a process
// that plays run after run (the fuzz targets), each run that ends without an
// exit gives the desktop back as its exit would, and leaves nothing registered
// for the next run to find.
void RunExitRestores();

// Tests replace the final exit; the handler must not return (it may throw).
void SetExitHandlerForTests(std::function<void(int)> handler);

}  // namespace platform
