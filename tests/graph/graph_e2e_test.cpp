// The graphics layer as a program meets it: headless snapshots, no display at all.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/palette_png.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::MakeTempDir;
using testing_support::ProgramPath;
using testing_support::RunOptions;
using testing_support::RunProgram;

constexpr std::uint32_t StandardPalette[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

int PixelAt(const testing_support::PaletteImage& image, int x, int y) {
  return image.pixels[static_cast<std::size_t>(y) * image.width + x];
}

TEST(Snapshot, EachKeyReadInGraphicsWritesTheScreenAsAPalettePng) {
  const testing_support::TempDir folder;
  const std::string& dir = folder.Path();
  RunOptions options;
  options.input = std::string("a\0Ktq", 5);  // a key, an extended key, text mode, the end
  options.env = {"BGI_SNAPSHOT=" + dir + "/shot"};
  const auto run = RunProgram(ProgramPath("graph_demo"), options);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "size 640x480\r\nkey 97\r\nkey 0 75\r\nkey 116\r\ntext mode\r\nkey 113\r\n");

  const auto first = testing_support::ReadPalettePng(dir + "/shot-1.png");
  ASSERT_TRUE(first.ok);
  EXPECT_EQ(first.width, 640);
  EXPECT_EQ(first.height, 480);
  ASSERT_EQ(first.palette.size(), 16u);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(first.palette[i], StandardPalette[i]) << i;
  }
  EXPECT_EQ(PixelAt(first, 0, 0), 15);  // the frame
  EXPECT_EQ(PixelAt(first, 639, 479), 15);
  EXPECT_EQ(PixelAt(first, 150, 150), 4);   // the red square
  EXPECT_EQ(PixelAt(first, 300, 50), 14);   // the line's first end
  EXPECT_EQ(PixelAt(first, 600, 200), 14);  // and its last
  EXPECT_EQ(PixelAt(first, 450, 250), 10);  // the circle's right end
  EXPECT_EQ(PixelAt(first, 400, 250), 0);   // its centre
  for (std::uint8_t value : first.pixels) {
    ASSERT_LT(value, 16);
  }
  // The extended key is one key: one snapshot; after text mode the screen was cleared.
  EXPECT_TRUE(testing_support::ReadPalettePng(dir + "/shot-3.png").ok);
  const auto last = testing_support::ReadPalettePng(dir + "/shot-4.png");
  ASSERT_TRUE(last.ok);
  EXPECT_EQ(PixelAt(last, 150, 150), 0);
  EXPECT_EQ(PixelAt(last, 30, 30), 12);
  EXPECT_FALSE(testing_support::ReadPalettePng(dir + "/shot-5.png").ok);
}

TEST(Snapshot, IsSizedAsTheMode) {
  const testing_support::TempDir folder;
  const std::string& dir = folder.Path();
  RunOptions options;
  options.args = {"3", "1"};
  options.input = "q";
  options.env = {"BGI_SNAPSHOT=" + dir + "/ega"};
  const auto run = RunProgram(ProgramPath("graph_demo"), options);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  const auto image = testing_support::ReadPalettePng(dir + "/ega-1.png");
  ASSERT_TRUE(image.ok);
  EXPECT_EQ(image.width, 640);
  EXPECT_EQ(image.height, 350);
  EXPECT_EQ(PixelAt(image, 639, 349), 15);
}

// The pHYs chunk gives the pixel aspect that shows the picture 4:3, as the old monitor did:
// pixels of 640 x 350 are 35:48 (narrower than high), those of 640 x 480 square.
TEST(Snapshot, CarriesThePixelAspectOfAFourToThreeScreen) {
  struct Case {
    std::vector<std::string> args;
    std::uint32_t perUnitX;
    std::uint32_t perUnitY;
  };
  for (const Case& c : {Case{{"3", "1"}, 48, 35}, Case{{}, 1, 1}}) {
    const testing_support::TempDir folder;
    const std::string& dir = folder.Path();
    RunOptions options;
    options.args = c.args;
    options.input = "q";
    options.env = {"BGI_SNAPSHOT=" + dir + "/shot"};
    EXPECT_EQ(RunProgram(ProgramPath("graph_demo"), options).exitCode, 0);
    const auto image = testing_support::ReadPalettePng(dir + "/shot-1.png");
    ASSERT_TRUE(image.ok);
    EXPECT_EQ(image.pixelsPerUnitX, c.perUnitX) << image.width << "x" << image.height;
    EXPECT_EQ(image.pixelsPerUnitY, c.perUnitY) << image.width << "x" << image.height;
    EXPECT_FALSE(image.unitIsMetre);
  }
}

// A snapshot that fails part-way (here: no file may grow, as on a full disk) leaves no empty
// or partial PNG behind, and still ends with the failed-write report.
TEST(Snapshot, ThatFailsPartWayLeavesNoFile) {
  const testing_support::TempDir folder;
  const std::string& dir = folder.Path();
  RunOptions options;
  options.args = {"-c", "ulimit -f 0; trap '' XFSZ; exec \"$0\"", ProgramPath("graph_demo")};
  options.input = "q";
  options.env = {"BGI_SNAPSHOT=" + dir + "/shot"};
  const auto run = RunProgram("/bin/sh", options);
  EXPECT_EQ(run.exitCode, 101) << run.err;
  EXPECT_NE(run.err.find(dir + "/shot-1.png"), std::string::npos) << run.err;
  EXPECT_FALSE(std::filesystem::exists(dir + "/shot-1.png")) << "a broken snapshot was left";
}

TEST(Snapshot, ThatCannotBeWrittenEndsTheProgramWithTheWriteFailureReport) {
  RunOptions options;
  options.input = "q";
  options.env = {"BGI_SNAPSHOT=/nonexistent-folder/shot"};
  const auto run = RunProgram(ProgramPath("graph_demo"), options);
  EXPECT_EQ(run.exitCode, 101);
  EXPECT_NE(run.out.find("Runtime error 101 at "), std::string::npos) << run.out;
  EXPECT_NE(run.err.find("/nonexistent-folder/shot-1.png"), std::string::npos) << run.err;
}

TEST(NoDisplay, WithoutWindowTerminalOrSnapshotsInitGraphReportsNoHardware) {
  // No display named, and a display named that cannot be reached (no invisible stand-in
  // window: the program would wait for keys on a picture nobody sees).
  for (const char* display : {"", "DISPLAY=:4093"}) {
    SCOPED_TRACE(display);
    RunOptions options;
    options.input = "q";
    if (*display != '\0') {
      options.env = {display};
    }
    options.timeout = std::chrono::seconds(5);
    const auto run = RunProgram(ProgramPath("graph_demo"), options);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "graph error -2: Graphics hardware not detected\r\n");
  }
}

}  // namespace
