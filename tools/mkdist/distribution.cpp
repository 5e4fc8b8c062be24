#include "tools/mkdist/distribution.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/text/cp1251.h"
#include "setup/setup_record.h"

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

}  // namespace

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
       {"word97.tps", "word97.ips", "_word9.tps", "_word9.ips"}, {"pic1.bmp", "pic2.bmp"}},
      {"Excel 97", "excel", "EXCEL97", true, "Электронные таблицы"_cp1251,
       {"excel97.tps", "excel97.ips"}, {"sheet.bmp"}},
      {"Основы Windows"_cp1251, "win", "WIN95", false, "Рабочий стол, окна и папки"_cp1251,
       {"win95.tps", "win95.ips"}, {"desk.bmp"}},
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
  for (size_t k = 0; k < d.courses.size(); ++k) {
    const Course& c = d.courses[k];
    std::string size_kb = std::to_string(1000 * (k + 1));
    units += c.title + ":" + c.icon + ":" + size_kb + ":" + (c.preselected ? "1" : "0") + ":" + c.description + "\r\n";
    folders += "\\" + c.folder + "\r\n";
    auto icon = MakeIcon(colours[k % 5]);
    ok &= WriteFile(setup / (c.icon + ".ico"), std::string(icon.begin(), icon.end()));
    records += "<sec" + std::to_string(k + 2) + ">\r\n";
    for (const std::string& f : c.files) {
      records += f + "," + std::to_string(FileContent(f).size()) + "," + c.folder + "," + std::to_string(k + 1) + "\r\n";
      ok &= WriteFile(setup / c.folder / f, FileContent(f));
      ++count;
    }
    for (const std::string& f : c.data_files) {
      records += f + "," + std::to_string(FileContent(f).size()) + "," + c.folder + "\\DATA," + std::to_string(k + 1) + "\r\n";
      ok &= WriteFile(setup / c.folder / "DATA" / f, FileContent(f));
      ++count;
    }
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
