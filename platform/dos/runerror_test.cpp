/*
 * Checks the fatal error report: its line with the number in three digits, its exit code, and how
 * errno values from failed file operations map to error numbers.
 */
#include "platform/dos/runerror.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "tests/support/temp_dir.h"

namespace dos {
namespace {

TEST(RunError, ReportLine) {
  EXPECT_EQ(RunErrorText(2), "Runtime error 002 at 0000:0000.\r\n");
  EXPECT_EQ(RunErrorText(106), "Runtime error 106 at 0000:0000.\r\n");
}

TEST(RunError, EndsWithTheErrorNumber) {
  // The process exits with the error number itself.
  EXPECT_EXIT(RunError(101), ::testing::ExitedWithCode(101), "");
}

TEST(RunError, ErrnoValuesGiveErrorNumbers) {
  const testing_support::TempDir folder;
  const std::string missingFile = folder.In("none.zev");
  const std::string missingFolder = folder.In("none/x.zev");
  struct Case {
    int errnoValue;
    const char* name;
    int number;
  };
  // ENOENT depends on the name's folder: a bare name lies in ".", which exists, so the file is
  // missing; under "none/" the folder itself is missing.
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
}

}  // namespace
}  // namespace dos
