// The fixed spellings of the language's reserved words and predeclared identifiers.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace qex {

// Number of entries in KeywordTable.
constexpr std::size_t KeywordCount = 245;

// Longest word that is looked up; longer words are copied unchanged.
constexpr std::size_t MaxWordLength = 25;

// Each entry: the spelling, one blank and the class digit ("1" reserved words, types,
// constants, DEC, INC, EXIT; "2" other predeclared routines). Sorted by the spelling with
// a..z upper-cased and a blank appended, compared byte by byte.
extern const std::array<std::string_view, KeywordCount> KeywordTable;

// Entry number 1..245 of the word (compared without regard to the case of a..z), or 0 when
// it is not in the table.
int LookupKeyword(std::string_view word);

// For each first and second byte (folded to 0..31: A..Z and a..z to 0..25), the lengths of
// the entries that start with them, as bits 1 << length.
constexpr std::size_t KeywordPairs = std::size_t{32} * 32;
extern const std::array<std::uint16_t, KeywordPairs> KeywordPairLengths;
// For each last byte (the letters in either case), the lengths of the entries that end with it.
extern const std::array<std::uint16_t, 256> KeywordLastLengths;

// False when the word (of letters, digits and "_", shorter than MaxWordLength; its two first
// bytes and the one before it may be read) cannot be in the table; a quick test before
// ConvertKeywordAt. Without a branch: whether a word passes cannot be foreseen, and a wrong
// guess costs more than the test.
inline bool MayBeKeyword(const std::uint8_t* word, std::size_t length) {
  const unsigned pair = (((word[0] | 0x20u) - 'a') & 31u) * 32 + (((word[1] | 0x20u) - 'a') & 31u);
  // The tables hold lengths 2..15 only, so a shorter or longer word finds no bit.
  // A signed index: an empty word (length 0) reads the byte before it.
  const std::uint8_t last = word[static_cast<std::ptrdiff_t>(length) - 1];
  return (KeywordPairLengths[pair] & KeywordLastLengths[last] & (1u << length)) != 0;
}

// LookupKeyword for a word that passed MayBeKeyword, at `word`, whose 16 bytes from its start
// may all be read and written; when the table holds it, its spelling is written over it (the
// bytes after the word are left as they are). The entry, or 0.
int ConvertKeywordAt(std::uint8_t* word, std::size_t length);

// The spelling of entry k (1-based).
std::string_view KeywordSpelling(int k);

// The class digit (1 or 2) of each entry.
extern const std::array<std::uint8_t, KeywordCount> KeywordClasses;

// The class digit (1 or 2) of entry k (1-based).
inline int KeywordClass(int k) {
  return KeywordClasses[static_cast<std::size_t>(k - 1)];
}

}  // namespace qex
