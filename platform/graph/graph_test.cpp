/*
 * Checks the graphics layer through its public calls, in headless mode. The tests cover mode
 * selection and its error codes, read-and-reset of GraphResult, the defaults restored by
 * SetGraphMode, drawing in the current colour, aspect-corrected circles, and drawing without a
 * screen. The graphics state is a single process global, so each test leaves it closed.
 */
#include "platform/graph/graph.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace graph {
namespace {

// Every test opens graphics headless: snapshots would only be written at key reads.
class GraphTest : public testing::Test {
 protected:
  // With BGI_SNAPSHOT set, InitGraph gets a display without a window system. The directory is
  // never written because no test reads a key.
  void SetUp() override { setenv("BGI_SNAPSHOT", "/nonexistent/graph-test", 1); }
  // Resets the global state and any pending result code, so they do not reach the next test.
  void TearDown() override {
    CloseGraph();
    GraphResult();
  }
};

TEST_F(GraphTest, InitGraphOpensTheModeAskedForOrReportsWhyNot) {
  struct ModeCase {
    int driver, mode;
    int result, chosenDriver, chosenMode, maxX, maxY;
  };
  // Sizes come from the mode table: VGA 0 and CGA 4 are 640 x 200, and Hercules is 720 x 348. EGA
  // has no mode 5, and drivers 42 and -3 are unknown; these leave no frame, so GetMaxX and GetMaxY
  // give -1.
  const ModeCase cases[] = {
      {EGA, EGAHi, GrOk, EGA, EGAHi, 639, 349},   {Detect, 0, GrOk, VGA, VGAHi, 639, 479},
      {VGA, 0, GrOk, VGA, 0, 639, 199},           {CGA, 4, GrOk, CGA, 4, 639, 199},
      {HercMono, 0, GrOk, HercMono, 0, 719, 347}, {EGA, 5, GrInvalidMode, EGA, 5, -1, -1},
      {42, 0, GrInvalidDriver, 42, 0, -1, -1},    {-3, 0, GrInvalidDriver, -3, 0, -1, -1},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "driver " << c.driver << " mode " << c.mode);
    int driver = c.driver;
    int mode = c.mode;
    InitGraph(driver, mode, "");
    EXPECT_EQ(GraphResult(), c.result);
    EXPECT_EQ(GraphResult(), GrOk);  // reading resets it
    EXPECT_EQ(driver, c.chosenDriver);
    EXPECT_EQ(mode, c.chosenMode);
    EXPECT_EQ(GetMaxX(), c.maxX);
    EXPECT_EQ(GetMaxY(), c.maxY);
    // Needed between cases: a failing InitGraph leaves the previous frame in place, which would
    // break the -1 expectations.
    CloseGraph();
  }
}

TEST_F(GraphTest, ErrorMessagesNameTheFailure) {
  EXPECT_EQ(GraphErrorMsg(GrOk), "No error");
  EXPECT_EQ(GraphErrorMsg(GrNotDetected), "Graphics hardware not detected");
  EXPECT_EQ(GraphErrorMsg(GrInvalidMode), "Invalid graphics mode for selected driver");
  EXPECT_EQ(GraphErrorMsg(-99), "Graphics error -99");
}

TEST_F(GraphTest, SetGraphModeGivesAClearedScreenAndTheDefaults) {
  int driver = EGA;
  int mode = EGAHi;
  InitGraph(driver, mode, "");
  EXPECT_EQ(GetColor(), 15);
  SetColor(3);
  PutPixel(10, 10, 9);
  PutPixel(639, 349, 0x1E);  // only the colour number's four bits are kept
  EXPECT_EQ(GetPixel(10, 10), 9);
  EXPECT_EQ(GetPixel(639, 349), 14);
  EXPECT_EQ(GetPixel(640, 10), 0);
  EXPECT_EQ(GetPixel(-1, 10), 0);
  // SetColor(3) must not survive this round trip, and the pixel at (10, 10) must be cleared.
  RestoreCrtMode();
  SetGraphMode(GetGraphMode());
  EXPECT_EQ(GraphResult(), GrOk);
  EXPECT_EQ(GetMaxY(), 349);
  EXPECT_EQ(GetPixel(10, 10), 0);
  EXPECT_EQ(GetColor(), 15);
  // Mode 7 is past the end of the driver's mode list, which has six entries.
  SetGraphMode(7);
  EXPECT_EQ(GraphResult(), GrInvalidMode);
  CloseGraph();
  SetGraphMode(EGAHi);
  EXPECT_EQ(GraphResult(), GrNoInitGraph);
}

TEST_F(GraphTest, RectangleLinesAndTextUseTheDrawingColour) {
  int driver = VGA;
  int mode = VGAHi;
  InitGraph(driver, mode, "");
  SetColor(6);
  Rectangle(0, 9, GetMaxX(), GetMaxY());
  // These are the corners plus one point on the top edge and one on the left edge. The two points
  // checked after the loop lie just inside and just above the outline.
  for (auto [x, y] : {std::pair{0, 9}, {639, 9}, {0, 479}, {639, 479}, {320, 9}, {0, 200}}) {
    EXPECT_EQ(GetPixel(x, y), 6) << x << "," << y;
  }
  EXPECT_EQ(GetPixel(1, 10), 0);
  EXPECT_EQ(GetPixel(0, 8), 0);
  SetColor(12);
  // The test expects this character to fill its whole 8 x 8 cell from (100, 100) to (107, 107),
  // with column 108 left clear.
  OutTextXY(100, 100, "\xDB");
  EXPECT_EQ(GetPixel(100, 100), 12);
  EXPECT_EQ(GetPixel(107, 107), 12);
  EXPECT_EQ(GetPixel(108, 107), 0);
}

TEST_F(GraphTest, CirclesAreRoundOnTheScreenInEveryMode) {
  struct CircleCase {
    int driver, mode, radius, xRadius, yRadius;
  };
  const CircleCase cases[] = {
      {VGA, VGAHi, 50, 50, 50}, {EGA, EGAHi, 48, 48, 35}, {CGA, 4, 24, 24, 10}};
  for (const CircleCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "driver " << c.driver << " mode " << c.mode);
    int driver = c.driver;
    int mode = c.mode;
    InitGraph(driver, mode, "");
    Circle(100, 80, c.radius);
    EXPECT_EQ(GetPixel(100 + c.xRadius, 80), 15);
    EXPECT_EQ(GetPixel(100 - c.xRadius, 80), 15);
    EXPECT_EQ(GetPixel(100, 80 - c.yRadius), 15);
    EXPECT_EQ(GetPixel(100, 80 + c.yRadius), 15);
    EXPECT_EQ(GetPixel(100, 80 - c.yRadius - 1), 0);
    int xAspect = 0;
    int yAspect = 0;
    GetAspectRatio(xAspect, yAspect);
    // GetAspectRatio must describe the same proportion that Circle used, to within half a pixel.
    EXPECT_NEAR(static_cast<double>(c.radius) * xAspect / yAspect, c.yRadius, 0.5);
    CloseGraph();
  }
}

TEST_F(GraphTest, DrawingBeforeInitGraphOrAfterCloseGraphIsIgnored) {
  PutPixel(1, 1, 5);
  Line(0, 0, 100, 100);
  Circle(10, 10, 5);
  OutTextXY(0, 0, "x");
  EXPECT_EQ(GetPixel(1, 1), 0);
  // The countdown runs out three times. Each time PixelTick only resets it, because graphics is
  // not active.
  for (int i = 0; i < 3 * PixelTickInterval; ++i) {  // the countdown runs out harmlessly
    PutPixel(i, 0, 1);
  }
}

}  // namespace
}  // namespace graph
