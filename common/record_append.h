#pragma once
// Appends of whole records at the end of a file, in time proportional to the
// record: one write and a flush. A writer killed in its write leaves a last
// record cut short, which readers pass over and the next append cuts off.
#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/file/file_layer.h"

// The end of the last whole record of a file of the given size, open for
// reading; -1 when it cannot be read.
using WholeRecordsEnd = std::function<int64_t(platform::file::File& file, int64_t size)>;

// Appends data to the file at path (made when missing). False when the file
// cannot be opened or written (platform::file::LastFailure says why); the file
// is then left with its whole records as they were.
bool AppendRecord(std::string_view path, std::string_view data, const WholeRecordsEnd& whole_end);

// Files of records of one size.
WholeRecordsEnd FixedSizeRecords(int64_t record_size);
