// curveplot as a user meets it: answers piped in, prompts and reports out, the exit code,
// and the plot as the snapshot files of the headless graphics screen, compared with the pictures
// stored in pictures/ beside this file.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/graph/graph.h"
#include "tests/support/palette_png.h"
#include "tests/support/process.h"
#include "tests/support/stored_picture.h"

namespace {

namespace fs = std::filesystem;
using testing_support::RunOptions;
using testing_support::RunProgram;
using testing_support::RunResult;

const std::string AskSmoothing = "mit/ohne Ausgleich ? (1/0)  ";
const std::string AskP = "Grad der Gewichtungskurve P (0.5 - 2.0): ";
const std::string AskM = "Intervallbreite der Gewichtung: M (3 - 5): ";
const std::string AskAgain = "Nochmal ? (J/N) ";
const std::string BadNumber = "Runtime error 106 at 0000:0000.\r\n";
const std::string EndOfInput = "Runtime error 100 at 0000:0000.\r\n";

using Picture = testing_support::PaletteImage;
using testing_support::ReadPalettePng;

// One run with snapshots: what it gave and the snapshot files it wrote, in order.
struct Session {
  RunResult result;
  std::vector<std::string> shots;
};

class CurveplotPipes : public ::testing::Test {
 protected:
  void SetUp() override { dir = testing_support::MakeTempDir(); }
  void TearDown() override { fs::remove_all(dir); }

  // Runs the plotter with the input; the snapshots of an earlier run are removed first.
  Session RunPlotter(const std::string& input) {
    for (int n = 1; fs::remove(ShotPath(n)); ++n) {
    }
    RunOptions options;
    options.input = input;
    options.env = {"BGI_SNAPSHOT=" + dir + "/plot"};
    Session session;
    session.result = RunProgram(testing_support::ProgramPath("curveplot"), options);
    for (int n = 1; fs::exists(ShotPath(n)); ++n) {
      session.shots.push_back(ShotPath(n));
    }
    return session;
  }

  std::string ShotPath(int n) const { return dir + "/plot-" + std::to_string(n) + ".png"; }

  std::string dir;
};

// Expects the snapshot file to be the stored picture of that name (tests/curveplot/pictures;
// how to remake one on purpose: tests/support/stored_picture.h). A picture that differs is
// left in the build folder's tests/curveplot/differing-pictures.
void ExpectStoredPicture(const std::string& shot, const std::string& name) {
  const testing_support::PictureComparison comparison =
      testing_support::CompareWithStoredPicture(shot, name, {STORED_PICTURES, DIFFERING_PICTURES});
  EXPECT_TRUE(comparison.same) << comparison.summary;
}

TEST_F(CurveplotPipes, DialogueBytesAndExitCodes) {
  const std::string plain = AskSmoothing + AskAgain;
  const std::string smoothed = AskSmoothing + AskP + AskM + AskAgain;
  struct {
    const char* what;
    std::string input;
    std::string out;
    int exitCode;
    int shots;  // -1: not checked
  } const cases[] = {
      {"no smoothing", "0\n N", plain, 0, 1},
      {"smoothing", "1\n0.5\n3\n\rn", smoothed, 0, 1},
      {"blank lines before a number", "\n\n  \t2\nxn", plain, 0, 1},
      {"minus one", "-1\n n", plain, 0, 1},
      {"low 16 bits of 65537", "65537\n1\n4\n n", smoothed, 0, 1},
      {"hexadecimal one, rest of line", "$1 more\n2.0e0 x\n5 y\n n", smoothed, 0, 1},
      {"P beyond the double range", "1\n1e400\n3\n n", smoothed, 0, 1},
      {"negative M", "1\n1\n$8000\n n", smoothed, 0, 1},
      {"second pass after J", "1\n1\n3\n j0\n N", smoothed + plain, 0, 2},
      {"smoothing asked again", "1\n1\n3\n x1\n2\n5\n n", smoothed + smoothed, 0, 2},
      {"second pass after Enter", "0\n \r0\n n", plain + plain, 0, 2},
      {"a word", "abc\n", AskSmoothing + BadNumber, 106, 0},
      {"a real for a whole", "1.0\n", AskSmoothing + BadNumber, 106, 0},
      {"a decimal comma", "1\n0,5\n3\n", AskSmoothing + AskP + BadNumber, 106, 0},
      {"a word for M", "1\n0.5\nvier\n", AskSmoothing + AskP + AskM + BadNumber, 106, 0},
      {"no input", "", AskSmoothing + EndOfInput, 100, 0},
      {"end before M", "1\n0.5\n", AskSmoothing + AskP + AskM + EndOfInput, 100, 0},
      {"end at the plot", "0\n", AskSmoothing + EndOfInput, 100, -1},
      {"end at the repeat question", "0\n ", plain + EndOfInput, 100, 1},
  };
  for (const auto& tc : cases) {
    Session s = RunPlotter(tc.input);
    EXPECT_EQ(s.result.out, tc.out) << tc.what;
    EXPECT_EQ(s.result.exitCode, tc.exitCode) << tc.what;
    EXPECT_EQ(s.result.err, "") << tc.what;
    if (tc.shots >= 0) {
      EXPECT_EQ(static_cast<int>(s.shots.size()), tc.shots) << tc.what;
    }
  }
}

// The plain plot's layout, worked out from the data apart from the program: 640 x 480, white
// on black, the lead-in line and first circle on row 191, the circles on columns 20, 55, ...,
// 300 and rows 191 to 10. The stored pictures show it pixel for pixel; these anchors keep a
// careless remake of them from passing.
TEST_F(CurveplotPipes, PlainPlotLayout) {
  Session s = RunPlotter("0\n n");
  EXPECT_EQ(s.result.exitCode, 0);
  ASSERT_EQ(s.shots.size(), 1u);
  const Picture shot = ReadPalettePng(s.shots[0]);
  ASSERT_TRUE(shot.ok);
  ASSERT_EQ(shot.width, 640);
  ASSERT_EQ(shot.height, 480);
  for (int x = 0; x <= 23; ++x) {
    EXPECT_EQ(shot.At(x, 191), 15) << "lead-in column " << x;
  }
  const int rows[] = {191, 173, 141, 123, 105, 77, 50, 37, 10};
  for (int i = 0; i < 9; ++i) {
    int x = 20 + 35 * i;
    bool lit = shot.At(x - 4, rows[i]) == 15 || shot.At(x - 4, rows[i] + 1) == 15 ||
               shot.At(x - 4, rows[i] - 1) == 15;
    EXPECT_TRUE(lit) << "circle " << i + 1;
  }
  int otherColours = 0;
  for (std::uint8_t p : shot.pixels) {
    otherColours += (p != 0 && p != 15) ? 1 : 0;
  }
  EXPECT_EQ(otherColours, 0);
}

// Every plot as stored. Without smoothing the curve runs through all nine circles; smoothed
// with P 1 and M 3 it passes below circles 3 and 7 and above 2, 5 and 8, with P 2 and M 5 well
// above 2 and 8; smoothing with M 0 leaves the plain curve. A second pass draws anew: P and M
// kept from the first do not touch a plain second pass.
TEST_F(CurveplotPipes, StoredPictures) {
  const struct {
    const char* what;
    const char* input;
    std::vector<const char*> pictures;  // the stored picture of each snapshot, in order
  } cases[] = {
      {"no smoothing", "0\n n", {"plain"}},
      {"smoothing, P 1, M 3", "1\n1\n3\n n", {"smoothed-p1-m3"}},
      {"smoothing, P 2, M 5", "1\n2\n5\n n", {"smoothed-p2-m5"}},
      {"smoothing over one point", "1\n1\n0\n n", {"plain"}},
      {"smoothed, then plain", "1\n1\n3\n J0\n n", {"smoothed-p1-m3", "plain"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Session s = RunPlotter(c.input);
    EXPECT_EQ(s.result.exitCode, 0);
    ASSERT_EQ(s.shots.size(), c.pictures.size());
    for (std::size_t n = 0; n < s.shots.size(); ++n) {
      ExpectStoredPicture(s.shots[n], c.pictures[n]);
    }
  }
}

// Without a snapshot prefix, a display or a terminal there is no graphics screen to open.
TEST_F(CurveplotPipes, GraphicsErrorEndsWithExitCodeOne) {
  RunOptions options;
  options.input = "0\n";
  RunResult r = RunProgram(testing_support::ProgramPath("curveplot"), options);
  EXPECT_EQ(r.out, AskSmoothing + "Graphics error: " + graph::GraphErrorMsg(graph::GrNotDetected) +
                       "\r\n");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("window system"), std::string::npos) << r.err;
}

}  // namespace
