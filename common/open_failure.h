#pragma once
// Why a file that is needed could not be opened, in the words of the refusals
// that name it after its path: "S:\...\velan.cfg: это папка, а не файл".
#include <string>
#include <string_view>

#include "platform/file/file_layer.h"

// 1251, lower case, without a full stop; failure is the open's own.
std::string OpenFailureReason(std::string_view path, platform::file::Access access, platform::file::Failure failure);
