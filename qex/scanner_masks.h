// Byte classes of 64 source bytes at once, as bit masks (bit i for the byte at offset i), for
// the scanner's copying once no key can come.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

#if defined(__SSE2__)

namespace masks_detail {

inline __m128i AtMost(__m128i bytes, std::uint8_t limit) {
  return _mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(static_cast<char>(limit))), bytes);
}

inline __m128i Equal(__m128i bytes, std::uint8_t value) {
  return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(static_cast<char>(value)));
}

inline std::uint64_t Bits(__m128i flags, int piece) {
  return static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(flags)))
         << (16 * piece);
}

}  // namespace masks_detail

// The masks of the 64 bytes at `bytes`: with `words`, the word bytes and the bytes of
// comments and string literals; the caret with `caret`. A few bytes that are plain text
// stop too (03-06, 15 and, with `words`, "|" and "~"): the scanner passes them on as text.
inline BlockMasks LookAtBlock(const std::uint8_t* bytes, bool caret, bool words) {
  using namespace masks_detail;
  BlockMasks masks;
  const __m128i ones = _mm_set1_epi8(static_cast<char>(0xFF));
  for (int piece = 0; piece < 4; ++piece) {
    const __m128i v =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + std::ptrdiff_t{16} * piece));
    __m128i stop = _mm_or_si128(AtMost(v, 0x1F), _mm_cmpeq_epi8(v, ones));
    if (caret) {
      stop = _mm_or_si128(stop, Equal(v, '^'));
    }
    if (words) {
      const __m128i letter =
          AtMost(_mm_sub_epi8(_mm_or_si128(v, _mm_set1_epi8(0x20)), _mm_set1_epi8('a')), 25);
      const __m128i digit = AtMost(_mm_sub_epi8(v, _mm_set1_epi8('0')), 9);
      masks.identifier |= Bits(_mm_or_si128(_mm_or_si128(letter, digit), Equal(v, '_')), piece);
      const __m128i quoteParen = AtMost(_mm_sub_epi8(v, _mm_set1_epi8('\'')), 1);  // ' (
      const __m128i braces = AtMost(_mm_sub_epi8(v, _mm_set1_epi8('{')), 4);       // { | } ~ 7F
      stop = _mm_or_si128(stop, _mm_or_si128(_mm_or_si128(quoteParen, braces), Equal(v, '*')));
    } else {
      stop = _mm_or_si128(stop, Equal(v, 0x7F));
    }
    masks.stop |= Bits(stop, piece);
  }
  return masks;
}

#else

// The masks of the 64 bytes at `bytes`: with `words`, the word bytes and the bytes of
// comments and string literals; the caret with `caret`.
inline BlockMasks LookAtBlock(const std::uint8_t* bytes, bool caret, bool words) {
  static constexpr std::array<bool, 256> Plain = SpecialBytes(false);
  static constexpr std::array<bool, 256> Norton = SpecialBytes(true);
  const std::array<bool, 256>& special = caret ? Norton : Plain;
  BlockMasks masks;
  for (int i = 0; i < 64; ++i) {
    const std::uint8_t v = bytes[i];
    const bool letter = (v >= 'A' && v <= 'Z') || (v >= 'a' && v <= 'z');
    const bool mark = v == '(' || v == '{' || v == '\'' || v == '}' || v == '*';
    masks.stop |= static_cast<std::uint64_t>(special[v] || (words && mark)) << i;
    masks.identifier |=
        static_cast<std::uint64_t>(words && (letter || (v >= '0' && v <= '9') || v == '_')) << i;
  }
  return masks;
}

#endif

}  // namespace qex
