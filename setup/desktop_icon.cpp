/*
 * Makes the desktop picture of an installed program from the icon resource and puts it beside the
 * program as a PNG. The writer and the lookup both take the path from IconPathFor, so an icon
 * written here is found again later from the program's path alone.
 */
#include "setup/desktop_icon.h"

#include "platform/file/file_layer.h"
#include "platform/file/host_files.h"
#include "platform/image/png_encoder.h"
#include "platform/widgets/resource_pictures.h"
#include "resources/resources.h"

namespace setup {

namespace {

constexpr int kProgramIcon = 1001;

}  // namespace

std::string ProgramIconPng() {
  auto icon = platform::LoadIconResource(resources::Velan(), kProgramIcon);
  if (!icon) return {};
  const std::vector<unsigned char> png = platform::image::EncodePng(icon->colours, icon->alpha);
  return std::string(png.begin(), png.end());
}

std::string IconPathFor(std::string_view program) {
  const size_t slash = program.rfind('/');
  const size_t dot = program.rfind('.');
  // A dot before the last slash belongs to a folder, not to an extension: "/a.b/velan" keeps its
  // whole length and becomes "/a.b/velan.png".
  const size_t stem = dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash) ? program.size()
                                                                                                         : dot;
  return std::string(program.substr(0, stem)) + ".png";
}

std::string IconOfProgram(std::string_view program) {
  std::string icon = IconPathFor(program);
  return platform::file::host::Exists(icon) ? icon : std::string();
}

std::string WriteProgramIcon(const InstallState& s, const HostWriter& write) {
  const std::string& program = s.courses_mode ? s.program_file : s.teacher_program_file;
  const std::string png = ProgramIconPng();
  const std::string path = IconPathFor(platform::file::HostPath(s.target_folder + "\\" + program));
  // An icon that did not decode stops here, before the writer is called, so no empty file is left.
  if (png.empty() || !write(path, png, false)) return {};
  return path;
}

}  // namespace setup
