// The text console: the only console header a program includes.
//
// Text is code page 437 bytes throughout. The layer decides once, at first use, whether
// standard input and standard output are terminals:
//  - output to a terminal: code page 437 shown as UTF-8, colours as SGR sequences;
//  - output to a pipe or file: the bytes unchanged, no escape sequences at all;
//  - input from a terminal: raw mode for single keys, the terminal's own editing for lines,
//    typed UTF-8 taken as code page 437; the terminal is restored on every way out;
//  - input from a pipe or file: a key is the next byte, a line runs up to LF (a CR before it
//    dropped), nothing is echoed.
// Line breaks are CR LF in both modes. End of input while waiting for a key or a line ends
// the program with the fatal error report, error 100. Tests can attach in-memory devices in
// place of standard input and output (platform/console/devices.h).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace console {

// The standard 16-colour palette, by number.
enum Colour : std::uint8_t {
  Black = 0,
  Blue = 1,
  Green = 2,
  Cyan = 3,
  Red = 4,
  Magenta = 5,
  Brown = 6,
  LightGray = 7,
  DarkGray = 8,
  LightBlue = 9,
  LightGreen = 10,
  LightCyan = 11,
  LightRed = 12,
  LightMagenta = 13,
  Yellow = 14,
  White = 15,
};

// Sets the foreground colour (0..15) of the text written from now on; background kept.
void TextColor(int colour);

// Sets the whole attribute byte: background in the high four bits, foreground in the low four.
void SetTextAttr(std::uint8_t attribute);

// The attribute text is written in now (07 until a program changes it).
std::uint8_t TextAttr();

// Writes code page 437 text at the cursor. A failed write to standard output ends the
// program with the fatal error report, error 101.
void Write(std::string_view text);

// Writes the text and a line break (CR LF).
void WriteLn(std::string_view text = {});

// Writes text without ending the program on failure (for a caller that reports output
// failures its own way). Output is buffered: a failure shows on the TryWrite or Flush that
// passes the bytes on, and every call after it gives false.
bool TryWrite(std::string_view text);

// Passes buffered output on at once; false when that (or an earlier write) failed. Output is
// also passed on when the buffer is full, before a key or a line is read, at the end, and
// every few hundredths of a second while a program polls KeyPressed.
bool Flush();

// Passes bytes to standard output unchanged, in order with the console's text (for another
// layer's own escape sequences); the console sets its colours again before its next text.
// Reports failure as TryWrite does.
bool WriteRaw(std::string_view bytes);

// Clears the screen and puts the cursor home (writes nothing when output is not a terminal).
void ClrScr();

// Clears from the cursor to the end of the line (writes nothing when not a terminal).
void ClrEol();

// Sounds the bell: writes character 7.
void Bell();

// True when a key can be read without waiting. False at end of input.
bool KeyPressed();

// True once no key can come any more: standard input (a pipe or file) has ended, every key
// read ahead has been taken and no other key source is installed. A program polling between
// steps of its work may then stop polling.
bool KeysEnded();

// Reads one key without echo and without Enter. An extended key (arrows, function keys,
// Home, End, PgUp, PgDn, Ins, Del) is delivered as 0 and, on the next call, its scan code.
char ReadKey();

// One whole key: a character, or 0 with the scan code of an extended key.
struct WholeKey {
  char key = 0;       // the character; 0 for an extended key
  char scanCode = 0;  // the extended key's scan code; 0 for a character
};

// Reads one key with its scan code, so that the scan code of an extended key cannot stand in
// front of whatever is read next.
WholeKey ReadWholeKey();

// Reads a line with the usual editing; at most maxLength bytes of it are kept, the rest of
// the line is discarded. The line break typed is not part of the result.
std::string ReadLine(std::size_t maxLength = 255);

// Reads a line as ReadLine does, but hands it to take in pieces (code page 437, in order)
// as it comes in instead of keeping it: a line of any length costs no more memory than the
// console's input buffer, for a caller that keeps only what it needs of it.
void ReadLinePieces(const std::function<void(std::string_view)>& take);

// Whether standard output / standard input is a terminal (decided once).
bool OutputIsTerminal();
bool InputIsTerminal();

// The terminal's height in rows as it is now; 0 when output is no terminal or does not tell.
int ScreenRows();

}  // namespace console
