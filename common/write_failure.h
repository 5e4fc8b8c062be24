#pragma once
// A write that failed is said, never taken for success: a box names the file
// and the reason, once per run and file so that a lesson is not buried in boxes.
#include <string>
#include <string_view>

#include "platform/file/file_layer.h"

namespace platform {
class Window;
}

// The box's text: the file, the reason, and what follows for the student
// (consequence, 1251, may be empty).
std::string WriteFailureText(std::string_view path, platform::file::Failure why, std::string_view consequence);

// Shows the box for the failure platform::file::LastFailure holds, unless this
// file's failure has been shown in this run; owner may be null.
void ReportWriteFailure(platform::Window* owner, std::string_view path, std::string_view consequence = {});

// A new run: each file's failure is shown again.
void ForgetReportedWriteFailures();
