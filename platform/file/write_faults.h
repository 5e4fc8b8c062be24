#pragma once
// Inside the file layer: why the last call failed, the tests' fault hook, and
// the trace of every state a write leaves a file in.
#include <string>
#include <string_view>

#include "platform/file/file_layer.h"

namespace platform::file::detail {

// Records the failure of the current call from an errno value.
void SetFailure(int error);
void SetFailure(Failure failure);
// The errno the tests' hook gives the writes of path (a Windows path), 0 for none.
int InjectedWriteError(std::string_view path);

// fsync, unless the tests have turned durable writes off.
int Sync(int fd);

// With VELAN_WRITE_TRACE naming a host file, each call appends the state of
// the host file after a write: its path, its size (-1 when it is gone) and its
// bytes, so that a kill test knows every state a run can leave behind.
bool Tracing();
void TraceState(const std::string& host);

// Called before each change to the file system (an open for writing, a write,
// a flush, a rename, a deletion, a folder made or removed, ...). With
// VELAN_KILL_AT_CHANGE=N the process kills itself (SIGKILL) just before its
// N-th change, so that a kill test can stop a run at every point in turn.
void BeforeChange();

}  // namespace platform::file::detail
