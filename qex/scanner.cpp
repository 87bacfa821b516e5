#include "qex/scanner.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "qex/keyword_table.h"
#include "qex/page_writer.h"
#include "qex/scanner_masks.h"

namespace qex {

namespace {

constexpr std::uint8_t CtrlZ = 0x1A;
constexpr std::uint8_t Esc = 0x1B;

// MoreSource when the read-ahead buffer is used up or holds a Ctrl-Z. Nothing is read once
// the run has ended.
[[gnu::noinline]] bool RefillSource(Run& run) {
  SourceBuffer& input = run.input;
  if (input.next == input.length) {
    if (input.exhausted || run.ended) {
      return false;
    }
    input.next = 0;
    input.length = run.source->Read(input.bytes.data(), SourceBuffer::Size);
    input.masksBuilt = false;
    const void* ctrlZ = std::memchr(input.bytes.data(), CtrlZ, input.length);
    input.textEnd =
        ctrlZ != nullptr
            ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(ctrlZ) - input.bytes.data())
            : input.length;
    if (input.length == 0) {
      input.exhausted = true;
      return false;
    }
  }
  if (input.bytes[input.next] == CtrlZ) {
    input.exhausted = true;
    input.next = input.length = input.textEnd = 0;
    return false;
  }
  return true;
}

// True when a source byte can still be read: the source ends at its physical end or at its
// first Ctrl-Z.
inline bool MoreSource(Run& run) {
  const SourceBuffer& input = run.input;
  if (input.next < input.length && input.bytes[input.next] != CtrlZ) {
    return true;
  }
  return RefillSource(run);
}

// ReadNext when the read-ahead buffer is used up or holds the Ctrl-Z.
[[gnu::noinline]] void ReadNextRefill(Run& run) {
  if (MoreSource(run)) {
    run.scanner.pendingChar = run.input.bytes[run.input.next++];
  } else {
    FinishRun(run, UnexpectedEndMessage);
  }
}

// The next source byte into pendingChar; at the end of the source the run ends with the
// warning.
inline void ReadNext(Run& run) {
  SourceBuffer& input = run.input;
  if (input.next < input.length && input.bytes[input.next] != CtrlZ) {
    run.scanner.pendingChar = input.bytes[input.next++];
    return;
  }
  ReadNextRefill(run);
}

void EmitAndAdvance(Run& run) {
  EmitChar(run, run.scanner.pendingChar);
  if (!run.ended) {
    ReadNext(run);
  }
}

// Plain text for the kind that cannot end a comment or a string literal.
constexpr std::array<bool, 256> WithoutClosers(std::array<bool, 256> table) {
  table['}'] = table['*'] = table['\''] = false;
  return table;
}
constexpr std::array<bool, 256> InnerText = WithoutClosers(PrintableBytes);
constexpr std::array<bool, 256> NortonInnerText = WithoutClosers(NortonTextBytes);

// EmitAndAdvance until the stop byte is pending. Right after a ReadNext the pending byte is
// the last one taken from the read-ahead buffer, so a stretch of plain text there (up to a
// closing character, a line end, a tab, a control byte or the buffer's end) goes to EmitText
// whole.
void CopyUpTo(Run& run, std::uint8_t stop) {
  const std::array<bool, 256>& plain =
      run.settings.kind == TargetKind::Norton ? NortonInnerText : InnerText;
  SourceBuffer& input = run.input;
  while (!run.ended && run.scanner.pendingChar != stop) {
    EmitAndAdvance(run);
    if (run.ended) {
      return;
    }
    const std::uint8_t* first = input.bytes.data() + input.next - 1;  // the pending byte
    const std::uint8_t* end = input.bytes.data() + input.length;
    const std::uint8_t* last = first;
    while (last != end && plain[*last]) {
      ++last;
    }
    if (last != first) {
      EmitText(run, first, static_cast<std::size_t>(last - first));
      if (run.ended) {
        return;
      }
      input.next = static_cast<std::size_t>(last - input.bytes.data());
      ReadNext(run);
    }
  }
}

// Copies from the opening character up to and including the closing one.
void CopyUntil(Run& run, std::uint8_t closing) {
  EmitAndAdvance(run);
  CopyUpTo(run, closing);
  if (!run.ended) {
    EmitAndAdvance(run);
  }
}

// The rest of a "(*" comment once its opening asterisk is written: up to and with the first
// asterisk directly followed by ")".
void FinishParenComment(Run& run) {
  while (!run.ended) {
    CopyUpTo(run, '*');
    if (run.ended) {
      return;
    }
    EmitAndAdvance(run);
    if (!run.ended && run.scanner.pendingChar == ')') {
      EmitAndAdvance(run);
      return;
    }
  }
}

// A "(*" comment after its "(": it ends at an asterisk directly followed by ")", never at
// the asterisk that opened it.
void CopyParenComment(Run& run) {
  EmitAndAdvance(run);
  FinishParenComment(run);
}

// The keyword table's entry for a collected word, 0 when it holds none.
int WordEntry(const char* word, std::size_t length) {
  return length < MaxWordLength ? LookupKeyword({word, length}) : 0;
}

// Writes the keyword table's entry in its spelling, marked up.
void EmitKeyword(Run& run, int entry) {
  const int classDigit = KeywordClass(entry);
  KeywordOn(run, static_cast<std::uint16_t>(((classDigit - 1) + 2) % 8));
  const std::string_view spelling = KeywordSpelling(entry);
  EmitText(run, reinterpret_cast<const std::uint8_t*>(spelling.data()), spelling.size());
  KeywordOff(run);
}

// Writes a collected word, converted and marked up when the keyword table holds it.
void EmitWord(Run& run, const char* word, std::size_t length) {
  const int entry = WordEntry(word, length);
  if (entry == 0) {
    // Letters, digits and "_" are plain text for every kind.
    EmitText(run, reinterpret_cast<const std::uint8_t*>(word), length);
    return;
  }
  EmitKeyword(run, entry);
}

// Collects a word of at most MaxWordLength characters and writes it, converted and marked
// up when the keyword table holds it.
void ScanWord(Run& run) {
  char word[MaxWordLength];
  std::size_t length = 0;
  SourceBuffer& input = run.input;
  if (input.next > 0) {
    // The pending letter is the buffer's byte before `next` (no refill since the last
    // ReadNext): when the word ends inside the buffer, it is taken from there in one go.
    const std::uint8_t* first = input.bytes.data() + input.next - 1;
    const std::uint8_t* end = input.bytes.data() + input.length;
    const std::uint8_t* limit = first + std::min<std::size_t>(MaxWordLength, end - first);
    const std::uint8_t* last = first + 1;
    while (last != limit && IsIdentifierChar(*last)) {
      ++last;
    }
    if (last != end) {
      // The word stays where it is: the read below takes the byte after it from the buffer
      // (or meets the end of the source, which ends the run), so the buffer is not refilled.
      input.next = static_cast<std::size_t>(last - input.bytes.data());
      ReadNext(run);
      if (run.ended) {
        return;  // the collected characters are not written
      }
      EmitWord(run, reinterpret_cast<const char*>(first), static_cast<std::size_t>(last - first));
      return;
    }
  }
  do {
    word[length++] = static_cast<char>(run.scanner.pendingChar);
    ReadNext(run);
    if (run.ended) {
      return;  // the collected characters are not written
    }
  } while (IsIdentifierChar(run.scanner.pendingChar) && length < MaxWordLength);
  EmitWord(run, word, length);
}

void ScanParenthesis(Run& run) {
  ReadNext(run);
  if (run.ended) {
    return;
  }
  if (run.scanner.pendingChar != '*') {
    EmitChar(run, '(');
    return;
  }
  CommentOn(run);
  EmitChar(run, '(');
  CopyParenComment(run);
  if (!run.ended) {
    CommentOff(run);
  }
}

void ScanToken(Run& run) {
  const std::uint8_t c = run.scanner.pendingChar;
  if (!run.settings.convertKeywords) {
    EmitAndAdvance(run);
    return;
  }
  if (IsLetter(c)) {
    ScanWord(run);
  } else if (c == '(') {
    ScanParenthesis(run);
  } else if (c == '{') {
    CommentOn(run);
    CopyUntil(run, '}');
    if (!run.ended) {
      CommentOff(run);
    }
  } else if (c == '\'') {
    CopyUntil(run, '\'');
  } else {
    EmitAndAdvance(run);
  }
}

// The masks of the bytes held (up to textEnd, which must not be 0), as CopyBuffered uses them.
// Chosen once per program: the processor does not change.
void BuildMasks(SourceBuffer& input, bool caret, bool words) {
  static const BlockLook lookAtBlocks = FastestBlockLook();
  const std::size_t last = input.textEnd - 1;  // the last byte it may leave pending
  const std::size_t blocks = last / 64 + 1;
  lookAtBlocks(input.bytes.data(), blocks, caret, words, input.masks.data());
  input.masks[blocks - 1].stop |= ~std::uint64_t{0} << (last % 64);
  input.masks[blocks] = {0, ~std::uint64_t{0}};
  input.masksBuilt = true;
}

// What a byte of the source belongs to, for CopyBuffered.
enum class Within : std::uint8_t { Code, BraceComment, ParenComment, String };

// Finishes, by the rules of the general path, the comment or string literal that
// CopyBuffered left with the byte it stopped at pending.
void FinishWithin(Run& run, Within within) {
  switch (within) {
    case Within::Code:
      return;
    case Within::BraceComment:
      CopyUpTo(run, '}');
      if (!run.ended) {
        EmitAndAdvance(run);
      }
      break;
    case Within::String:
      CopyUpTo(run, '\'');
      if (!run.ended) {
        EmitAndAdvance(run);
      }
      return;
    case Within::ParenComment:
      FinishParenComment(run);
      break;
  }
  if (!run.ended) {
    CommentOff(run);
  }
}

// Once no key can come, nothing is polled between tokens, and the source is taken straight
// from the read-ahead buffer, 64 bytes at a time: bit masks (built once per fill of the
// buffer) show where words start and end and where a stretch of text must stop (a line end, a tab,
// a control byte, a comment or string literal opening or closing). The text between goes to the
// page writer whole; a word the keyword table holds is written over in the read-ahead buffer in its
// spelling, and only a word that is marked up for the kind interrupts the stretch. It stops before
// the last byte held before the buffer's end or a Ctrl-Z (the general path reads on, or meets the
// end of the source, there), leaving the byte it stopped at pending, as after a ReadNext; inside a
// comment or string literal the general path then finishes it. False when it took nothing.
bool CopyBuffered(Run& run) {
  SourceBuffer& input = run.input;
  if (input.next == 0 || input.bytes[input.next - 1] != run.scanner.pendingChar ||
      input.next >= input.textEnd) {
    return false;
  }
  const bool convert = run.settings.convertKeywords;
  const TargetKind kind = run.settings.kind;
  const bool caret = kind == TargetKind::Norton;
  const bool markAll = kind == TargetKind::Console;  // every word and comment sets the colour
  const bool markBold = kind == TargetKind::NecP6 || kind == TargetKind::Norton;
  static constexpr std::array<bool, 256> PlainSpecial = SpecialBytes(false);
  static constexpr std::array<bool, 256> NortonSpecial = SpecialBytes(true);
  const std::array<bool, 256>& special = caret ? NortonSpecial : PlainSpecial;
  std::uint8_t* const data = input.bytes.data();
  std::uint8_t* const first = data + input.next - 1;     // the pending byte
  std::uint8_t* const limit = data + input.textEnd - 1;  // the last byte it may leave pending
  std::uint8_t* gathered = first;  // text from here up to the current byte is not written yet
  Within within = Within::Code;
  const auto writeGathered = [&](const std::uint8_t* upTo) {
    if (upTo != gathered && !run.ended) {
      EmitPaddedText(run, gathered, static_cast<std::size_t>(upTo - gathered));
    }
  };
  if (!input.masksBuilt) {
    BuildMasks(input, caret, convert);
  }

  const auto at = static_cast<std::size_t>(first - data);
  std::uint8_t* base = data + (at & ~std::size_t{63});     // the 64 bytes looked at
  const BlockMasks* masks = input.masks.data() + at / 64;  // theirs
  BlockMasks block = *masks;
  std::size_t offset = at % 64;  // the current byte: base + offset
  std::uint8_t* p = first;       // where it stops
  while (true) {
    if (offset >= 64) {
      base += 64;
      offset -= 64;
      block = *++masks;
    }
    const std::uint64_t from = ~std::uint64_t{0} << offset;
    const std::uint64_t next =
        (within == Within::Code ? (block.identifier | block.stop) : block.stop) & from;
    if (next == 0) {
      offset = 64;
      continue;
    }
    const auto k = static_cast<std::size_t>(__builtin_ctzll(next));
    p = base + k;
    if (((block.stop >> k) & 1) == 0) {
      // A run of word bytes within code: a word starts at its first letter.
      const std::uint64_t after = (~block.identifier | block.stop) & (~std::uint64_t{0} << k);
      std::size_t end = 0;
      if (after != 0) {
        end = static_cast<std::size_t>(__builtin_ctzll(after));
      } else {
        const BlockMasks& following = masks[1];
        const std::uint64_t afterFollowing = ~following.identifier | following.stop;
        if (afterFollowing == 0) {
          break;  // a run of more than 64 word bytes: the general path takes it
        }
        end = 64 + static_cast<std::size_t>(__builtin_ctzll(afterFollowing));
      }
      std::uint8_t* const runEnd = base + end;
      if (runEnd >= limit) {
        break;  // the word may go on after the last byte it may leave pending
      }
      offset = end;
      std::uint8_t* word = p;
      while (word != runEnd && !IsLetter(*word)) {
        ++word;  // digits and "_" before it are plain text
      }
      const auto length = static_cast<std::size_t>(runEnd - word);
      if (length >= MaxWordLength) {
        offset = static_cast<std::size_t>(word - base) + MaxWordLength;  // the rest anew
        continue;
      }
      const int entry = MayBeKeyword(word, length) ? ConvertKeywordAt(word, length) : 0;
      if (entry == 0) {
        continue;
      }
      const int classDigit = KeywordClass(entry);
      if (markAll || (markBold && classDigit == 1)) {
        writeGathered(word);
        if (!run.ended && markAll) {
          KeywordOn(run, static_cast<std::uint16_t>(((classDigit - 1) + 2) % 8));
          EmitPaddedText(run, word, length);
          KeywordOff(run);
        } else if (!run.ended) {
          EmitBoldWord(run, word, length);  // class 1 on the NEC P6 and the help database
        }
        gathered = runEnd;
        if (run.ended) {
          return true;
        }
      }
      continue;
    }
    // A byte that may stop the stretch.
    if (p >= limit) {
      break;
    }
    const std::uint8_t c = *p;
    std::size_t taken = 1;
    if (special[c]) {
      // A line end, a tab, a byte that writes nothing, the help database's caret.
      writeGathered(p);
      if (!run.ended) {
        if (c == '\n') {
          EmitLineEnd(run);
        } else {
          EmitChar(run, c);
        }
      }
      gathered = p + 1;
    } else if (within == Within::Code) {
      if (c == '(') {
        if (p + 1 >= limit) {
          break;  // the general path looks at the byte after it
        }
        if (p[1] == '*') {
          writeGathered(p);
          if (!run.ended) {
            CommentOn(run);
          }
          gathered = p;
          within = Within::ParenComment;
          taken = 2;  // the asterisk that opens it never closes it
        }
      } else if (c == '{') {
        writeGathered(p);
        if (!run.ended) {
          CommentOn(run);
        }
        gathered = p;
        within = Within::BraceComment;
      } else if (c == '\'') {
        within = Within::String;
      }
    } else if (within == Within::BraceComment) {
      if (c == '}') {
        writeGathered(p + 1);
        if (!run.ended) {
          CommentOff(run);
        }
        gathered = p + 1;
        within = Within::Code;
      }
    } else if (within == Within::ParenComment) {
      if (c == '*') {
        if (p + 1 >= limit) {
          break;  // the general path looks at the byte after it
        }
        if (p[1] == ')') {
          writeGathered(p + 2);
          if (!run.ended) {
            CommentOff(run);
          }
          gathered = p + 2;
          within = Within::Code;
          taken = 2;
        }
      }
    } else if (c == '\'') {
      within = Within::Code;
    }
    if (run.ended) {
      return true;
    }
    offset = k + taken;
  }
  writeGathered(p);
  if (run.ended) {
    return true;
  }
  input.next = static_cast<std::size_t>(p - data) + 1;
  run.scanner.pendingChar = *p;
  if (within != Within::Code) {
    FinishWithin(run, within);
    return true;
  }
  return p != first;
}

}  // namespace

void ScanLoop(Run& run) {
  run.scanner.lastKey = 0;
  run.writer.pauseKey = '\r';
  ReadNext(run);
  while (!run.ended && run.scanner.lastKey != Esc && MoreSource(run)) {
    if (run.scanner.keysEnded && CopyBuffered(run)) {
      continue;
    }
    ScanToken(run);
    if (run.ended) {
      return;
    }
    if (!run.scanner.keysEnded) {
      run.scanner.lastKey = PollKey(run);
      if (run.scanner.lastKey != 0) {
        NoteKey(run, run.scanner.lastKey);
      }
    }
  }
  // The last character of the source is still pending. A final line end is left to the
  // closing steps, which end the output line; any other last character (such as the "." of
  // a closing "end." without a line break) is written as it stands, and so is the line end
  // of a final empty line, so that no byte of the source is lost.
  const std::uint8_t last = run.scanner.pendingChar;
  if (!run.ended && run.scanner.lastKey != Esc && (last != '\n' || run.writer.column == 1)) {
    EmitChar(run, last);
  }
}

}  // namespace qex
