#include "platform/dos/runerror.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

namespace dos {
namespace {

TEST(RunError, ReportLine) {
  EXPECT_EQ(RunErrorText(2), "Runtime error 002 at 0000:0000.\r\n");
  EXPECT_EQ(RunErrorText(106), "Runtime error 106 at 0000:0000.\r\n");
}

TEST(RunError, EndsWithTheErrorNumber) {
  EXPECT_EXIT(RunError(101), ::testing::ExitedWithCode(101), "");
}

TEST(RunError, ErrnoValuesGiveErrorNumbers) {
  namespace fs = std::filesystem;
  fs::path folder = fs::temp_directory_path() / ("runerror-test-" + std::to_string(getpid()));
  fs::create_directories(folder);
  std::string missingFile = (folder / "none.zev").string();
  std::string missingFolder = (folder / "none" / "x.zev").string();
  struct Case {
    int errnoValue;
    const char* name;
    int number;
  };
  const Case cases[] = {
      {ENOENT, missingFile.c_str(), FileNotFound},
      {ENOENT, "none.zev", FileNotFound},
      {ENOENT, missingFolder.c_str(), PathNotFound},
      {ENOTDIR, missingFolder.c_str(), PathNotFound},
      {EACCES, "x", AccessDenied},
      {EPERM, "x", AccessDenied},
      {EISDIR, "x", AccessDenied},
      {EMFILE, "x", TooManyOpenFiles},
      {ENOSPC, "x", DiskWriteError},
      {EIO, "x", DiskReadError},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ErrorNumberFor(c.errnoValue, c.name), c.number) << c.name << " " << c.errnoValue;
  }
  fs::remove_all(folder);
}

}  // namespace
}  // namespace dos
