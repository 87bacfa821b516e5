// vistal through pipes: the dialogue bytes, the exit codes, and the pictures of S and K as the
// snapshot PNGs written at each key read on the graphics screen, compared with the pictures
// stored in pictures/ beside this file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/palette_png.h"
#include "tests/support/process.h"
#include "tests/support/stored_picture.h"

namespace {

using testing_support::PaletteImage;
using testing_support::ReadPalettePng;
using testing_support::RunResult;

const std::string Title =
    "\r\n    Vistal     ComputerDarstellung von Molek\x81len\r\n"
    "    Kugelmodelle mit Licht und Glanz, nachgebaut in C++\r\n\r\n";
const std::string FileQuestion = "Molek\x81l-Dateiname zum Laden: ";
const std::string RotationQuestion = "\r\nMolek\x81ldrehung:\r\n            (zB. \"x45y15\") : ";
const std::string MagnificationQuestion =
    "Vergr\x94\xE1"
    "erungsfaktor        : ";
const std::string LightQuestions =
    "\r\nBeleuchtung:\r\n   Koordinaten       [pm] x: "
    "                          y: "
    "                          z: ";
const std::string ReflectionQuestion = "   Reflexion         (j/n) : ";
const std::string MattenessQuestion = "   Mattheit der Oberfl. [%]: ";
const std::string EndOfInput = "Runtime error 100 at 0000:0000.\r\n";

std::string NotFound(const std::string& name) {
  return "\aDatei " + name + " nicht gefunden.\r\nNoch einmal (diesmal den ganzen Namen): ";
}

// The whole dialogue of one cycle that loads at once and answers the reflection with n.
std::string PlainDialogue() {
  return Title + FileQuestion + RotationQuestion + "\r\n" + MagnificationQuestion + LightQuestions +
         ReflectionQuestion;
}

class VistalPipeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = testing_support::MakeTempDir();
    for (const char* name : {"BENZENE.ZEV", "WATER.ZEV", "METHANE.ZEV", "CAFFEINE.ZEV"}) {
      std::filesystem::copy_file(std::string(SOURCE_DIR) + "/examples/" + name, dir + "/" + name);
    }
    testing_support::WriteFileBytes(dir + "/EMPTY.ZEV", std::string("\0\0", 2));
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  RunResult Run(const std::string& input) {
    testing_support::RunOptions options;
    options.input = input;
    options.workDir = dir;
    options.env = {"BGI_SNAPSHOT=" + dir + "/snap"};
    options.timeout = std::chrono::seconds(20);
    RunResult result = testing_support::RunProgram(testing_support::ProgramPath("vistal"), options);
    EXPECT_FALSE(result.timedOut);
    return result;
  }

  // The file of snapshot n of the run (1-based).
  std::string SnapshotPath(int n) const { return dir + "/snap-" + std::to_string(n) + ".png"; }

  // Snapshot n of the run (1-based).
  PaletteImage Picture(int n) const { return ReadPalettePng(SnapshotPath(n)); }

  int Pictures() const {
    int n = 0;
    while (std::filesystem::exists(SnapshotPath(n + 1))) {
      ++n;
    }
    return n;
  }

  // Removes the snapshots of the last run, for the next run in the same test.
  void RemovePictures() const {
    for (int n = 1; std::filesystem::remove(SnapshotPath(n)); ++n) {
    }
  }

  // Expects snapshot n to be the stored picture of that name (tests/vistal/pictures; how to
  // remake one on purpose: tests/support/stored_picture.h). A picture that differs is left in
  // the build folder's tests/vistal/differing-pictures.
  void ExpectStoredPicture(int n, const std::string& name) const {
    const testing_support::PictureComparison comparison = testing_support::CompareWithStoredPicture(
        SnapshotPath(n), name, {STORED_PICTURES, DIFFERING_PICTURES});
    EXPECT_TRUE(comparison.same) << comparison.summary;
  }

  std::string dir;
};

TEST_F(VistalPipeTest, DialogueSketchAndSpaceFillingModel) {
  std::filesystem::create_directory(dir + "/sub.d");  // a folder is not a file that opens
  RunResult run =
      Run("nix\nsub.d\nbenzene\nBENZENE.ZEV\nx30y20\n1.5\n-2000\n-3000\n2000\nj30\nSKE");
  EXPECT_EQ(run.out, Title + FileQuestion + NotFound("nix.ZEV") + NotFound("sub.d") +
                         NotFound("benzene") + RotationQuestion + "\r\n" + MagnificationQuestion +
                         LightQuestions + ReflectionQuestion + "j\r\n" + MattenessQuestion);
  EXPECT_EQ(run.exitCode, 0);
  // At S the fresh screen, at K the sketch, at E the model painted over the sketch. The status
  // line shows the first name typed.
  ASSERT_EQ(Pictures(), 3);
  ExpectStoredPicture(2, "benzene-sketch");
  ExpectStoredPicture(3, "benzene-model");
}

// Models on a fresh screen, each as stored: the element colours of C, H, N and O, the highlight
// with the light beside the eye; a side light without reflection, and an atom trimmed where it
// lies inside the atom painted before it.
TEST_F(VistalPipeTest, StoredPicturesOfModels) {
  const struct {
    const char* name;
    const char* input;
  } cases[] = {
      {"caffeine-model", "caffeine\nx60y30\n1\n0\n-6000\n3000\nj50\nKE"},
      {"water-model", "water\nx20z30\n3\n3000\n-4000\n1000\nnKE"},
  };
  for (const auto& c : cases) {
    RunResult run = Run(c.input);
    EXPECT_EQ(run.exitCode, 0) << c.name;
    ASSERT_EQ(Pictures(), 2) << c.name;  // at K the fresh screen, at E the model
    ExpectStoredPicture(2, c.name);
    RemovePictures();
  }
}

TEST_F(VistalPipeTest, EndOfInputAnywhereIsError100) {
  const char* inputs[] = {"",
                          "nix\n",
                          "nix\nnix\n",
                          "WATER\n",
                          "WATER\n\n",
                          "WATER\n\n0\n",
                          "WATER\n\n1\n0\n0\n",
                          "WATER\n\n1\n0\n0\n0\n",
                          "WATER\n\n1\n0\n0\n0\nj",
                          "WATER\n\n1\n0\n0\n0\nn",
                          "WATER\n\n1\n0\n0\n0\nnSK"};
  for (const char* input : inputs) {
    RunResult run = Run(input);
    EXPECT_EQ(run.exitCode, 100) << input;
    EXPECT_TRUE(run.out.ends_with(EndOfInput)) << input;
  }
}

TEST_F(VistalPipeTest, AnswersThatAreNoNumbersAreError106) {
  for (const char* input : {"WATER\n\n1,5\n", "WATER\n\n1\n0\nx\n", "WATER\n\n1\n0\n0\n0\nj5%\n"}) {
    RunResult run = Run(input);
    EXPECT_EQ(run.exitCode, 106) << input;
    EXPECT_TRUE(run.out.ends_with("Runtime error 106 at 0000:0000.\r\n")) << input;
  }
}

// Runs vistal in dir with standard input from the file and output to another; the exit code
// and the most memory it held (kB; a process started by this one counts this one's memory
// too, so this one must stay small).
std::pair<int, long> RunMeasured(const std::string& dir, const std::string& input,
                                 const std::string& output) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::string program = testing_support::ProgramPath("vistal");
  std::string snapshot = "BGI_SNAPSHOT=" + dir + "/snap";
  char* argv[] = {program.data(), nullptr};
  char* envp[] = {snapshot.data(), nullptr};
  pid_t pid = -1;
  int started = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) {
    return {-1, 0};
  }
  int status = 0;
  struct rusage usage {};
  wait4(pid, &status, 0, &usage);
  return {testing_support::ExitCodeOf(status), usage.ru_maxrss};
}

// Answer lines of any length cost no more memory than short ones: a name of zero bytes without
// end (as from /dev/zero, here ended after 80 MB), a rotation padded by 80 MB, a number after
// 80 MB of leading zeros. The answers read as the short ones would.
TEST_F(VistalPipeTest, HugeAnswerLinesTakeLittleMemory) {
  {
    // Written a piece at a time: this process stays small, as its memory counts too.
    std::ofstream input(dir + "/input", std::ios::binary);
    auto pad = [&input](char c) {
      const std::string piece(1u << 20, c);
      for (int i = 0; i < 80; ++i) {
        input << piece;
      }
    };
    pad('\0');
    input << "\nWATER.ZEV\nx30";
    pad('q');
    input << "\n";
    pad('0');
    input << "1.5\n0\n0\n0\nnE";
  }
  const auto [exitCode, kilobytes] = RunMeasured(dir, dir + "/input", dir + "/output");
  EXPECT_EQ(exitCode, 0);
  EXPECT_LT(kilobytes, 100L * 1024) << "kB at the most";
  EXPECT_EQ(testing_support::ReadFileBytes(dir + "/output"),
            Title + FileQuestion + NotFound(std::string(255, '\0') + ".ZEV") + RotationQuestion +
                "\r\n" + MagnificationQuestion + LightQuestions + ReflectionQuestion);
}

// Only files of data load: a named pipe (no writer would ever come) or a device is not found.
TEST_F(VistalPipeTest, PipesAndDevicesAreNotFound) {
  ASSERT_EQ(mkfifo((dir + "/PIPE.ZEV").c_str(), 0600), 0);
  RunResult run = Run("PIPE\n/dev/zero\nWATER.ZEV\n\n1\n0\n0\n0\nnE");
  EXPECT_EQ(run.out, Title + FileQuestion + NotFound("PIPE.ZEV") + NotFound("/dev/zero") +
                         RotationQuestion + "\r\n" + MagnificationQuestion + LightQuestions +
                         ReflectionQuestion);
  EXPECT_EQ(run.exitCode, 0);
}

TEST_F(VistalPipeTest, MagnificationOfZeroOrLessIsAskedAgain) {
  RunResult run = Run("WATER\n\n0\n-2\n1\n0\n0\n0\nnE");
  EXPECT_EQ(run.out, Title + FileQuestion + RotationQuestion + "\r\n" + MagnificationQuestion +
                         MagnificationQuestion + MagnificationQuestion + LightQuestions +
                         ReflectionQuestion);
  EXPECT_EQ(run.exitCode, 0);
}

TEST_F(VistalPipeTest, MattenessBelowOnePercentAndKeysWithoutCharacter) {
  using namespace std::string_literals;
  const struct {
    std::string input;
    std::string afterReflection;
    bool drawn;
  } cases[] = {
      // Matteness 0.5 switches the highlight off: the model shows no white. A capital J is
      // echoed as "j" too.
      {"WATER\n\n1\n0\n-5000\n0\nJ0.5\nKE"s, "j\r\n" + MattenessQuestion, true},
      // An extended key at the reflection question is a "no", and its scan code ("J") is not
      // taken for the answer; in the menu, arrow keys (scan codes "K" and "M") draw nothing.
      {"WATER\n\n1\n0\n-5000\n0\n\0J\0K\0ME"s, "", false},
      // A molecule without atoms: S and K draw nothing.
      {"EMPTY\n\n1\n0\n-5000\n0\nnSKE"s, "", false},
  };
  for (const auto& c : cases) {
    RunResult run = Run(c.input);
    EXPECT_EQ(run.out, PlainDialogue() + c.afterReflection) << c.input;
    EXPECT_EQ(run.exitCode, 0) << c.input;
    PaletteImage first = Picture(1);
    PaletteImage last = Picture(Pictures());
    ASSERT_TRUE(first.ok && last.ok) << c.input;
    EXPECT_EQ(last.pixels != first.pixels, c.drawn) << c.input;
    for (int y = 10; y < 339; ++y) {
      for (int x = 1; x < 639; ++x) {
        ASSERT_NE(last.At(x, y), 15) << c.input << " " << x << "," << y;
      }
    }
    RemovePictures();
  }
}

TEST_F(VistalPipeTest, NextCycleStartsAFreshScreen) {
  RunResult run = Run("WATER\n\n1\n0\n-5000\n0\nnKNmethane\nz90\n2\n0\n-5000\n0\nnE");
  EXPECT_EQ(run.out, PlainDialogue() + PlainDialogue());
  EXPECT_EQ(run.exitCode, 0);
  ASSERT_EQ(Pictures(), 3);  // at the keys K, N and E
  PaletteImage first = Picture(1);
  PaletteImage drawn = Picture(2);
  PaletteImage fresh = Picture(3);
  ASSERT_TRUE(first.ok && drawn.ok && fresh.ok);
  EXPECT_TRUE(drawn.pixels != first.pixels);
  // Only the status line differs between the two fresh screens (Water, then Methane).
  for (int y = 0; y < 339; ++y) {
    for (int x = 0; x < 640; ++x) {
      ASSERT_EQ(fresh.At(x, y), first.At(x, y)) << x << "," << y;
    }
  }
}

// The cursor keys, PgUp and PgDn turn the molecule by 15 degrees, as one more rotation typed
// in the dialogue would: Right and Left about the screen's vertical axis (z), Up and Down about
// its horizontal axis (x), PgUp and PgDn about the line of sight (y). Every key read in the
// menu gives its snapshot, so each turn is pictured.
TEST_F(VistalPipeTest, CursorKeysGiveThePictureOfTheLongerTypedRotation) {
  using namespace std::string_literals;
  const std::string lit = "\n1.5\n-2000\n-3000\n2000\nj30\n";
  auto picturesOf = [&](const std::string& rotation, const std::string& menuKeys) {
    RunResult run = Run("BENZENE\n" + rotation + lit + menuKeys);
    EXPECT_EQ(run.exitCode, 0) << rotation << " " << menuKeys;
    std::vector<PaletteImage> pictures;
    const int count = Pictures();
    for (int n = 1; n <= count; ++n) {
      pictures.push_back(Picture(n));
      EXPECT_TRUE(pictures.back().ok);
      std::filesystem::remove(dir + "/snap-" + std::to_string(n) + ".png");
    }
    return pictures;
  };
  const struct {
    std::string key;
    std::string typed;
  } cases[] = {
      {"\0M"s, "z345"}, {"\0K"s, "z15"}, {"\0H"s, "x15"},
      {"\0P"s, "x345"}, {"\0I"s, "y15"}, {"\0Q"s, "y345"},
  };
  for (const auto& c : cases) {
    // At K the frame, at the key the model, at E the model turned.
    std::vector<PaletteImage> turned = picturesOf("x20y45", "K" + c.key + "E");
    std::vector<PaletteImage> typed = picturesOf("x20y45" + c.typed, "KE");
    ASSERT_EQ(turned.size(), 3U);
    ASSERT_EQ(typed.size(), 2U);
    EXPECT_TRUE(turned[2].pixels != turned[1].pixels) << c.typed;
    EXPECT_TRUE(turned[2].pixels == typed[1].pixels) << c.typed;
  }

  // The sketch is drawn again too, and after the model over the sketch only the model. Turns
  // add up; Home goes back to the orientation typed.
  std::vector<PaletteImage> sketched = picturesOf("x20y45", "S\0M\0HE"s);
  std::vector<PaletteImage> typedSketch = picturesOf("x20y45z345x15", "SE");
  ASSERT_EQ(sketched.size(), 4U);
  EXPECT_TRUE(sketched[3].pixels == typedSketch[1].pixels);
  std::vector<PaletteImage> home = picturesOf("x20y45", "SK\0Q\0Q\0K\0GE"s);
  std::vector<PaletteImage> typedModel = picturesOf("x20y45", "KE");
  ASSERT_EQ(home.size(), 7U);
  EXPECT_TRUE(home[3].pixels != typedModel[1].pixels);
  EXPECT_TRUE(home[5].pixels == picturesOf("x20y45y345y345z15", "KE")[1].pixels);
  EXPECT_TRUE(home[6].pixels == typedModel[1].pixels);

  // Before any drawing a turn draws nothing; S and K then draw the turned molecule. Keys
  // without a turn (F1, End, Home with nothing turned) change nothing.
  std::vector<PaletteImage> early = picturesOf("x20y45", "\0G\0M\0;\0O\0HKE"s);
  ASSERT_EQ(early.size(), 7U);
  for (int n = 1; n < 6; ++n) {
    EXPECT_TRUE(early[n].pixels == early[0].pixels) << n;
  }
  EXPECT_TRUE(early[6].pixels == picturesOf("x20y45z345x15", "KE")[1].pixels);
}

TEST_F(VistalPipeTest, WithoutAnyScreenTheGraphicsErrorIsReported) {
  testing_support::RunOptions options;
  options.workDir = dir;
  RunResult run = testing_support::RunProgram(testing_support::ProgramPath("vistal"), options);
  EXPECT_EQ(run.out, "Graphikfehler Nr.-2\r\n");
  EXPECT_EQ(run.exitCode, 0);
  // One line on standard error says how to get a picture.
  EXPECT_NE(run.err.find("BGI_SNAPSHOT"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
}

}  // namespace
