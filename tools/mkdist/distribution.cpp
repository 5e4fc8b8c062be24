#include "tools/mkdist/distribution.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "common/case_1251.h"
#include "platform/file/file_layer.h"
#include "platform/text/cp1251.h"
#include "setup/setup_record.h"
#include "shell/course_description.h"

namespace mkdist {

namespace fs = std::filesystem;
using namespace platform::text::literals;

namespace {

bool WriteFile(const fs::path& path, const std::string& bytes, bool executable = false) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) return false;
  if (executable) ::chmod(path.c_str(), 0755);
  return true;
}

void Put16(std::vector<unsigned char>& b, unsigned v) {
  b.push_back(static_cast<unsigned char>(v));
  b.push_back(static_cast<unsigned char>(v >> 8));
}

void Put32(std::vector<unsigned char>& b, unsigned v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

// The bytes of a host file; clears ok when it cannot be read.
std::string ReadHostFile(const fs::path& path, bool* ok) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *ok = false;
    return {};
  }
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The sorted names of the regular files of a host folder, without those a run
// has left.
std::vector<std::string> FilesOf(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(folder, ec))
    if (e.is_regular_file() && !IsRunFile(e.path().filename().string())) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The installer reads names in code page 1251; host names are UTF-8.
std::string Cp(const std::string& host_name) { return platform::text::Cp1251FromUtf8(host_name); }

// Empty when the host name is a name of at most limit characters in 1251.
std::string NameProblem(const std::string& host_name, size_t limit, const char* what) {
  const std::string name = Cp(host_name);
  if (platform::text::Utf8From1251(name) != host_name)
    return what + (" " + host_name) + " has a character that code page 1251 does not have";
  if (name.empty() || name.size() > limit)
    return what + (" " + host_name) + " is longer than " + std::to_string(limit) + " characters";
  return "";
}

}  // namespace

bool IsRunFile(const std::string& host_name) {
  const std::string kRunFiles[] = {"answers.txt", "temp.$$$",  "errors.mst", "examen.mst",
                                   "globs.dat",   "random.dat", "Массив матриц.txt"_cp1251};
  auto lower = [](std::string s) {
    for (char& c : s) c = case1251::Lower(c);
    return s;
  };
  const std::string name = lower(Cp(host_name));
  return std::any_of(std::begin(kRunFiles), std::end(kRunFiles), [&](const std::string& f) { return lower(f) == name; });
}

std::string CheckNames(const Distribution& d) {
  for (const std::string& host : d.program_files) {
    std::string problem = NameProblem(fs::path(host).filename().string(), 14, "program file");
    if (!problem.empty()) return problem;
  }
  for (const Course& c : d.courses) {
    std::string problem = NameProblem(c.folder, 14, "course folder");
    for (const std::string& f : c.files)
      if (problem.empty()) problem = NameProblem(f, 14, "file");
    for (const std::string& f : c.data_files)
      if (problem.empty()) problem = NameProblem(f, 14, "file");
    if (!problem.empty()) return problem;
    // units.aux: title, icon, size and flag end at the first four ":", and a
    // line holds at most 254 characters.
    const std::string title = platform::text::Utf8From1251(c.title);
    if (c.title.find(':') != std::string::npos) return "the title " + title + " holds \":\", which ends it in units.aux";
    if (c.title.size() + c.icon.size() + c.description.size() + 4 + 1 + 5 > 254)
      return "the title and description of " + title + " are longer than a line of units.aux (254 characters)";
  }
  return "";
}

std::string CheckBuiltCourse(const Course& c) {
  // Names on the course's drive are found in any case, in code page 1251.
  auto lower = [](std::string s) {
    for (char& ch : s) ch = case1251::Lower(ch);
    return s;
  };
  const std::string folder = lower(Cp(c.folder));
  auto has = [&](const std::string& name) {
    return std::any_of(c.files.begin(), c.files.end(), [&](const std::string& f) { return lower(Cp(f)) == name; });
  };
  if (!has(folder + ".tps") || !has(folder + ".ips")) {
    std::string found;
    for (const std::string& f : c.files) {
      const std::string name = lower(Cp(f));
      if (name.size() > 4 && name.substr(name.size() - 4) == ".tps" && name[0] != '_')
        found += (found.empty() ? "" : ", ") + f;
    }
    return "the course folder " + c.folder + " holds no " + c.folder + ".tps and " + c.folder +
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
  c.folder = folder.filename().empty() ? folder.parent_path().filename().string() : folder.filename().string();
  c.icon = "course";
  c.description = description;
  c.source_host = folder.string();
  c.files = FilesOf(folder);
  c.data_files = FilesOf(folder / "data");
  return c;
}

std::string FileContent(const std::string& name) {
  if (name.size() > 4 && name.substr(name.size() - 4) == ".exe")
    return "#!/bin/sh\n# stand-in program " + name + "\necho " + name + "\n";
  return "fixture file " + name + "\r\n";
}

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
  const unsigned image_size = 40 + size * size * 4 + size * 4;
  Put32(b, image_size);
  Put32(b, 22);  // offset of the image
  Put32(b, 40);
  Put32(b, size);
  Put32(b, size * 2);  // colour rows and mask rows
  Put16(b, 1);
  Put16(b, 32);
  for (int i = 0; i < 6; ++i) Put32(b, 0);
  for (unsigned y = 0; y < size; ++y) {
    for (unsigned x = 0; x < size; ++x) {
      bool inside = x >= 4 && x < 28 && y >= 4 && y < 28;
      b.push_back(static_cast<unsigned char>(colour));
      b.push_back(static_cast<unsigned char>(colour >> 8));
      b.push_back(static_cast<unsigned char>(colour >> 16));
      b.push_back(inside ? 0xFF : 0);
    }
  }
  for (unsigned y = 0; y < size; ++y) {
    // Mask bit set: transparent.
    unsigned row = 0;
    for (unsigned x = 0; x < size; ++x)
      if (!(x >= 4 && x < 28 && y >= 4 && y < 28)) row |= 1u << (31 - x);
    b.push_back(static_cast<unsigned char>(row >> 24));
    b.push_back(static_cast<unsigned char>(row >> 16));
    b.push_back(static_cast<unsigned char>(row >> 8));
    b.push_back(static_cast<unsigned char>(row));
  }
  return b;
}

Distribution StandardDistribution() {
  Distribution d;
  d.courses = {
      {"Word 97", "word", "WORD97", true, "Текстовый редактор: набор и оформление документа"_cp1251,
       {"word97.tps", "word97.ips", "_word9.tps", "_word9.ips"}, {"pic1.bmp", "pic2.bmp"}, ""},
      {"Excel 97", "excel", "EXCEL97", true, "Электронные таблицы"_cp1251,
       {"excel97.tps", "excel97.ips"}, {"sheet.bmp"}, ""},
      {"Основы Windows"_cp1251, "win", "WIN95", false, "Рабочий стол, окна и папки"_cp1251,
       {"win95.tps", "win95.ips"}, {"desk.bmp"}, ""},
  };
  return d;
}

bool WriteDistribution(const std::string& host_root, const Distribution& d) {
  const fs::path setup = fs::path(host_root) / "SETUP";
  bool ok = true;

  setup::SetupRecord record;
  record.class_count = d.class_count;
  for (size_t i = 0; i < d.workplace_counts.size() && i < 5; ++i) record.workplace_count[i] = d.workplace_counts[i];
  auto bytes = setup::EncodeSetupRecord(record);
  ok &= WriteFile(setup / "setup.ini", std::string(bytes.begin(), bytes.end()));

  std::string units, folders, records;
  int count = 0;
  unsigned colours[] = {0x2040C0, 0x20A040, 0xC04020, 0x808000, 0x800080};
  const std::string exe = "velan.exe";
  records += "<sec1>\r\n" + exe + "," + std::to_string(FileContent(exe).size()) + ",,0\r\n";
  ok &= WriteFile(setup / exe, FileContent(exe), true);
  ++count;
  for (const std::string& host : d.program_files) {
    const std::string name = fs::path(host).filename().string();
    const std::string bytes = ReadHostFile(host, &ok);
    records += Cp(name) + "," + std::to_string(bytes.size()) + ",,0\r\n";
    ok &= WriteFile(setup / name, bytes);
    ++count;
  }
  for (size_t k = 0; k < d.courses.size(); ++k) {
    const Course& c = d.courses[k];
    folders += "\\" + Cp(c.folder) + "\r\n";
    auto icon = MakeIcon(colours[k % 5]);
    ok &= WriteFile(setup / (c.icon + ".ico"), std::string(icon.begin(), icon.end()));
    records += "<sec" + std::to_string(k + 2) + ">\r\n";
    uint64_t course_bytes = 0;
    // A record and the file in SETUP for each file of the course, the data
    // folder's files under DATA.
    auto add = [&](const std::string& f, const std::string& listed_folder, const fs::path& from, const fs::path& to) {
      const std::string bytes = c.source_host.empty() ? FileContent(f) : ReadHostFile(from / f, &ok);
      records += Cp(f) + "," + std::to_string(bytes.size()) + "," + listed_folder + "," + std::to_string(k + 1) + "\r\n";
      ok &= WriteFile(to / f, bytes);
      course_bytes += bytes.size();
      ++count;
    };
    const fs::path source(c.source_host);
    for (const std::string& f : c.files) add(f, Cp(c.folder), source, setup / c.folder);
    for (const std::string& f : c.data_files) add(f, Cp(c.folder) + "\\DATA", source / "data", setup / c.folder / "DATA");
    // The space the course takes, in whole kilobytes rounded up: the target
    // page checks the disk against it.
    const std::string size_kb = std::to_string((course_bytes + 1023) / 1024);
    units += c.title + ":" + c.icon + ":" + size_kb + ":" + (c.preselected ? "1" : "0") + ":" + c.description + "\r\n";
  }
  ok &= WriteFile(setup / "units.aux", units);
  ok &= WriteFile(setup / "flist.aux", std::to_string(count) + "\r\n" + folders + "-----\r\n" + records);
  if (d.with_teacher_files) {
    ok &= WriteFile(setup / "net.exe", FileContent("net.exe"), true);
    ok &= WriteFile(setup / "readme.txt", FileContent("readme.txt"));
  }
  return ok;
}

}  // namespace mkdist
