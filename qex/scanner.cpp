#include "qex/scanner.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "qex/keyword_table.h"
#include "qex/page_writer.h"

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
    input.length = run.source->Read(input.bytes.data(), input.bytes.size());
    if (input.length == 0) {
      input.exhausted = true;
      return false;
    }
  }
  if (input.bytes[input.next] == CtrlZ) {
    input.exhausted = true;
    input.next = input.length = 0;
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

// Plain text between tokens: printable bytes that start no word, comment or string literal.
constexpr std::array<bool, 256> WithoutTokenStarts(std::array<bool, 256> table) {
  for (int c = 0; c < 256; ++c) {
    table[c] = table[c] && !IsLetter(static_cast<std::uint8_t>(c));
  }
  table['('] = table['{'] = table['\''] = false;
  return table;
}
constexpr std::array<bool, 256> BetweenTokens = WithoutTokenStarts(PrintableBytes);
constexpr std::array<bool, 256> NortonBetweenTokens = WithoutTokenStarts(NortonTextBytes);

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

// A "(*" comment after its "(": it ends at an asterisk directly followed by ")", never at
// the asterisk that opened it.
void CopyParenComment(Run& run) {
  EmitAndAdvance(run);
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
  } else if (IsLetter(c)) {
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

// Once no key can come, nothing is polled between tokens, and tokens are taken straight from
// the read-ahead buffer, one after the other. Stretches of plain text (every byte with "-C")
// and words that are no keywords are all plain text: they are gathered and go to EmitText
// together; a keyword goes to EmitKeyword, other single bytes to EmitChar. It stops before a
// comment or a string literal, and before a token that reaches the buffer's end or a Ctrl-Z
// (the general path reads on, or meets the end of the source, there). The byte it stops at
// is left pending, as after a ReadNext. False when it took no token.
bool CopyTokens(Run& run, const std::array<bool, 256>& plain) {
  SourceBuffer& input = run.input;
  if (input.next == 0 || input.bytes[input.next - 1] != run.scanner.pendingChar) {
    return false;
  }
  const bool convert = run.settings.convertKeywords;
  const std::uint8_t* const data = input.bytes.data();
  const std::uint8_t* const end = data + input.length;
  const std::uint8_t* const first = data + input.next - 1;  // the pending byte
  const std::uint8_t* p = first;
  const std::uint8_t* gathered = first;  // plain text from here to p is not written yet
  const auto writeGathered = [&] {
    if (p != gathered) {
      EmitText(run, gathered, static_cast<std::size_t>(p - gathered));
    }
  };
  while (true) {
    const std::uint8_t c = *p;
    const std::uint8_t* q = p + 1;
    if (plain[c]) {
      while (q != end && plain[*q]) {
        ++q;
      }
      if (q == end || *q == CtrlZ) {
        break;
      }
    } else if (convert && IsLetter(c)) {
      const std::uint8_t* limit = p + std::min<std::size_t>(MaxWordLength, end - p);
      while (q != limit && IsIdentifierChar(*q)) {
        ++q;
      }
      if (q == end || *q == CtrlZ) {
        break;
      }
      const int entry =
          WordEntry(reinterpret_cast<const char*>(p), static_cast<std::size_t>(q - p));
      if (entry != 0) {
        writeGathered();
        if (!run.ended) {
          EmitKeyword(run, entry);
        }
        gathered = q;
      }
    } else if ((convert && (c == '(' || c == '{' || c == '\'')) || q == end || *q == CtrlZ) {
      break;
    } else {
      writeGathered();
      if (!run.ended) {
        EmitChar(run, c);
      }
      gathered = q;
    }
    if (run.ended) {
      break;
    }
    p = q;
  }
  if (!run.ended) {
    writeGathered();
  }
  input.next = static_cast<std::size_t>(p - data) + 1;
  run.scanner.pendingChar = *p;
  return p != first;
}

}  // namespace

void ScanLoop(Run& run) {
  run.scanner.lastKey = 0;
  run.writer.pauseKey = '\r';
  const bool norton = run.settings.kind == TargetKind::Norton;
  const std::array<bool, 256>& plain = run.settings.convertKeywords
                                           ? (norton ? NortonBetweenTokens : BetweenTokens)
                                           : (norton ? NortonTextBytes : PrintableBytes);
  ReadNext(run);
  while (!run.ended && run.scanner.lastKey != Esc && MoreSource(run)) {
    if (run.scanner.keysEnded && CopyTokens(run, plain)) {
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
