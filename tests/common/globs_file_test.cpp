#include "common/globs_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

class GlobsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/velan_globs_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    folder_ = "\\\\host\\root";
    for (char c : dir_.string()) folder_ += c == '/' ? '\\' : c;
    folder_ += "\\";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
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

}  // namespace
