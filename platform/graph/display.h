// Where the framebuffer is shown and where keys come from while graphics mode is active: one
// implementation per backend (backends/snapshot, backends/sdl, backends/terminal).
#pragma once

#include <memory>

namespace graph {

// A display of the framebuffer (graph::Frame()), which it reads whenever it shows the screen.
class Display {
 public:
  virtual ~Display() = default;
  // Graphics mode begins (InitGraph, SetGraphMode): show the screen.
  virtual void Show() = 0;
  // Text mode again (RestoreCrtMode): take the screen away for the text dialogue.
  virtual void Hide() = 0;
  // Called every PixelTickInterval pixels while drawing: catch up if it is time to.
  virtual void Tick() = 0;
  // True when a key can be read without waiting.
  virtual bool KeyPressed() = 0;
  // Waits for a key with the screen up to date; extended keys as 0 and then the scan code.
  virtual char ReadKey() = 0;
  // True when every key read records the screen as it stands (the snapshots), so a program
  // must not leave out the picture of a key typed ahead.
  virtual bool PicturePerKey() const { return false; }
  // True when the display shows OutTextXY's texts as text of its own (DrawnTexts in
  // text_runs.h); asked once when it opens, so other displays cost OutTextXY nothing.
  virtual bool WantsTextRuns() const { return false; }
};

// The headless display: PNG snapshots named prefix-N.png at each key read.
std::unique_ptr<Display> OpenSnapshotDisplay(const char* prefix);

// A window on the desktop; nullptr when no display server can be reached.
std::unique_ptr<Display> OpenWindowDisplay();

// The picture drawn in the terminal itself; nullptr when standard output is no terminal.
std::unique_ptr<Display> OpenTerminalDisplay();

// Chooses the display for InitGraph (see display.cpp); nullptr when there is none.
std::unique_ptr<Display> OpenDisplay();

}  // namespace graph
