// The console's standard devices. When standard input is a terminal, its settings are saved
// before the first change; single keys use raw mode (no canonical editing, no echo, CR kept
// as CR, ISIG kept so Ctrl-C still interrupts), lines use canonical mode with echo. The saved
// settings come back at exit, in the fatal error report and on SIGINT, SIGTERM, SIGHUP and
// SIGQUIT (then the signal ends the program as usual), and on a crash (SIGSEGV, SIGABRT ...)
// unless something else (a sanitizer) already handles it; Ctrl-Z suspends with the terminal
// restored, and the program's mode returns on SIGCONT, or at once when the stop is discarded.
#include "platform/console/posix_devices.h"
#include "platform/console/console_backend.h"
#include "platform/console/write_all.h"
#include "platform/exit/way_out.h"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace console {

namespace {

enum class TerminalState { Original, Keys, Line };

termios savedSettings{};
volatile sig_atomic_t settingsSaved = 0;
volatile sig_atomic_t terminalState = static_cast<int>(TerminalState::Original);
volatile sig_atomic_t coloursChanged = 0;
volatile sig_atomic_t stateBeforeSuspend = static_cast<int>(TerminalState::Original);
volatile sig_atomic_t resumed = 0;
// What the signals that end the program write first (another layer's picture to clear away).
constexpr std::size_t EndBytesCapacity = 64;
char endBytes[EndBytesCapacity];
volatile sig_atomic_t endBytesLength = 0;

termios SettingsFor(TerminalState state) {
  termios settings = savedSettings;
  if (state == TerminalState::Keys) {
    settings.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    settings.c_lflag |= ISIG;
    settings.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON);
    settings.c_cc[VMIN] = 1;
    settings.c_cc[VTIME] = 0;
  } else if (state == TerminalState::Line) {
    settings.c_lflag |= ICANON | ECHO | ECHOE | ISIG;
    settings.c_iflag |= ICRNL;
  }
  return settings;
}

void ApplyState(TerminalState state) {
  termios settings = SettingsFor(state);
  tcsetattr(STDIN_FILENO, TCSANOW, &settings);
  terminalState = static_cast<int>(state);
}

// Gives the terminal back from a signal that ends the program.
void RestoreOnSignal() {
  RestoreTerminal();
  if (endBytesLength > 0) {
    ssize_t ignored = write(STDOUT_FILENO, endBytes, static_cast<std::size_t>(endBytesLength));
    (void)ignored;
  }
  if (coloursChanged != 0) {
    ssize_t ignored = write(STDOUT_FILENO, "\x1b[0m", 4);
    (void)ignored;
  }
}

void OnSuspend(int signalNumber);

// Sets the terminal back to the mode the program was in before a stop: after being continued,
// and also when the stop never happened (a process group without a job-control parent, as
// one started straight from a terminal multiplexer's pane, has its stops discarded).
void ResumeAfterStop() {
  signal(SIGTSTP, OnSuspend);
  if (stateBeforeSuspend != static_cast<int>(TerminalState::Original)) {
    ApplyState(static_cast<TerminalState>(stateBeforeSuspend));
    stateBeforeSuspend = static_cast<int>(TerminalState::Original);
  } else if (settingsSaved != 0 && terminalState != static_cast<int>(TerminalState::Original)) {
    // Stopped by other means (SIGSTOP): a shell may have changed the modes meanwhile.
    ApplyState(static_cast<TerminalState>(terminalState));
  }
}

void OnSuspend(int signalNumber) {
  int savedErrno = errno;
  if (settingsSaved != 0 && terminalState != static_cast<int>(TerminalState::Original)) {
    stateBeforeSuspend = terminalState;
    RestoreTerminal();
  }
  signal(signalNumber, SIG_DFL);
  raise(signalNumber);
  // The stop takes effect here, once the signal is let through; the program goes on past this
  // when continued, or at once when the stop was discarded.
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, signalNumber);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  ResumeAfterStop();
  errno = savedErrno;
}

void OnContinue(int) {
  int savedErrno = errno;
  resumed = 1;
  ResumeAfterStop();
  errno = savedErrno;
}

// From the first change of the terminal (its settings or its colours) on, the signals that
// end or suspend the program give the terminal back first.
void CatchSignalsOnce() {
  static bool caught = false;
  if (caught) {
    return;
  }
  caught = true;
  wayout::CatchEndingSignals(RestoreOnSignal);
  wayout::Catch(SIGTSTP, OnSuspend);
  wayout::Catch(SIGCONT, OnContinue);
}

void SaveSettingsOnce() {
  if (settingsSaved != 0) {
    return;
  }
  if (tcgetattr(STDIN_FILENO, &savedSettings) != 0) {
    return;
  }
  settingsSaved = 1;
  CatchSignalsOnce();
}

void SwitchTo(TerminalState state) {
  SaveSettingsOnce();
  if (settingsSaved != 0 && terminalState != static_cast<int>(state)) {
    ApplyState(state);
  }
}

// Waits until fd is ready for events or the time is up; false when the time ran out.
bool WaitFor(int fd, short events, int timeoutMs) {
  pollfd entry{fd, events, 0};
  int result = 0;
  do {
    result = poll(&entry, 1, timeoutMs);
  } while (result < 0 && errno == EINTR);
  return result != 0;
}

class StandardOutputDevice : public OutputDevice {
 public:
  bool Put(std::string_view bytes) override {
    return dos::WriteAll(STDOUT_FILENO, bytes.data(), bytes.size());
  }
  int Rows() override {
    winsize window{};
    return ioctl(STDOUT_FILENO, TIOCGWINSZ, &window) == 0 ? window.ws_row : 0;
  }
};

class StandardInputDevice : public InputDevice {
 public:
  explicit StandardInputDevice(bool terminal) : terminal_(terminal) {}

  long Read(char* buffer, std::size_t size, int timeoutMs) override {
    for (;;) {
      if (timeoutMs >= 0 && !WaitFor(STDIN_FILENO, POLLIN, timeoutMs)) {
        return 0;
      }
      ssize_t n = read(STDIN_FILENO, buffer, size);
      if (n > 0) {
        return static_cast<long>(n);
      }
      if (n < 0 && errno == EINTR) {
        continue;
      }
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        if (timeoutMs == 0) {
          return 0;
        }
        WaitFor(STDIN_FILENO, POLLIN, timeoutMs);
        continue;
      }
      return -1;  // end of input, a hung-up terminal or a closed descriptor
    }
  }

  void KeyMode() override {
    if (terminal_) {
      SwitchTo(TerminalState::Keys);
    }
  }

  void LineMode() override {
    if (terminal_) {
      SwitchTo(TerminalState::Line);
    }
  }

 private:
  bool terminal_ = false;
};

// The locale's character set is UTF-8. An unset locale, "C" or "POSIX" counts as UTF-8 too:
// nearly every terminal today speaks it, and only a locale that names another character set
// (such as "de_DE" or "de_DE.ISO-8859-1") says otherwise.
bool LocaleIsUtf8() {
  const char* name = nullptr;
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') {
      name = value;
      break;
    }
  }
  if (name == nullptr || std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0) {
    return true;
  }
  std::string lower;
  for (const char* c = name; *c != '\0'; ++c) {
    char ch = *c;
    lower += (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch;
  }
  return lower.find("utf-8") != std::string::npos || lower.find("utf8") != std::string::npos;
}

}  // namespace

Modes DetectModes() {
  Modes modes;
  modes.inputTerminal = isatty(STDIN_FILENO) == 1;
  modes.outputTerminal = isatty(STDOUT_FILENO) == 1;
  modes.utf8 = LocaleIsUtf8();
  return modes;
}

OutputDevice& StandardOutput() {
  static StandardOutputDevice& device = *new StandardOutputDevice();
  return device;
}

InputDevice& StandardInput() {
  static StandardInputDevice& device = *new StandardInputDevice(isatty(STDIN_FILENO) == 1);
  return device;
}

void RestoreTerminal() {
  if (settingsSaved != 0 && terminalState != static_cast<int>(TerminalState::Original)) {
    tcsetattr(STDIN_FILENO, TCSANOW, &savedSettings);
    terminalState = static_cast<int>(TerminalState::Original);
  }
}

bool TakeResumed() {
  if (resumed == 0) {
    return false;
  }
  resumed = 0;
  return true;
}

void SetEndBytes(std::string_view bytes) {
  endBytesLength = 0;  // no handler sees a half-written sequence
  // An empty view may have no data at all (nullptr), which memcpy must not be given.
  if (bytes.empty() || bytes.size() > EndBytesCapacity) {
    return;
  }
  std::atomic_signal_fence(std::memory_order_seq_cst);  // the bytes change only after that
  std::memcpy(endBytes, bytes.data(), bytes.size());
  std::atomic_signal_fence(std::memory_order_seq_cst);  // and are whole before they count
  endBytesLength = static_cast<sig_atomic_t>(bytes.size());
  CatchSignalsOnce();
}

void NoteColoursChanged(bool changed) {
  coloursChanged = changed ? 1 : 0;
  if (changed) {
    CatchSignalsOnce();  // also when only the output is a terminal: Ctrl-C resets the colours
  }
}

}  // namespace console
