#pragma once
// The lock file that a running velan holds in its workplace folder and in its
// program folder, so that a second velan and setup see that the folders are in
// use. It holds nothing: the lock is the file system's (platform FileLock).
#include <string>
#include <string_view>

// folder + "velan.lck", with a "\" between when folder does not end in one.
std::string VelanLockFile(std::string_view folder);
