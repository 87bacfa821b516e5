#include "platform/dos/filenames.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/temp_dir.h"

namespace dos {
namespace {

namespace fs = std::filesystem;

// A folder with a few entries whose case differs from what users type.
class FileNamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder_.Path().empty());
    root_ = folder_.Path();
    fs::create_directories(root_ / "Data" / "Sub");
    for (const char* name :
         {"Data/Sub/Water.ZEV", "Data/abc", "Data/ABC", "Data/\x8E.txt", "Data/back\\slash",
          "Data/M\xC3\xBCll.ZEV", "Data/src.pas", "Data/SRC.PAS"}) {
      std::ofstream(root_ / name) << "x";
    }
    old_ = fs::current_path();
    fs::current_path(root_);
  }
  void TearDown() override { fs::current_path(old_); }
  testing_support::TempDir folder_;
  fs::path root_;
  fs::path old_;
};

TEST_F(FileNamesTest, ComponentsMatchIgnoringTheCaseOfAToZ) {
  struct Case {
    const char* typed;
    const char* resolved;
  };
  const Case cases[] = {
      {"Data/Sub/Water.ZEV", "Data/Sub/Water.ZEV"},  // exact
      {"data/sub/water.zev", "Data/Sub/Water.ZEV"},
      {"DATA\\SUB\\WATER.ZEV", "Data/Sub/Water.ZEV"},  // backslashes separate
      {"./data/SUB/../sub/water.zev", "./Data/Sub/../Sub/Water.ZEV"},
      {"data/sub/new.zev", "Data/Sub/new.zev"},        // a new file keeps the name as typed
      {"DATA/NOPE/WATER.ZEV", "Data/NOPE/WATER.ZEV"},  // no match: the rest as typed
      {"Data/Abc", "Data/ABC"},                        // two candidates: the smallest in byte order
      {"Data/abc", "Data/abc"},                        // an exact name wins
      // Several candidates: the one spelled as typed over the longest start wins.
      {"data/src.PAS", "Data/src.pas"},
      {"data/SRC.pas", "Data/SRC.PAS"},
      {"Data/aBC", "Data/abc"},
      {"data/\x8E.TXT", "Data/\x8E.txt"},
      // A name typed on a terminal is code page 437: it finds, and makes, UTF-8 names.
      {"data/m\x81ll.zev", "Data/M\xC3\xBCll.ZEV"},
      {"data/M\xC3\xBCLL.zev", "Data/M\xC3\xBCll.ZEV"},
      {"data/\x84.TXT", "Data/\xC3\xA4.TXT"},  // umlauts are not folded
      {"data/\x81/\x84\x01", "Data/\xC3\xBC/\xC3\xA4\x01"},
      {"data/sub/", "Data/Sub/"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ResolvePath(c.typed), c.resolved) << c.typed;
  }
}

TEST_F(FileNamesTest, AbsolutePathsResolveFromTheRoot) {
  std::string typed = root_.string() + "/DATA/SUB/water.zev";
  EXPECT_EQ(ResolvePath(typed), root_.string() + "/Data/Sub/Water.ZEV");
}

}  // namespace
}  // namespace dos
