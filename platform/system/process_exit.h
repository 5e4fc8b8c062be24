#pragma once
// The one way out of the process: gives back what the program took from the
// desktop (display mode, screen saver, cursor clip), then ends.
#include <functional>

namespace platform {

// Registered by whatever takes something from the desktop; run once, last first.
void AddExitRestore(std::function<void()> restore);

[[noreturn]] void ExitProcess(int code);
// What ExitProcess gives back before the end, without ending: the restores
// run, last first, and are forgotten. For a process that plays run after run
// (the fuzz targets): a run that ends without an exit gives the desktop back
// as its exit would, and the next run finds none of its restores.
void RunExitRestores();

// A bound on the rest of the process's life, for a way out that may hang on a
// host that has failed it: ms from now the process ends with code at once,
// wherever it is, after why on standard error. Armed once; nothing where tests
// replace the final exit.
void EndWithin(int ms, int code, const char* why);

// Tests replace the final exit; the handler must not return (it may throw).
void SetExitHandlerForTests(std::function<void(int)> handler);

}  // namespace platform
