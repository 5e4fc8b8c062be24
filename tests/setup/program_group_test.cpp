// The program group's command block, our group service on the freedesktop menu
// and the desktop shortcut.
#include "setup/program_group.h"

#include <png.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <optional>

#include "platform/text/cp1251.h"
#include "platform/widgets/resource_pictures.h"
#include "resources/resources.h"
#include "setup/desktop_entry.h"
#include "setup/desktop_icon.h"
#include "setup/desktop_link.h"
#include "setup_fixture.h"

namespace setup::testing {
namespace {

using namespace platform::text::literals;

TEST(GroupCommands, BlocksOfTheTwoModes) {
  InstallState st;
  st.target_folder = "C:\\Велан"_cp1251;
  // Courses mode gives the group one item, velan.exe. The other mode gives it net.exe and the
  // readme, under the same group title.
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
  // The block ends at the first zero byte, so the text after it must not be parsed or cause a
  // refusal.
  auto cmds = ParseGroupCommands(BuildGroupCommands(st) + std::string(1, '\0') + "junk");
  ASSERT_TRUE(cmds);
  ASSERT_EQ(cmds->size(), 3u);
  EXPECT_EQ((*cmds)[0].args, std::vector<std::string>{"Велан"_cp1251});
  // Quoted and bare arguments both come back as plain strings, and the empty ones keep their
  // place, so an argument's position still tells what it is.
  EXPECT_EQ((*cmds)[2].args, (std::vector<std::string>{"D:\\T\\readme.txt", "Информация"_cp1251, "", "0", "0", "0", ""}));
  // In turn: a missing closing bracket, too few arguments, an unknown command and an unclosed
  // quote. Each refuses the block as a whole.
  for (const char* bad : {"[CreateGroup(\"a\")", "[AddItem(\"a\")]", "[Delete(\"a\")]", "[CreateGroup(\"a)]"})
    EXPECT_FALSE(ParseGroupCommands(bad)) << bad;
}

TEST(DesktopEntry, ExecIsQuotedAndEscaped) {
  EXPECT_EQ(QuoteExec("/home/u/Велан/velan.exe"), "\"/home/u/Велан/velan.exe\"");
  // Two layers of escaping meet here. Inside the quotes a dollar sign, backquote or double quote
  // takes a backslash, and the entry file's own string rules double that backslash, so two appear
  // in the file. A percent sign is doubled because it would otherwise start a field code. The
  // blank needs nothing beyond the quotes.
  EXPECT_EQ(QuoteExec("/a b/$x`\"%"), "\"/a b/\\\\$x\\\\`\\\\\"%%\"");
  DesktopEntry e;
  e.name = "Велан"_cp1251;
  // A comment equal to the name adds nothing, so its line is left out; so is the icon line while
  // the icon is empty. The names go in as CP1251 and come out as UTF-8.
  e.comment = "Велан"_cp1251;
  e.exec_path = "/t/velan.exe";
  e.work_dir = "/t";
  EXPECT_EQ(FormatDesktopEntry(e),
            "[Desktop Entry]\nType=Application\nVersion=1.0\nName=Велан\n"
            "Exec=\"/t/velan.exe\"\nPath=/t\nTerminal=false\n");
  e.comment = "Учебная программа"_cp1251;
  e.exec_path = "/t/readme.txt";
  // A document cannot be run itself, so its quoted path is handed to xdg-open. The icon path is a
  // plain string value and gets one layer of escaping: one backslash becomes two.
  e.document = true;
  e.icon = "/t/a\\b.png";
  EXPECT_EQ(FormatDesktopEntry(e),
            "[Desktop Entry]\nType=Application\nVersion=1.0\nName=Велан\nComment=Учебная программа\n"
            "Icon=/t/a\\\\b.png\nExec=xdg-open \"/t/readme.txt\"\nPath=/t\nTerminal=false\n");
}

class ProgramGroupTest : public SetupFixture {};

TEST_F(ProgramGroupTest, ServiceCompletesLaterAndTheSecondSendChangesNothing) {
  // This queue stands in for the event loop. The service posts its completions here and the test
  // decides when they run, which makes it possible to look at the state in between.
  std::deque<std::function<void()>> loop;
  ProgramGroupService service([&](std::function<void()> f) { loop.push_back(std::move(f)); },
                              [](std::string_view p) { return platform::file::HostPath(p); });
  ASSERT_TRUE(service.Connect());
  InstallState st;
  PrepareState(st, false);
  std::string block = BuildGroupCommands(st);
  // The picture is written before the commands are sent; the entry checked below names it as its
  // icon.
  ASSERT_EQ(WriteProgramIcon(st), (c_ / "Velan" / "net.png").string());
  int completions = 0;
  service.Execute(std::string_view(block.data(), block.size()), [&] { ++completions; });
  EXPECT_EQ(completions, 0) << "completion comes through the loop";
  // The files are read before the queue has run, so Execute must have written them before it
  // returned. Only the completion is put off. These copies are also what the second send is
  // measured against.
  std::string entry = ReadHost(ProgramGroupService::EntryFile(st.group_name, "Модуль преподавателя"_cp1251));
  std::string info = ReadHost(ProgramGroupService::EntryFile(st.group_name, "Информация"_cp1251));
  std::string menu = ReadHost(ProgramGroupService::MenuFile(st.group_name));
  // One byte more than the block takes in the string's terminating zero, which std::string
  // guarantees at data()[size()]. A sender that counts the terminator must get the same result.
  service.Execute(std::string_view(block.data(), block.size() + 1), [&] { ++completions; });
  // The callback is removed after it has run, so it is not destroyed while executing. If it posts
  // another, the deque's push_back leaves the reference to the front element valid.
  while (!loop.empty()) {
    loop.front()();
    loop.pop_front();
  }
  EXPECT_EQ(completions, 2);

  // An item's empty working folder is its program's folder, its empty icon
  // path its program's icon; a document shows the desktop's document icon.
  EXPECT_EQ(entry, "[Desktop Entry]\nType=Application\nVersion=1.0\nName=Модуль преподавателя\nIcon=" +
                       (c_ / "Velan" / "net.png").string() + "\nExec=\"" + (c_ / "Velan" / "net.exe").string() +
                       "\"\nPath=" + (c_ / "Velan").string() + "\nTerminal=false\nCategories=Education;X-velan-Велан;\n");
  EXPECT_EQ(info, "[Desktop Entry]\nType=Application\nVersion=1.0\nName=Информация\nIcon=text-x-generic\n"
                  "Exec=xdg-open \"" + (c_ / "Velan" / "readme.txt").string() + "\"\nPath=" +
                      (c_ / "Velan").string() + "\nTerminal=false\nCategories=Education;X-velan-Велан;\n");
  EXPECT_NE(menu.find("<Name>Велан</Name>"), std::string::npos);
  EXPECT_NE(menu.find("<Include><Category>X-velan-Велан</Category></Include>"), std::string::npos);
  EXPECT_EQ(ReadHost(ProgramGroupService::DirectoryFile(st.group_name)), "[Desktop Entry]\nType=Directory\nName=Велан\n");
  EXPECT_EQ(ReadHost(ProgramGroupService::EntryFile(st.group_name, "Модуль преподавателя"_cp1251)), entry);
  int files = 0;
  // Two files, for net.exe and the readme: the second send wrote over the first one's entries and
  // added none beside them.
  for (auto& e : fs::recursive_directory_iterator(root_ / "data" / "applications")) files += e.is_regular_file();
  EXPECT_EQ(files, 2);
}

TEST_F(ProgramGroupTest, TheDesktopFolderIsTheOneTheDesktopsFind) {
  const fs::path home = root_ / "home";
  const fs::path user_dirs = root_ / "config" / "user-dirs.dirs";
  InstallState st;
  PrepareState(st, true);
  // The last resort, used when neither the settings nor a home folder gives a place.
  const fs::path windows_desktop = c_ / "WINDOWS" / "Рабочий стол";
  struct Case {
    const char* name;
    std::optional<std::string> user_dirs;  // none: no user-dirs.dirs
    std::optional<std::string> variable;   // XDG_DESKTOP_DIR; none: unset
    bool has_home;
    fs::path want;
  };
  // The file and the variable point to different folders, so the result shows which of them was
  // used.
  const std::string abs = (root_ / "Стол").string();
  const std::string env = (root_ / "env").string();
  // The order is user-dirs.dirs, then XDG_DESKTOP_DIR, then Desktop in the home folder, then the
  // Windows desktop folder. A line that gives no usable folder is passed over, and the search goes
  // on. That happens with a relative path, and with $HOME when HOME is unset. "$HOME/" alone
  // yields the home folder without the trailing slash.
  const Case cases[] = {
      {"an absolute folder", "XDG_DESKTOP_DIR=\"" + abs + "\"\n", std::nullopt, true, root_ / "Стол"},
      {"a folder in the home", "XDG_DESKTOP_DIR=\"$HOME/Рабочий стол\"\n", std::nullopt, true, home / "Рабочий стол"},
      {"the home itself", "XDG_DESKTOP_DIR=\"$HOME/\"\n", std::nullopt, true, home},
      {"blanks, escapes, comments and other folders",
       "# XDG_DESKTOP_DIR=\"/no\"\nXDG_DOWNLOAD_DIR=\"$HOME/Загрузки\"\n \tXDG_DESKTOP_DIR = \"$HOME/a \\\"b\\\" \\$c\"\n",
       std::nullopt, true, home / "a \"b\" $c"},
      {"the last line counts", "XDG_DESKTOP_DIR=\"$HOME/first\"\nXDG_DESKTOP_DIR=\"$HOME/second\"\n", std::nullopt, true,
       home / "second"},
      {"a relative folder is passed over", "XDG_DESKTOP_DIR=\"Стол\"\n", std::nullopt, true, home / "Desktop"},
      {"no desktop line", "XDG_MUSIC_DIR=\"$HOME/Music\"\n", std::nullopt, true, home / "Desktop"},
      {"the file before the variable", "XDG_DESKTOP_DIR=\"$HOME/Стол\"\n", env, true, home / "Стол"},
      {"the variable without the file", std::nullopt, env, true, root_ / "env"},
      {"neither", std::nullopt, std::nullopt, true, home / "Desktop"},
      {"no home: an absolute folder", "XDG_DESKTOP_DIR=\"" + abs + "\"\n", std::nullopt, false, root_ / "Стол"},
      {"no home: a folder in it", "XDG_DESKTOP_DIR=\"$HOME/Стол\"\n", std::nullopt, false, windows_desktop},
      {"no home, nothing else", std::nullopt, std::nullopt, false, windows_desktop},
  };
  for (const Case& c : cases) {
    // Each case sets or clears all three sources, since a file or variable left by the case before
    // would decide this one. Removing a file that is not there is no error.
    fs::remove(user_dirs);
    if (c.user_dirs) WriteHost(user_dirs, *c.user_dirs);
    if (c.variable) setenv("XDG_DESKTOP_DIR", c.variable->c_str(), 1);
    else unsetenv("XDG_DESKTOP_DIR");
    if (c.has_home) setenv("HOME", home.c_str(), 1);
    else unsetenv("HOME");
    EXPECT_EQ(DesktopFolder(st), c.want.string()) << c.name;
  }
}

TEST_F(ProgramGroupTest, TheDesktopShortcutInTheUsersDesktopFolderWithTheProgramsIcon) {
  InstallState st;
  PrepareState(st, true);
  ASSERT_EQ(WriteProgramIcon(st), (c_ / "Velan" / "velan.png").string());
  std::string link = CreateDesktopLink(st);
  EXPECT_EQ(link, (root_ / "desktop" / "Велан.desktop").string());
  EXPECT_EQ(ReadHost(link), "[Desktop Entry]\nType=Application\nVersion=1.0\nName=Велан\nIcon=" +
                                (c_ / "Velan" / "velan.png").string() + "\nExec=\"" +
                                (c_ / "Velan" / "velan.exe").string() + "\"\nPath=" + (c_ / "Velan").string() +
                                "\nTerminal=false\n");
  // Some desktops will not start an entry in the desktop folder unless it is marked executable.
  EXPECT_TRUE((fs::status(link).permissions() & fs::perms::owner_exec) != fs::perms::none);

  // An account that has never had a desktop session: no user-dirs.dirs.
  unsetenv("XDG_DESKTOP_DIR");
  setenv("HOME", (root_ / "home").c_str(), 1);
  // The icon was written in courses mode, as velan.png. In this mode the program is net.exe, and
  // no net.png exists, so the shortcut must leave the icon line out instead of naming an absent
  // file.
  st.courses_mode = false;
  link = CreateDesktopLink(st);
  EXPECT_EQ(link, (root_ / "home" / "Desktop" / "Модуль преподавателя.desktop").string());
  const std::string text = ReadHost(link);
  EXPECT_NE(text.find("Exec=\"" + (c_ / "Velan" / "net.exe").string() + "\""), std::string::npos) << text;
  EXPECT_EQ(text.find("Icon="), std::string::npos) << "no icon written for it: " << text;
  // This has to be checked before HOME is unset below, because the next shortcut goes into this
  // very folder.
  EXPECT_FALSE(fs::exists(c_ / "WINDOWS" / "Рабочий стол"));

  unsetenv("HOME");
  link = CreateDesktopLink(st);
  EXPECT_EQ(link, (c_ / "WINDOWS" / "Рабочий стол" / "Модуль преподавателя.desktop").string());
}

// A PNG file's pixels, RGBA; nothing when it does not decode.
std::optional<std::vector<uint8_t>> DecodePng(const std::string& bytes, int& width, int& height) {
  // libpng's simplified reader needs the structure zeroed and its version set before the first
  // call.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return std::nullopt;
  // The format is chosen between the two read calls: the first fills in the file's own format and
  // size, the second converts to the one set here. PNG_IMAGE_SIZE depends on it too, so the buffer
  // is sized afterwards: 32 by 32 pixels at 4 bytes make 4096.
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
  // A row stride of 0 means rows packed without gaps, which the pixel index in the comparison
  // below relies on.
  if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) return std::nullopt;
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  return rgba;
}

TEST_F(ProgramGroupTest, TheProgramsIconBesideTheProgramIsTheStudentProgramsIcon) {
  const auto icon = platform::LoadIconResource(resources::Velan(), 1001);
  ASSERT_TRUE(icon);
  // Both modes are compared with the same resource, so net.png must show the same picture as
  // velan.png.
  for (bool courses : {true, false}) {
    InstallState st;
    PrepareState(st, courses);
    const fs::path path = c_ / "Velan" / (courses ? "velan.png" : "net.png");
    ASSERT_EQ(WriteProgramIcon(st), path.string());
    const std::string bytes = ReadHost(path);
    // The 24 bytes are the signature (8), the chunk length (4), "IHDR" (4), the width (4) and the
    // height (4). With fewer, the header check below could not be made.
    ASSERT_GE(bytes.size(), 24u);
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    // PNG numbers have the high byte first, so 0, 0, 0, 0x20 is 32. The length 12 is given because
    // the text contains zero bytes.
    EXPECT_EQ(bytes.substr(12, 12), std::string("IHDR\0\0\0\x20\0\0\0\x20", 12)) << "32 by 32";
    int w = 0, h = 0;
    const auto rgba = DecodePng(bytes, w, h);
    ASSERT_TRUE(rgba) << path;
    ASSERT_EQ(w, icon->colours.width);
    ASSERT_EQ(h, icon->colours.height);
    int opaque = 0, differ = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        // The alpha array has one byte a pixel and the decoded picture four. At a width of 32,
        // pixel (3, 2) has index 2 * 32 + 3 = 67, and its red byte is at 268.
        const size_t i = static_cast<size_t>(y) * w + x;
        // The colour is one number with red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7,
        // while the PNG has them as separate bytes in that order.
        const uint32_t c = icon->colours.Pixel(x, y);
        const uint8_t a = icon->alpha[i];
        opaque += a == 255;
        const uint8_t* p = &(*rgba)[4 * i];
        // A transparent pixel's colour is nothing a desktop shows.
        differ += p[3] != a || (a != 0 && (p[0] != (c >> 16 & 0xFF) || p[1] != (c >> 8 & 0xFF) || p[2] != (c & 0xFF)));
      }
    }
    EXPECT_EQ(differ, 0) << path;
    // A wholly transparent picture would pass the colour comparison unseen, so some pixels must be
    // opaque.
    EXPECT_GT(opaque, 0);
    EXPECT_LT(opaque, w * h) << "the icon keeps its transparency";
  }
}

// desktop-file-validate's report on a file; its exit code in rc.
std::string Validate(const fs::path& file, int& rc) {
  // The single quotes keep a path with blanks in one piece for the shell; the path itself must not
  // contain one. Error output is joined to the normal output, so the returned text has both.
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
  // A status has an exit code only if the process ended normally. After a signal rc is -1, which
  // cannot be mistaken for success.
  rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

TEST_F(ProgramGroupTest, EveryEntryWrittenPassesTheValidatorAndIsInTheGroupsMenu) {
  // Checked first, so that a missing tool stops the test with this message and does not show up as
  // a failure of each entry.
  ASSERT_EQ(std::system("command -v desktop-file-validate >/dev/null"), 0)
      << "desktop-file-validate is missing: tools/packages.sh installs desktop-file-utils";
  std::deque<std::function<void()>> loop;
  ProgramGroupService service([&](std::function<void()> f) { loop.push_back(std::move(f)); },
                              [](std::string_view p) { return platform::file::HostPath(p); });
  // Both modes write into the same folders, so the entries of the two installations are checked
  // side by side. They share one group, hence one folder entry for both.
  for (bool courses : {false, true}) {
    InstallState st;
    PrepareState(st, courses);
    ASSERT_FALSE(WriteProgramIcon(st).empty());
    // The completion does nothing and the queue is never run: the entries are already on disk when
    // Execute returns.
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
    // Validate fills rc in the next check, which must therefore come before the one on rc. Both
    // are needed, since the validator can print a warning or a hint and still exit with 0.
    int rc = 0;
    // Not an error, a warning or a hint.
    EXPECT_EQ(Validate(f, rc), "") << f;
    EXPECT_EQ(rc, 0) << f;
    const std::string text = ReadHost(f);
    // The group's folder entry has the type Directory and no icon line, so it is left out here.
    if (text.find("Type=Application\n") != std::string::npos) {
      // Each shows an icon: its program's PNG, or the theme's document icon.
      const size_t at = text.find("\nIcon=");
      ASSERT_NE(at, std::string::npos) << f;
      // "\nIcon=" is 6 characters long, so the value starts at at + 6 and runs to the next line
      // feed. With at = 60 and the line feed at 80 its length is 80 - 60 - 6 = 14, that of
      // "text-x-generic".
      const std::string icon = text.substr(at + 6, text.find('\n', at + 6) - at - 6);
      if (icon != "text-x-generic") {
        EXPECT_EQ(ReadHost(icon).substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << f;
      }
    }
    // The desktop shortcuts and the group's folder entry lie in other folders and carry no menu
    // category, so the checks below are for the group's items.
    if (f.parent_path().filename() != "applications") continue;
    // A menu lists applications by their category, which the group's menu
    // includes; a desktop without it by the registered main category.
    EXPECT_NE(text.find("Type=Application\n"), std::string::npos) << f;
    EXPECT_NE(text.find("Categories=Education;X-velan-Велан;\n"), std::string::npos) << f;
    EXPECT_NE(menu.find("<Include><Category>X-velan-Велан</Category></Include>"), std::string::npos);
  }
}

}  // namespace
}  // namespace setup::testing
