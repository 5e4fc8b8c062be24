// mkworkplace WORKPLACE_FOLDER PROGRAM_FOLDER WINDOWS_FOLDER WORKPLACE_PATH TITLE:FOLDER...
//   writes the configuration files of one student workplace (velan.cfg,
//   vls.ini, wrd.ini) and a free j.dat, as the installer and the teacher's
//   program leave them. The folders are host folders; WORKPLACE_PATH is the
//   workplace folder as velan reaches it through the drive table (S:\...\W1\,
//   its final "\" required). Titles are UTF-8, at most 31 characters of 1251;
//   folders are plain names of at most 14 characters.
// mkworkplace --record WORKPLACE_FOLDER
//   writes only the free j.dat, the teacher's program's part of a workplace
//   that the installer has made.
#include <cstdio>
#include <string>

#include "platform/system/command_line.h"
#include "platform/text/cp1251.h"
#include "tools/mkworkplace/workplace_tree.h"

namespace {
constexpr const char* kUsage =
    "usage: mkworkplace WORKPLACE_FOLDER PROGRAM_FOLDER WINDOWS_FOLDER WORKPLACE_PATH TITLE:FOLDER...\n"
    "       mkworkplace --record WORKPLACE_FOLDER";
}  // namespace

int main(int argc, char** argv) {
  if (auto code = platform::AnswerHelp(argc, argv, "mkworkplace", kUsage, {{"--record", false}})) return *code;
  if (argc == 3 && std::string(argv[1]) == "--record") {
    std::string error;
    if (!mkworkplace::WriteFreeRecord(argv[2], &error)) {
      std::fprintf(stderr, "mkworkplace: %s\n", error.c_str());
      return 1;
    }
    return 0;
  }
  if (argc < 6) {
    std::fprintf(stderr, "%s\n", kUsage);
    return 2;
  }
  mkworkplace::WorkplaceTree tree;
  tree.workplace_host = argv[1];
  tree.program_host = argv[2];
  tree.windows_host = argv[3];
  tree.workplace_path = platform::text::Cp1251FromUtf8(argv[4]);
  for (int i = 5; i < argc; ++i) {
    std::string line = argv[i];
    size_t colon = line.find(':');
    if (colon == std::string::npos) {
      std::fprintf(stderr, "mkworkplace: a course is TITLE:FOLDER, not %s\n", argv[i]);
      return 2;
    }
    tree.courses.push_back({platform::text::Cp1251FromUtf8(line.substr(0, colon)), line.substr(colon + 1), ""});
  }
  if (std::string fault = mkworkplace::TreeFault(tree); !fault.empty()) {
    std::fprintf(stderr, "mkworkplace: %s\n", fault.c_str());
    return 2;
  }
  std::string error;
  if (!mkworkplace::WriteWorkplaceTree(tree, &error)) {
    std::fprintf(stderr, "mkworkplace: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
