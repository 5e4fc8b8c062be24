// The program group's command block, our group service on the freedesktop menu
// and the desktop shortcut.
#include "setup/program_group.h"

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
            "[Desktop Entry]\nType=Application\nVersion=1.0\nName=Велан\nComment=Велан\n"
            "Exec=\"/t/velan.exe\"\nPath=/t\nTerminal=false\n");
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

  EXPECT_EQ(entry, "[Desktop Entry]\nType=Application\nVersion=1.0\nName=Модуль преподавателя\n"
                   "Comment=Модуль преподавателя\nExec=\"" + (c_ / "Velan" / "net.exe").string() +
                       "\"\nTerminal=false\nCategories=X-velan-Велан;\n");
  EXPECT_NE(info.find("Type=Link\n"), std::string::npos);
  EXPECT_NE(info.find("URL=file://" + (c_ / "Velan").string() + "/readme.txt\n"), std::string::npos);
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
  EXPECT_EQ(ReadHost(link), "[Desktop Entry]\nType=Application\nVersion=1.0\nName=Велан\nComment=Велан\nExec=\"" +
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

}  // namespace
}  // namespace setup::testing
