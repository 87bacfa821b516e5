// The Debian package (DebianPackage.Build makes it with cpack into PACKAGE_ROOT first):
// lintian finds no error in it, it depends on the libraries the programs link, and unpacked
// into a scratch root it holds the install tree under /usr, whose programs run.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "tests/support/process.h"
#include "tests/support/temp_dir.h"
#include "tests/support/xvfb.h"

namespace {

namespace fs = std::filesystem;

// The one .deb in PACKAGE_ROOT ("" when there is none).
std::string PackageFile() {
  std::string found;
  for (const auto& entry : fs::directory_iterator(PACKAGE_ROOT)) {
    if (entry.path().extension() == ".deb") {
      found = entry.path().string();
    }
  }
  return found;
}

// The file list of the package: the paths of its files below /usr, relative to it.
std::string PackagedFiles(const std::string& deb) {
  return testing_support::ShellOutput("dpkg-deb --fsys-tarfile '" + deb +
                                      "' | tar -t | grep -v '/$' | sed 's|^\\./usr/||' | sort");
}

std::string InstalledFiles() {
  return testing_support::ShellOutput("cd '" + std::string(INSTALL_ROOT) +
                                      "' && find . -type f | sed 's|^\\./||' | sort");
}

TEST(DebianPackage, LintianFindsNoError) {
  if (!testing_support::OnPath("lintian")) {
    GTEST_SKIP() << "lintian is not installed (Debian package lintian)";
  }
  const std::string deb = PackageFile();
  ASSERT_FALSE(deb.empty()) << "no package in " << PACKAGE_ROOT;
  const std::string report =
      testing_support::ShellOutput("lintian --no-cfg '" + deb + "' 2>&1; echo \"exit $?\"");
  std::istringstream lines(report);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_NE(line.rfind("E: ", 0), 0u) << line;
  }
  EXPECT_NE(report.find("exit 0"), std::string::npos) << report;
}

TEST(DebianPackage, HoldsTheInstallTreeWithItsDependencies) {
  const std::string deb = PackageFile();
  ASSERT_FALSE(deb.empty()) << "no package in " << PACKAGE_ROOT;
  EXPECT_EQ(PackagedFiles(deb), InstalledFiles());
  const std::string depends = testing_support::ShellOutput("dpkg-deb -f '" + deb + "' Depends");
  for (const char* library :
       {"libc6", "libstdc++6", "libsdl2-2.0-0", "libpng16-16", "fonts-dejavu-core"}) {
    EXPECT_NE(depends.find(library), std::string::npos) << depends;
  }
  const std::string unstripped = testing_support::ShellOutput(
      "dpkg-deb --fsys-tarfile '" + deb + "' | tar -x -O ./usr/bin/vistal | file - ");
  EXPECT_NE(unstripped.find(", stripped"), std::string::npos) << unstripped;
}

// Unpacked into a scratch root (dpkg -x, as dpkg installs it, without touching the system),
// every program answers --version; a manual page opens.
TEST(DebianPackage, InstalledProgramsRunFromAScratchRoot) {
  const std::string deb = PackageFile();
  ASSERT_FALSE(deb.empty()) << "no package in " << PACKAGE_ROOT;
  const testing_support::TempDir folder;
  const std::string& root = folder.Path();
  ASSERT_EQ(testing_support::ShellOutput("dpkg -x '" + deb + "' '" + root + "'; echo $?"), "0\n");
  std::istringstream words(PROGRAMS);
  for (std::string program; words >> program;) {
    testing_support::RunOptions options;
    options.args = {"--version"};
    const auto run =
        testing_support::RunProgram(std::string(root).append("/usr/bin/").append(program), options);
    EXPECT_EQ(run.exitCode, 0) << program;
    EXPECT_EQ(run.out.rfind(program + " " PROJECT_VERSION, 0), 0u) << run.out;
  }
  const std::string page = testing_support::ShellOutput(
      "LC_ALL=C.UTF-8 MANWIDTH=80 man -l '" + root + "/usr/share/man/man1/vistal.1.gz' 2>&1");
  EXPECT_NE(page.find("BGI_SNAPSHOT"), std::string::npos) << page;
}

}  // namespace
