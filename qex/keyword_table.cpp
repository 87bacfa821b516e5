#include "qex/keyword_table.h"

#include <cstdint>
#include <cstring>

#include "platform/dos/text.h"

namespace qex {

namespace {

constexpr std::array<std::string_view, KeywordCount> Entries = {
    "Abs 2",
    "ABSOLUTE 1",
    "Addr 2",
    "AND 1",
    "Append 2",
    "Arc 2",
    "ArcTan 2",
    "ARRAY 1",
    "Assign 2",
    "AssignCrt 2",
    "Bar 2",
    "Bar3D 2",
    "BEGIN 1",
    "BlockRead 2",
    "BlockWrite 2",
    "BOOLEAN 1",
    "BYTE 1",
    "CASE 1",
    "CHAR 1",
    "ChDir 2",
    "Chr 2",
    "Circle 2",
    "ClearDevice 2",
    "ClearViewPort 2",
    "Close 2",
    "CloseGraph 2",
    "ClrEol 2",
    "ClrScr 2",
    "Concat 2",
    "CONST 1",
    "Copy 2",
    "Cos 2",
    "CSeg 2",
    "DEC 1",
    "Delay 2",
    "Delete 2",
    "DelLine 2",
    "DetectGraph 2",
    "DiskFree 2",
    "DiskSize 2",
    "Dispose 2",
    "DIV 1",
    "DO 1",
    "DosExitCode 2",
    "DOWNTO 1",
    "DrawPoly 2",
    "DSeg 2",
    "Ellipse 2",
    "ELSE 1",
    "END 1",
    "Eof 2",
    "Eoln 2",
    "Erase 2",
    "Exec 2",
    "EXIT 1",
    "Exp 2",
    "EXTERNAL 1",
    "FALSE 1",
    "FILE 1",
    "FilePos 2",
    "FileSize 2",
    "FillChar 2",
    "FillPoly 2",
    "FindFirst 2",
    "FindNext 2",
    "FloodFill 2",
    "Flush 2",
    "FOR 1",
    "FORWARD 1",
    "Frac 2",
    "FreeMem 2",
    "FUNCTION 1",
    "GetArcCoords 2",
    "GetAspectRatio 2",
    "GetBkColor 2",
    "GetColor 2",
    "GetDate 2",
    "GetDir 2",
    "GetFAttr 2",
    "GetFillSettings 2",
    "GetFTime 2",
    "GetGraphMode 2",
    "GetImage 2",
    "GetIntVec 2",
    "GetLineSettings 2",
    "GetMaxX 2",
    "GetMaxY 2",
    "GetMem 2",
    "GetPalette 2",
    "GetPixel 2",
    "GetTextSettings 2",
    "GetTime 2",
    "GetViewSettings 2",
    "GetX 2",
    "GetY 2",
    "GOTO 1",
    "GotoXY 2",
    "GraphErrorMsg 2",
    "GraphResult 2",
    "HALT 2",
    "Hi 2",
    "HighVideo 2",
    "IF 1",
    "ImageSize 2",
    "IMPLEMENTATION 1",
    "IN 1",
    "INC 1",
    "InitGraph 2",
    "INLINE 1",
    "Insert 2",
    "InsLine 2",
    "Int 2",
    "INTEGER 1",
    "INTERFACE 1",
    "INTERRUPT 1",
    "Intr 2",
    "IOResult 2",
    "Keep 2",
    "KeyPressed 2",
    "LABEL 1",
    "Length 2",
    "Line 2",
    "LineRel 2",
    "LineTo 2",
    "Ln 2",
    "Lo 2",
    "LongInt 1",
    "LowVideo 2",
    "Mark 2",
    "MaxAvail 2",
    "MemAvail 2",
    "MkDir 2",
    "MOD 1",
    "Move 2",
    "MoveRel 2",
    "MoveTo 2",
    "MsDos 2",
    "New 2",
    "NIL 1",
    "NormVideo 2",
    "NoSound 2",
    "NOT 1",
    "Odd 2",
    "OF 1",
    "Ofs 2",
    "OR 1",
    "Ord 2",
    "OutText 2",
    "OutTextXY 2",
    "PACKED 1",
    "PackTime 2",
    "ParamCount 2",
    "ParamStr 2",
    "Pi 2",
    "PieSlice 2",
    "POINTER 1",
    "Pos 2",
    "Pred 2",
    "PROCEDURE 1",
    "PROGRAM 1",
    "Ptr 2",
    "PutImage 2",
    "PutPixel 2",
    "Random 2",
    "Randomize 2",
    "Read 2",
    "ReadKey 2",
    "ReadLn 2",
    "RECORD 1",
    "Rectangle 2",
    "Release 2",
    "Rename 2",
    "REPEAT 1",
    "Reset 2",
    "RestoreCrt 2",
    "RestoreCrtMode 2",
    "Rewrite 2",
    "RmDir 2",
    "Round 2",
    "Seek 2",
    "SeekEof 2",
    "SeekEoln 2",
    "Seg 2",
    "SET 1",
    "SetActivePage 2",
    "SetAllPalette 2",
    "SetBkColor 2",
    "SetColor 2",
    "SetDate 2",
    "SetFAttr 2",
    "SetFillPattern 2",
    "SetFillStyle 2",
    "SetFTime 2",
    "SetGraphMode 2",
    "SetIntVec 2",
    "SetLineStyle 2",
    "SetPalette 2",
    "SetTextBuf 2",
    "SetTextJustify 2",
    "SetTextStyle 2",
    "SetTime 2",
    "SetViewPort 2",
    "SetVisualPage 2",
    "SHL 1",
    "ShortInt 1",
    "SHR 1",
    "Sin 2",
    "SizeOf 2",
    "Sound 2",
    "SPtr 2",
    "Sqr 2",
    "Sqrt 2",
    "SSeg 2",
    "Str 2",
    "STRING 1",
    "Succ 2",
    "Swap 2",
    "TEXT 1",
    "TextBackground 2",
    "TextColor 2",
    "TextHeight 2",
    "TextMode 2",
    "TextWidth 2",
    "THEN 1",
    "TO 1",
    "TRUE 1",
    "Trunc 2",
    "Truncate 2",
    "TYPE 1",
    "UNIT 1",
    "UnpackTime 2",
    "UNTIL 1",
    "UpCase 2",
    "USES 1",
    "Val 2",
    "VAR 1",
    "WhereX 2",
    "WhereY 2",
    "WHILE 1",
    "Window 2",
    "WITH 1",
    "WORD 1",
    "Write 2",
    "WriteLn 2",
    "XOR 1",
};

constexpr std::size_t LongestSpelling = 15;
// Slots of the hash table (a power of two, about four times the entries, so that most look-ups
// take one probe).
constexpr std::size_t SlotCount = 1024;

// A word of up to 15 bytes below 80 hex, zero-padded, in two halves: a..z turned into A..Z
// eight at a time.
struct WordKey {
  std::uint64_t low = 0;
  std::uint64_t high = 0;
};

constexpr std::uint64_t UpCaseHalf(std::uint64_t half) {
  constexpr std::uint64_t Ones = 0x0101010101010101u;
  const std::uint64_t fromA = half + Ones * (0x80 - 'a');      // top bit: byte >= 'a'
  const std::uint64_t pastZ = half + Ones * (0x80 - 'z' - 1);  // top bit: byte > 'z'
  const std::uint64_t lower = fromA & ~pastZ & (Ones * 0x80);
  return half - (lower >> 2);
}

constexpr WordKey MakeSpelling(const char* word, std::size_t length) {
  WordKey key;
  for (std::size_t i = 0; i < length; ++i) {
    const auto byte = static_cast<std::uint64_t>(static_cast<unsigned char>(word[i]));
    if (i < 8) {
      key.low |= byte << (8 * i);
    } else {
      key.high |= byte << (8 * (i - 8));
    }
  }
  return key;
}

constexpr WordKey MakeKey(const char* word, std::size_t length) {
  WordKey key = MakeSpelling(word, length);
  key.low = UpCaseHalf(key.low);
  key.high = UpCaseHalf(key.high);
  return key;
}

// The place of a word's first two bytes (a letter and any byte) in SearchIndex::pairLengths;
// words with the same two bytes but for the case of a..z share it.
template <typename Byte>
constexpr std::size_t PairIndex(const Byte* word) {
  const auto first = static_cast<unsigned char>(word[0]);
  const auto second = static_cast<unsigned char>(word[1]);
  return (((first | 0x20u) - 'a') & 31u) * 32 + (((second | 0x20u) - 'a') & 31u);
}

// The slot a key's search starts at.
constexpr std::size_t KeySlot(const WordKey& key) {
  const std::uint64_t mixed = key.low * 0x9E3779B97F4A7C15u ^ key.high * 0xC2B2AE3D27D4EB4Fu;
  return static_cast<std::size_t>(mixed >> 54) & (SlotCount - 1);
}

// The table upper-cased once; for each first letter the word lengths that occur, so that
// most identifiers are refused without a look at the table; and an open hash table of the
// entry numbers (0 marks an empty slot; a taken slot passes the search to the next one).
struct SearchIndex {
  std::array<WordKey, KeywordCount> keys{};
  std::array<std::uint32_t, 26> lengths{};
  std::array<std::uint32_t, 26> lastLengths{};            // the same for the last letter
  std::array<std::uint16_t, KeywordPairs> pairLengths{};  // the same for the first two bytes
  std::array<std::uint8_t, SlotCount> slots{};
  std::array<WordKey, KeywordCount> spellings{};  // as written, zero-padded
  std::array<std::uint8_t, KeywordCount> spellingLength{};
  std::array<std::uint8_t, KeywordCount> classDigit{};
};

constexpr SearchIndex Index = [] {
  SearchIndex built;
  for (std::size_t k = 0; k < KeywordCount; ++k) {
    const std::string_view entry = Entries[k];
    const std::size_t length = entry.find(' ');
    built.keys[k] = MakeKey(entry.data(), length);
    built.lengths[static_cast<std::size_t>(dos::UpCase(entry[0]) - 'A')] |= 1u << length;
    built.lastLengths[static_cast<std::size_t>(dos::UpCase(entry[length - 1]) - 'A')] |= 1u
                                                                                         << length;
    built.pairLengths[PairIndex(entry.data())] |= static_cast<std::uint16_t>(1u << length);
    built.spellingLength[k] = static_cast<std::uint8_t>(length);
    built.spellings[k] = MakeSpelling(entry.data(), length);
    built.classDigit[k] = static_cast<std::uint8_t>(entry[length + 1] - '0');
    std::size_t slot = KeySlot(built.keys[k]);
    while (built.slots[slot] != 0) {
      slot = (slot + 1) & (SlotCount - 1);
    }
    built.slots[slot] = static_cast<std::uint8_t>(k + 1);
  }
  return built;
}();

// Every entry has two letters or more and ends in a letter (the look-up refuses other words at
// once).
static_assert([] {
  for (const std::string_view entry : Entries) {
    const char last = dos::UpCase(entry[entry.find(' ') - 1]);
    if (last < 'A' || last > 'Z' || entry.find(' ') < 2) {
      return false;
    }
  }
  return true;
}());

// The entry of an upper-cased key; 0 when none.
inline int FindKey(const SearchIndex& index, const WordKey& key) {
  for (std::size_t slot = KeySlot(key);; slot = (slot + 1) & (SlotCount - 1)) {
    const int k = index.slots[slot];
    if (k == 0) {
      return 0;
    }
    const WordKey& entry = index.keys[static_cast<std::size_t>(k - 1)];
    if (entry.low == key.low && entry.high == key.high) {
      return k;
    }
  }
}

// The entry of a word given as its zero-padded bytes in two halves; 0 when none.
inline int FindHalves(const SearchIndex& index, const std::uint64_t halves[2]) {
  constexpr std::uint64_t TopBits = 0x8080808080808080u;
  if (((halves[0] | halves[1]) & TopBits) != 0) {
    return 0;  // the table's words are ASCII
  }
  return FindKey(index, {UpCaseHalf(halves[0]), UpCaseHalf(halves[1])});
}

}  // namespace

const std::array<std::string_view, KeywordCount> KeywordTable = Entries;
const std::array<std::uint16_t, KeywordPairs> KeywordPairLengths = Index.pairLengths;
const std::array<std::uint8_t, KeywordCount> KeywordClasses = Index.classDigit;
const std::array<std::uint16_t, 256> KeywordLastLengths = [] {
  std::array<std::uint16_t, 256> lengths{};
  for (std::size_t i = 0; i < 26; ++i) {
    lengths['A' + i] = lengths['a' + i] = static_cast<std::uint16_t>(Index.lastLengths[i]);
  }
  return lengths;
}();

// The table is sorted and its entries distinct (a binary search over it finds exactly its
// words), so a hash look-up gives the same entry numbers.
int LookupKeyword(std::string_view word) {
  const SearchIndex& index = Index;
  if (word.empty() || word.size() > LongestSpelling) {
    return 0;
  }
  const char first = dos::UpCase(word[0]);
  const char last = dos::UpCase(word.back());
  if (first < 'A' || first > 'Z' || last < 'A' || last > 'Z' ||
      (index.lengths[static_cast<std::size_t>(first - 'A')] &
       index.lastLengths[static_cast<std::size_t>(last - 'A')] & (1u << word.size())) == 0) {
    return 0;  // no entry starts and ends with these letters and has this length
  }
  std::uint64_t halves[2] = {0, 0};
  std::memcpy(halves, word.data(), word.size());
  return FindHalves(index, halves);
}

namespace {

// The bytes of a word of `length` (0..16) bytes, as the two halves of a WordKey.
constexpr WordKey LengthMask(std::size_t length) {
  WordKey mask;
  mask.low = length >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * length)) - 1;
  mask.high = length >= 16  ? ~std::uint64_t{0}
              : length <= 8 ? 0
                            : (std::uint64_t{1} << (8 * (length - 8))) - 1;
  return mask;
}

constexpr std::array<WordKey, LongestSpelling + 1> LengthMasks = [] {
  std::array<WordKey, LongestSpelling + 1> masks{};
  for (std::size_t length = 0; length <= LongestSpelling; ++length) {
    masks[length] = LengthMask(length);
  }
  return masks;
}();

}  // namespace

int ConvertKeywordAt(std::uint8_t* word, std::size_t length) {
  std::uint64_t halves[2];
  std::memcpy(halves, word, sizeof halves);
  // Letters, digits and "_" only: ASCII, so no test for other bytes is needed.
  const WordKey& mask = LengthMasks[length];
  const int k =
      FindKey(Index, {UpCaseHalf(halves[0] & mask.low), UpCaseHalf(halves[1] & mask.high)});
  if (k != 0) {
    // The spelling is as long as the word.
    const WordKey& spelling = Index.spellings[static_cast<std::size_t>(k - 1)];
    halves[0] = (halves[0] & ~mask.low) | spelling.low;
    halves[1] = (halves[1] & ~mask.high) | spelling.high;
    std::memcpy(word, halves, sizeof halves);
  }
  return k;
}

std::string_view KeywordSpelling(int k) {
  const auto entry = static_cast<std::size_t>(k - 1);
  return KeywordTable[entry].substr(0, Index.spellingLength[entry]);
}

}  // namespace qex
