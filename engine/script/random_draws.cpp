// Random numbers and letters for the script: randomize(, rand( and the RNDn
// markers.
#include <string>

#include "common/case_1251.h"
#include "common/string_helpers.h"
#include "engine/script/random_file.h"
#include "engine/screen/scrn_window.h"

// A linear congruential step: the whole state advances, and bits 16 to 30 are returned, so a
// result lies in 0..32767 and the same seed repeats the same sequence.
int TScrnWindow::Rand() {
  RandSeed = RandSeed * 214013u + 2531011u;
  return static_cast<int>((RandSeed >> 16) & 0x7FFF);
}

// A range without a value (hi not above lo) gives lo instead of drawing for ever.
int TScrnWindow::Random(int lo, int hi) {
  // Rand never goes above 32767, so a larger lo would also keep the loop below from ending.
  if (hi <= lo || lo > 32767) return lo;
  while (true) {
    // Draws outside lo..hi-1 are thrown away, not folded in by a remainder, which keeps the values
    // equally likely; a narrow range therefore costs many draws.
    int r = Rand();
    if (r >= lo && r < hi) return r;
  }
}

// Replaces the first marker only: "RND4" becomes one digit from 1 to 4, while "RND0" stays as it
// is. The returned pointer is into ResultText and holds until that is written again.
const char* TScrnWindow::SubstRnd(const char* text) {
  std::string out = text;
  int at = SubStrPos(out.c_str(), "RND");
  if (at >= 0 && out[at + 3] >= '1' && out[at + 3] <= '9') {
    int n = out[at + 3] - '0';
    char digit = static_cast<char>('0' + Random(0, n) + 1);
    out.replace(static_cast<size_t>(at), 4, 1, digit);
  }
  ResultText = out;
  return ResultText.c_str();
}

// False means that the argument names no alphabet and nothing was drawn; the callers then read it
// as a number.
bool TScrnWindow::LetterDraw(const char* argument) {
  std::string lowered;
  for (const char* p = argument; *p; ++p) lowered += case1251::Lower(*p);
  if (lowered != "lat" && lowered != "rus") return false;
  std::string_view exact = argument;
  int first = 'a', count = 26;
  if (exact == "LAT") {
    first = 'A';
  } else if (exact == "rus") {
    // In code page 1251 the 32 small letters run from 224 to 255 and the capitals from 192 to 223;
    // ё and Ё lie outside both runs.
    first = 224;
    count = 32;
  } else if (exact == "RUS") {
    first = 192;
    count = 32;
  }
  char letter = static_cast<char>(first + Random(0, count));
  Session->StrValues[kVarStrnd] = std::string_view(&letter, 1);
  return true;
}

bool TScrnWindow::RandomizeCmd() {
  ArgPos = 10;
  // Looking ahead through a copy leaves ArgPos at the argument, for IntArg to read it again as a
  // number.
  int pos = ArgPos;
  std::string argument = ReadToken(Statement.c_str(), ")", pos);
  if (!LetterDraw(argument.c_str())) {
    ArgPos = 10;
    int n = IntArg(")");
    Session->IntValues[kVarRnd] = Random(0, n) + 1;
  }
  Session->CurLine = NextLine();
  return true;
}

bool TScrnWindow::RandCmd() {
  ArgPos = 5;
  int pos = ArgPos;
  std::string argument = ReadToken(Statement.c_str(), ",", pos);  // rand(lat) reads "lat)": no letter
  if (!LetterDraw(argument.c_str())) {
    int n = IntArg(",");
    int slot = IntArg(")");
    int previous = ReadRandomSlot(*this, slot);
    int32_t& rnd = Session->IntValues[kVarRnd];
    // Tries to differ from the value stored for this slot. The limit matters when n is 1, as each
    // draw is then 1; after ten tries the last draw stands, repeated or not.
    for (int i = 0; i < 10; ++i) {
      rnd = Random(0, n) + 1;
      if (rnd != previous) break;
    }
    WriteRandomSlot(*this, slot, rnd);
  }
  Session->CurLine = NextLine();
  return true;
}
