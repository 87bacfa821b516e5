// The output layer: every source character passes EmitChar, which lays it out for the target
// kind (margin, tab stops, wrapping, page headers, page feeds, screen pause) and writes it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "qex/run_state.h"

namespace qex {

// Console attribute of each markup style: 0 plain text, 1 comments, 2 class-1 words,
// 3 class-2 words.
constexpr std::array<std::uint8_t, 8> ConsoleAttributes = {0x07, 0x07, 0x0F, 0x07,
                                                           0x07, 0x07, 0x07, 0x07};

// Bytes written as text; LF and TAB have their own rules, all others write nothing.
constexpr std::array<bool, 256> PrintableBytes = [] {
  std::array<bool, 256> table{};
  for (int b = 0; b < 256; ++b) {
    table[b] = (b >= 0x03 && b <= 0x06) || b == 0x15 || (b >= 0x20 && b <= 0x7E) ||
               (b >= 0x80 && b <= 0xFE);
  }
  return table;
}();

// The printable bytes without the caret: on the help-database kind EmitChar doubles a caret.
constexpr std::array<bool, 256> NortonTextBytes = [] {
  std::array<bool, 256> table = PrintableBytes;
  table['^'] = false;
  return table;
}();

// Bytes that EmitChar writes as one byte of text and nothing more, for the kind.
inline const std::array<bool, 256>& PlainTextBytes(TargetKind kind) {
  return kind == TargetKind::Norton ? NortonTextBytes : PrintableBytes;
}

// The message of a byte that could not be written to the target.
std::string OutputFailureMessage(std::string_view targetName);

// Passes the buffered target bytes on; a failure ends the run with the output failure message.
void FlushOutput(Run& run);

// Writes one byte to the target and counts it; never moves column or line.
inline void PutByte(Run& run, std::uint8_t byte) {
  run.output.bytes[run.output.length] = byte;
  if (++run.output.length >= run.output.capacity) {
    FlushOutput(run);
  }
  ++run.writer.charsSinceEntry;
}

// PutByte for each byte of the text.
void PutText(Run& run, std::string_view text);

// Starts a line when needed (wrap, page header, margin) before a text byte.
void PrepareColumn(Run& run);

// The rules for LF and TAB and the bytes that write nothing.
void EmitControl(Run& run, std::uint8_t ch);

// The path of every source character.
inline void EmitChar(Run& run, std::uint8_t ch) {
  if (!PrintableBytes[ch]) {
    EmitControl(run, ch);
    return;
  }
  PageWriter& writer = run.writer;
  if (writer.column == 1 || writer.column > writer.lineWidth) {
    PrepareColumn(run);
  }
  PutByte(run, ch);
  ++writer.column;
  if (ch == '^' && run.settings.kind == TargetKind::Norton) {
    PutByte(run, '^');  // the help database's escaped caret, one column wide
  }
}

// EmitText for the bytes that do not all fit on the current line or in the output buffer.
void EmitTextSplit(Run& run, const std::uint8_t* bytes, std::size_t count);

// EmitChar for each of the bytes, which must all be plain text for the kind (PlainTextBytes):
// the stretches between line starts and wraps are copied into the output buffer whole.
inline void EmitText(Run& run, const std::uint8_t* bytes, std::size_t count) {
  PageWriter& writer = run.writer;
  OutputBuffer& output = run.output;
  // The common case: text in the middle of a line, with room in the buffer.
  if (writer.column >= 2 && writer.column + count <= writer.lineWidth + 1u &&
      output.length + count < output.capacity) {
    std::uint8_t* to = output.bytes.data() + output.length;
    if (count > 16) {
      std::memcpy(to, bytes, count);
    } else {
      for (std::size_t i = 0; i < count; ++i) {
        to[i] = bytes[i];
      }
    }
    output.length += count;
    writer.column = static_cast<std::uint16_t>(writer.column + count);
    writer.charsSinceEntry = static_cast<std::uint16_t>(writer.charsSinceEntry + count);
    return;
  }
  // A line's first text after the page's first line: the margin, then the text.
  const std::size_t indented = writer.margin + count;
  if (writer.column == 1 && writer.line != 1 && indented <= writer.lineWidth &&
      output.length + indented < output.capacity) {
    std::uint8_t* to = output.bytes.data() + output.length;
    std::memset(to, ' ', writer.margin);
    std::memcpy(to + writer.margin, bytes, count);
    output.length += indented;
    writer.column = static_cast<std::uint16_t>(1 + indented);
    writer.charsSinceEntry = static_cast<std::uint16_t>(writer.charsSinceEntry + indented);
    return;
  }
  EmitTextSplit(run, bytes, count);
}

// Ends the output line (CR LF), ending the page when it is full.
void NewLine(Run& run);

// Bytes written since the last help-database entry line after which the next line end writes
// a new one.
constexpr std::uint16_t EntryLineInterval = 11500;

// EmitChar for a line end.
inline void EmitLineEnd(Run& run) {
  PageWriter& writer = run.writer;
  OutputBuffer& output = run.output;
  // The common case: a line end that starts no page, no entry line and no page header.
  if ((writer.column != 1 || writer.line != 1) && output.length + 2 < output.capacity &&
      writer.line + 1 < writer.pageLength && writer.charsSinceEntry + 2 <= EntryLineInterval) {
    output.bytes[output.length] = '\r';
    output.bytes[output.length + 1] = '\n';
    output.length += 2;
    writer.column = 1;
    ++writer.line;
    writer.charsSinceEntry = static_cast<std::uint16_t>(writer.charsSinceEntry + 2);
    return;
  }
  EmitChar(run, '\n');
}

// EmitText for bytes of which 16 more past the end may be read: copied in pieces of 16.
inline void EmitPaddedText(Run& run, const std::uint8_t* bytes, std::size_t count) {
  PageWriter& writer = run.writer;
  OutputBuffer& output = run.output;
  std::uint8_t* to = output.bytes.data() + output.length;
  std::size_t written = count;
  if (writer.column >= 2 && writer.column + count <= writer.lineWidth + 1u &&
      output.length + count < output.capacity) {
    // Text in the middle of a line, with room in the buffer.
  } else if (writer.column == 1 && writer.line != 1 && writer.margin <= 8 &&
             writer.margin + count <= writer.lineWidth &&
             output.length + writer.margin + count < output.capacity) {
    // A line's first text after the page's first line: the margin, then the text.
    std::memset(to, ' ', 8);
    to += writer.margin;
    written += writer.margin;
  } else {
    EmitTextSplit(run, bytes, count);
    return;
  }
  // The buffer's padding takes what the last piece copies past the text.
  for (std::size_t i = 0; i < count; i += 16) {
    std::memcpy(to + i, bytes + i, 16);
  }
  output.length += written;
  writer.column = static_cast<std::uint16_t>(writer.column + written);
  writer.charsSinceEntry = static_cast<std::uint16_t>(writer.charsSinceEntry + written);
}

// Markup around a converted word of the given style (2 class 1, 3 class 2).
void KeywordOn(Run& run, std::uint16_t styleIndex);
// Ends the markup of a converted word.
void KeywordOff(Run& run);
// Markup around a comment.
void CommentOn(Run& run);
// Ends the markup of a comment.
void CommentOff(Run& run);

// A key pressed while copying: it becomes the pause key and, on the screen, forces a pause.
void NoteKey(Run& run, std::uint8_t key);

// The character of a waiting key, 0 when none waits or the key is an extended one.
std::uint8_t PollKey(Run& run);

// Sets the counters and writes the start bytes of the target kind.
void StartTarget(Run& run);

// The page feed after the last page of the printer kinds (none for an empty last page).
void FinalPageEnd(Run& run);

// Ends the run: ends an unfinished line when there is a message, closes source and target,
// reports the message (exit code 1) or none (exit code 0).
void FinishRun(Run& run, std::string_view message);

// The page header text after the margin: date, time and page number (29 columns for pages
// below 1000), for the given clock.
std::string HeaderStamp(const Clock& clock, unsigned page);

}  // namespace qex
