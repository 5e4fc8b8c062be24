#pragma once
// The lock file that a running velan holds in its workplace folder and in its
// program folder, so that a second velan and setup see that the folders are in
// use; and the one that setup holds there besides while it installs, so that
// a velan started meanwhile can say why it may not run. They hold nothing:
// the lock is the file system's (platform FileLock).
#include <string>
#include <string_view>

// folder + "velan.lck", with a "\" between when folder does not end in one.
std::string VelanLockFile(std::string_view folder);
// folder + "setup.lck", the same way.
std::string InstallLockFile(std::string_view folder);
