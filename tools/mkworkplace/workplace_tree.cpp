/*
 * Builds the files of one workplace in memory and writes them to host folders. WriteWorkplaceTree
 * has TreeFault check the tree, formats velan.cfg once through ConfigText, then writes file after
 * file, ending with the j.dat record of FreeWorkplace. Failures come back as false, with a text in
 * error when the caller passed one.
 */
#include "tools/mkworkplace/workplace_tree.h"

#include <filesystem>
#include <fstream>

#include "common/kurs_struct.h"
#include "common/velan_config.h"
#include "platform/text/cp1251.h"

namespace mkworkplace {

using namespace platform::text::literals;
namespace fs = std::filesystem;

namespace {

bool WriteHostFile(const fs::path& path, const std::string& bytes, std::string* error) {
  std::error_code ec;
  // A failure here is not reported by itself: without the folder the stream below does not open,
  // and the check after the write catches that.
  fs::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    if (error) *error = "cannot write " + path.string();
    return false;
  }
  return true;
}

}  // namespace

WorkplaceStruct FreeWorkplace() {
  WorkplaceStruct r;
  CopyField(r.student_name, "Новый"_cp1251);
  // All ten slots are filled, however many courses the tree has, and with the digit characters '1'
  // and '3', not the numbers.
  for (int i = 0; i < 10; ++i) {
    r.course_access[i] = '1';
    r.attempts[i] = '3';
  }
  r.status = 1;
  return r;
}

std::string ConfigText(const WorkplaceTree& tree) {
  std::vector<KursStruct> courses(tree.courses.size());
  for (size_t i = 0; i < tree.courses.size(); ++i) {
    CopyField(courses[i].title, tree.courses[i].title);
    CopyField(courses[i].folder, tree.courses[i].folder);
    // Without an icon the field keeps its initial value, so no bare ".ico" gets into the line.
    if (!tree.courses[i].icon.empty()) CopyField(courses[i].icon, tree.courses[i].icon + ".ico");
  }
  return FormatVelanConfig(tree.settings, tree.user_name.empty() ? "Неизвестный"_cp1251 : tree.user_name,
                           "NETVERSION", courses);
}

std::string TreeFault(const WorkplaceTree& tree) {
  const std::string path = platform::text::Utf8From1251(tree.workplace_path);
  if (tree.workplace_path.empty() || tree.workplace_path.back() != '\\')
    return "the workplace path " + path + " does not end in \\ as the installer writes it";
  for (const Course& c : tree.courses) {
    const std::string title = platform::text::Utf8From1251(c.title);
    // Titles are in 1251, one byte a character, so size() counts characters; one byte of the field
    // stays free: char[32] takes 31, and 32 are refused.
    if (c.title.size() > sizeof KursStruct::title - 1)
      return "the title " + title + " has " + std::to_string(c.title.size()) +
             " characters; the course records hold at most " + std::to_string(sizeof KursStruct::title - 1);
    if (!PlainFileName(c.folder) || c.folder.find(',') != std::string::npos)
      return "the course folder " + c.folder + " of " + title + " is not a plain folder name";
    if (c.folder.size() > sizeof KursStruct::folder - 1)
      return "the course folder " + c.folder + " has " + std::to_string(c.folder.size()) +
             " characters; velan.cfg holds at most " + std::to_string(sizeof KursStruct::folder - 1);
  }
  return "";
}

bool WriteWorkplaceTree(const WorkplaceTree& tree, std::string* error) {
  if (std::string fault = TreeFault(tree); !fault.empty()) {
    if (error) *error = fault;
    return false;
  }
  const std::string cfg = ConfigText(tree);
  const fs::path w = tree.workplace_host, t = tree.program_host;
  // The chain stops at the first failure, and files already written stay.
  if (!WriteHostFile(w / "velan.cfg", cfg, error) || !WriteHostFile(t / "velan.cfg", cfg, error) ||
      !WriteHostFile(w / "vls.ini", "0000", error) || !WriteHostFile(t / "vls.ini", "0000", error) ||
      !WriteHostFile(fs::path(tree.windows_host) / "wrd.ini", tree.workplace_path + "\r\n0\r\n", error))
    return false;
  // With write_jdat off, a j.dat already there is left untouched; otherwise it is replaced by a
  // free one.
  return !tree.write_jdat || WriteFreeRecord(tree.workplace_host, error);
}

bool WriteFreeRecord(const std::string& workplace_host, std::string* error) {
  WorkplaceBytes bytes = EncodeWorkplace(FreeWorkplace());
  // Built from the iterator range, the string keeps zero bytes inside the record.
  return WriteHostFile(fs::path(workplace_host) / "j.dat", std::string(bytes.begin(), bytes.end()), error);
}

}  // namespace mkworkplace
