// wrd.ini: the workplace folder of the start-up, with what the shell derives
// from it (the drive check, the class folder, the place of its messages).
#include "common/workplace_folders.h"
#include "fuzz/fuzz_support.h"
#include "shell/main_wind.h"
#include "shell/server_version.h"
#include "shell/wrd_ini.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteFile("wrd.ini", {data, size});
  std::optional<std::string> folder = ReadWrdIni(fuzz::WindowsFolder() + "wrd.ini");
  if (!folder) return 0;
  WorkplaceFolder = *folder;
  WorkplaceFolderOnDrive(WorkplaceFolder.view());
  DescribeWorkplace();
  CheckServerVersion(WorkplaceFolder.view(), fuzz::WindowsFolder(), nullptr);
  return 0;
}
