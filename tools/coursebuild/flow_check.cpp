#include "tools/coursebuild/flow_check.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "common/string_helpers.h"
#include "platform/text/cp1251.h"
#include "tools/coursebuild/script_statements.h"

namespace coursebuild {
namespace {

bool In(int code, std::initializer_list<int> codes) { return std::find(codes.begin(), codes.end(), code) != codes.end(); }

// What a statement does to the flow, by its keyword code.
enum class Kind {
  Plain,      // runs and follows its transition
  Comment,    // the following line, the transition not followed
  Predicate,  // true: the block or the transition; false: past the block or the next line
  Goto,       // the transition as a line number, else as a frame name
  Waits,      // waits for the student or a timer, or may stop the interpreter
  End,        // ends the run
  Opaque,     // goes where only the run knows (called, return) or is a script error
};

Kind KindOf(int code) {
  if (code == kCodeEnd) return Kind::End;
  if (code == kCodeGoto) return Kind::Goto;
  if (code == 16 || code == 62) return Kind::Comment;
  if (In(code, {3, 9, 21, 22, 27, 43, 59, 67})) return Kind::Predicate;
  // message, readtext(, the readall family, rubber(, moving(, cursor(, actmenu,
  // settimer(, note(, answer(, move(, list(, addtask(, disable, iepanel(, table(.
  if (In(code, {0, 4, 6, 19, 20, 26, 28, 29, 30, 33, 35, 36, 47, 48, 53, 55, 63, 68})) return Kind::Waits;
  if (code == 7 || code == 69 || code == kCodeUnknown) return Kind::Opaque;
  return Kind::Plain;
}

class FlowChecker {
 public:
  explicit FlowChecker(const std::vector<SourceFrame>& frames) {
    for (size_t f = 0; f < frames.size(); ++f) {
      if (frames[f].unused) continue;
      in_use_.push_back(&frames[f]);
      base_.push_back(node_count_);
      node_count_ += static_cast<int>(frames[f].lines.size());
    }
    for (const SourceFrame& f : frames) all_.push_back(&f);
    end_node_ = node_count_;
    successors_.resize(static_cast<size_t>(node_count_) + 1);
    graph_.nodes.resize(static_cast<size_t>(node_count_));
    way_out_.assign(static_cast<size_t>(node_count_) + 1, false);
    way_out_[static_cast<size_t>(end_node_)] = true;
  }

  std::string Check(FlowGraph* graph) {
    for (size_t f = 0; f < in_use_.size(); ++f) {
      for (size_t i = 0; i < in_use_[f]->lines.size(); ++i) {
        std::string error = Link(static_cast<int>(f), static_cast<int>(i));
        if (!error.empty()) return error;
      }
    }
    std::string error = FindLoop();
    if (error.empty() && graph) {
      for (size_t f = 0; f < in_use_.size() && graph_.start < 0; ++f)
        if (in_use_[f]->name == "welcome" && !in_use_[f]->lines.empty()) graph_.start = Node(static_cast<int>(f), 0);
      *graph = std::move(graph_);
    }
    return error;
  }

 private:
  int Node(int frame, int line) const {
    if (line >= static_cast<int>(in_use_[static_cast<size_t>(frame)]->lines.size())) return end_node_;
    return base_[static_cast<size_t>(frame)] + line;
  }

  const SourceLine& LineOf(int node) const {
    size_t f = static_cast<size_t>(std::upper_bound(base_.begin(), base_.end(), node) - base_.begin() - 1);
    return in_use_[f]->lines[static_cast<size_t>(node - base_[f])];
  }

  static std::string At(const SourceLine& line, const std::string& what) {
    return "line " + std::to_string(line.source_line) + ": " + what;
  }

  static std::string Utf8(const std::string& text) { return platform::text::Utf8From1251(text); }

  // The node of line number (1-based) n of frame f named by the transition of
  // line, or an error.
  std::optional<int> LineTarget(int f, int n, const SourceLine& line, std::string* error) const {
    const SourceFrame& frame = *in_use_[static_cast<size_t>(f)];
    if (n < 1 || n > static_cast<int>(frame.lines.size())) {
      *error = At(line, "the transition \"" + Utf8(line.transition) + "\" leads to line " + std::to_string(n) +
                            ", but frame " + Utf8(frame.name) + " has " + std::to_string(frame.lines.size()) +
                            " lines");
      return std::nullopt;
    }
    return Node(f, n - 1);
  }

  // Line 0 of the first frame in use of that name, as the player's jump finds it.
  std::optional<int> FrameTarget(const std::string& name, const SourceLine& line, std::string* error,
                                 const SourceFrame** entered) const {
    for (size_t f = 0; f < in_use_.size(); ++f) {
      if (in_use_[f]->name == name) {
        *entered = in_use_[f];
        return Node(static_cast<int>(f), 0);
      }
    }
    bool unused = std::any_of(all_.begin(), all_.end(), [&](const SourceFrame* f) { return f->name == name; });
    *error = At(line, "the transition \"" + Utf8(line.transition) + "\" leads to frame " + Utf8(name) +
                          (unused ? ", which is unused (the program skips it)" : ", which does not exist"));
    return std::nullopt;
  }

  // Where the transition of line j of frame f leads, read as the player reads
  // it after the line has run.
  std::optional<int> NextTarget(int f, int j, const SourceLine& line, std::string* error,
                                const SourceFrame** entered) const {
    const std::string& t = line.transition;
    if (t.empty() || t[0] == '+' || t == "0") return Node(f, j + 1);
    if (t[0] >= '1' && t[0] <= '9') return LineTarget(f, Atoi(t.c_str()), line, error);
    if (t.compare(0, 4, "goto") == 0) {
      std::string number = t.size() > 5 ? t.substr(5) : "";
      number = number.substr(0, number.find_first_of(" +"));
      return LineTarget(f, Atoi(number.c_str()), line, error);
    }
    return FrameTarget(t.substr(0, t.find('+')), line, error, entered);
  }

  // The successors of the statement that the player fetches at line i of
  // frame f; an error for a transition that leads nowhere.
  std::string Link(int f, int i) {
    const SourceFrame& frame = *in_use_[static_cast<size_t>(f)];
    const int count = static_cast<int>(frame.lines.size());
    const int node = Node(f, i);
    // Continuation lines make one statement; the last one's transition applies.
    size_t last_line = 0;
    const std::string statement = JoinedStatement(frame, static_cast<size_t>(i), &last_line);
    const int j = static_cast<int>(last_line);
    const SourceLine& last = frame.lines[static_cast<size_t>(j)];
    std::vector<int>& next = successors_[static_cast<size_t>(node)];
    FlowGraph::Node& way = graph_.nodes[static_cast<size_t>(node)];
    way.frame = &frame;
    way.line = &frame.lines[static_cast<size_t>(i)];
    way.statement = statement;
    std::string error;
    auto step = [&](int to, const SourceFrame* entered = nullptr) {
      next.push_back(to);
      way.next.push_back({to, entered, entered && last.drop});
    };
    auto follow = [&]() -> bool {
      if (Dynamic(last.transition)) {
        way_out_[static_cast<size_t>(node)] = true;  // only the run knows
        return true;
      }
      const SourceFrame* entered = nullptr;
      std::optional<int> target = NextTarget(f, j, last, &error, &entered);
      if (!target) return false;
      step(*target, entered);
      return true;
    };

    if (statement.compare(0, 3, "<<<") == 0) {
      way_out_[static_cast<size_t>(node)] = true;
      return "";
    }
    const int code = StatementCode(statement);
    switch (KindOf(code)) {
      case Kind::Plain:
        if (!follow()) return error;
        break;
      case Kind::Comment:
        step(Node(f, j + 1));
        break;
      case Kind::Waits:
        // The loop check takes a wait as a way out; the run goes on from it.
        way_out_[static_cast<size_t>(node)] = true;
        if (!follow()) return error;
        next.clear();
        break;
      case Kind::End:
      case Kind::Opaque:
        way_out_[static_cast<size_t>(node)] = true;
        break;
      case Kind::Predicate: {
        const bool block = statement.back() == '{';
        if (block) {
          step(Node(f, j + 1));
        } else if (!follow()) {
          return error;
        }
        // False: past the block's closing line (the frame's last line at most), else the next line.
        int k = j;
        if (block) {
          while (k < count - 1) {
            ++k;
            std::string_view text = Effective(frame.lines[static_cast<size_t>(k)]);
            if (text.back() == '}') break;
          }
        }
        step(Node(f, k + 1));
        break;
      }
      case Kind::Goto: {
        const std::string& t = last.transition;
        if (Dynamic(t)) {
          way_out_[static_cast<size_t>(node)] = true;
          break;
        }
        const int n = Atoi(t.c_str());
        std::optional<int> target;
        const SourceFrame* entered = nullptr;
        if (n > 0) {
          target = LineTarget(f, n, last, &error);
        } else {
          std::string name = t.substr(0, t.find('+'));
          if (name.empty()) return At(last, "goto without a transition: the transition names the line or the frame to go to");
          target = FrameTarget(name, last, &error, &entered);
        }
        if (!target) return error;
        step(*target, entered);
        break;
      }
    }
    return "";
  }

  // A line from which every road comes back without a way out (a wait, the
  // end, or a turn only the run can judge) hangs the player when it runs.
  std::string FindLoop() {
    std::vector<std::vector<int>> predecessors(successors_.size());
    for (size_t n = 0; n < successors_.size(); ++n) {
      for (int s : successors_[n]) predecessors[static_cast<size_t>(s)].push_back(static_cast<int>(n));
    }
    std::vector<bool> escapes = way_out_;
    std::vector<int> queue;
    for (size_t n = 0; n < escapes.size(); ++n) {
      if (escapes[n]) queue.push_back(static_cast<int>(n));
    }
    while (!queue.empty()) {
      int n = queue.back();
      queue.pop_back();
      for (int p : predecessors[static_cast<size_t>(n)]) {
        if (!escapes[static_cast<size_t>(p)]) {
          escapes[static_cast<size_t>(p)] = true;
          queue.push_back(p);
        }
      }
    }
    for (int start = 0; start < node_count_; ++start) {
      if (escapes[static_cast<size_t>(start)]) continue;
      // Every successor of a trapped line is trapped: walk until a line
      // repeats; the lines from its first visit on are the loop.
      std::vector<int> walk;
      std::vector<int> seen(static_cast<size_t>(node_count_), -1);
      int n = start;
      while (seen[static_cast<size_t>(n)] < 0) {
        seen[static_cast<size_t>(n)] = static_cast<int>(walk.size());
        walk.push_back(n);
        n = successors_[static_cast<size_t>(n)].front();
      }
      int first = n;
      for (size_t k = static_cast<size_t>(seen[static_cast<size_t>(n)]); k < walk.size(); ++k) {
        if (LineOf(walk[k]).source_line < LineOf(first).source_line) first = walk[k];
      }
      return At(LineOf(first), "the script comes back to this line without a statement that waits");
    }
    return "";
  }

  FlowGraph graph_;
  std::vector<const SourceFrame*> in_use_, all_;
  std::vector<int> base_;
  int node_count_ = 0;
  int end_node_ = 0;
  std::vector<std::vector<int>> successors_;
  std::vector<bool> way_out_;
};

}  // namespace

std::string CheckFlow(const std::vector<SourceFrame>& frames, FlowGraph* graph) {
  return FlowChecker(frames).Check(graph);
}

}  // namespace coursebuild
