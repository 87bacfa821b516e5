/*
 * Keeps the recorded texts bounded. RecordTextRun appends only while recording is on. Once Limit
 * runs are held, it drops the runs TextRunIntact finds drawn over, and then the oldest half if the
 * list is still full. TextRunIntact rereads the framebuffer against the glyph bits, so its answer
 * depends on the buffer's current contents.
 */
#include "platform/graph/text_runs.h"

#include <algorithm>
#include <utility>

#include "platform/graph/font.h"

namespace graph {

namespace {

// Texts kept at most; a screen holds far fewer, so only a program that keeps drawing text
// without clearing reaches it.
constexpr std::size_t Limit = 2048;

}  // namespace

void RecordTextRun(TextRuns& texts, const FrameBuffer& buffer, TextRun run) {
  if (!texts.recording) {
    return;
  }
  if (texts.runs.size() >= Limit) {
    std::erase_if(texts.runs, [&](const TextRun& old) { return !TextRunIntact(buffer, old); });
    if (texts.runs.size() >= Limit) {
      // If pruning leaves the list full, dropping the oldest Limit / 2 = 1024 runs leaves room for
      // the next 1023 texts before pruning runs again.
      texts.runs.erase(texts.runs.begin(), texts.runs.begin() + Limit / 2);
    }
  }
  texts.runs.push_back(std::move(run));
}

bool TextRunIntact(const FrameBuffer& buffer, const TextRun& run) {
  for (std::size_t i = 0; i < run.cp437.size(); ++i) {
    const auto code = static_cast<unsigned char>(run.cp437[i]);
    // Glyph i starts GlyphSize pixels to the right of the previous one.
    const long left = run.x + static_cast<long>(i) * GlyphSize;
    for (int row = 0; row < GlyphSize; ++row) {
      const long y = static_cast<long>(run.y) + row;
      const std::uint8_t bits = GlyphRow(code, row);
      for (int column = 0; column < GlyphSize; ++column) {
        const long x = left + column;
        // Only the set glyph pixels that lie on the buffer are compared. A text entirely off
        // screen therefore counts as intact.
        if ((bits & (0x80 >> column)) == 0 || x < 0 || y < 0 || x >= buffer.width ||
            y >= buffer.height) {
          continue;
        }
        if (buffer.pixels[y * buffer.width + x] != run.colour) {
          return false;
        }
      }
    }
  }
  return true;
}

}  // namespace graph
