#pragma once
// What the fuzz targets share: a folder of their own reached through the file
// layer, files written into it, and process exits turned into exceptions so
// that a refused input returns to the fuzzer instead of ending the process.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <span>
#include <string>

namespace fuzz {

struct Exit {
  int code;
};

// Makes the folder (once per process) and installs the exit handler.
const std::filesystem::path& Folder();
// The folder as the programs name it, ending in "\".
std::string WindowsFolder();
void WriteFile(const std::string& name, std::span<const uint8_t> bytes);
// Removes the files of folder a run wrote: all but the tool files (.sit).
void RemoveRunFiles(const std::filesystem::path& folder);
// Puts fuzzer flags before those of the command line (for LLVMFuzzerInitialize,
// whose argv the fuzzer parses afterwards), so that the command line still wins.
void DefaultFlags(int* argc, char*** argv, std::initializer_list<const char*> flags);

}  // namespace fuzz
