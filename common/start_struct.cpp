/*
 * Converts start records and key-name rows to and from fixed byte layouts. Each record has one
 * field list, run by RecordWriter to encode and RecordReader to decode, so the two directions
 * cannot drift apart.
 */
#include "common/start_struct.h"

#include "common/record_codec.h"

namespace {

template <class Io, class S>
void VisitStart(Io& io, S& s) {
  io.At(0);
  io.Str(s.CourseFolder);
  io.At(80);
  io.Str(s.StartMarker);
  io.At(160);
  io.Str(s.Settings);
  io.At(240);
  io.Str(s.UserName);
  io.At(320);
  io.I32(s.TextHeight);
  io.At(324);
  io.U8(s.Exam);
  // Fills the record up to its size: 324 + 1 + 3 = 328.
  io.Bytes(s.Unused.data(), s.Unused.size());
  io.At(StartStruct::kSize);
}

template <class Io, class K>
void VisitKeyName(Io& io, K& k) {
  io.At(0);
  io.Str(k.Name);
  io.At(10);
  // Code follows the 10 name bytes directly, without alignment, which gives 14 bytes.
  io.I32(k.Code);
  io.At(KeyNameStruct::kSize);
}

}  // namespace

std::array<uint8_t, StartStruct::kSize> EncodeStartStruct(const StartStruct& s) {
  std::array<uint8_t, StartStruct::kSize> out{};
  RecordWriter w(out.data(), out.size());
  VisitStart(w, s);
  return out;
}
// Reads exactly kSize bytes, which the caller must provide.
void DecodeStartStruct(const uint8_t* bytes, StartStruct& s) {
  RecordReader r(bytes, StartStruct::kSize);
  VisitStart(r, s);
}
std::array<uint8_t, KeyNameStruct::kSize> EncodeKeyName(const KeyNameStruct& k) {
  std::array<uint8_t, KeyNameStruct::kSize> out{};
  RecordWriter w(out.data(), out.size());
  VisitKeyName(w, k);
  return out;
}
void DecodeKeyName(const uint8_t* bytes, KeyNameStruct& k) {
  RecordReader r(bytes, KeyNameStruct::kSize);
  VisitKeyName(r, k);
}
