/*
 * Pins the SaveFile record to its byte layout, so that a field moved, resized or padded by a
 * change fails here. One test sets marker values and finds each at its absolute offset, one checks
 * that decoding and encoding settle on the same bytes, and one checks the values a new record
 * starts with. The helpers read numbers low byte first from the encoded bytes, without using the
 * decoder, so an error made alike in both directions is still noticed.
 */
#include "common/save_file.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Works on single bytes because many fields lie at odd offsets, where reading an int32_t directly
// would be misaligned.
int32_t I32At(const SaveFileBytes& b, size_t off) {
  return static_cast<int32_t>(b[off] | (b[off + 1] << 8) | (b[off + 2] << 16) | (uint32_t(b[off + 3]) << 24));
}
int16_t I16At(const SaveFileBytes& b, size_t off) { return static_cast<int16_t>(b[off] | (b[off + 1] << 8)); }
// Reads up to the first NUL, so the field must be terminated; the width of a field shows only in
// where the next one starts.
std::string StrAt(const SaveFileBytes& b, size_t off) { return reinterpret_cast<const char*>(b.data() + off); }

// Each row: a field set to a marker value and where its bytes must land.
TEST(SaveFileLayout, EveryFieldAtItsOffset) {
  // For arrays the first and the last element are set where possible: the first pins the start,
  // the last pins the element size and the count.
  SaveFile s;
  s.Matrices[0].Name = "m0";
  s.Matrices[0].File = "f0.bmp";
  s.Matrices[0].Rect = {1, 2, 3, 4};
  s.Matrices[0].Dimmed = 1;
  s.Matrices[0].Level = 7;
  s.Matrices[39].Level = 39;
  s.DragRect = {11, 12, 13, 14};
  s.DragX = 21;
  s.DragY = 22;
  s.CurLine = 23;
  s.MessageName = "msg:\n";
  s.MessageX = 24;
  s.MessageY = 25;
  s.MessageStyle = 'q';
  s.TaskBoxName = "tb";
  s.TaskListRect = {31, 32, 33, 34};
  s.TaskCount = 3;
  s.Tasks[0].Name = "t0";
  s.Tasks[0].Text = "text";
  s.Tasks[0].Lines = 2;
  s.Tasks[0].Number = 41;
  s.Tasks[0].Open = 1;
  s.Tasks[9].Number = 49;
  s.ColourRuns[0].Colour = 0x00112233;
  s.ColourRuns[19].Line = 99;
  s.ColourRunCount = 5;
  s.TaskTextWidth = 51;
  s.TaskTitle = "title";
  s.InputName = "inp";
  s.InputX = 52;
  s.InputY = 53;
  s.TaskBoxRect = {61, 62, 63, 64};
  s.ScriptName = "KURS1.tps";
  s.LockKeys = {1, 0};
  s.ScreenOn = 1;
  s.OwlCorner = 'c';
  s.CadrName = "welcome";
  s.MenuName = "menu1";
  s.TextAreas[0].Name = "ta";
  s.TextAreas[0].Slot = 5;
  s.TextAreas[39].Slot = 9;
  s.HotRegions[0].Cursor = 3;
  s.HotRegions[99].Name = "hr99";
  s.Prompts[0].Text = "hint";
  s.Prompts[9].Free = 0;
  s.InputState = 4;
  s.MenuX = 71;
  s.MenuY = 72;
  s.ListSelection = 73;
  s.LastStep = 74;
  s.TaskQuota = 5;
  s.LastTaskName = "last";
  s.IntValues[0] = 81;
  s.IntValues[199] = 82;
  s.IntNames[0] = "time";
  s.IntNames[199] = "i199";
  s.IntCount = 83;
  s.StrNames[0] = "text";
  s.StrNames[199] = "s199";
  s.StrCount = 84;
  s.StrValues[0] = "v0";
  s.StrValues[199] = "v199";
  s.Layout = 1;
  s.UserName = "Ivanov";
  s.KeySys = 1;
  s.SetTextOption = 1;
  s.StepCount = 85;
  s.IEPanelOption = 1;
  s.WinKeyOption = 1;
  s.Panels[0].Name = "p0";
  s.Panels[6].Visible = 1;
  s.Exam = 1;
  s.QuestionIndex = 2;
  s.QuestionCount = 3;
  s.AttestBarRect = {91, 92, 93, 94};
  s.Results[0] = 1;
  s.Results[255] = 1;
  s.ErrClicks = 95;
  s.ErrX = 96;
  s.ErrY = 97;
  s.ErrRect = {101, 102, 103, 104};
  s.ErrHasPoint = 1;
  s.Seconds = 105;

  SaveFileBytes b = EncodeSaveFile(s);
  EXPECT_EQ(StrAt(b, 0), "m0");
  EXPECT_EQ(StrAt(b, 15), "f0.bmp");
  EXPECT_EQ(I32At(b, 30), 1);
  EXPECT_EQ(I32At(b, 42), 4);
  EXPECT_EQ(b[46], 1);
  EXPECT_EQ(I32At(b, 47), 7);
  // An element is 51 bytes. The last Level is at 39 * 51 + 47 = 2036 and ends at 2040, exactly
  // where DragRect begins.
  EXPECT_EQ(I32At(b, 39 * 51 + 47), 39);
  EXPECT_EQ(I32At(b, 2040), 11);
  EXPECT_EQ(I32At(b, 2052), 14);
  EXPECT_EQ(I32At(b, 2056), 21);
  EXPECT_EQ(I32At(b, 2060), 22);
  EXPECT_EQ(I32At(b, 2064), 23);
  EXPECT_EQ(StrAt(b, 2068), "msg:\n");
  EXPECT_EQ(I32At(b, 2083), 24);
  EXPECT_EQ(I32At(b, 2087), 25);
  EXPECT_EQ(b[2091], 'q');
  EXPECT_EQ(StrAt(b, 2092), "tb");
  EXPECT_EQ(I32At(b, 2107), 31);
  EXPECT_EQ(b[2123], 3);
  EXPECT_EQ(StrAt(b, 2124), "t0");
  EXPECT_EQ(StrAt(b, 2124 + 15), "text");
  EXPECT_EQ(b[2124 + 143], 2);
  EXPECT_EQ(I32At(b, 2124 + 144), 41);
  EXPECT_EQ(b[2124 + 148], 1);
  // Ten tasks of 149 bytes from 2124 end at 3614, the start of the colour runs.
  EXPECT_EQ(I32At(b, 2124 + 9 * 149 + 144), 49);
  EXPECT_EQ(I32At(b, 3614), 0x00112233);
  // Line is the last number of a 20-byte run: 3614 + 380 + 16 = 4010. It ends at 4014, where the
  // count of runs follows as a single byte.
  EXPECT_EQ(I32At(b, 3614 + 19 * 20 + 16), 99);
  EXPECT_EQ(b[4014], 5);
  EXPECT_EQ(I32At(b, 4015), 51);
  EXPECT_EQ(StrAt(b, 4019), "title");
  EXPECT_EQ(StrAt(b, 4147), "inp");
  EXPECT_EQ(I32At(b, 4162), 52);
  EXPECT_EQ(I32At(b, 4166), 53);
  EXPECT_EQ(I32At(b, 4170), 61);
  EXPECT_EQ(StrAt(b, 4186), "KURS1.tps");
  // The 15-byte script name ends at 4201, so these 2-byte values lie at odd offsets: the record
  // has no padding for alignment.
  EXPECT_EQ(I16At(b, 4201), 1);
  EXPECT_EQ(I16At(b, 4203), 0);
  EXPECT_EQ(b[4205], 1);
  EXPECT_EQ(b[4207], 'c');
  EXPECT_EQ(StrAt(b, 4208), "welcome");
  EXPECT_EQ(StrAt(b, 4223), "menu1");
  EXPECT_EQ(StrAt(b, 4238), "ta");
  EXPECT_EQ(I32At(b, 4238 + 193), 5);
  // Forty areas of 197 bytes take 7880, which leads from 4238 to the hot regions at 12118.
  EXPECT_EQ(I32At(b, 4238 + 39 * 197 + 193), 9);
  EXPECT_EQ(I32At(b, 12118), 3);
  EXPECT_EQ(StrAt(b, 12118 + 99 * 20 + 5), "hr99");
  EXPECT_EQ(StrAt(b, 14118 + 15), "hint");
  // A hundred regions of 20 bytes end at 14118, and ten prompts of 145 bytes end at 15568, where
  // InputState starts.
  EXPECT_EQ(b[14118 + 9 * 145 + 144], 0);
  EXPECT_EQ(I16At(b, 15568), 4);
  EXPECT_EQ(I32At(b, 15570), 71);
  EXPECT_EQ(I32At(b, 15574), 72);
  EXPECT_EQ(I16At(b, 15578), 73);
  EXPECT_EQ(I16At(b, 15580), 74);
  EXPECT_EQ(I32At(b, 15582), 5);
  EXPECT_EQ(StrAt(b, 15586), "last");
  EXPECT_EQ(I32At(b, 15601), 81);
  // The tables follow one another: 200 numbers of 4 bytes from 15601 to 16401, then 200 names of
  // 15 bytes to 19401, where the count is.
  EXPECT_EQ(I32At(b, 15601 + 199 * 4), 82);
  EXPECT_EQ(StrAt(b, 16401), "time");
  EXPECT_EQ(StrAt(b, 16401 + 199 * 15), "i199");
  EXPECT_EQ(I32At(b, 19401), 83);
  EXPECT_EQ(StrAt(b, 19405), "text");
  EXPECT_EQ(StrAt(b, 19405 + 199 * 15), "s199");
  EXPECT_EQ(I32At(b, 22405), 84);
  EXPECT_EQ(StrAt(b, 22409), "v0");
  // 200 values of 128 bytes run from 22409 to 48009, the place of Layout. Changing a table's
  // length or width moves every field behind it.
  EXPECT_EQ(StrAt(b, 22409 + 199 * 128), "v199");
  EXPECT_EQ(b[48009], 1);
  EXPECT_EQ(StrAt(b, 48010), "Ivanov");
  EXPECT_EQ(b[48090], 1);
  EXPECT_EQ(b[48091], 1);
  EXPECT_EQ(I32At(b, 48092), 85);
  EXPECT_EQ(b[48096], 1);
  EXPECT_EQ(b[48097], 1);
  EXPECT_EQ(StrAt(b, 48098), "p0");
  // Seven panels of 138 bytes end at 49064, which is Exam.
  EXPECT_EQ(b[48098 + 6 * 138 + 122], 1);
  EXPECT_EQ(b[49064], 1);
  EXPECT_EQ(b[49065], 2);
  EXPECT_EQ(b[49066], 3);
  EXPECT_EQ(I32At(b, 49067), 91);
  EXPECT_EQ(b[49083], 1);
  // The results are one byte each, 256 in all, so ErrClicks follows at 49083 + 256 = 49339.
  EXPECT_EQ(b[49083 + 255], 1);
  EXPECT_EQ(I32At(b, 49339), 95);
  EXPECT_EQ(I32At(b, 49343), 96);
  EXPECT_EQ(I32At(b, 49347), 97);
  EXPECT_EQ(I32At(b, 49351), 101);
  EXPECT_EQ(b[49367], 1);
  EXPECT_EQ(I32At(b, 49368), 105);
}

TEST(SaveFileLayout, RoundTripsByteForByte) {
  SaveFileBytes raw{};
  // The formula gives 1 to 251 and never 0, so the only zeros are those set by the next loop.
  for (size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<uint8_t>((i * 131 + 7) % 251 + 1);
  // Keep every text field terminated, as the codec cuts an unterminated one.
  for (size_t i = 0; i < raw.size(); i += 13) raw[i] = 0;
  SaveFile s;
  DecodeSaveFile(raw.data(), s);
  SaveFile again;
  SaveFileBytes once = EncodeSaveFile(s);
  DecodeSaveFile(once.data(), again);
  // Compared with the first encoding and not with raw, because decoding may cut a text; from then
  // on the bytes must not change any more.
  EXPECT_EQ(EncodeSaveFile(again), once);
  // Bytes behind a NUL survive, so a record read and written back is unchanged.
  SaveFile plain;
  plain.UserName = "abc";
  SaveFileBytes p = EncodeSaveFile(plain);
  // UserName starts at 48010 and "abc" ends with a NUL at +3, so +10 is still inside the field but
  // behind its text.
  p[48010 + 10] = 'x';
  SaveFile q;
  DecodeSaveFile(p.data(), q);
  EXPECT_EQ(EncodeSaveFile(q), p);
}

// A new record is not all zeros. Levels, slots and cursors start at -1, both variable counts at
// 20, the task quota at 5, and ScreenOn and KeySys at 1, so clearing the bytes is no substitute
// for constructing a SaveFile.
TEST(SaveFileLayout, NewRecordStartState) {
  SaveFile s;
  SaveFileBytes b = EncodeSaveFile(s);
  for (int i = 0; i < 40; ++i) EXPECT_EQ(I32At(b, i * 51 + 47), -1);
  EXPECT_EQ(I16At(b, 15568), 0);
  EXPECT_EQ(I32At(b, 19401), 20);
  EXPECT_EQ(I32At(b, 22405), 20);
  EXPECT_EQ(I32At(b, 15582), 5);
  EXPECT_EQ(b[4205], 1);
  EXPECT_EQ(b[48090], 1);
  for (int i = 0; i < 40; ++i) {
    EXPECT_EQ(b[4238 + i * 197 + 48], 1);
    EXPECT_EQ(I32At(b, 4238 + i * 197 + 193), -1);
  }
  for (int i = 0; i < 100; ++i) EXPECT_EQ(I32At(b, 12118 + i * 20), -1);
}

}  // namespace
