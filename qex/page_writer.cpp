#include "qex/page_writer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace qex {

namespace {

constexpr std::uint8_t Cr = 0x0D;
constexpr std::uint8_t Lf = 0x0A;
constexpr std::uint8_t FormFeed = 0x0C;
constexpr std::uint8_t Esc = 0x1B;

bool IsPrinterKind(TargetKind kind) {
  return kind == TargetKind::Printer || kind == TargetKind::NecP6;
}

bool WrapsLines(TargetKind kind) {
  return IsPrinterKind(kind) || kind == TargetKind::Norton;
}

// The two bytes of a markup code, one by one (cheaper than PutText for two bytes).
void PutMarkup(Run& run, std::uint8_t first, std::uint8_t second) {
  PutByte(run, first);
  PutByte(run, second);
}

// Closes what is open after a failed write and reports it.
void OutputFailure(Run& run) {
  RunSettings& settings = run.settings;
  run.output.length = 0;
  if (settings.sourceOpen) {
    settings.sourceOpen = false;
    run.source->Close();
  }
  if (settings.targetOpen) {
    settings.targetOpen = false;
    run.target->Close();  // already failed: its own result adds nothing
  }
  run.ended = true;
  run.exitCode = 1;
  run.host->Message(OutputFailureMessage(settings.targetName));
}

// The help database's entry line; counts the entry.
std::string EntryLine(Run& run) {
  ++run.writer.entryCount;
  return "!SHORT " + run.settings.sourceName + " ..." + std::to_string(run.writer.entryCount) +
         "\r\n";
}

void PageHeader(Run& run) {
  PageWriter& writer = run.writer;
  if (!IsPrinterKind(run.settings.kind)) {
    return;
  }
  const bool wasComment = writer.inComment;
  const bool wasKeyword = writer.inKeyword;
  if (wasComment) {
    CommentOff(run);
  }
  if (wasKeyword) {
    KeywordOff(run);
  }
  // Written for every page: its pieces are gathered in one piece of text, without a string of
  // their own, and go to the output buffer at once (or in parts when they do not fit).
  static constexpr std::string_view Blanks(
      "                                                                                ");
  char header[256];
  std::size_t length = 0;
  const auto put = [&](std::string_view piece) {
    if (length + piece.size() > sizeof header) {
      PutText(run, {header, length});
      length = 0;
      if (piece.size() > sizeof header) {
        PutText(run, piece);
        return;
      }
    }
    std::memcpy(header + length, piece.data(), piece.size());
    length += piece.size();
  };
  const auto putBlanks = [&put](std::size_t count) {
    for (; count > Blanks.size(); count -= Blanks.size()) {
      put(Blanks);
    }
    put(Blanks.substr(0, count));
  };
  put("\r\n\n");
  putBlanks(writer.margin);
  char stamp[StampSize];
  put({stamp, WriteHeaderStamp(stamp, run.host->Now(), writer.page)});
  writer.line = static_cast<std::uint16_t>(writer.line + 2);
  writer.column = static_cast<std::uint16_t>(writer.margin + 29);
  // The name ends on the last column of the line. A name too long for the room left is cut
  // from the front, so the header never runs past the line (a printer would wrap it and
  // spoil the page's line count) and the file's own name at the end stays readable.
  const std::string_view name = run.settings.sourceName;
  const int room = writer.lineWidth - writer.column + 1;
  const int fill = room - static_cast<int>(name.size());
  if (fill >= 0) {
    putBlanks(static_cast<std::size_t>(fill));
    put(name);
  } else if (room > 0) {
    put(name.substr(name.size() - static_cast<std::size_t>(room)));
  }
  put("\r\n\n\n");
  PutText(run, {header, length});
  writer.column = 1;
  writer.line = static_cast<std::uint16_t>(writer.line + 3);
  if (wasComment) {
    CommentOn(run);
  }
  if (wasKeyword) {
    KeywordOn(run, writer.styleIndex);
  }
}

// The screen pause at the end of a screenful: the prompt, a key, the prompt cleared again.
void ScreenPause(Run& run) {
  static const std::string prompt = std::string(60, ' ') + "(Leer-) Taste ...";
  FlushOutput(run);
  if (run.ended) {
    return;
  }
  if (!run.target->Write(reinterpret_cast<const std::uint8_t*>(prompt.data()), prompt.size()) ||
      !run.target->Flush()) {
    OutputFailure(run);
    return;
  }
  char key = run.host->ReadKey();
  if (key == 0) {
    run.host->ReadKey();  // the second code of an extended key
  }
  if (key == Esc) {
    FinishRun(run, "");
    return;
  }
  if (key != 0) {
    run.writer.pauseKey = static_cast<std::uint8_t>(key);
  }
  PutByte(run, Cr);
  FlushOutput(run);
  run.host->ClearToLineEnd();
}

void EndPage(Run& run) {
  PageWriter& writer = run.writer;
  ++writer.page;
  writer.column = 1;
  writer.line = 1;
  if (IsPrinterKind(run.settings.kind)) {
    PutByte(run, Cr);
    PutByte(run, FormFeed);
  } else if (run.settings.kind == TargetKind::Console && writer.pauseKey != ' ' && !run.ended) {
    ScreenPause(run);
  }
}

void Indent(Run& run) {
  PageWriter& writer = run.writer;
  OutputBuffer& output = run.output;
  if (output.length + writer.margin < output.capacity) {  // the margin fits the buffer whole
    std::memset(output.bytes.data() + output.length, ' ', writer.margin);
    output.length += writer.margin;
    writer.column = static_cast<std::uint16_t>(writer.column + writer.margin);
    writer.charsSinceEntry = static_cast<std::uint16_t>(writer.charsSinceEntry + writer.margin);
    return;
  }
  for (std::uint16_t i = 0; i < writer.margin; ++i) {
    PutByte(run, ' ');
    ++writer.column;
  }
}

void SetConsoleAttribute(Run& run, std::uint16_t styleIndex) {
  if (run.settings.kind == TargetKind::Console) {
    run.host->SetAttribute(ConsoleAttributes[styleIndex % 8]);
  }
}

// What PrepareColumn does before a text byte, without its calls, in the common case: the
// line break of a wrap that ends no page and is due no entry line, then the margin of the new
// line (narrower than the line), with room in the buffer. True when the line is started (the
// column is the one after the margin); false leaves the rest to EmitChar.
bool StartLineQuickly(Run& run, bool wraps) {
  PageWriter& writer = run.writer;
  OutputBuffer& output = run.output;
  if (writer.column > writer.lineWidth && wraps && writer.line + 1 < writer.pageLength &&
      writer.charsSinceEntry + 2 <= EntryLineInterval && output.length + 2 < output.capacity) {
    output.bytes[output.length] = Cr;
    output.bytes[output.length + 1] = Lf;
    output.length += 2;
    writer.column = 1;
    ++writer.line;
    writer.charsSinceEntry = static_cast<std::uint16_t>(writer.charsSinceEntry + 2);
  }
  if (writer.column == 1 && writer.line != 1 && writer.margin < writer.lineWidth &&
      output.length + writer.margin < output.capacity) {
    std::memset(output.bytes.data() + output.length, ' ', writer.margin);
    output.length += writer.margin;
    writer.column = static_cast<std::uint16_t>(writer.column + writer.margin);
    writer.charsSinceEntry = static_cast<std::uint16_t>(writer.charsSinceEntry + writer.margin);
    return true;
  }
  return false;
}

}  // namespace

std::string OutputFailureMessage(std::string_view targetName) {
  return "QEX - Fehler bei der Ausgabe nach '" + std::string(targetName) + "'";
}

void FlushOutput(Run& run) {
  OutputBuffer& output = run.output;
  if (output.length == 0) {
    return;
  }
  const std::size_t length = output.length;
  output.length = 0;
  if (run.ended || !run.settings.targetOpen) {
    return;
  }
  if (!run.target->Write(output.bytes.data(), length)) {
    OutputFailure(run);
  }
}

void PutText(Run& run, std::string_view text) {
  OutputBuffer& output = run.output;
  const char* bytes = text.data();
  std::size_t count = text.size();
  if (count <= 16 && output.length + count < output.capacity) {
    // Markup and other short texts: fewer steps than a call of memcpy.
    std::uint8_t* to = output.bytes.data() + output.length;
    for (std::size_t i = 0; i < count; ++i) {
      to[i] = static_cast<std::uint8_t>(bytes[i]);
    }
    output.length += count;
    run.writer.charsSinceEntry = static_cast<std::uint16_t>(run.writer.charsSinceEntry + count);
    return;
  }
  // As PutByte byte by byte, in stretches: the buffer is passed on whenever it is full.
  while (count > 0) {
    const std::size_t length = std::min(count, output.capacity - output.length);
    std::memcpy(output.bytes.data() + output.length, bytes, length);
    output.length += length;
    run.writer.charsSinceEntry = static_cast<std::uint16_t>(run.writer.charsSinceEntry + length);
    bytes += length;
    count -= length;
    if (output.length >= output.capacity) {
      FlushOutput(run);
    }
  }
}

void PrepareColumn(Run& run) {
  PageWriter& writer = run.writer;
  if (writer.column > writer.lineWidth && WrapsLines(run.settings.kind)) {
    NewLine(run);
  }
  if (writer.column == 1 && writer.line == 1) {
    PageHeader(run);
  }
  if (writer.column == 1) {
    Indent(run);
  }
}

void EmitControl(Run& run, std::uint8_t ch) {
  PageWriter& writer = run.writer;
  if (ch == Lf) {
    if (writer.column == 1 && writer.line == 1) {
      PageHeader(run);
    }
    NewLine(run);
  } else if (ch == '\t') {
    do {
      EmitChar(run, ' ');
    } while (static_cast<std::uint16_t>(writer.column - writer.margin) % 8 != 1);
  }
}

void EmitTextSplit(Run& run, const std::uint8_t* bytes, std::size_t count) {
  PageWriter& writer = run.writer;
  OutputBuffer& output = run.output;
  const bool wraps = WrapsLines(run.settings.kind);
  while (count > 0 && !run.ended) {
    // Bytes that go on the current line without a line start or a wrap before them: up to
    // the line width, or (without wrapping) up to where the 16-bit column turns over.
    std::size_t room = 0;
    // Inside the line; or, unless this is an unwrapped line past its width, at a line start
    // that could be made quickly.
    if ((writer.column >= 2 && writer.column <= writer.lineWidth) ||
        ((writer.column < 2 || wraps) && StartLineQuickly(run, wraps))) {
      room = std::size_t{writer.lineWidth} - writer.column + 1;
    } else if (writer.column >= 2 && !wraps) {
      room = std::size_t{65536} - writer.column;
    }
    if (room == 0) {
      EmitChar(run, *bytes);
      ++bytes;
      --count;
      continue;
    }
    const std::size_t length = std::min({count, room, output.capacity - output.length});
    std::memcpy(output.bytes.data() + output.length, bytes, length);
    output.length += length;
    bytes += length;
    count -= length;
    writer.column = static_cast<std::uint16_t>(writer.column + length);
    writer.charsSinceEntry = static_cast<std::uint16_t>(writer.charsSinceEntry + length);
    if (output.length >= output.capacity) {
      FlushOutput(run);
    }
  }
}

void NewLine(Run& run) {
  PageWriter& writer = run.writer;
  PutByte(run, Cr);
  writer.column = 1;
  PutByte(run, Lf);
  ++writer.line;
  if (writer.line >= writer.pageLength) {
    EndPage(run);
  }
  if (writer.charsSinceEntry > EntryLineInterval) {
    if (run.settings.kind == TargetKind::Norton) {
      PutText(run, EntryLine(run));
    }
    writer.charsSinceEntry = 0;
  }
}

void KeywordOn(Run& run, std::uint16_t styleIndex) {
  run.writer.inKeyword = true;
  run.writer.styleIndex = styleIndex;
  const TargetKind kind = run.settings.kind;
  if (kind == TargetKind::NecP6 && styleIndex == 2) {
    PutMarkup(run, Esc, 'E');
  } else if (kind == TargetKind::Norton && styleIndex == 2) {
    PutMarkup(run, '^', 'B');
  }
  SetConsoleAttribute(run, styleIndex);
}

void KeywordOff(Run& run) {
  run.writer.inKeyword = false;
  const TargetKind kind = run.settings.kind;
  const std::uint16_t styleIndex = run.writer.styleIndex;
  if (kind == TargetKind::NecP6 && styleIndex == 2) {
    PutMarkup(run, Esc, 'F');
  } else if (kind == TargetKind::Norton && styleIndex == 2) {
    PutMarkup(run, '^', 'N');
  }
  SetConsoleAttribute(run, 0);
}

void CommentOn(Run& run) {
  run.writer.inComment = true;
  if (run.settings.kind == TargetKind::NecP6) {
    PutMarkup(run, Esc, '4');
  }
  SetConsoleAttribute(run, 1);
}

void CommentOff(Run& run) {
  run.writer.inComment = false;
  if (run.settings.kind == TargetKind::NecP6) {
    PutMarkup(run, Esc, '5');
  }
  SetConsoleAttribute(run, 0);
}

void NoteKey(Run& run, std::uint8_t key) {
  run.writer.pauseKey = key;
  if (key != ' ' && run.settings.kind == TargetKind::Console) {
    run.writer.line = 9999;
  }
}

std::uint8_t PollKey(Run& run) {
  if (run.scanner.keysEnded) {
    return 0;
  }
  if (!run.host->KeyWaiting()) {
    // Once input has ended for good, later polls cost nothing (they are made between words).
    run.scanner.keysEnded = run.host->KeysEnded();
    return 0;
  }
  const char key = run.host->ReadKey();
  if (key == 0) {
    run.host->ReadKey();  // the second code of an extended key
    return 0;
  }
  return static_cast<std::uint8_t>(key);
}

void StartTarget(Run& run) {
  PageWriter& writer = run.writer;
  writer.column = 1;
  writer.line = 1;
  writer.page = 1;
  writer.margin = 0;
  writer.charsSinceEntry = 0;
  writer.entryCount = 0;
  writer.inComment = false;
  writer.inKeyword = false;
  run.output.length = 0;
  run.output.capacity = run.target->Immediate() ? 1 : OutputBuffer::Size;
  switch (run.settings.kind) {
    case TargetKind::Plain:
      writer.pageLength = 65535;
      writer.lineWidth = 65535;
      break;
    case TargetKind::Console:
      // A screenful is 23 lines; a terminal of fewer than 25 rows pauses after rows - 2
      // lines, so no line scrolls away unseen.
      writer.pageLength = static_cast<std::uint16_t>(
          run.host->ScreenRows() > 2 && run.host->ScreenRows() < 25 ? run.host->ScreenRows() - 1
                                                                    : 24);
      writer.lineWidth = 80;
      PutText(run, "\r\n\n");
      break;
    case TargetKind::Printer:
      writer.pageLength = 66;
      writer.lineWidth = 80;
      writer.margin = 8;
      break;
    case TargetKind::Norton:
      writer.margin = 1;
      writer.pageLength = 65535;
      writer.lineWidth = 77;
      PutText(run, EntryLine(run));
      PutText(run, "^B" + run.settings.sourceName + "^N\r\n\r\n");
      break;
    case TargetKind::NecP6:
      // Reset, USA character set, elite pitch, left margin of 12 columns.
      PutText(run, std::string_view("\x1B\x00\x1BR\x00\x1BM\x1Bl\x0C", 10));
      writer.pageLength = 69;
      writer.lineWidth = 80;
      writer.margin = 0;
      break;
  }
}

void FinalPageEnd(Run& run) {
  const PageWriter& writer = run.writer;
  if (IsPrinterKind(run.settings.kind) && (writer.column > 1 || writer.line > 1)) {
    EndPage(run);
  }
}

void FinishRun(Run& run, std::string_view message) {
  RunSettings& settings = run.settings;
  if (run.ended) {
    return;
  }
  if (settings.targetOpen && !message.empty() && run.writer.column != 1) {
    PutText(run, "\r\n");
    if (run.ended) {
      return;
    }
  }
  if (settings.sourceOpen) {
    settings.sourceOpen = false;
    run.source->Close();
  }
  if (settings.targetOpen) {
    FlushOutput(run);
    if (run.ended) {
      return;
    }
    settings.targetOpen = false;
    if (!run.target->Close()) {
      OutputFailure(run);
      return;
    }
  }
  run.ended = true;
  run.exitCode = message.empty() ? 0 : 1;
  if (!message.empty()) {
    run.host->Message("");
    run.host->Message(message);
  }
}

std::size_t WriteHeaderStamp(char* to, const Clock& clock, unsigned page) {
  const int fields[] = {clock.day, clock.month, clock.year, clock.hour, clock.minute, clock.second};
  if (std::all_of(std::begin(fields), std::end(fields), [](int v) { return v >= 0; })) {
    // Without a formatting call: it is written for every page.
    const std::string_view pattern = "00.00.00  00:00:00  Seite";
    std::copy(pattern.begin(), pattern.end(), to);
    const std::size_t at[] = {0, 3, 6, 10, 13, 16};
    for (std::size_t i = 0; i < 6; ++i) {
      const unsigned twoDigits = static_cast<unsigned>(fields[i]) % 100;  // none is negative
      to[at[i]] = static_cast<char>('0' + twoDigits / 10);
      to[at[i] + 1] = static_cast<char>('0' + twoDigits % 10);
    }
    char digits[12];
    std::size_t count = 0;
    do {
      digits[count++] = static_cast<char>('0' + page % 10);
      page /= 10;
    } while (page != 0);
    std::size_t length = 25;
    for (std::size_t pad = count; pad < 3; ++pad) {
      to[length++] = ' ';
    }
    while (count > 0) {
      to[length++] = digits[--count];
    }
    return length;
  }
  const int length = std::snprintf(to, StampSize, "%02d.%02d.%02d  %02d:%02d:%02d  Seite%3u",
                                   clock.day % 100, clock.month % 100, clock.year % 100,
                                   clock.hour % 100, clock.minute % 100, clock.second % 100, page);
  return static_cast<std::size_t>(std::clamp(length, 0, static_cast<int>(StampSize) - 1));
}

std::string HeaderStamp(const Clock& clock, unsigned page) {
  char text[StampSize];
  return std::string(text, WriteHeaderStamp(text, clock, page));
}

}  // namespace qex
