/*
 * Tests the rasteriser and font through properties rather than fixed pictures. Each test draws
 * into a fresh Canvas, reads the set pixels back as coordinate sets and checks them for symmetry,
 * reversal, end points, or agreement with a window cut from a larger drawing. Clipping is checked
 * by drawing a shape whole on a 140 x 110 canvas and again, shifted by (-50, -40), on a 40 x 30
 * one; the small canvas must match what Window cuts from the large one. Calls with INT_MIN,
 * INT_MAX and LLONG_MAX show that nothing is written outside the buffer. The Font tests read
 * GlyphRow directly and assert that the glyph table is legible.
 */
#include "platform/graph/raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "platform/graph/font.h"

namespace graph {
namespace {

using Pixels = std::set<std::pair<int, int>>;

// A framebuffer of its own for each test, with the set pixels read back as coordinates.
struct Canvas {
  // Storage is sized with a size_t product so that width times height cannot overflow int. Members
  // are built in declaration order, and storage is declared before buffer, so buffer's pointer
  // into it is valid.
  Canvas(int width, int height)
      : storage(static_cast<std::size_t>(width) * height, 0),
        buffer{storage.data(), width, height} {}
  // Collects every non-zero pixel, rows then columns. Two Canvases therefore compare equal exactly
  // when the same positions are set, whatever colours those pixels have.
  Pixels Set() const {
    Pixels set;
    for (int y = 0; y < buffer.height; ++y) {
      for (int x = 0; x < buffer.width; ++x) {
        if (At(x, y) != 0) {
          set.insert({x, y});
        }
      }
    }
    return set;
  }
  // Index is row-major, y * width + x, with no bounds check, so callers must keep x and y inside
  // the canvas.
  int At(int x, int y) const { return storage[y * buffer.width + x]; }
  std::vector<std::uint8_t> storage;
  FrameBuffer buffer;
};

// What a shape leaves on a 40 x 30 window at (wx, wy) of a larger picture, in window
// coordinates: clipping must keep exactly these pixels.
Pixels Window(const Pixels& whole, int wx, int wy) {
  // Keeps the pixels in [wx, wx + 40) x [wy, wy + 30) and shifts them by (-wx, -wy). With the
  // window at (50, 40), the whole-picture pixel (55, 45) becomes (5, 5), and (90, 45) is dropped
  // because 90 is not below 90.
  Pixels part;
  for (auto [x, y] : whole) {
    if (x >= wx && x < wx + 40 && y >= wy && y < wy + 30) {
      part.insert({x - wx, y - wy});
    }
  }
  return part;
}

// End points of one line, in the coordinates of the canvas it is drawn on.
struct LineCase {
  int x1, y1, x2, y2;
};

// Each line is drawn in both directions on separate canvases. The pixel count must be max(|dx|,
// |dy|) + 1, one pixel per step along the major axis; for example, (1, 1) to (38, 9) has 37 steps
// and so 38 pixels.
TEST(DrawLine, CoversBothEndsOnePixelPerStepAndIsTheSameEitherWay) {
  const LineCase cases[] = {{5, 5, 30, 5}, {5, 5, 5, 25},  {2, 3, 22, 23},
                            {1, 1, 38, 9}, {38, 2, 3, 27}, {10, 28, 14, 1},
                            {7, 7, 7, 7},  {0, 29, 39, 0}, {3, 4, 9, 7}};
  for (const LineCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2);
    Canvas forward(40, 30);
    Canvas backward(40, 30);
    DrawLine(forward.buffer, c.x1, c.y1, c.x2, c.y2, 9);
    DrawLine(backward.buffer, c.x2, c.y2, c.x1, c.y1, 9);
    EXPECT_EQ(forward.Set(), backward.Set());
    EXPECT_EQ(forward.At(c.x1, c.y1), 9);
    EXPECT_EQ(forward.At(c.x2, c.y2), 9);
    const int steps = std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1));
    EXPECT_EQ(forward.Set().size(), static_cast<std::size_t>(steps + 1));
    for (auto [x, y] : forward.Set()) {  // no pixel strays from the ideal line
      // This cross product, divided by the major-axis length, is the pixel's distance from the
      // ideal line along the minor axis. For (3, 4) to (9, 7), the pixel (5, 5) gives 6 * 1 - 3 *
      // 2 = 0.
      const double cross = static_cast<double>(c.x2 - c.x1) * (y - c.y1) -
                           static_cast<double>(c.y2 - c.y1) * (x - c.x1);
      // max(1, steps) keeps the zero-step point case (7, 7) to (7, 7) from dividing by zero. The
      // 1e-9 absorbs rounding at exact half-pixel ties.
      EXPECT_LE(std::abs(cross) / std::max(1, steps), 0.5 + 1e-9);
    }
  }
}

// The window's pixels must equal the whole line's pixels that fall in x 50..89 and y 40..69. A
// clipped line must therefore make the same pixel choices as the unclipped line, not restart its
// stepping at the edge.
TEST(DrawLine, IsClippedAtEveryEdgeToWhatTheWholeLineShows) {
  // The window sits at (50, 40) of a 140 x 110 picture; the lines leave it at every edge.
  const LineCase cases[] = {{30, 45, 120, 60}, {55, 10, 70, 100}, {10, 10, 130, 100},
                            {85, 20, 45, 95},  {0, 69, 139, 41},  {60, 0, 60, 109},
                            {20, 55, 50, 55},  {100, 55, 89, 55}};
  for (const LineCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2);
    Canvas whole(140, 110);
    Canvas window(40, 30);
    DrawLine(whole.buffer, c.x1, c.y1, c.x2, c.y2, 1);
    DrawLine(window.buffer, c.x1 - 50, c.y1 - 40, c.x2 - 50, c.y2 - 40, 1);
    EXPECT_EQ(window.Set(), Window(whole.Set(), 50, 40));
  }
}

TEST(DrawLine, HugeAndNegativeCoordinatesDrawOnlyTheVisiblePart) {
  Canvas diagonal(40, 30);
  // From INT_MIN to INT_MAX on both axes the line is exactly x == y. It crosses the 40 x 30 buffer
  // from (0, 0) and leaves at the bottom edge after (29, 29).
  DrawLine(diagonal.buffer, INT_MIN, INT_MIN, INT_MAX, INT_MAX, 1);
  Pixels expected;
  for (int i = 0; i < 30; ++i) {
    expected.insert({i, i});
  }
  EXPECT_EQ(diagonal.Set(), expected);

  Canvas row(40, 30);
  // Drawn right to left across the whole int range, row 10 must receive exactly 40 pixels, one
  // full row.
  DrawLine(row.buffer, INT_MAX, 10, INT_MIN, 10, 1);
  EXPECT_EQ(row.Set().size(), 40u);

  // All three lines miss the buffer: one runs along row -1 just above it and one runs down column
  // 40 just past its right edge. Nothing may be written.
  Canvas outside(40, 30);
  DrawLine(outside.buffer, -5, -1, INT_MAX, -1, 1);
  DrawLine(outside.buffer, INT_MIN, 40, INT_MAX, INT_MIN, 1);  // passes below and left
  DrawLine(outside.buffer, 40, INT_MIN, 40, INT_MAX, 1);
  EXPECT_TRUE(outside.Set().empty());
}

// Pixels reachable from (x, y) by steps up, down, left and right over unset pixels.
bool LeaksToBorder(const Canvas& canvas, int x, int y) {
  // Depth-first flood fill. Reaching the outermost row or column means the region is open. That
  // check comes before the neighbours are read, so every read stays inside the buffer. The start
  // pixel itself is never tested, so callers pass an unset interior point.
  std::vector<std::pair<int, int>> todo{{x, y}};
  std::set<std::pair<int, int>> seen{{x, y}};
  while (!todo.empty()) {
    auto [px, py] = todo.back();
    todo.pop_back();
    if (px == 0 || py == 0 || px == canvas.buffer.width - 1 || py == canvas.buffer.height - 1) {
      return true;
    }
    for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
      std::pair next{px + dx, py + dy};
      // seen.insert(...).second is true only the first time, so each pixel is queued at most once
      // and the search ends.
      if (canvas.At(next.first, next.second) == 0 && seen.insert(next).second) {
        todo.push_back(next);
      }
    }
  }
  return false;
}

// Each whole ellipse centred at (50, 50) must mirror onto itself about x = 50 and y = 50 (100 - x
// reflects) and stay within its radii. It must also touch all four axis extremes, leave the centre
// unset, and enclose the centre so that no four-connected path of unset pixels leads out.
TEST(DrawEllipseArc, WholeOutlinesAreClosedSymmetricAndReachTheirRadii) {
  const std::pair<int, int> radii[] = {{1, 1},  {2, 2},   {3, 2},  {10, 5},
                                       {5, 20}, {30, 30}, {37, 28}};
  for (auto [a, b] : radii) {
    SCOPED_TRACE(testing::Message() << a << " x " << b);
    Canvas canvas(100, 100);
    DrawEllipseArc(canvas.buffer, 50, 50, 0, 360, a, b, 5);
    const Pixels set = canvas.Set();
    for (auto [x, y] : set) {
      EXPECT_TRUE(set.count({100 - x, y})) << x << "," << y;
      EXPECT_TRUE(set.count({x, 100 - y})) << x << "," << y;
      EXPECT_LE(std::abs(x - 50), a);
      EXPECT_LE(std::abs(y - 50), b);
    }
    for (auto [x, y] : {std::pair{50 + a, 50}, {50 - a, 50}, {50, 50 + b}, {50, 50 - b}}) {
      EXPECT_EQ(canvas.At(x, y), 5) << x << "," << y;
    }
    EXPECT_EQ(canvas.At(50, 50), 0);
    EXPECT_FALSE(LeaksToBorder(canvas, 50, 50));
  }
}

// Radii are 20 across and 10 up. End points are given with y upward, so an offset (dx, dy) is
// checked at canvas (50 + dx, 50 - dy). The flags bound the arc to half planes through the centre.
TEST(DrawEllipseArc, PartialArcsStartAndEndWhereTheyShould) {
  struct ArcCase {
    int start, end;
    std::pair<int, int> first, last;  // offsets (y upward) of the end points
    bool right, left, up, down;       // the half planes the arc may reach into
  };
  // 270 to 90 runs counter-clockwise through 0 degrees and must never reach left of x = 50. -90
  // and 450 must act as 270 and 90. At 45 degrees the end point is (20 cos 45, 10 sin 45), about
  // (14.1, 7.1), expected at (14, 7).
  const ArcCase cases[] = {
      {0, 90, {20, 0}, {0, 10}, true, false, true, false},
      {90, 180, {0, 10}, {-20, 0}, false, true, true, false},
      {180, 270, {-20, 0}, {0, -10}, false, true, false, true},
      {270, 90, {0, -10}, {0, 10}, true, false, true, true},    // through 0 degrees
      {-90, 0, {0, -10}, {20, 0}, true, false, false, true},    // negative angles
      {450, 540, {0, 10}, {-20, 0}, false, true, true, false},  // beyond a turn
      {45, 135, {14, 7}, {-14, 7}, true, true, true, false},
  };
  for (const ArcCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " to " << c.end);
    Canvas canvas(100, 100);
    DrawEllipseArc(canvas.buffer, 50, 50, c.start, c.end, 20, 10, 3);
    EXPECT_EQ(canvas.At(50 + c.first.first, 50 - c.first.second), 3);
    EXPECT_EQ(canvas.At(50 + c.last.first, 50 - c.last.second), 3);
    for (auto [x, y] : canvas.Set()) {
      EXPECT_TRUE(c.right || x <= 50) << x << "," << y;
      EXPECT_TRUE(c.left || x >= 50) << x << "," << y;
      EXPECT_TRUE(c.up || y >= 50) << x << "," << y;
      EXPECT_TRUE(c.down || y <= 50) << x << "," << y;
    }
  }
}

TEST(DrawEllipseArc, ZeroRadiiGiveLinesAndPointsAndNegativeRadiiNothing) {
  struct FlatCase {
    int start, end, xRadius, yRadius;
    int left, top, right, bottom;  // the line drawn, -1 for nothing
  };
  // xRadius 0 with yRadius 5 is the vertical segment x = 20, y 15..25. Its arc 0 to 90 keeps only
  // the upper half, y 15..20, since up is toward smaller canvas y. Radii 6 x 0 from 90 to 270 keep
  // the left half, x 14..20.
  const FlatCase cases[] = {
      {0, 360, 0, 5, 20, 15, 20, 25},  {0, 360, 6, 0, 14, 20, 26, 20},
      {0, 360, 0, 0, 20, 20, 20, 20},  {0, 90, 0, 5, 20, 15, 20, 20},
      {90, 270, 6, 0, 14, 20, 20, 20}, {0, 360, -1, 5, -1, -1, -1, -1},
      {0, 360, 5, -3, -1, -1, -1, -1},
  };
  for (const FlatCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.start << " to " << c.end << ", " << c.xRadius << " x " << c.yRadius);
    Canvas canvas(40, 40);
    DrawEllipseArc(canvas.buffer, 20, 20, c.start, c.end, c.xRadius, c.yRadius, 2);
    Pixels expected;
    // A left of -1 marks the cases that must draw nothing, leaving expected empty.
    if (c.left >= 0) {
      for (int y = c.top; y <= c.bottom; ++y) {
        for (int x = c.left; x <= c.right; ++x) {
          expected.insert({x, y});
        }
      }
    }
    EXPECT_EQ(canvas.Set(), expected);
  }
}

// Four whole ellipses, some reaching well past the window, are compared between the whole picture
// and the shifted window, as for lines.
TEST(DrawEllipseArc, IsClippedToWhatTheWholeOutlineShowsWhateverTheValues) {
  const int centres[][4] = {{70, 55, 30, 20}, {45, 45, 10, 40}, {95, 75, 40, 25}, {70, 30, 60, 12}};
  for (auto [x, y, a, b] : centres) {
    SCOPED_TRACE(testing::Message() << x << "," << y << " " << a << " x " << b);
    Canvas whole(140, 110);
    Canvas window(40, 30);
    DrawEllipseArc(whole.buffer, x, y, 0, 360, a, b, 1);
    DrawEllipseArc(window.buffer, x - 50, y - 40, 0, 360, a, b, 1);
    EXPECT_EQ(window.Set(), Window(whole.Set(), 50, 40));
  }
  Canvas huge(40, 30);
  // With the centre and radii far off the buffer, the returned count of pixels looked at must stay
  // at most 200, since only the part that can reach the buffer is to be walked.
  EXPECT_LE(DrawEllipseArc(huge.buffer, INT_MIN, INT_MAX, 0, 360, INT_MAX, INT_MAX, 1), 200);
  // INT_MIN to INT_MAX degrees spans more than a turn, so it is a whole outline at radii far
  // beyond the buffer. These last calls need only not fill all 1200 pixels.
  DrawEllipseArc(huge.buffer, 20, 15, INT_MIN, INT_MAX, LLONG_MAX / 4, LLONG_MAX / 4, 1);
  DrawEllipseArc(huge.buffer, 20, 15, 10, 20, INT_MAX, 0, 1);
  EXPECT_TRUE(huge.Set().size() < std::size_t{40} * 30);
}

TEST(DrawText, PutsEachGlyphTopLeftAtThePointAndClips) {
  Canvas canvas(40, 30);
  // Together the glyphs cover x 3..18 and y 5..12, 2 x 64 = 128 pixels. That makes (18, 12) the
  // last set pixel and puts (2, 5), (3, 4) and (19, 5) just outside.
  DrawText(canvas.buffer, 3, 5, "\xDB\xDB", 7);  // two full blocks
  EXPECT_EQ(canvas.At(3, 5), 7);
  EXPECT_EQ(canvas.At(18, 12), 7);
  EXPECT_EQ(canvas.Set().size(), 128u);
  EXPECT_EQ(canvas.At(2, 5), 0);
  EXPECT_EQ(canvas.At(3, 4), 0);
  EXPECT_EQ(canvas.At(19, 5), 0);

  Canvas letter(40, 30);
  DrawText(letter.buffer, 10, 10, "A", 15);
  for (int row = 0; row < GlyphSize; ++row) {
    for (int column = 0; column < GlyphSize; ++column) {
      // Row bits are read most significant first: column 0 is mask 0x80 and column 7 is 0x01.
      // Every pixel of 'A' must match GlyphRow bit for bit.
      const bool set = GlyphRow('A', row) & (0x80 >> column);
      EXPECT_EQ(letter.At(10 + column, 10 + row), set ? 15 : 0);
    }
  }

  Canvas clipped(40, 30);
  DrawText(clipped.buffer, -4, -4, "\xDB", 1);
  DrawText(clipped.buffer, 36, 26, "\xDB\xDB\xDB", 1);
  DrawText(clipped.buffer, INT_MAX - 3, 0, "\xDB\xDB", 1);
  DrawText(clipped.buffer, INT_MIN, INT_MIN, "\xDB", 1);
  // Only 32 pixels land. The block at (-4, -4) leaves 4 x 4 of itself. The first block at (36, 26)
  // leaves another 4 x 4. The rest start past x 39 or y 29, or at INT_MAX - 3 or INT_MIN.
  EXPECT_EQ(clipped.Set().size(), 32u);
}

TEST(Font, EveryCharacterButTheBlanksHasAGlyph) {
  // Across all 256 codes, the OR of the rows must be zero for 0, 0x20 and 0xFF and non-zero for
  // every other code.
  for (int code = 0; code < 256; ++code) {
    int bits = 0;
    for (int row = 0; row < GlyphSize; ++row) {
      bits |= GlyphRow(static_cast<unsigned char>(code), row);
    }
    const bool blank = code == 0 || code == 0x20 || code == 0xFF;
    EXPECT_EQ(bits == 0, blank) << code;
  }
}

// File names such as METHANE.ZEV and WATER.ZEV stay readable: these glyphs differ in more
// than a pixel or two.
TEST(Font, LettersEasilyMixedUpDifferClearly) {
  // Differing pixels are counted by XOR of each pair of rows and popcount. Each pair must differ
  // in at least 5 of its 64 pixels.
  const std::pair<unsigned char, unsigned char> pairs[] = {{'H', 'M'}, {'H', 'N'}, {'H', 'W'},
                                                           {'M', 'N'}, {'M', 'W'}, {'N', 'W'}};
  for (auto [a, b] : pairs) {
    SCOPED_TRACE(testing::Message() << a << " " << b);
    int differing = 0;
    for (int row = 0; row < GlyphSize; ++row) {
      differing += std::popcount(static_cast<unsigned>(GlyphRow(a, row) ^ GlyphRow(b, row)));
    }
    EXPECT_GE(differing, 5);
  }
}

// The menu's "<S>kizze" must not read "(S)kizze": an angle comes to a point in one row.
TEST(Font, AngleBracketsComeToAPointUnlikeParentheses) {
  struct PointCase {
    unsigned char code;
    bool towardLeft;  // the side of the point (or bulge)
    bool pointed;
  };
  const PointCase cases[] = {{'<', true, true}, {'>', false, true}, {'(', true, false}};
  for (const PointCase& c : cases) {
    SCOPED_TRACE(c.code);
    std::vector<int> edges;  // per drawn row: its outermost pixel on that side, outward > 0
    for (int row = 0; row < GlyphSize; ++row) {
      for (int i = 0; i < GlyphSize; ++i) {
        // i runs outward from the chosen side; for the right side, column goes from 7 down to 0,
        // so the first set bit found is the outermost.
        const int column = c.towardLeft ? i : GlyphSize - 1 - i;
        if (GlyphRow(c.code, row) & (0x80 >> column)) {
          edges.push_back(c.towardLeft ? -column : column);
          break;
        }
      }
    }
    // A pointed glyph reaches its extreme in exactly one row, while '(' must reach it in two or
    // more.
    const int extreme = *std::max_element(edges.begin(), edges.end());
    EXPECT_EQ(std::count(edges.begin(), edges.end(), extreme) == 1, c.pointed);
  }
}

}  // namespace
}  // namespace graph
