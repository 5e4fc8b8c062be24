/*
 * Pins the byte layout of the script records and of StartStruct and KeyNameStruct. Each test fills
 * a record, encodes it and looks for the values at fixed offsets, read low byte first by I16 and
 * I32. The index, line and frame records are also decoded and encoded again, and the two buffers
 * are compared, so the structs need no comparison of their own.
 */
#include "common/cadr_struct.h"

#include <gtest/gtest.h>

#include <cstring>

#include "common/start_struct.h"

namespace {

// Joins the bytes low one first, whatever the host's byte order. The cast brings the sign back: FD
// FF gives 0xFFFD, which reads as -3.
int16_t I16(const uint8_t* b) { return static_cast<int16_t>(b[0] | (b[1] << 8)); }
// The top byte is widened to uint32_t before the shift, because a byte of 0x80 or more shifted by
// 24 would not fit an int.
int32_t I32(const uint8_t* b) { return static_cast<int32_t>(b[0] | (b[1] << 8) | (b[2] << 16) | (uint32_t(b[3]) << 24)); }

TEST(ScriptRecords, IndexLayout) {
  CadrIndexStruct r;
  r.Name = "welcome";
  r.Record = 0x1234;
  r.InUse = '0';
  auto b = EncodeCadrIndex(r);
  ASSERT_EQ(b.size(), 16u);
  EXPECT_STREQ(reinterpret_cast<const char*>(b.data()), "welcome");
  EXPECT_EQ(I16(&b[12]), 0x1234);
  EXPECT_EQ(b[14], '0');
  CadrIndexStruct back;
  DecodeCadrIndex(b.data(), back);
  EXPECT_EQ(EncodeCadrIndex(back), b);
}

TEST(ScriptRecords, HeaderAndLineLayout) {
  CadrHeaderStruct h;
  h.Name = "frame1";
  h.Picture = "pic";
  h.X = -3;
  h.Y = 600;
  h.FirstLine = 7;
  auto hb = EncodeCadrHeader(h);
  EXPECT_STREQ(reinterpret_cast<const char*>(&hb[0]), "frame1");
  EXPECT_STREQ(reinterpret_cast<const char*>(&hb[11]), "pic");
  EXPECT_EQ(I16(&hb[22]), -3);
  EXPECT_EQ(I16(&hb[24]), 600);
  EXPECT_EQ(I16(&hb[26]), 7);

  CadrLineStruct l;
  l.Statement = "readall";
  l.Drop = 1;
  l.Transition = "next";
  l.Next = -1;
  auto lb = EncodeCadrLine(l);
  EXPECT_STREQ(reinterpret_cast<const char*>(&lb[0]), "readall");
  EXPECT_EQ(I16(&lb[62]), 1);
  EXPECT_STREQ(reinterpret_cast<const char*>(&lb[64]), "next");
  EXPECT_EQ(I16(&lb[76]), -1);
  CadrLineStruct back;
  DecodeCadrLine(lb.data(), back);
  EXPECT_EQ(EncodeCadrLine(back), lb);
}

TEST(ScriptRecords, FrameOfTheFrameTable) {
  CadrStruct c;
  c.Header.Name = "f";
  c.Lines[59].Statement = "end";
  c.LineCount = 60;
  c.CallerCadr = 3;
  c.CallerLine = 4;
  auto b = EncodeCadr(c);
  ASSERT_EQ(b.size(), 4892u);
  EXPECT_STREQ(reinterpret_cast<const char*>(&b[80 + 59 * 80]), "end");
  EXPECT_EQ(I32(&b[4880]), 60);
  EXPECT_EQ(I32(&b[4884]), 3);
  EXPECT_EQ(I32(&b[4888]), 4);
  CadrStruct back;
  DecodeCadr(b.data(), back);
  EXPECT_EQ(EncodeCadr(back), b);
}

TEST(ScriptRecords, StartAndKeyNameLayout) {
  StartStruct s;
  s.CourseFolder = "KURS1";
  s.StartMarker = "+++";
  s.Settings = "010000100";
  s.UserName = "Ivanov";
  s.TextHeight = 20;
  s.Exam = 1;
  auto b = EncodeStartStruct(s);
  ASSERT_EQ(b.size(), 328u);
  EXPECT_STREQ(reinterpret_cast<const char*>(&b[0]), "KURS1");
  EXPECT_STREQ(reinterpret_cast<const char*>(&b[80]), "+++");
  EXPECT_STREQ(reinterpret_cast<const char*>(&b[160]), "010000100");
  EXPECT_STREQ(reinterpret_cast<const char*>(&b[240]), "Ivanov");
  EXPECT_EQ(I32(&b[320]), 20);
  EXPECT_EQ(b[324], 1);

  KeyNameStruct k;
  k.Name = "NUMPAD0";
  k.Code = 96;
  auto kb = EncodeKeyName(k);
  ASSERT_EQ(kb.size(), 14u);
  EXPECT_STREQ(reinterpret_cast<const char*>(&kb[0]), "NUMPAD0");
  // The code follows the 10-byte name directly, at an offset that is no multiple of 4; padding
  // would make the record longer than 14 bytes.
  EXPECT_EQ(I32(&kb[10]), 96);
}

}  // namespace
