/*
 * The folder is made when a TempDir is built and removed with its contents when it goes;
 * FolderTest's helpers read, write and list files inside it.
 */
#include "tests/support/temp_dir.h"

#include <filesystem>
#include <system_error>

#include "tests/support/process.h"

namespace testing_support {

TempDir::TempDir() : path_(MakeTempDir()) {}

TempDir::~TempDir() {
  if (!path_.empty()) {
    std::error_code error;
    // The error_code form keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, error);
  }
}

std::string FolderTest::File(const std::string& name) const {
  return ReadFileBytes(Path(name));
}

void FolderTest::PutFile(const std::string& name, const std::string& bytes) const {
  WriteFileBytes(Path(name), bytes);
}

std::set<std::string> FolderTest::Entries() const {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

}  // namespace testing_support
