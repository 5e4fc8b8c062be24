#pragma once
// The builder's warning of a script that can lay more pictures on the
// training screen than its 40 matrix slots hold: the run would stop there
// with «Нет свободной матрицы».
#include <string>

#include "tools/coursebuild/flow_check.h"

namespace coursebuild {

// The screen's slots for pictures.
inline constexpr int kScreenPictures = 40;

// Empty, or "line N: ..." naming the frame (or the write( line) that can lay
// the 41st picture. Counted along each way from the frame welcome that runs
// a line at most once: a frame's picture and write( take a slot, a jump with
// drop gives back the picture of the frame it leaves, restore( one slot and
// restoreall every slot. What only the run knows (a slot that restore( does
// not find, button(, called and return) is counted so as to warn less rather
// than more.
std::string CheckScreenPictures(const FlowGraph& graph);

}  // namespace coursebuild
