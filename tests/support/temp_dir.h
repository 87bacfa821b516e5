// Folders of a test's own: made fresh below the system's temporary folder and removed with
// everything in them when the test is done.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace testing_support {

// A fresh empty folder, removed with its contents when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The folder's path; empty when it could not be made.
  const std::string& Path() const { return path_; }

  // The path of an entry of the folder.
  std::string In(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// The fixture of tests that work in a folder of their own: `dir` is its path, fresh for each
// test.
class FolderTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(dir.empty()) << "no temporary folder"; }

  // The path of an entry of the folder.
  std::string Path(const std::string& name) const { return folder_.In(name); }

  // The bytes of a file in the folder ("" when it cannot be read).
  std::string File(const std::string& name) const;

  // Writes a whole file in the folder.
  void PutFile(const std::string& name, const std::string& bytes) const;

  // The names in the folder, to see that nothing stays behind.
  std::set<std::string> Entries() const;

 private:
  TempDir folder_;

 protected:
  const std::string dir = folder_.Path();  // the folder of the test
};

}  // namespace testing_support
