#include "platform/print/printout.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/console/codepage437.h"

namespace print {

namespace {

constexpr unsigned char Esc = 0x1B;

// The printer's state while it takes the job.
struct Carriage {
  Printout out;
  int line = 0;
  int x = 0;
  int leftMargin = 0;
  int pitch = PicaPitch;
  bool bold = false;
  bool italic = false;
  bool pageStarted = false;  // something was printed on the current page or it was fed
};

void NewPage(Carriage& c) {
  c.out.pages.emplace_back();
  c.pageStarted = true;
}

void LineFeed(Carriage& c) {
  ++c.line;
  if (c.line >= FormLines) {
    c.line = 0;
    c.pageStarted = false;  // the next page starts with its first printed character
  }
}

void FormFeed(Carriage& c) {
  if (!c.pageStarted) {
    NewPage(c);  // a feed on a fresh page ejects it empty
  }
  c.line = 0;
  c.pageStarted = false;
}

void PrintGlyph(Carriage& c, unsigned char byte) {
  if (c.x + c.pitch > LineUnits) {
    c.x = c.leftMargin;  // the line is full: the printer goes on at the next line
    LineFeed(c);
  }
  if (!c.pageStarted) {
    NewPage(c);
  }
  std::vector<PrintRun>& runs = c.out.pages.back().runs;
  if (runs.empty() || runs.back().line != c.line || runs.back().bold != c.bold ||
      runs.back().italic != c.italic || runs.back().pitch != c.pitch ||
      runs.back().x + runs.back().pitch * static_cast<int>(runs.back().text.size()) != c.x) {
    runs.push_back(PrintRun{c.line, c.x, c.pitch, c.bold, c.italic, {}});
  }
  PrintRun& run = runs.back();
  // Each character is kept as one byte while the page is built (cells are counted by size);
  // they become UTF-8 when the job is finished.
  run.text.push_back(static_cast<char>(byte));
  c.x += c.pitch;
  c.out.deepestLine = std::max(c.out.deepestLine, c.line);
  c.out.widestUnits = std::max(c.out.widestUnits, c.x);
}

// Bytes taken by the escape sequence starting at bytes[at] (the ESC), as many as are there
// when the sequence is cut short by the end of the job.
std::size_t EscapeLength(std::string_view bytes, std::size_t at) {
  const std::size_t left = bytes.size() - at;
  if (left < 2) {
    return left;
  }
  const auto param = [&](std::size_t k) -> std::size_t {
    return at + k < bytes.size() ? static_cast<unsigned char>(bytes[at + k]) : 0;
  };
  std::size_t length = 2;
  switch (bytes[at + 1]) {
    case '!':
    case '-':
    case '3':
    case 'A':
    case 'J':
    case 'Q':
    case 'R':
    case 'S':
    case 'U':
    case 'W':
    case 'l':
    case 'x':
    case 't':
    case 'k':
    case 'p':
    case 'r':
    case 'N':
    case 'w':
    case 'a':
    case 'I':
    case 'j':
    case '+':
    case 'c':
    case 'q':
    case 's':
    case '/':
      length = 3;
      break;
    case 'C':
      length = param(2) == 0 ? 4 : 3;  // ESC C 0 n: form length in inches
      break;
    case '$':
    case '\\':
    case 'f':
    case 'e':
      length = 4;
      break;
    case 'K':
    case 'L':
    case 'Y':
    case 'Z':  // bit images: n1 n2, then n1 + 256 n2 columns
      length = 4 + param(2) + 256 * param(3);
      break;
    case '*': {  // ESC * m n1 n2: 1, 3 or 6 bytes a column, by the density m
      const std::size_t m = param(2);
      const std::size_t perColumn = m >= 64 ? 6 : m >= 32 ? 3 : 1;
      length = 5 + perColumn * (param(3) + 256 * param(4));
      break;
    }
    case '^':
      length = 5 + 2 * (param(3) + 256 * param(4));
      break;
    case '(':
      length = 5 + param(3) + 256 * param(4);
      break;
    case 'D':
    case 'B': {  // tab stops, up to a NUL
      length = 2;
      while (at + length < bytes.size() && bytes[at + length] != 0) {
        ++length;
      }
      ++length;
      break;
    }
    default:
      break;
  }
  return std::min(length, left);
}

void Escape(Carriage& c, std::string_view sequence) {
  if (sequence.size() < 2) {
    return;
  }
  switch (sequence[1]) {
    case 'E':
      c.bold = true;
      break;
    case 'F':
      c.bold = false;
      break;
    case '4':
      c.italic = true;
      break;
    case '5':
      c.italic = false;
      break;
    case 'M':
      c.pitch = ElitePitch;
      break;
    case 'P':
      c.pitch = PicaPitch;
      break;
    case 'l':
      if (sequence.size() == 3) {
        c.leftMargin =
            std::min(static_cast<unsigned char>(sequence[2]) * c.pitch, LineUnits - c.pitch);
        c.x = std::max(c.x, c.leftMargin);
      }
      break;
    case '@':
      c.bold = c.italic = false;
      c.pitch = PicaPitch;
      c.leftMargin = 0;
      break;
    default:
      break;  // not a code of this printer's: dropped
  }
}

// True for the bytes that print a glyph; the other control bytes are codes, dropped unless
// the printer moves on them.
bool PrintsGlyph(unsigned char byte) {
  return byte >= 0x20 || (byte >= 0x03 && byte <= 0x06) || byte == 0x15;
}

}  // namespace

Printout LayOutPrintout(std::string_view bytes) {
  Carriage c;
  c.out.deepestLine = -1;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte == Esc) {
      const std::size_t length = EscapeLength(bytes, i);
      Escape(c, bytes.substr(i, length));
      i += length - 1;
    } else if (byte == '\r') {
      c.x = c.leftMargin;
    } else if (byte == '\n') {
      LineFeed(c);
    } else if (byte == '\f') {
      FormFeed(c);
    } else if (byte == '\t') {
      const int tab = 8 * c.pitch;
      c.x = c.leftMargin + ((c.x - c.leftMargin) / tab + 1) * tab;
    } else if (byte == '\b') {
      c.x = std::max(c.leftMargin, c.x - c.pitch);
    } else if (byte == 0x7F) {
      // DEL: dropped
    } else if (PrintsGlyph(byte)) {
      PrintGlyph(c, byte);
    }
  }
  for (PrintPage& page : c.out.pages) {
    for (PrintRun& run : page.runs) {
      std::string utf8;
      for (const char byte : run.text) {
        console::AppendUtf8(utf8, console::Cp437ToUnicode(static_cast<unsigned char>(byte)));
      }
      run.text = std::move(utf8);
    }
  }
  return c.out;
}

}  // namespace print
