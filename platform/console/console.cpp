// The console's record and its output half: text in code page 437 goes into one buffer, in
// terminal mode translated to UTF-8 with colours as SGR sequences; the buffer is passed on
// when full, before any key or line is read, on Flush and at the end.
#include <array>
#include <csignal>
#include <string>

#include "platform/console/codepage437.h"
#include "platform/console/console.h"
#include "platform/console/console_state.h"
#include "platform/console/posix_devices.h"
#include "platform/console/screen_codes.h"
#include "platform/exit/exit.h"
#include "platform/exit/way_out.h"

namespace console {

namespace {

constexpr std::size_t BufferLimit = 16384;

// Makes the terminal show the attribute of the text about to be written.
void ShowAttribute(ConsoleState& state) {
  if (state.modes.outputTerminal && (!state.shownKnown || state.shownAttr != state.textAttr)) {
    state.pending += SgrFor(state.textAttr);
    state.shownAttr = state.textAttr;
    state.shownKnown = true;
    NoteColoursChanged(state.shownAttr != 0x07);
  }
}

void Append(std::string_view text, bool fromWrite) {
  ConsoleState& state = State();
  if (state.modes.outputTerminal) {
    ShowAttribute(state);
    AppendForTerminal(state.pending, text, state.modes.utf8);
    if (!text.empty()) {
      state.atLineStart = text.back() == '\n' || text.back() == '\r';
    }
  } else {
    state.pending += text;
  }
  state.pendingFromWrite = state.pendingFromWrite || fromWrite;
}

bool FlushIfFull(bool fatalOnWriteFailure) {
  if (State().pending.size() >= BufferLimit) {
    return FlushPending(fatalOnWriteFailure);
  }
  return !State().outputFailed;
}

}  // namespace

ConsoleState& State() {
  static ConsoleState& state = *[] {
    signal(SIGPIPE, SIG_IGN);
    auto* made = new ConsoleState();
    made->modes = DetectModes();
    made->output = &StandardOutput();
    made->input = &StandardInput();
    made->pending.reserve(BufferLimit + 256);
    wayout::SetConsoleHooks({FlushBeforeCleanups, FinishOnExit});
    return made;
  }();
  return state;
}

void AttachDevices(OutputDevice* output, InputDevice* input, Modes modes) {
  ConsoleState& state = State();
  state.output = output != nullptr ? output : &StandardOutput();
  state.input = input != nullptr ? input : &StandardInput();
  state.modes = modes;
  state.pending.clear();
  state.pendingFromWrite = false;
  state.outputFailed = false;
  state.writeLost = false;
  state.textAttr = 0x07;
  state.shownAttr = 0x07;
  state.shownKnown = true;
  ResetKeyboard();
}

bool FlushPending(bool fatalOnWriteFailure) {
  ConsoleState& state = State();
  if (state.pending.empty()) {
    return !state.outputFailed;
  }
  bool fromWrite = state.pendingFromWrite;
  if (!state.outputFailed) {
    state.outputFailed = !state.output->Put(state.pending);
  }
  state.pending.clear();
  state.pendingFromWrite = false;
  if (state.outputFailed && fromWrite) {
    state.writeLost = true;  // whichever flush it was: a failed Write is error 101
    if (fatalOnWriteFailure) {
      dos::RunError(dos::DiskWriteError);
    }
  }
  return !state.outputFailed;
}

void FlushBeforeCleanups() {
  FlushPending(false);
}

bool FinishOnExit() {
  ConsoleState& state = State();
  if (state.modes.outputTerminal && (!state.shownKnown || state.shownAttr != 0x07)) {
    state.textAttr = 0x07;
    ShowAttribute(state);
  }
  if (state.modes.outputTerminal && !state.atLineStart) {
    // The shell's prompt starts on a line of its own (after a question left open, say).
    state.pending += "\r\n";
    state.atLineStart = true;
  }
  FlushPending(false);
  RestoreTerminal();
  return !state.writeLost;
}

void TextColor(int colour) {
  ConsoleState& state = State();
  state.textAttr = static_cast<std::uint8_t>((state.textAttr & 0x70) | (colour & 0x8F));
}

void SetTextAttr(std::uint8_t attribute) {
  State().textAttr = attribute;
}

std::uint8_t TextAttr() {
  return State().textAttr;
}

void Write(std::string_view text) {
  Append(text, true);
  FlushIfFull(true);
}

void WriteLn(std::string_view text) {
  Append(text, true);
  Append("\r\n", true);
  FlushIfFull(true);
}

bool TryWrite(std::string_view text) {
  Append(text, false);
  return FlushIfFull(false);
}

bool Flush() {
  return FlushPending(false);
}

bool WriteRaw(std::string_view bytes) {
  ConsoleState& state = State();
  state.pending += bytes;
  state.shownKnown = false;
  if (!bytes.empty()) {
    // Another layer's sequences end with the cursor home or on a fresh line, or somewhere.
    state.atLineStart = bytes.back() == '\n' || bytes.back() == '\r' || bytes.ends_with("\x1b[H");
  }
  NoteColoursChanged(state.modes.outputTerminal);
  return FlushIfFull(false);
}

void ClrScr() {
  ConsoleState& state = State();
  if (state.modes.outputTerminal) {
    ShowAttribute(state);
    state.pending += ClearScreenCode;
    state.atLineStart = true;
  }
}

void ClrEol() {
  ConsoleState& state = State();
  if (state.modes.outputTerminal) {
    ShowAttribute(state);
    state.pending += ClearToEndOfLineCode;
  }
}

void Bell() {
  Write("\x07");
}

bool OutputIsTerminal() {
  return State().modes.outputTerminal;
}

bool InputIsTerminal() {
  return State().modes.inputTerminal;
}

int ScreenRows() {
  ConsoleState& state = State();
  return state.modes.outputTerminal ? state.output->Rows() : 0;
}

}  // namespace console
