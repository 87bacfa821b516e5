// The console's one record, shared by its output and keyboard halves.
#pragma once

#include <cstdint>
#include <string>

#include "platform/console/console.h"
#include "platform/console/console_backend.h"
#include "platform/console/devices.h"

namespace console {

// Everything the console keeps for the whole run.
struct ConsoleState {
  Modes modes;                     // decided once at the first use
  OutputDevice* output = nullptr;  // standard output unless a test attached another
  InputDevice* input = nullptr;    // standard input unless a test attached another
  std::string pending;             // output not yet passed on
  bool pendingFromWrite = false;   // pending holds bytes of Write (a failure is fatal)
  bool outputFailed = false;       // a write failed; output is dropped from then on
  bool writeLost = false;          // bytes of Write were lost: the way out reports 101
  std::uint8_t textAttr = 0x07;    // attribute of the text written from now on
  std::uint8_t shownAttr = 0x07;   // attribute the terminal shows now
  bool shownKnown = true;          // false: raw bytes may have changed the colours
  KeySource* keySource = nullptr;  // the installed key source, or nullptr
  bool atLineStart = true;         // the terminal's cursor is at the start of a line
};

// The console's record, created (and the modes decided) at the first call.
ConsoleState& State();

// Passes pending output on; a failure of bytes from Write ends the program with error 101
// when fatalOnWriteFailure is set, else at its end.
bool FlushPending(bool fatalOnWriteFailure);

// The console's part of the way out, before the AtExit functions: passes pending output on.
void FlushBeforeCleanups();

// The console's part of the way out, after them: resets the colours, flushes and restores the
// terminal. False when bytes of Write could not be written.
bool FinishOnExit();

// Forgets the input read ahead (when other devices are attached).
void ResetKeyboard();

}  // namespace console
