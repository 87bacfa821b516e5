/*
 * Checks LookupKeyword against the table itself. The first test confirms that the entries are in
 * the header's sort order, that every class digit is 1 or 2, and checks the counts and the first
 * and last entries. Every spelling must then be found in lower case, in upper case and as stored.
 * Near misses must give 0. The last test compares every word of one to three characters from a
 * 40-byte set with a map of upper-cased spellings.
 */
#include "qex/keyword_table.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/dos/text.h"

namespace qex {
namespace {

// The header's search key: "Bar" gives "BAR " and "Bar3D" gives "BAR3D ", and the blank (0x20)
// sorts below '3' (0x33).
std::string SortKey(std::string_view spelling) {
  return dos::UpCase(spelling) + " ";
}

// Folds only A..Z, so that only ASCII letters change, matching the lookup's case rule.
std::string Lower(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return result;
}

TEST(QexKeywordTable, HoldsBothClassesInSearchOrder) {
  int classOne = 0;
  std::size_t longest = 0;
  for (int k = 1; k <= static_cast<int>(KeywordCount); ++k) {
    EXPECT_LE(KeywordTable[k - 1].size(), 25u);
    longest = std::max(longest, KeywordSpelling(k).size());
    classOne += KeywordClass(k) == 1 ? 1 : 0;
    EXPECT_TRUE(KeywordClass(k) == 1 || KeywordClass(k) == 2) << KeywordTable[k - 1];
    if (k > 1) {
      EXPECT_LT(SortKey(KeywordSpelling(k - 1)), SortKey(KeywordSpelling(k)))
          << KeywordTable[k - 2] << " / " << KeywordTable[k - 1];
    }
  }
  // 62 entries of class 1 leave 183 of class 2. 15 is the length limit that MayBeKeyword tests.
  EXPECT_EQ(classOne, 62);
  EXPECT_EQ(longest, 15u);
  EXPECT_EQ(KeywordTable[0], "Abs 2");
  EXPECT_EQ(KeywordTable[KeywordCount - 1], "XOR 1");
}

TEST(QexKeywordTable, FindsEveryWordFromAnySpelling) {
  for (int k = 1; k <= static_cast<int>(KeywordCount); ++k) {
    const std::string_view spelling = KeywordSpelling(k);
    EXPECT_EQ(LookupKeyword(Lower(spelling)), k) << spelling;
    EXPECT_EQ(LookupKeyword(dos::UpCase(spelling)), k) << spelling;
    EXPECT_EQ(LookupKeyword(spelling), k) << spelling;
  }
}

TEST(QexKeywordTable, NearMissesAreNotFound) {
  for (const char* word :
       {"a",    "b",      "z",    "beginning",  "begi",    "bar3",    "bar3dx",
        "getz", "closeg", "abso", "absolutely", "xo",      "xorx",    "writelnx",
        "ab",   "zzzz",   "e5",   "x1",         "counter", "shortin", "aaaaaaaaaaaaaaaaaaaaaaaa"}) {
    EXPECT_EQ(LookupKeyword(word), 0) << word;
  }
  const int bar = LookupKeyword("bar");
  ASSERT_NE(bar, 0);
  EXPECT_EQ(KeywordSpelling(bar), "Bar");
  EXPECT_EQ(KeywordSpelling(bar + 1), "Bar3D");
}

// Every word of up to three letters and digits: found exactly when the table holds it.
TEST(QexKeywordTable, AgreesWithTheTableOnEveryShortWord) {
  std::map<std::string, int> table;
  for (int k = 1; k <= static_cast<int>(KeywordCount); ++k) {
    table[dos::UpCase(KeywordSpelling(k))] = k;
  }
  // With 40 characters, this checks 40 + 1600 + 64000 words. The upper-case XYZ mixes the cases.
  const std::string chars = "abcdefghijklmnopqrstuvwxyzXYZ0123456789_";
  std::vector<std::string> words = {""};
  for (int length = 1; length <= 3; ++length) {
    std::vector<std::string> longer;
    for (const std::string& word : words) {
      for (char c : chars) {
        longer.push_back(word + c);
      }
    }
    for (const std::string& word : longer) {
      const auto found = table.find(dos::UpCase(word));
      ASSERT_EQ(LookupKeyword(word), found == table.end() ? 0 : found->second) << word;
    }
    words = std::move(longer);
  }
}

}  // namespace
}  // namespace qex
