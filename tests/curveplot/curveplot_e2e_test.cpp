// curveplot as a user meets it: answers piped in, prompts and reports out, the exit code,
// and the plot as the snapshot files of the headless graphics screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "curveplot/data_set.h"
#include "curveplot/figure.h"
#include "curveplot/plot.h"
#include "curveplot/spline.h"
#include "platform/graph/graph.h"
#include "platform/graph/graph_backend.h"
#include "tests/support/palette_png.h"
#include "tests/support/process.h"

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

// The plot of the built-in data as this process draws it on a headless screen.
Picture ExpectedPlot(std::int16_t smoothMode, std::int16_t M, double P) {
  curveplot::DataSet data = curveplot::BuiltInData();
  curveplot::RealArray a, b, c, d;
  curveplot::ComputeCoefficients(9, data.dataX, data.dataY, smoothMode, M, P, data.dataTol, a, b, c,
                                 d);
  fs::path dir = testing_support::MakeTempDir();
  setenv("BGI_SNAPSHOT", (dir / "expected").c_str(), 1);
  int driver = graph::Detect;
  int mode = 0;
  graph::InitGraph(driver, mode, "");
  curveplot::DrawFigure(curveplot::LayoutFigure(9, data.dataX, data.dataY, a, b, c, d));
  Picture picture;
  picture.width = graph::Frame().width;
  picture.height = graph::Frame().height;
  picture.pixels.assign(graph::Frame().pixels,
                        graph::Frame().pixels + static_cast<std::size_t>(picture.width) *
                                                    static_cast<std::size_t>(picture.height));
  graph::CloseGraph();
  unsetenv("BGI_SNAPSHOT");
  fs::remove_all(dir);
  return picture;
}

// One run with snapshots into a fresh folder; the snapshots it wrote, in order.
struct Session {
  RunResult result;
  std::vector<Picture> shots;
};

Session RunPlotter(const std::string& input) {
  fs::path dir = testing_support::MakeTempDir();
  RunOptions options;
  options.input = input;
  options.env = {"BGI_SNAPSHOT=" + (dir / "plot").string()};
  Session session;
  session.result = RunProgram(testing_support::ProgramPath("curveplot"), options);
  for (int n = 1; fs::exists(dir / ("plot-" + std::to_string(n) + ".png")); ++n) {
    session.shots.push_back(ReadPalettePng(dir / ("plot-" + std::to_string(n) + ".png")));
  }
  fs::remove_all(dir);
  return session;
}

TEST(CurveplotPipes, DialogueBytesAndExitCodes) {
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

// The snapshot of a plain pass: 640 x 480, white on black, the lead-in line and first circle
// on row 191, circles on columns 20, 55, ..., 300, and exactly the figure the plot lays out.
TEST(CurveplotPipes, SnapshotOfThePlot) {
  Session s = RunPlotter("0\n n");
  EXPECT_EQ(s.result.exitCode, 0);
  ASSERT_EQ(s.shots.size(), 1u);
  const Picture& shot = s.shots[0];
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
  EXPECT_TRUE(shot.pixels == ExpectedPlot(0, 0, 0).pixels);
}

// A smoothed pass and then a plain one: each snapshot shows its own curve; P and M kept from
// the first pass do not touch the second.
TEST(CurveplotPipes, SecondPassDrawsAnew) {
  Session s = RunPlotter("1\n1\n3\n J0\n n");
  EXPECT_EQ(s.result.exitCode, 0);
  ASSERT_EQ(s.shots.size(), 2u);
  EXPECT_TRUE(s.shots[0].pixels == ExpectedPlot(1, 3, 1).pixels);
  EXPECT_TRUE(s.shots[1].pixels == ExpectedPlot(0, 0, 0).pixels);
  EXPECT_FALSE(s.shots[0].pixels == s.shots[1].pixels);
}

// Without a snapshot prefix, a display or a terminal there is no graphics screen to open.
TEST(CurveplotPipes, GraphicsErrorEndsWithExitCodeOne) {
  RunOptions options;
  options.input = "0\n";
  RunResult r = RunProgram(testing_support::ProgramPath("curveplot"), options);
  EXPECT_EQ(r.out, AskSmoothing + "Graphics error: " + graph::GraphErrorMsg(graph::GrNotDetected) +
                       "\r\n");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("window system"), std::string::npos) << r.err;
}

}  // namespace
