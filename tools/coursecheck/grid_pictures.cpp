/*
 * Searches the pixels of a frame's pictures for the colour that its rubber( statements need. For
 * each frame it first gathers the files, its own picture and those of its write( statements, then
 * takes each rubber( label through rubber.sit to a sub-kind and from that to a colour. One
 * matching pixel in one picture settles the statement; otherwise the nearest colour seen goes into
 * the warning.
 */
#include "tools/coursecheck/grid_pictures.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>

#include "common/script_text.h"
#include "engine/elements/rubber_struct.h"
#include "platform/image/dib_reader.h"
#include "platform/text/cp1251.h"
#include "tools/coursecheck/course_frames.h"

namespace coursecheck {
namespace {

// The text of a statement's one argument, when it begins with keyword.
std::optional<std::string> Argument(const std::string& statement, const std::string& keyword) {
  // The keyword carries its opening bracket, so "rubber(cells)" with "rubber(" gives "cells". The
  // text ends at the first closing bracket; without one there is no argument.
  if (statement.compare(0, keyword.size(), keyword) != 0) return std::nullopt;
  const size_t end = statement.find(')', keyword.size());
  if (end == std::string::npos) return std::nullopt;
  return statement.substr(keyword.size(), end - keyword.size());
}

// The sub-kind of a section of rubber.sit that builds an element (field 8 is
// 1); nothing when the label is not there or builds nothing.
std::optional<int> RubberKind(const std::vector<std::string>& lines, const std::string& label) {
  // A section is its label line and the line of fields after it, so the loop stops one line early
  // to keep lines[i + 1] in range. The first section with the label decides.
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i] != label + ":") continue;
    std::vector<std::string> fields(1);
    for (char c : lines[i + 1]) {
      if (c == ',') fields.emplace_back();
      else fields.back() += c;
    }
    // Fields count from 0, so the sub-kind in field 9 needs at least ten of them.
    if (fields.size() < 10 || std::atoi(fields[8].c_str()) != 1) return std::nullopt;
    return std::atoi(fields[9].c_str());
  }
  return std::nullopt;
}

std::string Hex(uint32_t c) {
  // Room for six digits and the closing zero; the mask below keeps the number to six digits.
  char text[8];
  std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(c & 0xFFFFFF));
  return text;
}

// Sums the differences of the three colour bytes: 7F7F7F and 808080 are 1 + 1 + 1 = 3 apart.
int Distance(uint32_t a, uint32_t b) {
  int d = 0;
  for (int shift = 0; shift < 24; shift += 8)
    d += std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF));
  return d;
}

}  // namespace

std::vector<std::string> GridPictureWarnings(const std::string& host_folder) {
  std::vector<std::string> out;
  const std::optional<BuiltCourse> course = ReadBuiltCourse(host_folder);
  if (!course) return out;
  const std::vector<std::string> rubber = ReadToolFile(*course, "rubber.sit");
  // Takes the first frame of that name that has a picture; an empty text means there is none.
  auto picture_of_frame = [&](const std::string& name) -> std::string {
    for (const BuiltFrame& f : course->frames)
      if (f.header.Name.view() == name && !f.header.Picture.empty())
        return std::string(f.header.Picture.view()) + course->ext;
    return "";
  };
  std::set<std::string> told;
  for (const BuiltFrame& f : course->frames) {
    if (f.header.Picture.empty()) continue;
    // What lies on the screen when the frame's rubber( runs: its picture and
    // the pictures its lines write over it.
    std::vector<std::string> pictures = {std::string(f.header.Picture.view()) + course->ext};
    for (const std::string& s : f.statements) {
      const std::optional<std::string> args = Argument(StripScriptBlanks(s), "write(");
      // The picture is named after the last comma, so the arguments before it do not matter; a
      // statement without a comma is skipped.
      const size_t comma = args ? args->rfind(',') : std::string::npos;
      if (comma == std::string::npos) continue;
      const std::string name = args->substr(comma + 1);
      // A leading underscore names a file directly: _desk becomes desk with the course's
      // extension. Any other name is a frame, whose picture is taken.
      const std::string file = !name.empty() && name[0] == '_' ? name.substr(1) + course->ext : picture_of_frame(name);
      if (!file.empty()) pictures.push_back(file);
    }
    for (const std::string& s : f.statements) {
      const std::optional<std::string> label = Argument(StripScriptBlanks(s), "rubber(");
      // A label with <<< is filled in during the run, so it cannot be looked up here.
      if (!label || label->find("<<<") != std::string::npos) continue;
      const std::optional<int> kind = RubberKind(rubber, *label);
      // A sub-kind for which GridLineColour gives no colour has nothing to search for and is
      // skipped.
      const std::optional<uint32_t> colour = kind ? GridLineColour(*kind) : std::nullopt;
      if (!colour) continue;
      bool found = false, read = false;
      std::optional<uint32_t> nearest;
      for (const std::string& file : pictures) {
        const std::optional<std::vector<char>> bytes = ReadDataFile(*course, file);
        if (!bytes) continue;
        const platform::image::DibResult dib = platform::image::ReadDib(bytes->data(), bytes->size());
        if (!dib) continue;
        read = true;
        const platform::Surface& pic = *dib.picture;
        for (int y = 0; y < pic.height && !found; ++y)
          for (int x = 0; x < pic.width; ++x) {
            // The top byte is dropped so that only the three colour bytes are compared.
            const uint32_t c = pic.Row(y)[x] & 0xFFFFFF;
            if (c == *colour) found = true;
            // On equal distance the colour met first stays.
            if (!nearest || Distance(c, *colour) < Distance(*nearest, *colour)) nearest = c;
          }
        if (found) break;
      }
      // Without one readable picture nothing is known about the colours, so no warning is given.
      if (found || !read) continue;
      const std::string frame = platform::text::Utf8From1251(std::string(f.header.Name.view()));
      std::string files;
      for (const std::string& file : pictures) files += (files.empty() ? "" : ", ") + platform::text::Utf8From1251(file);
      const std::string what =
          std::string(pictures.size() > 1 ? "the pictures " : "the picture ") + files + " of frame " + frame +
          (pictures.size() > 1 ? " have" : " has") + " no pixel of the grey " + Hex(*colour) + " by which rubber(" +
          platform::text::Utf8From1251(*label) + ") finds the lines of its grid (the nearest colour there is " +
          Hex(*nearest) + "): no cell can be selected, and every answer is menu=-1";
      // The text names frame and label, so the same rubber( repeated in a frame is told once.
      if (told.insert(what).second) out.push_back(what);
    }
  }
  return out;
}

}  // namespace coursecheck
