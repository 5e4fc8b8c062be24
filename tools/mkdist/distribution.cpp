/*
 * Builds the SETUP folder that an installer reads: the files themselves plus setup.ini, units.aux
 * and flist.aux, which describe them. A Distribution is filled by StandardDistribution or from
 * host folders by CourseFromFolder, then goes through the Check functions, which return an empty
 * string or a message for the first problem found. WriteDistribution does the writing and runs
 * none of those checks itself, so they have to come before it. Host names are UTF-8 and are
 * converted to code page 1251 for the lists, while a course's title and description are held in
 * 1251 from the start.
 */
#include "tools/mkdist/distribution.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>

#include "common/case_1251.h"
#include "platform/file/file_layer.h"
#include "platform/text/cp1251.h"
#include "platform/text/utf8_check.h"
#include "setup/flist_aux.h"
#include "setup/setup_record.h"
#include "shell/course_description.h"

namespace mkdist {

namespace fs = std::filesystem;
using namespace platform::text::literals;

namespace {

// A record's size field in flist.aux is a signed 32-bit number.
constexpr uintmax_t kMaxFileBytes = INT32_MAX;

// Creates missing parent folders and replaces an existing file. A file that could not be opened
// needs no test of its own: the stream stays failed through write and close and is caught at the
// end.
bool WriteFile(const fs::path& path, const std::string& bytes, bool executable = false) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  if (ec) return false;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so a full disk may show up just here; the stream is therefore
  // tested after close, not after write.
  out.close();
  if (!out) return false;
  // The student program keeps its run bit in the distribution.
  if (executable && ::chmod(path.c_str(), 0755) != 0) return false;
  return true;
}

// Low byte first, as icon files store numbers: 0x1234 goes out as 34 12. Higher bits of v are
// dropped.
void Put16(std::vector<unsigned char>& b, unsigned v) {
  b.push_back(static_cast<unsigned char>(v));
  b.push_back(static_cast<unsigned char>(v >> 8));
}

// Low half first, so 0x00010020 becomes 20 00 01 00.
void Put32(std::vector<unsigned char>& b, unsigned v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

// The bytes of a regular host file, or nothing when it cannot be read whole.
// istream::read keeps the stream's own failures (a folder, an I/O error) in
// its state instead of throwing them.
std::optional<std::string> ReadHostFile(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  const uintmax_t size = fs::file_size(path, ec);
  // The limit is tested before the buffer is allocated, so an oversized file costs no memory.
  if (ec || size > kMaxFileBytes) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes(static_cast<size_t>(size), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(size));
  // A short count means a read error or a file that shrank after its size was taken. An empty file
  // passes, 0 being equal to 0, and gives an empty string rather than nullopt.
  if (static_cast<uintmax_t>(in.gcount()) != size) return std::nullopt;
  return bytes;
}

// The sorted names of the regular files of a host folder, without those a run
// has left.
std::vector<std::string> FilesOf(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  // A folder that is missing or cannot be opened sets ec and gives an empty list, which is how a
  // course without a data folder gets no data files. The entry's own type_ec keeps one unreadable
  // entry from ending the loop.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code type_ec;
    if (it->is_regular_file(type_ec) && !IsRunFile(it->path().filename().string()))
      names.push_back(it->path().filename().string());
  }
  // Directory order is unspecified; sorting gives the same lists from the same folder on each run.
  std::sort(names.begin(), names.end());
  return names;
}

// The installer reads names in code page 1251; host names are UTF-8.
std::string Cp(const std::string& host_name) { return platform::text::Cp1251FromUtf8(host_name); }

}  // namespace

// Makes a name printable in a UTF-8 message: bytes that are not valid UTF-8 are taken as code page
// 1251 and converted.
std::string Shown(const std::string& host_name) {
  return platform::text::IsUtf8(host_name) ? host_name : platform::text::Utf8From1251(host_name);
}

namespace {

// Works byte by byte with the 1251 case table, so callers convert UTF-8 names with Cp first.
std::string Lower(std::string s) {
  for (char& c : s) c = case1251::Lower(c);
  return s;
}

// Empty when the host name is a name of at most limit characters in 1251
// that a Windows folder and a record of flist.aux can hold. where follows the
// name in the message (the folder that holds it).
std::string NameProblem(const std::string& host_name, size_t limit, const std::string& what,
                        const std::string& where = "") {
  // The tests build on each other: the UTF-8 test comes before the conversion, and the length and
  // character tests then run on the 1251 name, where one byte is one character. A ten-letter
  // Cyrillic name is 20 bytes on the host but counts as 10.
  const std::string named = what + " " + Shown(host_name) + where;
  if (!platform::text::IsUtf8(host_name))
    return named + " is named on disk in code page 1251 bytes, not in UTF-8 as the programs name files: rename it, "
                   "or build the course again";
  const std::string name = Cp(host_name);
  // Converting there and back returns the same bytes just when each character survived, so a
  // difference reveals one that 1251 lacks.
  if (platform::text::Utf8From1251(name) != host_name) return named + " has a character that code page 1251 does not have";
  if (name.empty() || name.size() > limit) return named + " is longer than " + std::to_string(limit) + " characters";
  if (name == "." || name == "..") return named + " is not a name";
  for (char c : name) {
    // Without the unsigned cast, Cyrillic letters, whose 1251 bytes lie above 0x7F, would be
    // negative where char is signed and pass for control characters.
    if (static_cast<unsigned char>(c) < 0x20) return named + " holds a control character";
    if (c == ',') return named + " holds \",\", which ends a name in flist.aux";
    if (std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos)
      return named + " holds \"" + c + "\", which a Windows file name cannot hold";
  }
  return "";
}

// Empty when a text of units.aux stays on its line.
std::string LineProblem(const std::string& text, const char* what) {
  // A line end inside the text would split its units.aux line in two. The cast keeps Cyrillic
  // bytes from counting as negative.
  for (char c : text)
    if (static_cast<unsigned char>(c) < 0x20)
      return what + (" " + platform::text::Utf8From1251(text)) + " holds a line end or another control character";
  return "";
}

}  // namespace

// FilesOf uses this to keep such files out of a course's lists, and with them out of the
// distribution.
bool IsRunFile(const std::string& host_name) {
  const std::string kRunFiles[] = {"answers.txt", "temp.$$$",  "errors.mst", "examen.mst",
                                   "globs.dat",   "random.dat", "Массив матриц.txt"_cp1251};
  const std::string name = Lower(Cp(host_name));
  // Both sides are lowered in 1251, so TEMP.$$$ matches, and so does the Cyrillic name in whatever
  // case it is written.
  return std::any_of(std::begin(kRunFiles), std::end(kRunFiles), [&](const std::string& f) { return Lower(f) == name; });
}

std::string CheckCounts(const Distribution& d) {
  if (d.courses.empty()) return "no course: a distribution holds 1 to " + std::to_string(kMaxCourses);
  if (d.courses.size() > kMaxCourses)
    return std::to_string(d.courses.size()) + " courses: units.aux holds at most " + std::to_string(kMaxCourses);
  // The class count is held twice, as class_count and as the length of workplace_counts.
  // WriteDistribution writes the first and loops over the second, so they must agree.
  const int classes = static_cast<int>(d.workplace_counts.size());
  if (classes < 1 || classes > setup::kMaxClasses || d.class_count != classes)
    return std::to_string(classes) + " classes: setup.ini holds 1 to " + std::to_string(setup::kMaxClasses);
  for (int n = 0; n < classes; ++n)
    if (d.workplace_counts[n] < 1 || d.workplace_counts[n] > setup::kMaxWorkplaces)
      return "class " + std::to_string(n + 1) + " has " + std::to_string(d.workplace_counts[n]) +
             " workplaces: setup.ini holds 1 to " + std::to_string(setup::kMaxWorkplaces) + " a class";
  return "";
}

std::string CheckNames(const Distribution& d) {
  // Counts what WriteDistribution puts into flist.aux; icons, the installer and the teacher files
  // get no record. StandardDistribution's courses with no program files give 1 + 6 + 3 + 3 = 13.
  size_t records = 1 + d.program_files.size();  // velan.exe and the program files
  for (const std::string& host : d.program_files) {
    std::string problem = NameProblem(fs::path(host).filename().string(), 14, "program file");
    if (!problem.empty()) return problem;
  }
  for (const Course& c : d.courses) {
    std::string problem = NameProblem(c.folder, 14, "course folder");
    if (!problem.empty()) return problem;
    // A file is named with its course and folder: a distribution packs many.
    const std::string course = "the course " + Shown(c.folder) + ": the file";
    const std::string folder = c.source_host.empty() ? "" : Shown(c.source_host);
    // Once problem is set the remaining names are skipped, so the message concerns the first bad
    // name.
    for (const std::string& f : c.files)
      if (problem.empty()) problem = NameProblem(f, 14, course, folder.empty() ? "" : " of its folder " + folder);
    for (const std::string& f : c.data_files)
      if (problem.empty())
        problem = NameProblem(f, 14, course,
                              " of its data folder" + (folder.empty() ? "" : " " + (fs::path(folder) / "data").string()));
    if (!problem.empty()) return problem;
    records += c.files.size() + c.data_files.size();
    // units.aux: title, icon, size and flag end at the first four ":", and a
    // line holds at most 254 characters; velan.cfg's course line ends the
    // title at ":" and the folder at ",".
    const std::string title = platform::text::Utf8From1251(c.title);
    if (c.title.find(':') != std::string::npos) return "the title " + title + " holds \":\", which ends it in units.aux";
    if (c.title.find(',') != std::string::npos)
      return "the title " + title + " holds \",\", which the course lines of velan.cfg cannot hold";
    // The description is not searched for ":" because it comes last on its line, after the four
    // that separate the fields.
    problem = LineProblem(c.title, "the title");
    if (problem.empty()) problem = LineProblem(c.description, "the description");
    if (!problem.empty()) return problem;
    // Mirrors the line WriteDistribution builds: 4 colons, 1 flag digit and 5 digits for the size
    // in kilobytes. A title of 30, an icon name of 8 and a description of 206 make exactly 254 and
    // pass; one character more fails. The closing line end is not counted.
    if (c.title.size() + Cp(c.icon).size() + c.description.size() + 4 + 1 + 5 > 254)
      return "the title and description of " + title + " are longer than a line of units.aux (254 characters)";
  }
  if (records > static_cast<size_t>(setup::kMaxFListRecords))
    return std::to_string(records) + " files: flist.aux holds at most " + std::to_string(setup::kMaxFListRecords);
  return "";
}

// Compares names that share one folder, without regard to case: a program file Setup.INI clashes
// with setup.ini. Files inside the course folders are not entered, since each course has its own
// folder.
std::string CheckCollisions(const Distribution& d) {
  struct Entry {
    std::string name;  // 1251, lower case
    std::string what;
  };
  std::vector<Entry> entries;
  // Returns a message on a clash, and otherwise remembers the name and returns an empty string.
  // The first holder's description is kept so that the message can name both sides.
  auto add = [&](const std::string& name_1251, const std::string& what) {
    const std::string name = Lower(name_1251);
    for (const Entry& e : entries)
      if (e.name == name)
        return "the name " + platform::text::Utf8From1251(name_1251) + " stands twice in the distribution: " + e.what +
               " and " + what;
    entries.push_back({name, what});
    return std::string();
  };
  // What SETUP holds and what the installer writes into the program folder.
  const std::pair<const char*, const char*> fixed[] = {
      {"velan.exe", "the student program"},        {"velan.cfg", "the program's configuration"},
      {"vls.ini", "the workplace's probe file"},   {"net.exe", "the teacher module"},
      {"readme.txt", "the teacher module's notes"}, {"setup.ini", "the class list setup.ini"},
      {"units.aux", "the course list units.aux"},  {"flist.aux", "the file list flist.aux"},
      {"setup", "the installer"},
  };
  std::string problem;
  for (const auto& [name, what] : fixed)
    if (problem.empty()) problem = add(name, what);
  for (const std::string& host : d.program_files)
    if (problem.empty()) problem = add(Cp(fs::path(host).filename().string()), "the program file " + Shown(host));
  for (const Course& c : d.courses) {
    // The full source path tells apart two folders that have the same name in different places.
    const std::string source = c.source_host.empty() ? c.folder : c.source_host;
    if (problem.empty()) problem = add(Cp(c.folder), "the course folder " + Shown(source));
    // The extension is part of the compared name, so a folder word and its icon word.ico do not
    // clash, but two courses with the icon word do.
    if (problem.empty()) problem = add(Cp(c.icon) + ".ico", "the icon of the course " + source);
  }
  if (!problem.empty()) return problem;
  // Each pair is compared once. Titles are in 1251 already, so they go to Lower without Cp.
  for (size_t i = 0; i < d.courses.size(); ++i)
    for (size_t j = 0; j < i; ++j)
      if (Lower(d.courses[i].title) == Lower(d.courses[j].title))
        return "two courses have the title " + platform::text::Utf8From1251(d.courses[i].title) +
               ", which the course chooser could not tell apart";
  return "";
}

std::string SourceProblem(const std::string& host_path, const std::string& what) {
  const std::string named = what + " " + Shown(host_path);
  std::error_code ec;
  const fs::file_status status = fs::status(host_path, ec);
  // A missing path can set ec as well, so this test comes first to give the plainer message.
  if (status.type() == fs::file_type::not_found) return named + " does not exist";
  if (ec) return named + " cannot be read (" + ec.message() + ")";
  if (fs::is_directory(status)) return named + " is a folder, not a file";
  if (!fs::is_regular_file(status)) return named + " is not a regular file";
  const uintmax_t size = fs::file_size(host_path, ec);
  if (ec) return named + " cannot be read (" + ec.message() + ")";
  if (size > kMaxFileBytes)
    return named + " has " + std::to_string(size) + " bytes; flist.aux holds at most " +
           std::to_string(kMaxFileBytes) + " a file";
  // Type and size can be read without permission to read the content; opening the file tests that
  // too.
  std::ifstream in(host_path, std::ios::binary);
  if (!in) return named + " cannot be read";
  return "";
}

// An empty host path is skipped: WriteDistribution then generates the content, or in the
// installer's case writes no file.
std::string CheckSources(const Distribution& d) {
  std::string problem;
  if (!d.velan_host.empty()) problem = SourceProblem(d.velan_host, "the student program");
  if (problem.empty() && !d.setup_host.empty()) problem = SourceProblem(d.setup_host, "the installer");
  for (const std::string& host : d.program_files)
    if (problem.empty()) problem = SourceProblem(host, "the program file");
  for (const Course& c : d.courses) {
    if (problem.empty() && !c.icon_host.empty()) {
      problem = SourceProblem(c.icon_host, "the icon");
      // An icon file starts with reserved 0, type 1 and at least one image.
      const std::optional<std::string> bytes = problem.empty() ? ReadHostFile(c.icon_host) : std::nullopt;
      // The explicit length 4 matters, because a string built from the literal alone would end at
      // its first zero byte. Bytes 4 and 5 hold the image count, so a header 00 00 01 00 01 00
      // passes. Testing bytes first keeps the later terms from using an empty optional.
      if (problem.empty() && (!bytes || bytes->size() < 6 || bytes->compare(0, 4, std::string("\0\0\1\0", 4)) != 0 ||
                              ((*bytes)[4] == 0 && (*bytes)[5] == 0)))
        problem = "the icon " + c.icon_host + " is not an icon file (.ico)";
    }
    // The icon has a path of its own and is checked above even when the course's files are
    // generated.
    if (c.source_host.empty()) continue;
    const fs::path source(c.source_host);
    for (const std::string& f : c.files)
      if (problem.empty()) problem = SourceProblem((source / f).string(), "the course file");
    for (const std::string& f : c.data_files)
      if (problem.empty()) problem = SourceProblem((source / "data" / f).string(), "the course file");
  }
  return problem;
}

std::string CheckBuiltCourse(const Course& c) {
  // Names on the course's drive are found in any case, in code page 1251.
  const std::string folder = Lower(Cp(c.folder));
  // The name passed in must already be lower case 1251; just the listed file names are converted
  // here.
  auto has = [&](const std::string& name) {
    return std::any_of(c.files.begin(), c.files.end(), [&](const std::string& f) { return Lower(Cp(f)) == name; });
  };
  // A folder WORD97 needs both word97.tps and word97.ips, in any case.
  if (!has(folder + ".tps") || !has(folder + ".ips")) {
    std::string found;
    for (const std::string& f : c.files) {
      const std::string name = Lower(Cp(f));
      // Collects other scripts for the message, to show a folder that was merely named
      // differently. The length test keeps substr in range, and names starting with "_" are left
      // out.
      if (name.size() > 4 && name.substr(name.size() - 4) == ".tps" && name[0] != '_')
        found += (found.empty() ? "" : ", ") + Shown(f);
    }
    const std::string folder_shown = Shown(c.folder);
    return "the course folder " + folder_shown + " holds no " + folder_shown + ".tps and " + folder_shown +
           ".ips: velan finds the script by the folder's name, so build it with coursebuild into a folder of that name" +
           (found.empty() ? "" : " (the folder holds " + found + ")");
  }
  const std::string title = platform::text::Utf8From1251(c.title);
  if (c.title.empty()) return "the title is empty: the course chooser shows it";
  if (c.title.size() > kTitleMax)
    return "the title " + title + " has " + std::to_string(c.title.size()) + " characters; the course records hold at most " +
           std::to_string(kTitleMax);
  return "";
}

// Needs a course with a source folder, since the paths are built from source_host. A description
// that cannot be read and one without lines both give false.
bool HasChooserDescription(const Course& c) {
  const fs::path folder(c.source_host);
  const std::string index = platform::file::WindowsPathOf(fs::absolute(folder / (c.folder + ".ips")).string());
  const std::string script = platform::file::WindowsPathOf(fs::absolute(folder / (c.folder + ".tps")).string());
  const std::optional<std::vector<std::string>> lines = ReadCourseDescription(index, script);
  return lines && !lines->empty();
}

Course CourseFromFolder(const std::string& host_folder, const std::string& title, const std::string& description) {
  const fs::path folder = fs::path(host_folder).lexically_normal();
  Course c;
  c.title = title;
  // A trailing slash survives normalising and leaves filename() empty: for courses/WORD97/ the
  // name comes from the parent path, again WORD97.
  c.folder = folder.filename().empty() ? folder.parent_path().filename().string() : folder.filename().string();
  // Each course its own icon file, named after its folder.
  c.icon = c.folder;
  c.description = description;
  c.source_host = folder.string();
  c.files = FilesOf(folder);
  c.data_files = FilesOf(folder / "data");
  return c;
}

// The text contains the file's name, so the size in flist.aux varies with the name's length:
// word97.tps gives 13 + 10 + 2 = 25 bytes. Names ending in .exe get a runnable shell script
// instead.
std::string FileContent(const std::string& name) {
  if (name.size() > 4 && name.substr(name.size() - 4) == ".exe")
    return "#!/bin/sh\n# stand-in program " + name + "\necho " + name + "\n";
  return "fixture file " + name + "\r\n";
}

unsigned IconColour(size_t k) {
  static constexpr unsigned kColours[kMaxCourses] = {0x2040C0, 0x20A040, 0xC04020, 0x808000, 0x800080,
                                                     0x008080, 0xC08000, 0x404040, 0xC00080, 0x0080C0};
  // The remainder keeps any k inside the table; colours repeat after kMaxCourses courses.
  return kColours[k % kMaxCourses];
}

// Builds a 32 by 32 icon in memory: a 6-byte header, one 16-byte directory entry, a 40-byte bitmap
// header, the colour rows and the mask rows. It shows a filled square on a transparent border 4
// pixels wide.
std::vector<unsigned char> MakeIcon(unsigned colour) {
  const unsigned size = 32;
  std::vector<unsigned char> b;
  Put16(b, 0);  // reserved
  Put16(b, 1);  // icon
  Put16(b, 1);  // one image
  b.push_back(size);
  b.push_back(size);
  b.push_back(0);  // no palette
  b.push_back(0);
  Put16(b, 1);   // planes
  Put16(b, 32);  // bits per pixel
  // 40 + 4096 + 128 = 4264 bytes. A mask row is 32 bits, which already meets the 4-byte row
  // alignment, so it needs no padding.
  const unsigned image_size = 40 + size * size * 4 + size * 4;
  Put32(b, image_size);
  // 6 bytes of header and 16 of directory entry come before the image.
  Put32(b, 22);  // offset of the image
  Put32(b, 40);
  Put32(b, size);
  Put32(b, size * 2);  // colour rows and mask rows
  Put16(b, 1);
  Put16(b, 32);
  // The six remaining 32-bit fields fill the bitmap header up to its 40 bytes; zero means
  // uncompressed with no palette.
  for (int i = 0; i < 6; ++i) Put32(b, 0);
  // Bitmap rows run from the bottom up, but the square covers 4 to 27 of 0 to 31 and is
  // symmetrical, so the order makes no difference here.
  for (unsigned y = 0; y < size; ++y) {
    for (unsigned x = 0; x < size; ++x) {
      bool inside = x >= 4 && x < 28 && y >= 4 && y < 28;
      // Blue, green, red, then alpha, so colour reads as 0xRRGGBB.
      b.push_back(static_cast<unsigned char>(colour));
      b.push_back(static_cast<unsigned char>(colour >> 8));
      b.push_back(static_cast<unsigned char>(colour >> 16));
      b.push_back(inside ? 0xFF : 0);
    }
  }
  for (unsigned y = 0; y < size; ++y) {
    // Mask bit set: transparent.
    unsigned row = 0;
    // The leftmost pixel is the top bit. A border row is 0xFFFFFFFF, and a row through the square
    // is 0xF000000F.
    for (unsigned x = 0; x < size; ++x)
      if (!(x >= 4 && x < 28 && y >= 4 && y < 28)) row |= 1u << (31 - x);
    // High byte first, unlike Put32, because the leftmost pixels sit in the high bits.
    b.push_back(static_cast<unsigned char>(row >> 24));
    b.push_back(static_cast<unsigned char>(row >> 16));
    b.push_back(static_cast<unsigned char>(row >> 8));
    b.push_back(static_cast<unsigned char>(row));
  }
  return b;
}

// Fills in just the courses; the other fields keep the defaults of Distribution. The values go by
// position, so they must follow the order of Course's fields.
Distribution StandardDistribution() {
  Distribution d;
  d.courses = {
      {"Word 97", "word", "WORD97", true, "Текстовый редактор: набор и оформление документа"_cp1251,
       {"word97.tps", "word97.ips", "_word9.tps", "_word9.ips"}, {"pic1.bmp", "pic2.bmp"}, "", ""},
      {"Excel 97", "excel", "EXCEL97", true, "Электронные таблицы"_cp1251,
       {"excel97.tps", "excel97.ips"}, {"sheet.bmp"}, "", ""},
      {"Основы Windows"_cp1251, "win", "WIN95", false, "Рабочий стол, окна и папки"_cp1251,
       {"win95.tps", "win95.ips"}, {"desk.bmp"}, "", ""},
  };
  return d;
}

// A failure does not stop the work: the rest is still written, false is returned at the end, and
// what was written stays. Files already in SETUP are overwritten but not removed, so leftovers of
// an earlier run remain.
bool WriteDistribution(const std::string& host_root, const Distribution& d) {
  try {
    const fs::path setup = fs::path(host_root) / "SETUP";
    bool ok = true;
    // A source that cannot be read whole fails the distribution.
    auto read = [&](const fs::path& path) {
      std::optional<std::string> bytes = ReadHostFile(path);
      // The caller goes on with empty content, and ok records that the result is not usable.
      if (!bytes) ok = false;
      return bytes ? *bytes : std::string();
    };

    setup::SetupRecord record;
    record.class_count = d.class_count;
    // The second bound keeps the copy inside the record's fixed number of classes.
    for (size_t i = 0; i < d.workplace_counts.size() && i < setup::kMaxClasses; ++i)
      record.workplace_count[i] = d.workplace_counts[i];
    auto bytes = setup::EncodeSetupRecord(record);
    ok &= WriteFile(setup / "setup.ini", std::string(bytes.begin(), bytes.end()));

    std::string units, folders, records;
    int count = 0;
    const std::string exe = "velan.exe";
    const std::string velan = d.velan_host.empty() ? FileContent(exe) : read(d.velan_host);
    // A record is name, size, folder, course number. Program files have an empty folder and course
    // 0, and stand in the first section.
    records += "<sec1>\r\n" + exe + "," + std::to_string(velan.size()) + ",,0\r\n";
    ok &= WriteFile(setup / exe, velan, true);
    ++count;
    // The installer stays in SETUP: it is not in the file list.
    if (!d.setup_host.empty()) ok &= WriteFile(setup / "setup", read(d.setup_host), true);
    for (const std::string& host : d.program_files) {
      const std::string name = fs::path(host).filename().string();
      const std::string file = read(host);
      // The list gets the 1251 name, while the file on the host keeps its UTF-8 name.
      records += Cp(name) + "," + std::to_string(file.size()) + ",,0\r\n";
      ok &= WriteFile(setup / name, file);
      ++count;
    }
    for (size_t k = 0; k < d.courses.size(); ++k) {
      const Course& c = d.courses[k];
      folders += "\\" + Cp(c.folder) + "\r\n";
      if (c.icon_host.empty()) {
        auto icon = MakeIcon(IconColour(k));
        ok &= WriteFile(setup / (c.icon + ".ico"), std::string(icon.begin(), icon.end()));
      } else {
        // The right side of &= is evaluated first, so a failure that read stores in ok is still
        // there when the result is combined.
        ok &= WriteFile(setup / (c.icon + ".ico"), read(c.icon_host));
      }
      // Section 1 belongs to the program, so the first course has <sec2> although its records
      // carry the number 1.
      records += "<sec" + std::to_string(k + 2) + ">\r\n";
      uint64_t course_bytes = 0;
      // A record and the file in SETUP for each file of the course, the data
      // folder's files under DATA.
      auto add = [&](const std::string& f, const std::string& listed_folder, const fs::path& from, const fs::path& to) {
        // The size recorded is that of the bytes held in memory and written below, so the list and
        // the file agree even if the source changes meanwhile. A generated pic1.bmp of WORD97
        // gives "pic1.bmp,23,WORD97\DATA,1".
        const std::string file = c.source_host.empty() ? FileContent(f) : read(from / f);
        records += Cp(f) + "," + std::to_string(file.size()) + "," + listed_folder + "," + std::to_string(k + 1) + "\r\n";
        ok &= WriteFile(to / f, file);
        course_bytes += file.size();
        ++count;
      };
      const fs::path source(c.source_host);
      for (const std::string& f : c.files) add(f, Cp(c.folder), source, setup / c.folder);
      // The source subfolder is data in lower case, as CourseFromFolder and CheckSources use it;
      // in SETUP it becomes DATA.
      for (const std::string& f : c.data_files) add(f, Cp(c.folder) + "\\DATA", source / "data", setup / c.folder / "DATA");
      // The space the course takes, in whole kilobytes rounded up: the target
      // page checks the disk against it.
      const std::string size_kb = std::to_string((course_bytes + 1023) / 1024);
      // Generated files of the first standard course add up to 146 bytes, and (146 + 1023) / 1024
      // gives 1, so its line starts "Word 97:word:1:1:".
      units += c.title + ":" + Cp(c.icon) + ":" + size_kb + ":" + (c.preselected ? "1" : "0") + ":" + c.description + "\r\n";
    }
    ok &= WriteFile(setup / "units.aux", units);
    // Comes after the loops because the file opens with the total count and lists the folders
    // ahead of the records, none of which is complete sooner.
    ok &= WriteFile(setup / "flist.aux", std::to_string(count) + "\r\n" + folders + "-----\r\n" + records);
    // These two are written without a record and without raising the count.
    if (d.with_teacher_files) {
      ok &= WriteFile(setup / "net.exe", FileContent("net.exe"), true);
      ok &= WriteFile(setup / "readme.txt", FileContent("readme.txt"));
    }
    return ok;
  } catch (const std::exception&) {
    // Memory or the file system gave out.
    return false;
  }
}

}  // namespace mkdist
