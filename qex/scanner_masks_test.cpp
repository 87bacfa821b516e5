/*
 * Checks that the baseline routine, and the AVX2 routine when the processor has it, compute the
 * same two 64-bit masks per 64-byte block as a plain byte-by-byte reference. Bit i of each mask
 * describes byte i of its block: the identifier mask marks word characters and the stop mask marks
 * bytes the scanner must halt on. The two flags widen the stop set: one adds the caret, the other
 * adds the comment and string characters and turns on the identifier bits.
 */
#include "qex/scanner_masks.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

namespace qex {
namespace {

// The masks as the scanner relies on them, byte by byte.
BlockMasks Expected(const std::uint8_t* bytes, bool caret, bool words) {
  BlockMasks masks;
  // Bit i stands for byte i, so the block's first byte is the lowest bit of each mask.
  for (int i = 0; i < 64; ++i) {
    const std::uint8_t b = bytes[i];
    // Letters, digits and underscore count only when words is set; with it off the identifier mask
    // stays zero.
    const bool word = words && ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') ||
                                (b >= '0' && b <= '9') || b == '_');
    // The b != 0 guard keeps strchr from matching the string's terminating zero for byte 0, which
    // already stops as a control byte.
    const bool stop = b <= 0x1F || b == 0x7F || b == 0xFF || (caret && b == '^') ||
                      (words && b != 0 && std::strchr("'(*{|}~", b) != nullptr);
    masks.identifier |= static_cast<std::uint64_t>(word) << i;
    masks.stop |= static_cast<std::uint64_t>(stop) << i;
  }
  return masks;
}

// Every byte value at every offset of a block, for each kind of looking and each setting, over
// many blocks in one go.
TEST(QexScannerMasks, EveryWayOfLookingGivesTheSameMasks) {
  constexpr std::size_t Blocks = 256;
  std::vector<std::uint8_t> bytes(64 * Blocks);
  for (std::size_t first = 0; first < Blocks; ++first) {
    for (std::size_t i = 0; i < 64; ++i) {
      // The byte is first + 37*i modulo 256, so block 1 offset 2 holds 75. Since 37 is odd, a
      // block's 64 offsets hold distinct values, and for a fixed offset the 256 blocks hold every
      // byte value once.
      bytes[64 * first + i] = static_cast<std::uint8_t>(first + i * 37);
    }
  }
  // Bit 0 of setting is the caret flag and bit 1 the words flag, so the four passes cover every
  // combination.
  for (int setting = 0; setting < 4; ++setting) {
    const bool caret = (setting & 1) != 0;
    const bool words = (setting & 2) != 0;
    std::vector<BlockMasks> baseline(Blocks);
    std::vector<BlockMasks> avx2(Blocks);
    LookAtBlocksBaseline(bytes.data(), Blocks, caret, words, baseline.data());
    // Without AVX2 only the baseline results are compared.
    if (HaveAvx2()) {
      LookAtBlocksAvx2(bytes.data(), Blocks, caret, words, avx2.data());
    }
    for (std::size_t block = 0; block < Blocks; ++block) {
      const BlockMasks expected = Expected(bytes.data() + 64 * block, caret, words);
      EXPECT_EQ(baseline[block].identifier, expected.identifier) << block << " " << setting;
      EXPECT_EQ(baseline[block].stop, expected.stop) << block << " " << setting;
      if (HaveAvx2()) {
        EXPECT_EQ(avx2[block].identifier, expected.identifier) << block << " " << setting;
        EXPECT_EQ(avx2[block].stop, expected.stop) << block << " " << setting;
      }
    }
  }
}

}  // namespace
}  // namespace qex
