// The tree `cmake --install build --prefix X` makes (InstallTree.Install puts it into
// INSTALL_ROOT first): the programs and nothing else in bin/, a manual page for each, the
// example molecules and the documents, and manual pages that render without a warning.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/process.h"
#include "tests/support/xvfb.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Programs() {
  std::istringstream words(PROGRAMS);
  std::vector<std::string> programs;
  for (std::string word; words >> word;) {
    programs.push_back(word);
  }
  return programs;
}

// Every file below root, as paths relative to it.
std::set<std::string> FilesBelow(const std::string& root) {
  std::set<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_directory()) {
      files.insert(fs::relative(entry.path(), root).string());
    }
  }
  return files;
}

// What an install below a prefix must hold, exactly.
std::set<std::string> ExpectedFiles() {
  const std::string doc = std::string("share/doc/") + PACKAGE_NAME + "/";
  std::set<std::string> files{doc + "README.md", doc + "copyright", doc + "changelog.gz"};
  if (fs::exists(std::string(SOURCE_DIR) + "/LICENSE")) {
    files.insert(doc + "LICENSE");
  }
  for (const std::string& program : Programs()) {
    files.insert("bin/" + program);
    files.insert("share/man/man1/" + program + ".1.gz");
  }
  for (const std::string& example : FilesBelow(std::string(SOURCE_DIR) + "/examples")) {
    const fs::path extension = fs::path(example).extension();
    if (extension != ".cpp" && extension != ".sh" && example != "CMakeLists.txt") {
      files.insert(std::string(doc).append("examples/").append(example));
    }
  }
  return files;
}

TEST(InstallTree, HoldsTheProgramsTheirManualPagesTheExamplesAndTheDocuments) {
  const std::set<std::string> files = FilesBelow(INSTALL_ROOT);
  EXPECT_EQ(files, ExpectedFiles());
  EXPECT_EQ(files.count("bin/graph_demo"), 0u) << "a test helper was installed";
  for (const char* example : {"BENZENE.ZEV", "WATER.ZEV"}) {
    EXPECT_EQ(files.count(std::string("share/doc/") + PACKAGE_NAME + "/examples/" + example), 1u);
  }
}

TEST(InstallTree, InstalledProgramsRun) {
  for (const std::string& program : Programs()) {
    testing_support::RunOptions options;
    options.args = {"--version"};
    const auto run =
        testing_support::RunProgram(std::string(INSTALL_ROOT) + "/bin/" + program, options);
    EXPECT_EQ(run.exitCode, 0) << program;
    EXPECT_EQ(run.out.rfind(program + " " + PROJECT_VERSION, 0), 0u) << run.out;
  }
}

// man -l renders each page (from the compressed file, as installed) with groff's warnings on:
// nothing on standard error, and every section a reader looks for.
TEST(InstallTree, ManualPagesRenderWithoutWarnings) {
  ASSERT_TRUE(testing_support::OnPath("man")) << "needs man (Debian package man-db)";
  for (const std::string& program : Programs()) {
    const std::string page = std::string(INSTALL_ROOT) + "/share/man/man1/" + program + ".1.gz";
    const std::string man = "LC_ALL=C.UTF-8 MANWIDTH=80 MAN_KEEP_FORMATTING= man ";
    const std::string quoted = std::string("'").append(page).append("'");
    const std::string warnings = testing_support::ShellOutput(
        std::string(man).append("--warnings=all -l ").append(quoted).append(" 2>&1 >/dev/null"));
    EXPECT_EQ(warnings, "") << program;
    const std::string text = testing_support::ShellOutput(
        std::string(man).append("-l ").append(quoted).append(" 2>/dev/null"));
    for (const char* section : {"NAME", "SYNOPSIS", "DESCRIPTION", "ENVIRONMENT", "EXIT STATUS",
                                "EXAMPLES", "--help", "--version"}) {
      EXPECT_NE(text.find(section), std::string::npos) << program << " lacks " << section;
    }
    EXPECT_NE(text.find(program + " - "), std::string::npos) << program << ": no NAME line";
  }
}

// The examples are commands to copy: each stays a line of its own, as typed.
TEST(InstallTree, ManualPageExamplesKeepTheirLines) {
  const std::map<std::string, std::string> examples = {
      {"tebix", "printf 'n1\\nO\\n0\\n0\\n0\\n73\\neOXY\\n' | tebix\n"},
      {"vistal", "\n             BGI_SNAPSHOT=/tmp/v vistal\n"},
      {"qex", "\n           qex test.pas prn necp6 -p\n"},
      {"curveplot", "printf '1\\n1\\n3\\n n' | BGI_SNAPSHOT=/tmp/plot curveplot\n"},
      {"zevconv", "\n           zevconv BENZENE.ZEV benzene.mol2\n"}};
  for (const std::string& program : Programs()) {
    const std::string page = std::string(INSTALL_ROOT) + "/share/man/man1/" + program + ".1.gz";
    const std::string text = testing_support::ShellOutput(
        "LC_ALL=C.UTF-8 MANWIDTH=80 MAN_KEEP_FORMATTING= man -l '" + page + "' 2>/dev/null");
    const auto example = examples.find(program);
    ASSERT_NE(example, examples.end()) << "no example known for " << program;
    EXPECT_NE(text.find(example->second), std::string::npos) << program << ":\n" << text;
  }
}

}  // namespace
