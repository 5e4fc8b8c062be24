/*
 * Fills the install state in two steps. ReadStartup must come first: it takes the setup folder
 * from the current one, reads the class record and makes sure that the course list is there.
 * LoadCourseList then reads that list from the same folder and gives each course its two pictures.
 * A returned error carries a message and its title, an empty result means success, and fields set
 * before an error keep their new values.
 */
#include "setup/startup.h"

#include "platform/file/file_layer.h"
#include "platform/graphics/blit.h"
#include "platform/media/icon_file.h"
#include "platform/system/computer_name.h"
#include "platform/system/windows_folder.h"
#include "platform/text/cp1251.h"
#include "setup/folder_ops.h"

namespace setup {

namespace file = platform::file;
using namespace platform::text::literals;

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kNavy = 0x000080;

std::string LowerLatin(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Transparent icon pixels leave the background showing, so each background needs a picture of its
// own.
platform::Surface RowPicture(const platform::media::IconPicture* icon, uint32_t background) {
  platform::Surface scratch(32, 32, background);
  if (icon) {
    const platform::Surface& c = icon->colours;
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        // Nearest-pixel sampling fits an icon of another size to 32 x 32: a 16-pixel icon has each
        // pixel doubled, and in a 48-pixel one x = 31 reads column 46, so the index stays inside
        // the icon.
        int sx = x * c.width / 32, sy = y * c.height / 32;
        if (!icon->Transparent(sx, sy)) scratch.Row(y)[x] = c.pixels[static_cast<size_t>(sy) * c.pitch + sx];
      }
    }
  }
  platform::Surface row(16, 16, background);
  platform::StretchBlit(row, {0, 0, 16, 16}, scratch, {0, 0, 32, 32});
  return row;
}

}  // namespace

std::optional<StartupError> ReadStartup(InstallState& s) {
  std::string windows = platform::system::WindowsFolder();
  s.windows_folder = windows.empty() ? std::string("C:\\WINDOWS\\") : windows + "\\";

  std::string current = file::CurrentFolder().substr(0, 255);
  // For C:\DISTR\SETUP the cut is 8, which makes SETUP the last name and C:\DISTR the root folder;
  // for C:\SETUP it is 2 and the root is C: without a backslash.
  size_t cut = current.size() > 1 ? current.find_last_of('\\') : std::string::npos;
  if (cut == 0) cut = std::string::npos;  // the search ends at the second character
  std::string last = cut == std::string::npos ? current : current.substr(cut + 1);
  if (LowerLatin(last) != "setup")
    return StartupError{"Неправильный запуск установки\r\n"_cp1251 +
                            std::string("Запускайте установку из папки SETUP дистрибутива.\r\n"_cp1251) +
                            "Она запущена в папке "_cp1251 + current,
                        "Ошибка 1"_cp1251};
  s.setup_folder = current;
  s.root_folder = current.substr(0, cut);

  // Without the file the record and the computer name stay as the state held them.
  if (auto ini = file::ReadAll(JoinPath(current, "setup.ini"))) {
    s.setup_record = DecodeSetupRecord(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(ini->data()), ini->size()));
    s.computer_name = platform::system::ComputerName().substr(0, 255);
  }
  // Opened only to see that it is there; LoadCourseList reads the contents.
  if (!file::File::Open(JoinPath(current, "units.aux"), file::Access::Read, file::Share::DenyNone,
                        file::Disposition::OpenExisting))
    return StartupError{"Не найден файл UNITS.AUX"_cp1251, "Ошибка"_cp1251};
  return std::nullopt;
}

std::optional<StartupError> LoadCourseList(InstallState& s) {
  auto text = file::ReadAll(JoinPath(s.setup_folder, "units.aux"));
  s.course_folder_existed.fill(false);
  // A list that cannot be read is parsed as empty text, and of the parser's results only TooMany
  // is turned into an error here.
  UnitsAuxResult r = ParseUnitsAux(text ? std::string_view(text->data(), text->size()) : std::string_view(), s.units);
  if (r == UnitsAuxResult::TooMany)
    return StartupError{"Количество курсов превысило 10, обратитесь к разработчикам"_cp1251, "Фатальная ошибка"_cp1251};
  for (int k = 0; k < s.units.count; ++k) {
    Units& u = s.units.units[k];
    std::optional<std::vector<char>> icon;
    // A course without an icon name, or whose icon file cannot be read, passes empty bytes on and
    // gets plain squares instead of an error.
    if (!u.icon.empty()) icon = file::ReadAll(JoinPath(s.setup_folder, u.icon + ".ico"));
    MakeRowPictures(u, icon ? std::string_view(icon->data(), icon->size()) : std::string_view());
  }
  return std::nullopt;
}

void MakeRowPictures(Units& u, std::string_view bytes) {
  std::optional<platform::media::IconPicture> icon;
  if (!bytes.empty())
    icon = platform::media::ReadIconFile(
        std::span<const unsigned char>(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
  u.normal_picture = RowPicture(icon ? &*icon : nullptr, kWhite);
  u.selected_picture = RowPicture(icon ? &*icon : nullptr, kNavy);
}

}  // namespace setup
