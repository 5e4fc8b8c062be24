#pragma once
// The builder's refusals of a script that would fail once it runs: a
// transition to a line or a frame that does not exist, and lines that can
// only come back to themselves without a statement that waits for the
// student (the player would spin there until its own guard ends the run).
#include <string>
#include <vector>

#include "tools/coursebuild/course_source.h"

namespace coursebuild {

// The ways the player can take from line to line, for the checks that follow
// a run through the script. Node n is a line of a frame in use; the node
// after the last is the end of the run.
struct FlowGraph {
  struct Edge {
    int to = 0;
    const SourceFrame* entered = nullptr;  // the frame a jump enters (its picture is loaded), or none
    bool drop = false;                     // the jump takes the frame's own picture off first
  };
  struct Node {
    const SourceFrame* frame = nullptr;
    const SourceLine* line = nullptr;
    std::string statement;  // with its continuation lines, as the player runs it
    std::vector<Edge> next;  // after the statement has run (a wait: once the student has answered)
  };
  std::vector<Node> nodes;
  int start = -1;  // line 0 of the first frame welcome, -1 when it has none
};

// Empty when the script passes, else "line N: what is wrong" for the first
// fault in source order. Frames marked unused are not loaded by the player, so
// they are neither checked nor a target. graph, when given, receives the ways
// of a script that passes.
std::string CheckFlow(const std::vector<SourceFrame>& frames, FlowGraph* graph = nullptr);

}  // namespace coursebuild
