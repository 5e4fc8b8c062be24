/*
 * Defines the hook as null, so nothing is called until the shell sets it.
 */
#include "engine/run/workplace_hooks.h"

WorkplaceHook CountTaskInJDat = nullptr;
