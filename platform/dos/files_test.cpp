#include "platform/dos/files.h"
#include "platform/dos/infile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/dos/runerror.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace dos {
namespace {

namespace fs = std::filesystem;
using testing_support::ReadFileBytes;
using testing_support::WriteFileBytes;

// A fresh folder per test, removed afterwards.
class FilesTest : public testing_support::FolderTest {
 protected:
  static std::span<const std::uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
  }
};

TEST_F(FilesTest, LoadReadsAtMostTheBufferAndReportsTheSize) {
  WriteFileBytes(Path("WATER.ZEV"), "0123456789");
  struct Case {
    std::string name;
    std::size_t bufferSize;
    std::size_t bytesRead;
  };
  const Case cases[] = {
      {Path("WATER.ZEV"), 4, 4},
      {Path("water.zev"), 20, 10},
      {dir + "\\Water.Zev", 10, 10},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> buffer(c.bufferSize + 1, 0xEE);
    LoadResult result = LoadFile(c.name, std::span(buffer.data(), c.bufferSize));
    EXPECT_TRUE(result.opened) << c.name;
    EXPECT_EQ(result.error, 0) << c.name;
    EXPECT_EQ(result.fileSize, 10u) << c.name;
    EXPECT_EQ(result.bytesRead, c.bytesRead) << c.name;
    EXPECT_EQ(buffer[0], '0');
    EXPECT_EQ(buffer[c.bufferSize], 0xEE) << "written beyond the buffer: " << c.name;
  }
}

TEST_F(FilesTest, LoadReportsMissingFilesAndFolders) {
  std::array<std::uint8_t, 8> buffer{};
  LoadResult missingFile = LoadFile(Path("NOPE.ZEV"), buffer);
  EXPECT_FALSE(missingFile.opened);
  EXPECT_EQ(missingFile.error, FileNotFound);
  LoadResult missingFolder = LoadFile(Path("NODIR/NOPE.ZEV"), buffer);
  EXPECT_FALSE(missingFolder.opened);
  EXPECT_EQ(missingFolder.error, PathNotFound);
  fs::create_directory(Path("FOLDER.ZEV"));
  LoadResult folder = LoadFile(Path("FOLDER.ZEV"), buffer);
  EXPECT_FALSE(folder.opened);
  EXPECT_EQ(folder.error, AccessDenied);
  // A named pipe or a device is not waited for nor read: it counts as not found.
  ASSERT_EQ(mkfifo(Path("PIPE.ZEV").c_str(), 0600), 0);
  for (const std::string& name : {Path("PIPE.ZEV"), std::string("/dev/zero")}) {
    LoadResult special = LoadFile(name, buffer);
    EXPECT_FALSE(special.opened) << name;
    EXPECT_EQ(special.error, FileNotFound) << name;
  }
}

TEST_F(FilesTest, SaveCreatesANewFileWithTheNameAsGiven) {
  EXPECT_EQ(SaveFile(Path("Neu.ZEV"), Bytes("abc")), SaveResult::Saved);
  EXPECT_EQ(ReadFileBytes(Path("Neu.ZEV")), "abc");
  EXPECT_EQ(Entries(), (std::set<std::string>{"Neu.ZEV"}));
  mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(fs::status(Path("Neu.ZEV")).permissions(), static_cast<fs::perms>(0666 & ~mask));
}

TEST_F(FilesTest, SaveReplacesAnExistingFileKeepingItsNameAndPermissions) {
  WriteFileBytes(Path("WATER.ZEV"), "old contents, longer");
  chmod(Path("WATER.ZEV").c_str(), 0640);
  EXPECT_EQ(SaveFile(Path("water.zev"), Bytes("new")), SaveResult::Saved);
  EXPECT_EQ(ReadFileBytes(Path("WATER.ZEV")), "new");
  EXPECT_EQ(Entries(), (std::set<std::string>{"WATER.ZEV"}));
  EXPECT_EQ(fs::status(Path("WATER.ZEV")).permissions(), static_cast<fs::perms>(0640));
}

TEST_F(FilesTest, SaveThroughASymbolicLinkReplacesItsTarget) {
  fs::create_directory(Path("store"));
  WriteFileBytes(Path("store/REAL.ZEV"), "old");
  fs::create_symlink("store/REAL.ZEV", Path("LINK.ZEV"));
  fs::create_symlink("store/LATER.ZEV", Path("DANGLING.ZEV"));
  EXPECT_EQ(SaveFile(Path("LINK.ZEV"), Bytes("new")), SaveResult::Saved);
  EXPECT_EQ(SaveFile(Path("DANGLING.ZEV"), Bytes("made")), SaveResult::Saved);
  EXPECT_TRUE(fs::is_symlink(Path("LINK.ZEV")));
  EXPECT_EQ(fs::read_symlink(Path("LINK.ZEV")), "store/REAL.ZEV");
  EXPECT_EQ(ReadFileBytes(Path("store/REAL.ZEV")), "new");
  EXPECT_EQ(ReadFileBytes(Path("store/LATER.ZEV")), "made");
  EXPECT_EQ(Entries(), (std::set<std::string>{"store", "LINK.ZEV", "DANGLING.ZEV"}));
}

TEST_F(FilesTest, SaveReportsTargetsThatCannotBeCreated) {
  fs::create_directory(Path("FOLDER"));
  EXPECT_EQ(SaveFile(Path("NODIR/X.ZEV"), Bytes("x")), SaveResult::CreateFailed);
  EXPECT_EQ(SaveFile(Path("FOLDER"), Bytes("x")), SaveResult::CreateFailed);
  EXPECT_EQ(Entries(), (std::set<std::string>{"FOLDER"}));
}

TEST_F(FilesTest, SaveToDevicesWritesThemDirectly) {
  fs::create_symlink("/dev/full", Path("FULL.ZEV"));
  EXPECT_EQ(SaveFile("/dev/null", Bytes("x")), SaveResult::Saved);
  EXPECT_EQ(SaveFile(Path("FULL.ZEV"), Bytes("x")), SaveResult::WriteFailed);
  EXPECT_TRUE(fs::is_symlink(Path("FULL.ZEV")));
}

// A write that fails half-way (here: the file size limit of a child process, as a full disk
// would) leaves the former file, or no file at all, and no temporary file.
TEST_F(FilesTest, AFailedWriteKeepsTheFormerFileAndLeavesNothingBehind) {
  WriteFileBytes(Path("OLD.ZEV"), "former");
  for (const char* name : {"OLD.ZEV", "NEW.ZEV"}) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      signal(SIGXFSZ, SIG_IGN);
      struct rlimit limit {};
      limit.rlim_cur = limit.rlim_max = 3;
      setrlimit(RLIMIT_FSIZE, &limit);
      _exit(static_cast<int>(SaveFile(Path(name), Bytes("much too long"))));
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), static_cast<int>(SaveResult::WriteFailed)) << name;
  }
  EXPECT_EQ(ReadFileBytes(Path("OLD.ZEV")), "former");
  EXPECT_EQ(Entries(), (std::set<std::string>{"OLD.ZEV"}));
}

// A signal that ends the program while the file is being written (here the one a file too
// large for the process's limit raises, in the midst of writing) leaves neither a temporary
// file nor a cut new one: it takes effect once the file is whole or removed.
TEST_F(FilesTest, ASignalDuringASaveLeavesNothingBehind) {
  WriteFileBytes(Path("OLD.ZEV"), "former");
  for (const char* name : {"OLD.ZEV", "NEW.ZEV"}) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      signal(SIGXFSZ, SIG_DFL);
      struct rlimit limit {};
      limit.rlim_cur = limit.rlim_max = 3;
      setrlimit(RLIMIT_FSIZE, &limit);
      _exit(static_cast<int>(SaveFile(Path(name), Bytes("much too long"))));
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << name;
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ) << name;
  }
  EXPECT_EQ(ReadFileBytes(Path("OLD.ZEV")), "former");
  EXPECT_EQ(Entries(), (std::set<std::string>{"OLD.ZEV"}));
}

// A link may lead to a name as long as a folder allows; the temporary name still fits.
TEST_F(FilesTest, SaveThroughALinkToAVeryLongName) {
  for (std::size_t length : {247u, 248u, 255u}) {
    const std::string longName(length, 'L');
    WriteFileBytes(Path(longName), "old");
    fs::create_symlink(longName, Path("LINK.ZEV"));
    EXPECT_EQ(SaveFile(Path("LINK.ZEV"), Bytes("new")), SaveResult::Saved) << length;
    EXPECT_EQ(ReadFileBytes(Path(longName)), "new") << length;
    EXPECT_EQ(Entries(), (std::set<std::string>{longName, "LINK.ZEV"})) << length;
    fs::remove(Path(longName));
    fs::remove(Path("LINK.ZEV"));
  }
}

// A full device with no room left even for the temporary file (a tmpfs without free inodes)
// keeps the former file; mounting needs root, so elsewhere the case is skipped.
TEST_F(FilesTest, AFullDeviceKeepsTheFormerFile) {
  std::string mountPoint = Path("full");
  fs::create_directory(mountPoint);
  std::string mount = "mount -t tmpfs -o size=64k,nr_inodes=2 tmpfs " + mountPoint + " 2>/dev/null";
  if (getuid() != 0 || std::system(mount.c_str()) != 0) {
    GTEST_SKIP() << "cannot mount a small tmpfs here";
  }
  WriteFileBytes(mountPoint + "/OLD.ZEV", "former");
  SaveResult saved = SaveFile(mountPoint + "/OLD.ZEV", Bytes("new content"));
  std::string kept = ReadFileBytes(mountPoint + "/OLD.ZEV");
  std::system(("umount " + mountPoint).c_str());
  EXPECT_EQ(saved, SaveResult::WriteFailed);
  EXPECT_EQ(kept, "former");
}

// A write-protected file is not replaced, even in a folder open to everyone (the saving
// process gives up root first, as root may write anything).
TEST_F(FilesTest, SaveLeavesAWriteProtectedFileAlone) {
  WriteFileBytes(Path("KEEP.ZEV"), "kept");
  chmod(Path("KEEP.ZEV").c_str(), 0444);
  chmod(dir.c_str(), 0777);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
      _exit(99);
    }
    _exit(static_cast<int>(SaveFile(Path("KEEP.ZEV"), Bytes("lost"))));
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), static_cast<int>(SaveResult::CreateFailed));
  EXPECT_EQ(ReadFileBytes(Path("KEEP.ZEV")), "kept");
  EXPECT_EQ(Entries(), (std::set<std::string>{"KEEP.ZEV"}));
}

TEST_F(FilesTest, InFileReadsInPiecesToTheEndAndRefusesFoldersAndMissingFiles) {
  WriteFileBytes(Path("SOURCE.PAS"), "program P; begin end.");
  InFile file;
  ASSERT_TRUE(OpenInFile(file, Path("SOURCE.PAS")));
  std::string read;
  char piece[4];
  for (std::size_t got; (got = ReadInFile(file, piece, sizeof piece)) > 0;) {
    read.append(piece, got);
  }
  CloseInFile(file);
  EXPECT_EQ(read, "program P; begin end.");
  EXPECT_EQ(file.handle, -1);
  InFile other;
  EXPECT_FALSE(OpenInFile(other, dir));
  EXPECT_FALSE(OpenInFile(other, Path("MISSING.PAS")));
}

TEST_F(FilesTest, PathQuestionsSeeLinks) {
  WriteFileBytes(Path("A.TXT"), "a");
  fs::create_symlink(Path("A.TXT"), Path("LINK"));
  fs::create_symlink(Path("GONE"), Path("DANGLING"));
  EXPECT_TRUE(PathExists(Path("DANGLING")));
  EXPECT_FALSE(PathExists(Path("GONE")));
  EXPECT_TRUE(SameFilePaths(Path("A.TXT"), Path("LINK")));
  EXPECT_FALSE(SameFilePaths(Path("A.TXT"), Path("DANGLING")));
  WriteFileBytes(Path("B.TXT"), "a");
  EXPECT_FALSE(SameFilePaths(Path("A.TXT"), Path("B.TXT")));
}

}  // namespace
}  // namespace dos
