// Byte classes of 64 source bytes at once, as bit masks (bit i for the byte at offset i), for
// the scanner's copying once no key can come.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace qex {

// What 64 bytes hold: bytes that continue a word, and bytes that stop a stretch of copied
// text (the bytes the page writer does not copy as one byte of text, and the bytes that open
// or close comments and string literals).
struct BlockMasks {
  std::uint64_t identifier = 0;
  std::uint64_t stop = 0;
};

// The bytes that the page writer does not copy as one byte of text: all but 03-06, 15, 20-7E
// and 80-FE, and the caret on the help-database kind.
constexpr std::array<bool, 256> SpecialBytes(bool caret) {
  std::array<bool, 256> table{};
  for (int b = 0; b < 256; ++b) {
    table[b] = !((b >= 0x03 && b <= 0x06) || b == 0x15 || (b >= 0x20 && b <= 0x7E) ||
                 (b >= 0x80 && b <= 0xFE)) ||
               (caret && b == '^');
  }
  return table;
}

// The masks of `count` blocks of 64 bytes from `bytes` into `masks`, one per block: with
// `words`, the word bytes and the bytes of comments and string literals; the caret with
// `caret`. A few bytes that are plain text stop too (03-06, 15 and, with `words`, "|" and
// "~"): the scanner passes them on as text. Every way of looking below gives exactly these
// masks.
using BlockLook = void (*)(const std::uint8_t* bytes, std::size_t count, bool caret, bool words,
                           BlockMasks* masks);

// Looks with the instructions every processor of the build's target has (SSE2 on x86-64), or
// byte by byte.
void LookAtBlocksBaseline(const std::uint8_t* bytes, std::size_t count, bool caret, bool words,
                          BlockMasks* masks);

// Looks with AVX2 (two 32-byte table look-ups per byte class); only for a processor that has it
// (HaveAvx2).
void LookAtBlocksAvx2(const std::uint8_t* bytes, std::size_t count, bool caret, bool words,
                      BlockMasks* masks);

// True when this processor runs AVX2 instructions and the build can make them.
bool HaveAvx2();

// The fastest way of looking this processor has.
BlockLook FastestBlockLook();

}  // namespace qex
