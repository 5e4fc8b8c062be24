/*
 * Converts the course script's records to fixed-size byte arrays and back. Each layout is written
 * once, as a template that walks the fields by byte offset; encoding runs it with a RecordWriter
 * and decoding with a RecordReader, so a changed offset moves both directions together. The
 * decoders take a bare pointer, so the caller must supply the record's full kSize bytes.
 */
#include "common/cadr_struct.h"

#include "common/record_codec.h"

namespace {

template <class Io, class R>
void VisitIndex(Io& io, R& r) {
  io.At(0);
  io.Str(r.Name);
  io.At(12);
  io.I16(r.Record);
  io.At(14);
  io.Char(r.InUse);
  io.U8(r.Unused);
  io.At(CadrIndexStruct::kSize);
}

// b is where the header starts in the buffer, so the same layout serves a lone record and one
// inside a frame.
template <class Io, class R>
void VisitHeader(Io& io, R& r, size_t b = 0) {
  io.At(b + 0);
  io.Str(r.Name);
  io.At(b + 11);
  io.Str(r.Picture);
  io.At(b + 22);
  io.I16(r.X);
  io.I16(r.Y);
  io.At(b + 26);
  io.I16(r.FirstLine);
  // Follows FirstLine at 28, and its 52 bytes end the record at 80.
  io.Bytes(r.Unused.data(), r.Unused.size());
  io.At(b + CadrHeaderStruct::kSize);
}

template <class Io, class R>
void VisitLine(Io& io, R& r, size_t b = 0) {
  io.At(b + 0);
  io.Str(r.Statement);
  io.At(b + 62);
  io.I16(r.Drop);
  io.At(b + 64);
  io.Str(r.Transition);
  io.At(b + 76);
  io.I16(r.Next);
  io.Bytes(r.Unused.data(), r.Unused.size());
  io.At(b + CadrLineStruct::kSize);
}

template <class Io, class R>
void VisitCadr(Io& io, R& r) {
  VisitHeader(io, r.Header, 0);
  for (int i = 0; i < kMaxCadrLines; ++i) VisitLine(io, r.Lines[i], 80 + 80 * i);
  io.At(4880);
  // Three 4-byte numbers from 4880 end at 4892, which is kSize.
  io.I32(r.LineCount);
  io.I32(r.CallerCadr);
  io.I32(r.CallerLine);
  io.At(CadrStruct::kSize);
}

}  // namespace

std::array<uint8_t, CadrIndexStruct::kSize> EncodeCadrIndex(const CadrIndexStruct& r) {
  std::array<uint8_t, CadrIndexStruct::kSize> out{};
  RecordWriter w(out.data(), out.size());
  VisitIndex(w, r);
  return out;
}
void DecodeCadrIndex(const uint8_t* bytes, CadrIndexStruct& r) {
  RecordReader rd(bytes, CadrIndexStruct::kSize);
  VisitIndex(rd, r);
}
LineRecordBytes EncodeCadrHeader(const CadrHeaderStruct& r) {
  LineRecordBytes out{};
  RecordWriter w(out.data(), out.size());
  VisitHeader(w, r);
  return out;
}
void DecodeCadrHeader(const uint8_t* bytes, CadrHeaderStruct& r) {
  RecordReader rd(bytes, CadrHeaderStruct::kSize);
  VisitHeader(rd, r);
}
LineRecordBytes EncodeCadrLine(const CadrLineStruct& r) {
  LineRecordBytes out{};
  RecordWriter w(out.data(), out.size());
  VisitLine(w, r);
  return out;
}
void DecodeCadrLine(const uint8_t* bytes, CadrLineStruct& r) {
  RecordReader rd(bytes, CadrLineStruct::kSize);
  VisitLine(rd, r);
}
std::array<uint8_t, CadrStruct::kSize> EncodeCadr(const CadrStruct& r) {
  std::array<uint8_t, CadrStruct::kSize> out{};
  RecordWriter w(out.data(), out.size());
  VisitCadr(w, r);
  return out;
}
void DecodeCadr(const uint8_t* bytes, CadrStruct& r) {
  RecordReader rd(bytes, CadrStruct::kSize);
  VisitCadr(rd, r);
}
