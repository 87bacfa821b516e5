// Standard input and output as the console's devices, and the terminal's own settings.
#pragma once

#include "platform/console/devices.h"

namespace console {

// What standard input and output are, decided from isatty and the locale.
Modes DetectModes();

// Standard output (SIGPIPE ignored, so a closed pipe is a failed write).
OutputDevice& StandardOutput();

// Standard input; on a terminal KeyMode/LineMode switch the terminal's settings.
InputDevice& StandardInput();

// Puts the terminal's settings back as they were at the start (nothing when never changed).
// Safe to call from a signal handler.
void RestoreTerminal();

// Tells the signal handlers to reset the terminal's colours when they end the program.
void NoteColoursChanged(bool changed);

}  // namespace console
