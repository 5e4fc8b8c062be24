#pragma once
// examen.mst of a course folder: the attestation results, text blocks of the
// lines "name,0,0,percent", one "0,0" per question and "<stop>", each ended by
// CR LF. The teacher's program reads it, and teachers keep their own lines in
// it, or save it through an editor that changes its line ends: an append
// keeps every byte that is there, save a block of our own cut short by a
// writer that was stopped in its write.
#include <cstddef>
#include <string>
#include <string_view>

// How much of the file's text stays: all of it, or all but a cut tail that
// can only be the beginning of a block as WriteExamen writes it.
size_t ExamenKeptLength(std::string_view text);

struct ExamenAppend {
  bool written = false;   // false: platform::file::LastFailure says why
  std::string set_aside;  // the cut tail that was removed, empty when none
};

// Appends block at the end of the file (made when missing), on a line of its own.
ExamenAppend AppendExamenBlock(std::string_view path, std::string_view block);
