#include "qex/scanner_masks.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace qex {
namespace {

// The masks as the scanner relies on them, byte by byte.
BlockMasks Expected(const std::uint8_t* bytes, bool caret, bool words) {
  BlockMasks masks;
  for (int i = 0; i < 64; ++i) {
    const std::uint8_t b = bytes[i];
    const bool word = words && ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') ||
                                (b >= '0' && b <= '9') || b == '_');
    const bool stop = b <= 0x1F || b == 0x7F || b == 0xFF || (caret && b == '^') ||
                      (words && b != 0 && std::strchr("'(*{|}~", b) != nullptr);
    masks.identifier |= static_cast<std::uint64_t>(word) << i;
    masks.stop |= static_cast<std::uint64_t>(stop) << i;
  }
  return masks;
}

// Every byte value at every offset of the block, for each kind of looking and each setting.
TEST(QexScannerMasks, EveryWayOfLookingGivesTheSameMasks) {
  for (int setting = 0; setting < 4; ++setting) {
    const bool caret = (setting & 1) != 0;
    const bool words = (setting & 2) != 0;
    for (int first = 0; first < 256; ++first) {
      std::array<std::uint8_t, 64> block{};
      for (int i = 0; i < 64; ++i) {
        block[i] = static_cast<std::uint8_t>(first + i * 37);
      }
      const BlockMasks expected = Expected(block.data(), caret, words);
      const BlockMasks baseline = LookAtBlockBaseline(block.data(), caret, words);
      EXPECT_EQ(baseline.identifier, expected.identifier) << first << " " << setting;
      EXPECT_EQ(baseline.stop, expected.stop) << first << " " << setting;
      if (HaveAvx2()) {
        const BlockMasks avx2 = LookAtBlockAvx2(block.data(), caret, words);
        EXPECT_EQ(avx2.identifier, expected.identifier) << first << " " << setting;
        EXPECT_EQ(avx2.stop, expected.stop) << first << " " << setting;
      }
    }
  }
}

}  // namespace
}  // namespace qex
