#include "platform/graph/raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/graph/font.h"

namespace graph {
namespace {

void Plot(const FrameBuffer& buffer, long long x, long long y, std::uint8_t colour) {
  if (x >= 0 && y >= 0 && x < buffer.width && y < buffer.height) {
    buffer.pixels[y * buffer.width + x] = colour;
  }
}

// A line along its major axis a (x or y) with the minor axis b following it. The minor
// offset at major step n is floor((2 n |db| + da) / (2 da)), the nearest pixel with ties
// away from the start; it is computed once, exactly, for the first step on the buffer and
// then carried on with the usual error term.
long WalkLine(const FrameBuffer& buffer, long long a1, long long b1, long long a2, long long b2,
              bool xMajor, std::uint8_t colour) {
  if (a1 > a2) {
    std::swap(a1, a2);
    std::swap(b1, b2);
  }
  const long long majorLimit = xMajor ? buffer.width : buffer.height;
  const long long minorLimit = xMajor ? buffer.height : buffer.width;
  const long long first = std::max(a1, 0LL);
  const long long last = std::min(a2, majorLimit - 1);
  if (first > last) {
    return 0;
  }
  const long long da = a2 - a1;
  const long long db = std::llabs(b2 - b1);
  const long long step = b2 < b1 ? -1 : 1;
  long long b = b1;
  long long error = 0;  // numerator beyond the offset already taken, below 2 da
  if (da > 0) {
    const __int128 twiceDa = static_cast<__int128>(da) * 2;
    const __int128 numerator = static_cast<__int128>(first - a1) * 2 * db + da;
    b = b1 + step * static_cast<long long>(numerator / twiceDa);
    error = static_cast<long long>(numerator % twiceDa);
  }
  long count = 0;
  for (long long a = first; a <= last; ++a) {
    if ((step > 0 && b >= minorLimit) || (step < 0 && b < 0)) {
      break;
    }
    if (xMajor) {
      Plot(buffer, a, b, colour);
    } else {
      Plot(buffer, b, a, colour);
    }
    ++count;
    error += 2 * db;
    if (error >= 2 * da) {
      error -= 2 * da;
      b += step;
    }
  }
  return count;
}

// The angles an arc covers, in degrees: start in [0, 360), end in [start, start + 360].
struct ArcRange {
  bool whole = false;
  double start = 0.0;
  double end = 0.0;
};

ArcRange MakeArcRange(int startAngle, int endAngle) {
  const long long span = static_cast<long long>(endAngle) - startAngle;
  if (span >= 360 || span <= -360) {
    return {true, 0.0, 360.0};
  }
  const long long start = ((startAngle % 360) + 360) % 360;
  const long long sweep = ((span % 360) + 360) % 360;  // counter-clockwise from the start
  return {false, static_cast<double>(start), static_cast<double>(start + sweep)};
}

bool InArc(const ArcRange& range, double degrees) {
  constexpr double Slack = 1e-9;
  if (range.whole) {
    return true;
  }
  if (degrees < range.start - Slack) {
    degrees += 360.0;
  }
  return degrees <= range.end + Slack;
}

constexpr double Pi = 3.14159265358979323846;

double Radians(double degrees) {
  return degrees * Pi / 180.0;
}

// The point of the outline at an angle, as a pixel offset (y upward).
struct Offset {
  long long dx = 0;
  long long dy = 0;
};

Offset PointAt(double degrees, long long xRadius, long long yRadius) {
  const double radians = Radians(degrees);
  return {std::llround(static_cast<double>(xRadius) * std::cos(radians)),
          std::llround(static_cast<double>(yRadius) * std::sin(radians))};
}

// Half the chord of an ellipse with semi-axes along and across at distance k from its centre
// along the across axis: along * sqrt(1 - (k / across)^2), rounded.
long long HalfChord(long long along, long long across, long long k) {
  if (across == 0) {
    return along;
  }
  const long double rest = static_cast<long double>(across - k) * (across + k);
  return std::llround(static_cast<long double>(along) * std::sqrt(rest) / across);
}

// An arc of an ellipse with a zero radius is part of a line: the arc's extreme cosines (or
// sines) give its ends.
long DrawFlatArc(const FrameBuffer& buffer, long long x, long long y, const ArcRange& range,
                 long long xRadius, long long yRadius, std::uint8_t colour) {
  const bool vertical = xRadius == 0;
  auto along = [&](double degrees) {
    return vertical ? std::sin(Radians(degrees)) : std::cos(Radians(degrees));
  };
  double low = std::min(along(range.start), along(range.end));
  double high = std::max(along(range.start), along(range.end));
  const double top = vertical ? 90.0 : 0.0;  // where along() is 1; it is -1 180 degrees on
  for (double extreme : {top, top + 180.0, top + 360.0}) {
    if (range.whole || (extreme >= range.start && extreme <= range.end)) {
      const double value = along(extreme);
      low = std::min(low, value);
      high = std::max(high, value);
    }
  }
  const long long radius = vertical ? yRadius : xRadius;
  const long long from = std::llround(low * static_cast<double>(radius));
  const long long to = std::llround(high * static_cast<double>(radius));
  if (vertical) {
    return WalkLine(buffer, y - to, x, y - from, x, false, colour);
  }
  return WalkLine(buffer, x + from, y, x + to, y, true, colour);
}

}  // namespace

long DrawLine(const FrameBuffer& buffer, int x1, int y1, int x2, int y2, std::uint8_t colour) {
  const long long dx = std::llabs(static_cast<long long>(x2) - x1);
  const long long dy = std::llabs(static_cast<long long>(y2) - y1);
  if (dx >= dy) {
    return WalkLine(buffer, x1, y1, x2, y2, true, colour);
  }
  return WalkLine(buffer, y1, x1, y2, x2, false, colour);
}

// The outline is the union of two samplings of the curve, one pixel per row (the steep parts)
// and one per column (the flat parts): together they close it, symmetric about the centre by
// construction. Only rows and columns on the buffer are visited.
long DrawEllipseArc(const FrameBuffer& buffer, int x, int y, int startAngle, int endAngle,
                    long long xRadius, long long yRadius, std::uint8_t colour) {
  if (xRadius < 0 || yRadius < 0) {
    return 0;
  }
  const ArcRange range = MakeArcRange(startAngle, endAngle);
  if (xRadius == 0 || yRadius == 0) {
    return DrawFlatArc(buffer, x, y, range, xRadius, yRadius, colour);
  }
  const long long cx = x;
  const long long cy = y;
  long count = 0;
  auto plotOffset = [&](long long dx, long long dy) {
    const double degrees = std::atan2(static_cast<double>(dy) / static_cast<double>(yRadius),
                                      static_cast<double>(dx) / static_cast<double>(xRadius)) *
                           180.0 / Pi;
    if (InArc(range, degrees < 0.0 ? degrees + 360.0 : degrees)) {
      Plot(buffer, cx + dx, cy - dy, colour);
    }
    ++count;
  };
  const long long rowFirst = std::max(cy - yRadius, 0LL);
  const long long rowLast = std::min(cy + yRadius, static_cast<long long>(buffer.height) - 1);
  for (long long row = rowFirst; row <= rowLast; ++row) {
    const long long dy = cy - row;
    const long long dx = HalfChord(xRadius, yRadius, std::llabs(dy));
    plotOffset(dx, dy);
    plotOffset(-dx, dy);
  }
  const long long columnFirst = std::max(cx - xRadius, 0LL);
  const long long columnLast = std::min(cx + xRadius, static_cast<long long>(buffer.width) - 1);
  for (long long column = columnFirst; column <= columnLast; ++column) {
    const long long dx = column - cx;
    const long long dy = HalfChord(yRadius, xRadius, std::llabs(dx));
    plotOffset(dx, dy);
    plotOffset(dx, -dy);
  }
  if (!range.whole) {
    for (double degrees : {range.start, range.end}) {
      const Offset end = PointAt(degrees, xRadius, yRadius);
      Plot(buffer, cx + end.dx, cy - end.dy, colour);
    }
  }
  return count;
}

long DrawText(const FrameBuffer& buffer, int x, int y, std::string_view cp437,
              std::uint8_t colour) {
  if (static_cast<long long>(y) + GlyphSize <= 0 || y >= buffer.height) {
    return 0;
  }
  long count = 0;
  long long left = x;
  for (char character : cp437) {
    if (left >= buffer.width) {
      break;
    }
    if (left + GlyphSize > 0) {
      for (int row = 0; row < GlyphSize; ++row) {
        const std::uint8_t bits = GlyphRow(static_cast<unsigned char>(character), row);
        for (int column = 0; column < GlyphSize; ++column) {
          if (bits & (0x80 >> column)) {
            Plot(buffer, left + column, static_cast<long long>(y) + row, colour);
          }
        }
      }
      count += long{GlyphSize} * GlyphSize;
    }
    left += GlyphSize;
  }
  return count;
}

}  // namespace graph
