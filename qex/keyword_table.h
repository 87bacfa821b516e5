// The fixed spellings of the language's reserved words and predeclared identifiers.
#pragma once

#include <array>
#include <cstddef>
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

// The spelling of entry k (1-based).
std::string_view KeywordSpelling(int k);

// The class digit (1 or 2) of entry k (1-based).
int KeywordClass(int k);

}  // namespace qex
