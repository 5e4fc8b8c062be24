#include "tools/coursebuild/screen_pictures.h"

#include <algorithm>
#include <string_view>

#include "common/script_text.h"
#include "platform/text/cp1251.h"

namespace coursebuild {
namespace {

// The statement's keyword as the player finds it, blanks outside quotes
// removed; only the keywords that take or give back slots matter here.
enum class Effect { None, Write, Restore, RestoreAll };

Effect EffectOf(std::string_view statement) {
  const std::string text = StripScriptBlanks(statement);
  auto starts = [&](std::string_view keyword) { return text.compare(0, keyword.size(), keyword) == 0; };
  if (starts("write(")) return Effect::Write;
  if (starts("restoreall")) return Effect::RestoreAll;
  if (starts("restore(")) return Effect::Restore;
  return Effect::None;
}

std::string Utf8(const std::string& text) { return platform::text::Utf8From1251(text); }

std::string Remedy() {
  return " can lay the " + std::to_string(kScreenPictures + 1) + "st picture on the screen, which holds " +
         std::to_string(kScreenPictures) +
         ": the run would stop there with «Нет свободной матрицы». Leave the frames before it with drop "
         "(| readall | next | drop |), or take pictures off with restore( or restoreall";
}

}  // namespace

std::string CheckScreenPictures(const FlowGraph& g) {
  const int count = static_cast<int>(g.nodes.size());
  if (g.start < 0 || g.start >= count) return "";
  // A depth-first walk from the start; an edge back to a line still on the
  // walk closes a loop and is not followed, so every way counted runs each
  // line at most once. The walk's reverse post-order ranks the rest.
  std::vector<int> order, state(static_cast<size_t>(count), 0);  // 0 new, 1 on the walk, 2 done
  std::vector<std::vector<bool>> back(static_cast<size_t>(count));
  for (int n = 0; n < count; ++n) back[static_cast<size_t>(n)].assign(g.nodes[static_cast<size_t>(n)].next.size(), false);
  std::vector<std::pair<int, size_t>> walk{{g.start, 0}};
  state[static_cast<size_t>(g.start)] = 1;
  while (!walk.empty()) {
    auto& [n, k] = walk.back();
    const auto& next = g.nodes[static_cast<size_t>(n)].next;
    if (k == next.size()) {
      state[static_cast<size_t>(n)] = 2;
      order.push_back(n);
      walk.pop_back();
      continue;
    }
    const size_t e = k++;
    const int to = next[e].to;
    if (to >= count) continue;  // the end of the run
    if (state[static_cast<size_t>(to)] == 1) {
      back[static_cast<size_t>(n)][e] = true;
    } else if (state[static_cast<size_t>(to)] == 0) {
      state[static_cast<size_t>(to)] = 1;
      walk.push_back({to, 0});
    }
  }
  std::reverse(order.begin(), order.end());

  // The most pictures on the screen as each line starts; every step only
  // raises or lowers the number, so the largest before a step gives the
  // largest after it.
  std::vector<int> most(static_cast<size_t>(count), -1);
  const SourceFrame* welcome = g.nodes[static_cast<size_t>(g.start)].frame;
  most[static_cast<size_t>(g.start)] = welcome->picture.empty() ? 0 : 1;
  int warn_line = 0;
  std::string warning;
  auto lay = [&](int before, int source_line, const std::string& what) {
    const int after = before + 1;
    if (before <= kScreenPictures && after > kScreenPictures && (warn_line == 0 || source_line < warn_line)) {
      warn_line = source_line;
      warning = "line " + std::to_string(source_line) + ": " + what + Remedy();
    }
    return after;
  };
  for (int n : order) {
    int pictures = most[static_cast<size_t>(n)];
    if (pictures < 0) continue;
    const FlowGraph::Node& node = g.nodes[static_cast<size_t>(n)];
    switch (EffectOf(node.statement)) {
      case Effect::Write: pictures = lay(pictures, node.line->source_line, "this write("); break;
      case Effect::Restore: pictures = std::max(pictures - 1, 0); break;
      case Effect::RestoreAll: pictures = 0; break;
      case Effect::None: break;
    }
    for (size_t e = 0; e < node.next.size(); ++e) {
      const FlowGraph::Edge& edge = node.next[e];
      if (back[static_cast<size_t>(n)][e] || edge.to >= count) continue;
      int on_screen = pictures;
      if (edge.entered) {
        if (edge.drop && !node.frame->picture.empty()) on_screen = std::max(on_screen - 1, 0);
        if (!edge.entered->picture.empty())
          on_screen = lay(on_screen, edge.entered->source_line, "the frame " + Utf8(edge.entered->name));
      }
      int& there = most[static_cast<size_t>(edge.to)];
      there = std::max(there, on_screen);
    }
  }
  return warning;
}

}  // namespace coursebuild
