/*
 * Checks how three string variables are kept in globs.dat, a file of three 128-byte slots, 384
 * bytes in all. SaveGlobVar takes 333, 334 or 335 for the first, second or third slot and writes
 * that slot alone; LoadGlobVars reads all three. The tests call them with a network-style folder
 * name and look at the result through the host's own path.
 */
#include "common/globs_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/file/file_layer.h"

namespace {

class GlobsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/velan_globs_XXXXXX";
    // mkdtemp writes the real name over the X's, so tmpl has to be a writable array and not a
    // pointer to a literal.
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    // Turns the host path into a server path: /tmp/velan_globs_ab becomes
    // \\host\root\tmp\velan_globs_ab\. The closing backslash is needed because the file name is
    // joined on directly.
    folder_ = "\\\\host\\root";
    for (char c : dir_.string()) folder_ += c == '/' ? '\\' : c;
    folder_ += "\\";
  }
  // The fault is cleared here as well as in the test, since a failed ASSERT leaves the test before
  // its own clearing line.
  void TearDown() override {
    platform::file::SetWriteFaultForTests(nullptr);
    std::filesystem::remove_all(dir_);
  }
  // A missing file gives an empty vector, which the size checks then report.
  std::vector<char> Bytes() {
    std::ifstream in(dir_ / "globs.dat", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::filesystem::path dir_;
  std::string folder_;
};

TEST_F(GlobsFileTest, FirstStoreCreatesTheFileWithEmptySlots) {
  SaveFile s;
  s.StrValues[kVarGlob2] = "второе";
  SaveGlobVar(folder_.c_str(), s, 334);
  std::vector<char> b = Bytes();
  ASSERT_EQ(b.size(), 384u);
  std::vector<char> want(384, 0);
  std::string value = s.StrValues[kVarGlob2].c_str();
  // 334 is the second slot, so the value starts at byte 128; everything else, the first and third
  // slots included, must be zero.
  std::copy(value.begin(), value.end(), want.begin() + 128);
  EXPECT_EQ(b, want);
}

TEST_F(GlobsFileTest, StoreReplacesOneSlotAndLoadReadsAll) {
  SaveFile s;
  s.StrValues[kVarGlob1] = "a very long first value";
  SaveGlobVar(folder_.c_str(), s, 333);
  s.StrValues[kVarGlob1] = "one";
  s.StrValues[kVarGlob3] = "three";
  SaveGlobVar(folder_.c_str(), s, 333);
  SaveGlobVar(folder_.c_str(), s, 335);
  std::vector<char> b = Bytes();
  ASSERT_EQ(b.size(), 384u);
  EXPECT_STREQ(&b[0], "one");
  EXPECT_EQ(b[5], 0);  // the slot is written whole, no trace of the longer value
  EXPECT_EQ(b[128], 0);
  EXPECT_STREQ(&b[256], "three");

  // A fresh record, so the values compared below can only have come from the file.
  SaveFile next;
  LoadGlobVars(folder_.c_str(), next);
  EXPECT_EQ(next.StrValues[kVarGlob1], "one");
  EXPECT_EQ(next.StrValues[kVarGlob2], "");
  EXPECT_EQ(next.StrValues[kVarGlob3], "three");
}

TEST_F(GlobsFileTest, MissingFileLeavesTheValues) {
  SaveFile s;
  s.StrValues[kVarGlob1] = "kept";
  LoadGlobVars(folder_.c_str(), s);
  EXPECT_EQ(s.StrValues[kVarGlob1], "kept");
  EXPECT_FALSE(std::filesystem::exists(dir_ / "globs.dat"));
}

// A store that cannot be made whole leaves the file as it was and says so:
// a full disk, a link planted under the name, a file held by another program.
TEST_F(GlobsFileTest, StoreIsWholeOrNothing) {
  namespace pf = platform::file;
  SaveFile s;
  s.StrValues[kVarGlob1] = "old one";
  s.StrValues[kVarGlob3] = "old three";
  ASSERT_TRUE(SaveGlobVar(folder_.c_str(), s, 333));
  ASSERT_TRUE(SaveGlobVar(folder_.c_str(), s, 335));
  const std::vector<char> old = Bytes();
  s.StrValues[kVarGlob1] = "new";

  pf::SetWriteFaultForTests([](std::string_view path) { return path.ends_with("globs.dat") ? ENOSPC : 0; });
  EXPECT_FALSE(SaveGlobVar(folder_.c_str(), s, 333));
  EXPECT_EQ(pf::LastFailure(), pf::Failure::DiskFull);
  EXPECT_EQ(Bytes(), old);
  pf::SetWriteFaultForTests(nullptr);

  {
    // The exclusive handle lives only inside this block, so the file is free again when its bytes
    // are compared.
    auto held = pf::File::Open(folder_ + "globs.dat", pf::Access::Read, pf::Share::Exclusive,
                               pf::Disposition::OpenExisting);
    ASSERT_TRUE(held);
    EXPECT_FALSE(SaveGlobVar(folder_.c_str(), s, 333));
    EXPECT_EQ(pf::LastFailure(), pf::Failure::InUse);
  }
  EXPECT_EQ(Bytes(), old);

  // The name now leads to another file. The store must be refused, not follow the link, and the
  // other file's text shows that nothing was written through it.
  std::ofstream(dir_ / "elsewhere", std::ios::binary) << "someone else's";
  std::filesystem::remove(dir_ / "globs.dat");
  std::filesystem::create_symlink(dir_ / "elsewhere", dir_ / "globs.dat");
  EXPECT_FALSE(SaveGlobVar(folder_.c_str(), s, 333));
  EXPECT_EQ(pf::LastFailure(), pf::Failure::Denied);
  std::ifstream in(dir_ / "elsewhere", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "someone else's");
}

// A slot yields at most 127 characters, as the last place belongs to the NUL: 128 x's give 127,
// and "two" is still found at byte 128. Slots beyond the end of short input come out empty, and
// bytes after 384 are ignored.
TEST_F(GlobsFileTest, DecodeTakesWhatTheBytesHold) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string glob1, glob2, glob3;
  } cases[] = {
      {"empty", "", "", "", ""},
      {"cut in the first slot", "abc", "abc", "", ""},
      {"no NUL in a slot", std::string(128, 'x') + "two", std::string(127, 'x'), "two", ""},
      {"longer than the file", std::string(400, 'y'), std::string(127, 'y'), std::string(127, 'y'),
       std::string(127, 'y')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SaveFile s;
    DecodeGlobs(c.bytes.data(), c.bytes.size(), s);
    EXPECT_EQ(s.StrValues[kVarGlob1].view(), c.glob1);
    EXPECT_EQ(s.StrValues[kVarGlob2].view(), c.glob2);
    EXPECT_EQ(s.StrValues[kVarGlob3].view(), c.glob3);
  }
}

}  // namespace
