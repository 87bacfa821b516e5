// Drawing on a framebuffer, knowing nothing of modes or displays. Every routine clips to the
// buffer and walks only the part of a shape that can be on it, so any coordinates and radii,
// however large or negative, cost at most a few passes over the buffer's width and height.
// Each returns the number of pixels it looked at, for the display's pacing.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/graph/graph_backend.h"

namespace graph {

// A straight line covering both end points; the same pixels whichever end comes first.
long DrawLine(const FrameBuffer& buffer, int x1, int y1, int x2, int y2, std::uint8_t colour);

// An elliptical arc, counter-clockwise from startAngle to endAngle degrees (0 = right, 90 =
// up); a span of 360 degrees or more is the whole outline. Radii of 0 give a line or a point;
// a negative radius draws nothing.
long DrawEllipseArc(const FrameBuffer& buffer, int x, int y, int startAngle, int endAngle,
                    long long xRadius, long long yRadius, std::uint8_t colour);

// Text in the 8 x 8 font, the first glyph's top left pixel at (x, y); only the glyphs' set
// pixels are drawn.
long DrawText(const FrameBuffer& buffer, int x, int y, std::string_view cp437, std::uint8_t colour);

}  // namespace graph
