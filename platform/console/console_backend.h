// The console as the platform's other layers and the tests see it (not for programs): a key
// source that can take the keyboard's place, and the terminal's suspend and end as a display
// on it needs them.
#pragma once

#include <string_view>

namespace console {

// A source of keys that can take the console's place while another device has the user's
// attention (the graphics layer installs one while graphics mode is active).
class KeySource {
 public:
  virtual ~KeySource() = default;
  // True when a key can be read without waiting.
  virtual bool KeyPressed() = 0;
  // One key; extended keys as 0 and then the scan code, as console::ReadKey.
  virtual char ReadKey() = 0;
};

// The console's own keyboard (standard input), always available to a KeySource that wraps it.
KeySource& StandardKeys();

// Installs a key source for ReadKey and KeyPressed; nullptr gives the keyboard back to
// StandardKeys(). Line reads always use standard input.
void SetKeySource(KeySource* source);

// True once after the program was continued from a stop (Ctrl-Z and fg): the screen may hold
// the shell's lines since.
bool TakeResumed();

// Bytes the signals that end the program (Ctrl-C and the like) write to standard output first,
// such as the clearing of a picture (at most 64 bytes; empty: none).
void SetEndBytes(std::string_view bytes);

}  // namespace console
