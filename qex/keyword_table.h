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

// The pairs of a first letter (A..Z, case folded) and a second byte (folded to 0..31 the same
// way).
constexpr std::size_t KeywordPairs = std::size_t{26} * 32;

// For each such pair, the lengths of the entries that start with it, as bits 1 << length.
extern const std::array<std::uint16_t, KeywordPairs> KeywordPairLengths;
// For each last letter (A..Z, case folded), the lengths of the entries that end with it.
extern const std::array<std::uint16_t, 26> KeywordLastLengths;

// False when the word (of letters, digits and "_", starting with a letter) cannot be in the
// table; a quick test before LookupKeywordAt.
inline bool MayBeKeyword(const std::uint8_t* word, std::size_t length) {
  if (length < 2 || length > 15) {
    return false;
  }
  const unsigned pair = (((word[0] | 0x20u) - 'a') & 31u) * 32 + (((word[1] | 0x20u) - 'a') & 31u);
  const unsigned last = (word[length - 1] | 0x20u) - 'a';
  return last < 26 && pair < KeywordPairs &&
         (KeywordPairLengths[pair] & KeywordLastLengths[last] & (1u << length)) != 0;
}

// LookupKeyword for a word that passed MayBeKeyword, at `word`, whose 16 bytes from its start
// may all be read.
int LookupKeywordAt(const std::uint8_t* word, std::size_t length);

// Writes entry k's spelling over the word at `word` (as long as the spelling), whose 16 bytes
// from its start may all be read and written; the bytes after the word are left as they are.
void SpellKeywordAt(std::uint8_t* word, int k);

// The spelling of entry k (1-based).
std::string_view KeywordSpelling(int k);

// The class digit (1 or 2) of entry k (1-based).
int KeywordClass(int k);

}  // namespace qex
