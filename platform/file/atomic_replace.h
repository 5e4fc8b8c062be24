#pragma once
// Inside the file layer: the whole-file replacement through a temporary and a
// rename, on a host path, shared by the drive table's files and the host's own.
#include <optional>
#include <string>

namespace platform::file::detail {

// Writes a temporary beside host and renames it over host; mode, when given,
// becomes the file's permission bits (else the temporary's own). Leaves the
// old file on any failure and records why.
bool ReplaceWhole(const std::string& host, const void* data, size_t size, std::optional<unsigned> mode);

// Deletes the temporaries of host that no writer holds any more.
void RemoveStaleBeside(const std::string& host);

}  // namespace platform::file::detail
