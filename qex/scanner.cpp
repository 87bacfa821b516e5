#include "qex/scanner.h"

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

// Copies from the opening character up to and including the closing one.
void CopyUntil(Run& run, std::uint8_t closing) {
  EmitAndAdvance(run);
  while (!run.ended && run.scanner.pendingChar != closing) {
    EmitAndAdvance(run);
  }
  if (!run.ended) {
    EmitAndAdvance(run);
  }
}

// A "(*" comment after its "(": it ends at an asterisk directly followed by ")", never at
// the asterisk that opened it.
void CopyParenComment(Run& run) {
  EmitAndAdvance(run);
  while (!run.ended) {
    while (!run.ended && run.scanner.pendingChar != '*') {
      EmitAndAdvance(run);
    }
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

// Collects a word of at most MaxWordLength characters and writes it, converted and marked
// up when the keyword table holds it.
void ScanWord(Run& run) {
  char word[MaxWordLength];
  std::size_t length = 0;
  do {
    word[length++] = static_cast<char>(run.scanner.pendingChar);
    ReadNext(run);
    if (run.ended) {
      return;  // the collected characters are not written
    }
  } while (IsIdentifierChar(run.scanner.pendingChar) && length < MaxWordLength);
  const int entry = length < MaxWordLength ? LookupKeyword({word, length}) : 0;
  if (entry == 0) {
    for (std::size_t i = 0; i < length; ++i) {
      EmitChar(run, static_cast<std::uint8_t>(word[i]));
    }
    return;
  }
  const int classDigit = KeywordClass(entry);
  KeywordOn(run, static_cast<std::uint16_t>(((classDigit - 1) + 2) % 8));
  for (char c : KeywordSpelling(entry)) {
    EmitChar(run, static_cast<std::uint8_t>(c));
  }
  KeywordOff(run);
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

}  // namespace

void ScanLoop(Run& run) {
  run.scanner.lastKey = 0;
  run.writer.pauseKey = '\r';
  ReadNext(run);
  while (!run.ended && run.scanner.lastKey != Esc && MoreSource(run)) {
    ScanToken(run);
    if (run.ended) {
      return;
    }
    run.scanner.lastKey = PollKey(run);
    if (run.scanner.lastKey != 0) {
      NoteKey(run, run.scanner.lastKey);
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
