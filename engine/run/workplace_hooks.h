#pragma once
// The workplace record on the server (j.dat) belongs to the shell. What the
// lesson engine changes in it goes through these hooks, which the shell sets
// at start-up; left unset (the course player, a run without a workplace) the
// engine's updates do nothing.
using WorkplaceHook = void (*)();

// Adds 1 to the record's count of tasks shown; called each time a task text is shown.
extern WorkplaceHook CountTaskInJDat;
