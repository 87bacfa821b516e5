// Writes a framebuffer of colour numbers as an 8-bit palette PNG.
#pragma once

#include <string>

#include "platform/graph/graph_backend.h"

namespace graph {

// Writes the buffer to path: 8 bits a pixel, the pixel values the colour numbers, the
// standard 16-colour palette, the pixel aspect of a 4:3 screen. On failure returns false,
// says why in error and leaves no file at path.
bool WritePalettePng(const std::string& path, const FrameBuffer& buffer, std::string& error);

}  // namespace graph
