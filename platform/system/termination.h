#pragma once
// The end of the desktop session under a running program: a log-out's or a
// shutdown's SIGTERM, the SIGHUP of a session that has gone. The handler only
// notes the signal and wakes a wait through a pipe; the message loop sees it
// and goes the program's way out (the drivers' own concern).

namespace platform {

// Catches SIGTERM and SIGHUP from now on. Without it the signals end the
// process as the system's default does, and a lost X connection ends it at
// once: a program that keeps nothing of a session (the installer) leaves it so.
void CatchTerminationSignals();
bool TerminationSignalsCaught();

// Whether a termination signal has come; the first one's number, else 0.
bool TerminationRequested();
int TerminationSignal();
// "SIGTERM" or "SIGHUP" for the signal that came.
const char* TerminationSignalName();

// Sleeps up to ms of real time, less when a termination signal comes (or has
// come); whether one has.
bool AwaitTermination(int ms);

}  // namespace platform
