// Standard input and output as the console's devices, and the terminal's own settings.
#pragma once

#include <string_view>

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

// True once after the program was continued from a stop (Ctrl-Z and fg): the screen may hold
// the shell's lines since.
bool TakeResumed();

// Bytes the signals that end the program (Ctrl-C and the like) write to standard output first,
// such as the clearing of a picture (at most 64 bytes; empty: none).
void SetEndBytes(std::string_view bytes);

// Tells the signal handlers to reset the terminal's colours when they end the program.
void NoteColoursChanged(bool changed);

}  // namespace console
