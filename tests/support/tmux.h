// A terminal a user looks at: a tmux pane of a given size with a given TERM, on a tmux server
// of its own, typed into and read back as the user sees it (text and colours).
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/wait.h"

namespace testing_support {

// True when tmux can be run.
bool HaveTmux();

// A tmux server with one pane running a shell command; the server is killed at the end.
class TmuxPane {
 public:
  // Runs command (a shell command line) in a pane of columns x rows cells whose TERM is term,
  // with no DISPLAY, WAYLAND_DISPLAY or BGI_SNAPSHOT and a UTF-8 locale.
  TmuxPane(int columns, int rows, const std::string& term, const std::string& command);
  ~TmuxPane();
  TmuxPane(const TmuxPane&) = delete;
  TmuxPane& operator=(const TmuxPane&) = delete;

  // Types text literally.
  void Type(const std::string& text) const;
  // Presses keys by tmux's names (C-z, C-c, Enter, Space).
  void Press(const std::string& keys) const;
  // The pane's text now, row by row; with escapes, with its colours as SGR sequences.
  std::string Screen(bool escapes = false) const;
  // Waits (within timeout) until the pane's screen satisfies the condition; the last screen
  // read is kept for Last().
  bool WaitUntil(const std::function<bool(const std::string&)>& condition, bool escapes = false,
                 std::chrono::milliseconds timeout = Patience);
  // Waits until the pane's text contains text.
  bool WaitForText(const std::string& text, std::chrono::milliseconds timeout = Patience);
  // The screen last read by a wait.
  const std::string& Last() const { return last_; }
  // The cursor's column (0 = the first).
  int CursorColumn() const;

 private:
  std::string Run(const std::string& arguments) const;
  std::string socket_;
  std::string last_;
};

// The picture's cells on a screen read with escapes: each block or quadrant symbol with the
// colours of its two parts as red, green, blue.
struct PictureCell {
  int row = 0;
  int column = 0;
  int ink[3] = {0, 0, 0};    // the symbol's own colour (the foreground)
  int paper[3] = {0, 0, 0};  // the rest of the cell (the background)
};
std::vector<PictureCell> PictureCells(const std::string& screenWithEscapes);

// True when the colour stands out clearly from black: bright, or saturated.
bool ClearColour(const int rgb[3]);

// How many picture cells show a clear colour in their ink or their paper.
int ClearlyColouredCells(const std::string& screenWithEscapes);

// How many rows of the screen hold block symbols.
int PictureRows(const std::string& screen);

// How many picture cells (ink or paper counted apart) show a clear colour that is neither
// white nor grey: thin coloured strokes.
int ChromaticCells(const std::string& screenWithEscapes);

// The terminals a user meets, at the smallest usual size and a large one.
struct TerminalCase {
  const char* term;
  int columns;
  int rows;
};
constexpr TerminalCase Terminals[] = {{"xterm-256color", 80, 24}, {"xterm-256color", 200, 60},
                                      {"screen", 80, 24},         {"screen", 200, 60},
                                      {"linux", 80, 24},          {"linux", 200, 60}};

}  // namespace testing_support
