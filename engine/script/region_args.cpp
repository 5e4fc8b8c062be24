// Region arguments: a literal rectangle, rect, point, void, or a region.sit label.
#include <cstring>
#include <string>

#include "common/string_helpers.h"
#include "engine/screen/scrn_window.h"
#include "platform/text/cp1251.h"

using namespace platform::text::literals;

namespace {

// A region line holds at most 254 characters, so no more pairs than this.
constexpr int kMaxRegionPoints = 128;

}  // namespace

// Reads the line after the label: a point count, then x,y pairs, as in "3,0,0,10,0,0,10" for a
// triangle. A count of 0 stands for MovedRect.
platform::Region TScrnWindow::ReadRegionSection(const char* word, bool collect, platform::FillRule fill) {
  FixedString<32> label = word;
  // ReadSitLine ends its lines with a line feed and FindSitSection compares whole lines, so the
  // label needs one too.
  label.Append(":\n");
  // The label is scrambled in place for the comparison, so it must be a writable copy. The
  // returned position is just past the label line.
  SitPos = FindSitSection("region", label.data());
  std::string line = ReadSitLine(ToolText.get(), SitPos);
  std::strncpy(LineBuffer, line.c_str(), sizeof LineBuffer - 1);
  UnscrambleCurLine();
  int n = Atoi(DescField(0, LineBuffer));
  if (n < 0 || n > kMaxRegionPoints) ScriptError("Идентификатор не найден"_cp1251);
  // These four corners are added even when collect is false, unlike the points of a listed
  // polygon.
  if (n == 0) {
    const platform::Rect& r = MovedRect;
    for (platform::Point p : {platform::Point{r.left, r.top}, platform::Point{r.right, r.top},
                              platform::Point{r.right, r.bottom}, platform::Point{r.left, r.bottom}}) {
      RegionPoints.push_back(p);
    }
    RegionPointCount = static_cast<int32_t>(RegionPoints.size());
    return platform::Region(MovedRect);
  }
  std::vector<platform::Point> points;
  for (int i = 0; i < n; ++i) {
    int x = Atoi(DescField(1 + 2 * i, LineBuffer));
    int y = Atoi(DescField(2 + 2 * i, LineBuffer));
    points.push_back({x, y});
  }
  if (collect) {
    RegionPoints.insert(RegionPoints.end(), points.begin(), points.end());
    RegionPointCount = static_cast<int32_t>(RegionPoints.size());
  }
  return platform::Region::Polygon(points, fill);
}

// The bracketed form leaves pos after its own closing bracket; the word forms leave it on the
// delimiter. In both cases the caller steps over what follows.
platform::Region TScrnWindow::GetRegionArg(const char* text, int& pos, const char* delimiters, bool collect) {
  // Points are gathered only for an argument that ends at a comma, which is a first argument.
  collect = collect && std::string_view(delimiters) == ",";
  if (text[pos] == '(') {
    ++pos;
    int left = IntArgAt(text, pos, ",");
    int top = IntArgAt(text, pos, ",");
    int right = IntArgAt(text, pos, ",");
    int bottom = IntArgAt(text, pos, ")");
    return platform::Region({left, top, right, bottom});
  }
  std::string word = ReadToken(text, delimiters, pos);
  const SaveFile& s = *Session;
  auto add = [&](platform::Point p) {
    if (!collect) return;
    RegionPoints.push_back(p);
    RegionPointCount = static_cast<int32_t>(RegionPoints.size());
  };
  if (word == "rect") {
    const platform::Rect& r = s.DragRect;
    add({r.left, r.top});
    add({r.right, r.top});
    add({r.right, r.bottom});
    add({r.left, r.bottom});
    return platform::Region(r);
  }
  if (word == "point") {
    // A point has no area, so its region is empty, but its place is gathered four times, as many
    // entries as rect gives. The containment test of code 21 can thus use it, while the overlap
    // test of code 22 is false for it.
    for (int i = 0; i < 4; ++i) add({s.DragX, s.DragY});
    return platform::Region();
  }
  if (word == "void") return platform::Region();
  return ReadRegionSection(word.c_str(), collect, platform::FillRule::Winding);
}

// Loads a region for use outside a predicate, with the Alternate fill rule where GetRegionArg uses
// Winding.
platform::Region TScrnWindow::LoadRegionSection(const char* label) {
  std::string word = label;
  // ReadRegionSection appends this ending itself, so one already present is cut off.
  size_t colon = word.find(":\n");
  if (colon != std::string::npos) word.erase(colon);
  // ReadRegionSection may add corners for an empty section, so the gathered points are set aside
  // and put back with their count.
  std::vector<platform::Point> keep = std::move(RegionPoints);
  int32_t keep_count = RegionPointCount;
  RegionPoints.clear();
  platform::Region region = ReadRegionSection(word.c_str(), false, platform::FillRule::Alternate);
  RegionPoints = std::move(keep);
  RegionPointCount = keep_count;
  return region;
}
