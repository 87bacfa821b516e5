/*
 * Builds, for runs of 64 source bytes, two bit masks: the bytes that continue a word and the bytes
 * that stop a stretch of copied text, with bit i for byte i. Each block goes through one of three
 * equivalent classifiers: SSE2 compares, a byte-by-byte loop where SSE2 is not available, or an
 * AVX2 look-up by the two halves of each byte. FastestBlockLook picks between the AVX2 loop and
 * the baseline loop once, by what the processor supports, and the scanner keeps its choice.
 */
#include "qex/scanner_masks.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
// On any x86 build the AVX2 functions are compiled through their own target attribute, whatever
// the build flags; whether they run is decided at run time by HaveAvx2.
#define QEX_HAVE_AVX2_BUILD 1
#endif

namespace qex {

#if defined(__SSE2__)

namespace {

// An unsigned comparison built from min: min(v, limit) equals v exactly where v <= limit, giving
// FF in that lane and 00 elsewhere; for example 0x20 against 0x1F gives 0x1F, so it is not a
// match.
__m128i AtMost(__m128i bytes, std::uint8_t limit) {
  return _mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(static_cast<char>(limit))), bytes);
}

__m128i Equal(__m128i bytes, std::uint8_t value) {
  return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(static_cast<char>(value)));
}

// The movemask gives one bit per lane in the low 16 bits; the uint16 cast drops any sign bits
// before the shift to the piece's quarter (piece 2 fills bits 32-47).
std::uint64_t Bits(__m128i flags, int piece) {
  return static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(flags)))
         << (16 * piece);
}

BlockMasks LookAtBlock(const std::uint8_t* bytes, bool caret, bool words) {
  BlockMasks masks;
  const __m128i ones = _mm_set1_epi8(static_cast<char>(0xFF));
  for (int piece = 0; piece < 4; ++piece) {
    const __m128i v =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + std::ptrdiff_t{16} * piece));
    // Bytes 00-1F and FF stop in every mode.
    __m128i stop = _mm_or_si128(AtMost(v, 0x1F), _mm_cmpeq_epi8(v, ones));
    if (caret) {
      stop = _mm_or_si128(stop, Equal(v, '^'));
    }
    if (words) {
      // ORing 0x20 folds A-Z onto a-z; subtracting 'a' wraps bytes below it to high values, so
      // only letters land in 0..25 (for example '@' gives 0x60 - 0x61 = 0xFF).
      const __m128i letter =
          AtMost(_mm_sub_epi8(_mm_or_si128(v, _mm_set1_epi8(0x20)), _mm_set1_epi8('a')), 25);
      const __m128i digit = AtMost(_mm_sub_epi8(v, _mm_set1_epi8('0')), 9);
      masks.identifier |= Bits(_mm_or_si128(_mm_or_si128(letter, digit), Equal(v, '_')), piece);
      const __m128i quoteParen = AtMost(_mm_sub_epi8(v, _mm_set1_epi8('\'')), 1);  // ' (
      // This range takes in 7F, which is why the else branch adds 7F only when words is off.
      const __m128i braces = AtMost(_mm_sub_epi8(v, _mm_set1_epi8('{')), 4);       // { | } ~ 7F
      stop = _mm_or_si128(stop, _mm_or_si128(_mm_or_si128(quoteParen, braces), Equal(v, '*')));
    } else {
      stop = _mm_or_si128(stop, Equal(v, 0x7F));
    }
    masks.stop |= Bits(stop, piece);
  }
  return masks;
}

}  // namespace

#else

namespace {

// The same classes one byte at a time; with words, "|" and "~" stop as well, as in the SIMD brace
// range.
BlockMasks LookAtBlock(const std::uint8_t* bytes, bool caret, bool words) {
  static constexpr std::array<bool, 256> Plain = SpecialBytes(false);
  static constexpr std::array<bool, 256> Norton = SpecialBytes(true);
  const std::array<bool, 256>& special = caret ? Norton : Plain;
  BlockMasks masks;
  for (int i = 0; i < 64; ++i) {
    const std::uint8_t v = bytes[i];
    const bool letter = (v >= 'A' && v <= 'Z') || (v >= 'a' && v <= 'z');
    const bool mark =
        v == '(' || v == '{' || v == '\'' || v == '}' || v == '*' || v == '|' || v == '~';
    masks.stop |= static_cast<std::uint64_t>(special[v] || (words && mark)) << i;
    masks.identifier |=
        static_cast<std::uint64_t>(words && (letter || (v >= '0' && v <= '9') || v == '_')) << i;
  }
  return masks;
}

}  // namespace

#endif

// Reads 64 * count bytes and writes count entries; the caller must provide both.
void LookAtBlocksBaseline(const std::uint8_t* bytes, std::size_t count, bool caret, bool words,
                          BlockMasks* masks) {
  for (std::size_t block = 0; block < count; ++block) {
    masks[block] = LookAtBlock(bytes + 64 * block, caret, words);
  }
}

#if defined(QEX_HAVE_AVX2_BUILD)

namespace {

// Each byte's class is looked up by its low and by its high four bits; a class holds the
// bytes whose two look-ups share a bit. Each bit stands for one block of the byte table:
// digits (30-39), A-O and a-o (41-4F, 61-6F), P-Z and p-z (50-5A, 70-7A), "_" (5F) are word
// bytes; ' ( * (27, 28, 2A), { | } ~ 7F (7B-7F), FF and the caret (5E) stop. Bytes up to 1F
// stop too, found by a comparison. Without `words` only 7F, FF and the caret have a class.
constexpr std::uint8_t DigitBit = 0x01, LowLetterBit = 0x02, HighLetterBit = 0x04,
                       UnderscoreBit = 0x08, OpenerBit = 0x10, BraceBit = 0x20, FFBit = 0x40,
                       CaretBit = 0x80;
constexpr std::uint8_t WordBits = DigitBit | LowLetterBit | HighLetterBit | UnderscoreBit;

// The look-up by the low four bits (repeated for both 16-byte halves of a 32-byte register).
constexpr std::array<std::uint8_t, 32> LowNibbleClasses(bool words) {
  std::array<std::uint8_t, 32> table{};
  for (int lo = 0; lo < 16; ++lo) {
    std::uint8_t c = 0;
    // Each bit is set for every low nibble its byte range can have; the high table narrows it. For
    // 'Q' (0x51), low 1 gives digit, low-letter and high-letter, high 5 gives high-letter and
    // underscore, so the AND leaves high-letter.
    c |= lo <= 9 ? DigitBit : 0;
    c |= lo >= 1 ? LowLetterBit : 0;
    c |= lo <= 0xA ? HighLetterBit : 0;
    c |= lo == 0xF ? UnderscoreBit | FFBit : 0;
    c |= (lo == 7 || lo == 8 || lo == 0xA) ? OpenerBit : 0;
    // With words, 7B-7F share the brace bit; without, only 7F does, since the high table sets the
    // bit for 7 in both modes.
    c |= (words ? lo >= 0xB : lo == 0xF) ? BraceBit : 0;
    c |= lo == 0xE ? CaretBit : 0;
    // Stored twice because _mm256_shuffle_epi8 looks up within each 128-bit lane separately.
    table[lo] = table[16 + lo] = c;
  }
  return table;
}

// The look-up by the high four bits.
constexpr std::array<std::uint8_t, 32> HighNibbleClasses(bool caret, bool words) {
  std::array<std::uint8_t, 32> table{};
  for (int hi = 0; hi < 16; ++hi) {
    std::uint8_t c = 0;
    // Without words no high nibble carries a word bit, so the identifier mask comes out zero.
    if (words) {
      c |= hi == 3 ? DigitBit : 0;
      c |= (hi == 4 || hi == 6) ? LowLetterBit : 0;
      c |= (hi == 5 || hi == 7) ? HighLetterBit : 0;
      c |= hi == 5 ? UnderscoreBit : 0;
      c |= hi == 2 ? OpenerBit : 0;
    }
    c |= hi == 7 ? BraceBit : 0;
    c |= hi == 0xF ? FFBit : 0;
    c |= (caret && hi == 5) ? CaretBit : 0;
    table[hi] = table[16 + hi] = c;
  }
  return table;
}

constexpr std::array<std::uint8_t, 32> LowWords = LowNibbleClasses(true);
constexpr std::array<std::uint8_t, 32> LowNoWords = LowNibbleClasses(false);
// Indexed by caret + 2 * words, the order used by LookAtBlockAvx2.
constexpr std::array<std::array<std::uint8_t, 32>, 4> HighTables = {
    HighNibbleClasses(false, false), HighNibbleClasses(true, false), HighNibbleClasses(false, true),
    HighNibbleClasses(true, true)};

[[gnu::target("avx2")]] inline __m256i Load32(const std::uint8_t* bytes) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes));
}

// Bit i set where byte i of the flags (each 00 or FF) is zero.
[[gnu::target("avx2")]] inline std::uint64_t ZeroBits(__m256i classes, __m256i bits) {
  const __m256i zero = _mm256_setzero_si256();
  // Cast to uint32 before widening so that the shift by 32 for the second half carries no sign
  // bits.
  return static_cast<std::uint32_t>(
      _mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_and_si256(classes, bits), zero)));
}

[[gnu::target("avx2")]] inline BlockMasks LookAtBlockAvx2(const std::uint8_t* bytes, bool caret,
                                                          bool words) {
  const __m256i low = Load32((words ? LowWords : LowNoWords).data());
  const __m256i high = Load32(HighTables[(caret ? 1 : 0) + (words ? 2 : 0)].data());
  const __m256i nibble = _mm256_set1_epi8(0x0F);
  const __m256i wordBits = _mm256_set1_epi8(static_cast<char>(WordBits));
  const __m256i stopBits = _mm256_set1_epi8(static_cast<char>(~WordBits));
  const __m256i control = _mm256_set1_epi8(0x1F);
  // These collect the bytes outside each class, which is what the compare with zero yields; the
  // masks are inverted on return.
  std::uint64_t notWord = 0;
  std::uint64_t notStop = 0;
#pragma GCC unroll 2
  for (int half = 0; half < 2; ++half) {
    const __m256i v = Load32(bytes + std::ptrdiff_t{32} * half);
    // The 16-bit shift pulls the next byte's low bits into each byte's high nibble; the AND with
    // 0x0F removes them, leaving each byte's own high four bits as the index.
    const __m256i classes = _mm256_and_si256(
        _mm256_shuffle_epi8(low, _mm256_and_si256(v, nibble)),
        _mm256_shuffle_epi8(high, _mm256_and_si256(_mm256_srli_epi16(v, 4), nibble)));
    // A control byte gets the stop class's bits, so that one test finds every stop.
    const __m256i isControl = _mm256_cmpeq_epi8(_mm256_min_epu8(v, control), v);
    const __m256i withControl = _mm256_or_si256(classes, _mm256_and_si256(isControl, stopBits));
    notWord |= ZeroBits(classes, wordBits) << (32 * half);
    notStop |= ZeroBits(withControl, stopBits) << (32 * half);
  }
  return {~notWord, ~notStop};
}

}  // namespace

[[gnu::target("avx2")]] void LookAtBlocksAvx2(const std::uint8_t* bytes, std::size_t count,
                                              bool caret, bool words, BlockMasks* masks) {
  for (std::size_t block = 0; block < count; ++block) {
    masks[block] = LookAtBlockAvx2(bytes + 64 * block, caret, words);
  }
}

bool HaveAvx2() {
  // A GCC and Clang builtin that checks the running processor's features.
  return __builtin_cpu_supports("avx2");
}

#else

void LookAtBlocksAvx2(const std::uint8_t* bytes, std::size_t count, bool caret, bool words,
                      BlockMasks* masks) {
  LookAtBlocksBaseline(bytes, count, caret, words, masks);
}

// Without x86 the AVX2 name only forwards to the baseline loop, and this makes sure it is never
// chosen.
bool HaveAvx2() {
  return false;
}

#endif

BlockLook FastestBlockLook() {
  // Returns a plain function pointer, so the check runs once per call; BuildMasks calls this once
  // and keeps the result.
  return HaveAvx2() ? LookAtBlocksAvx2 : LookAtBlocksBaseline;
}

}  // namespace qex
