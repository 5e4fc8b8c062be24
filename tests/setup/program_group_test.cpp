// The program group's command block, our group service on the freedesktop menu
// and the desktop shortcut.
#include "setup/program_group.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <deque>

#include "platform/text/cp1251.h"
#include "setup/desktop_entry.h"
#include "setup/desktop_link.h"
#include "setup_fixture.h"

namespace setup::testing {
namespace {

using namespace platform::text::literals;

TEST(GroupCommands, BlocksOfTheTwoModes) {
  InstallState st;
  st.target_folder = "C:\\Велан"_cp1251;
  st.courses_mode = true;
  EXPECT_EQ(BuildGroupCommands(st),
            "[CreateGroup(\"Велан\")][AddItem(\"C:\\Велан\\velan.exe\",\"Велан\",\"\",0,0,0,\"\")]"_cp1251);
  st.courses_mode = false;
  st.target_folder = "D:\\T";
  EXPECT_EQ(BuildGroupCommands(st),
            "[CreateGroup(\"Велан\")][AddItem(\"D:\\T\\net.exe\",\"Модуль преподавателя\",\"\",0,0,0,\"\")]"
            "[AddItem(\"D:\\T\\readme.txt\",\"Информация\",\"\",0,0,0,\"\")]"_cp1251);
}

TEST(GroupCommands, ParseReadsBackTheBlockAndRefusesOthers) {
  InstallState st;
  st.target_folder = "D:\\T";
  auto cmds = ParseGroupCommands(BuildGroupCommands(st) + std::string(1, '\0') + "junk");
  ASSERT_TRUE(cmds);
  ASSERT_EQ(cmds->size(), 3u);
  EXPECT_EQ((*cmds)[0].args, std::vector<std::string>{"Велан"_cp1251});
  EXPECT_EQ((*cmds)[2].args, (std::vector<std::string>{"D:\\T\\readme.txt", "Информация"_cp1251, "", "0", "0", "0", ""}));
  for (const char* bad : {"[CreateGroup(\"a\")", "[AddItem(\"a\")]", "[Delete(\"a\")]", "[CreateGroup(\"a)]"})
    EXPECT_FALSE(ParseGroupCommands(bad)) << bad;
}

TEST(DesktopEntry, ExecIsQuotedAndEscaped) {
  EXPECT_EQ(QuoteExec("/home/u/Велан/velan.exe"), "\"/home/u/Велан/velan.exe\"");
  EXPECT_EQ(QuoteExec("/a b/$x`\"%"), "\"/a b/\\\\$x\\\\`\\\\\"%%\"");
  DesktopEntry e;
  e.name = "Велан"_cp1251;
  e.comment = "Велан"_cp1251;
  e.exec_path = "/t/velan.exe";
  e.work_dir = "/t";
  EXPECT_EQ(FormatDesktopEntry(e),
            "[Desktop Entry]\nType=Application\nVersion=1.0\nName=Велан\n"
            "Exec=\"/t/velan.exe\"\nPath=/t\nTerminal=false\n");
  e.comment = "Учебная программа"_cp1251;
  e.exec_path = "/t/readme.txt";
  e.document = true;
  EXPECT_EQ(FormatDesktopEntry(e),
            "[Desktop Entry]\nType=Application\nVersion=1.0\nName=Велан\nComment=Учебная программа\n"
            "Exec=xdg-open \"/t/readme.txt\"\nPath=/t\nTerminal=false\n");
}

class ProgramGroupTest : public SetupFixture {};

TEST_F(ProgramGroupTest, ServiceCompletesLaterAndTheSecondSendChangesNothing) {
  std::deque<std::function<void()>> loop;
  ProgramGroupService service([&](std::function<void()> f) { loop.push_back(std::move(f)); },
                              [](std::string_view p) { return platform::file::HostPath(p); });
  ASSERT_TRUE(service.Connect());
  InstallState st;
  PrepareState(st, false);
  std::string block = BuildGroupCommands(st);
  int completions = 0;
  service.Execute(std::string_view(block.data(), block.size()), [&] { ++completions; });
  EXPECT_EQ(completions, 0) << "completion comes through the loop";
  std::string entry = ReadHost(ProgramGroupService::EntryFile(st.group_name, "Модуль преподавателя"_cp1251));
  std::string info = ReadHost(ProgramGroupService::EntryFile(st.group_name, "Информация"_cp1251));
  std::string menu = ReadHost(ProgramGroupService::MenuFile(st.group_name));
  service.Execute(std::string_view(block.data(), block.size() + 1), [&] { ++completions; });
  while (!loop.empty()) {
    loop.front()();
    loop.pop_front();
  }
  EXPECT_EQ(completions, 2);

  // An item's empty working folder is its program's folder.
  EXPECT_EQ(entry, "[Desktop Entry]\nType=Application\nVersion=1.0\nName=Модуль преподавателя\n"
                   "Exec=\"" + (c_ / "Velan" / "net.exe").string() + "\"\nPath=" + (c_ / "Velan").string() +
                       "\nTerminal=false\nCategories=X-velan-Велан;\n");
  EXPECT_EQ(info, "[Desktop Entry]\nType=Application\nVersion=1.0\nName=Информация\n"
                  "Exec=xdg-open \"" + (c_ / "Velan" / "readme.txt").string() + "\"\nPath=" +
                      (c_ / "Velan").string() + "\nTerminal=false\nCategories=X-velan-Велан;\n");
  EXPECT_NE(menu.find("<Name>Велан</Name>"), std::string::npos);
  EXPECT_NE(menu.find("<Include><Category>X-velan-Велан</Category></Include>"), std::string::npos);
  EXPECT_EQ(ReadHost(ProgramGroupService::DirectoryFile(st.group_name)), "[Desktop Entry]\nType=Directory\nName=Велан\n");
  EXPECT_EQ(ReadHost(ProgramGroupService::EntryFile(st.group_name, "Модуль преподавателя"_cp1251)), entry);
  int files = 0;
  for (auto& e : fs::recursive_directory_iterator(root_ / "data" / "applications")) files += e.is_regular_file();
  EXPECT_EQ(files, 2);
}

TEST_F(ProgramGroupTest, DesktopShortcutInTheXdgFolderOrTheWindowsFallback) {
  InstallState st;
  PrepareState(st, true);
  std::string link = CreateDesktopLink(st);
  EXPECT_EQ(link, (root_ / "desktop" / "Велан.desktop").string());
  EXPECT_EQ(ReadHost(link), "[Desktop Entry]\nType=Application\nVersion=1.0\nName=Велан\nExec=\"" +
                                (c_ / "Velan" / "velan.exe").string() + "\"\nPath=" + (c_ / "Velan").string() +
                                "\nTerminal=false\n");
  EXPECT_TRUE((fs::status(link).permissions() & fs::perms::owner_exec) != fs::perms::none);

  unsetenv("XDG_DESKTOP_DIR");  // and no user-dirs.dirs in the config folder
  st.courses_mode = false;
  link = CreateDesktopLink(st);
  EXPECT_EQ(link, (c_ / "WINDOWS" / "Рабочий стол" / "Модуль преподавателя.desktop").string());
  EXPECT_NE(ReadHost(link).find("Exec=\"" + (c_ / "Velan" / "net.exe").string() + "\""), std::string::npos);

  WriteHost(root_ / "config" / "user-dirs.dirs", "# comment\nXDG_DESKTOP_DIR=\"$HOME/Стол\"\n");
  setenv("HOME", root_.c_str(), 1);
  EXPECT_EQ(DesktopFolder(st), (root_ / "Стол").string());
}

// desktop-file-validate's report on a file; its exit code in rc.
std::string Validate(const fs::path& file, int& rc) {
  std::string command = "desktop-file-validate '" + file.string() + "' 2>&1";
  FILE* p = popen(command.c_str(), "r");
  if (!p) {
    rc = -1;
    return "cannot run desktop-file-validate";
  }
  std::string out;
  char buffer[512];
  while (size_t n = fread(buffer, 1, sizeof buffer, p)) out.append(buffer, n);
  int status = pclose(p);
  rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

TEST_F(ProgramGroupTest, EveryEntryWrittenPassesTheValidatorAndIsInTheGroupsMenu) {
  ASSERT_EQ(std::system("command -v desktop-file-validate >/dev/null"), 0)
      << "desktop-file-validate is missing: tools/packages.sh installs desktop-file-utils";
  std::deque<std::function<void()>> loop;
  ProgramGroupService service([&](std::function<void()> f) { loop.push_back(std::move(f)); },
                              [](std::string_view p) { return platform::file::HostPath(p); });
  for (bool courses : {false, true}) {
    InstallState st;
    PrepareState(st, courses);
    service.Execute(BuildGroupCommands(st), [] {});
    CreateDesktopLink(st);
  }
  std::vector<fs::path> written;
  for (const fs::path& folder : {root_ / "data", root_ / "desktop"})
    for (auto& e : fs::recursive_directory_iterator(folder))
      if (e.is_regular_file()) written.push_back(e.path());
  // Three group items, two shortcuts, the group's folder entry.
  ASSERT_EQ(written.size(), 6u);
  const std::string menu = ReadHost(ProgramGroupService::MenuFile("Велан"_cp1251));
  for (const fs::path& f : written) {
    int rc = 0;
    std::string report = Validate(f, rc);
    EXPECT_EQ(rc, 0) << f << "\n" << report;
    EXPECT_EQ(report.find("error:"), std::string::npos) << f << "\n" << report;
    EXPECT_EQ(report.find("warning:"), std::string::npos) << f << "\n" << report;
    if (f.parent_path().filename() != "applications") continue;
    // A menu lists applications by their category, which the group's menu includes.
    const std::string text = ReadHost(f);
    EXPECT_NE(text.find("Type=Application\n"), std::string::npos) << f;
    EXPECT_NE(text.find("Categories=X-velan-Велан;\n"), std::string::npos) << f;
    EXPECT_NE(menu.find("<Include><Category>X-velan-Велан</Category></Include>"), std::string::npos);
  }
}

}  // namespace
}  // namespace setup::testing
