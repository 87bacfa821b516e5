// The one way out. A normal end runs the exit handler (registered with atexit when the
// console starts, and again at each AtExit so it runs before the destructors of objects made
// until then); the fatal error report runs the same way out, writes its line and exits with
// its code, or with _exit when it is reached from the way out itself; a signal that ends the
// program only gives the terminal back.
#include "platform/exit/exit.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/exit/way_out.h"

namespace {

// Writes the whole text to standard output, as far as it goes.
void WriteOut(std::string_view text) {
  while (!text.empty()) {
    ssize_t n = write(STDOUT_FILENO, text.data(), text.size());
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      break;  // standard output is gone: the exit code still tells
    }
    text.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace

namespace wayout {

namespace {

struct WayOut {
  ConsoleHooks console;                  // the console's part, once it has started
  std::array<void (*)(), 8> cleanups{};  // functions registered with AtExit
  int cleanupCount = 0;                  // how many of them there are
  bool exiting = false;                  // the way out has begun
};

WayOut wayOut;

void (*volatile restoreOnSignal)() = nullptr;

// Normal end of the program; output of Write that could not be written makes it error 101.
void ExitHandler() {
  if (!PrepareExit()) {
    std::string report = dos::RunErrorText(dos::DiskWriteError);
    ssize_t ignored = write(STDOUT_FILENO, report.data(), report.size());
    (void)ignored;
    _exit(dos::DiskWriteError);
  }
}

void EndBySignal(int signalNumber) {
  int savedErrno = errno;
  if (restoreOnSignal != nullptr) {
    restoreOnSignal();
  }
  signal(signalNumber, SIG_DFL);
  raise(signalNumber);  // delivered with the default action once the handler returns
  errno = savedErrno;
}

}  // namespace

void SetConsoleHooks(ConsoleHooks hooks) {
  wayOut.console = hooks;
  std::atexit(ExitHandler);
}

void AtExit(void (*cleanup)()) {
  if (cleanup == nullptr || wayOut.cleanupCount == static_cast<int>(wayOut.cleanups.size())) {
    return;
  }
  wayOut.cleanups[static_cast<std::size_t>(wayOut.cleanupCount++)] = cleanup;
  // Registered again so the way out runs before the destructors of objects made until now
  // (the caller's among them); it runs only once, whichever registration comes first.
  std::atexit(ExitHandler);
}

bool PrepareExit() {
  if (wayOut.exiting) {
    return true;
  }
  wayOut.exiting = true;
  if (wayOut.console.flush != nullptr) {
    wayOut.console.flush();
  }
  for (int i = wayOut.cleanupCount - 1; i >= 0; --i) {
    wayOut.cleanups[static_cast<std::size_t>(i)]();
  }
  return wayOut.console.finish == nullptr || wayOut.console.finish();
}

bool Exiting() {
  return wayOut.exiting;
}

void Exit(int code) {
  std::exit(code);
}

void Catch(int signalNumber, void (*handler)(int), bool onlyOverDefault) {
  struct sigaction previous {};
  sigaction(signalNumber, nullptr, &previous);
  bool hasHandler = (previous.sa_flags & SA_SIGINFO) != 0 || previous.sa_handler != SIG_DFL;
  if (previous.sa_handler == SIG_IGN || (onlyOverDefault && hasHandler)) {
    return;
  }
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(signalNumber, &action, nullptr);
}

void CatchEndingSignals(void (*restore)()) {
  restoreOnSignal = restore;
  for (int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    Catch(signalNumber, EndBySignal);
  }
  // A crash ends the program as it would have (the fault recurs, or the raised signal is
  // delivered, once the handler returns), with the terminal given back first.
  for (int signalNumber : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
    Catch(signalNumber, EndBySignal, true);
  }
}

}  // namespace wayout

namespace dos {

std::string RunErrorText(int code) {
  char line[64];
  std::snprintf(line, sizeof line, "Runtime error %03d at 0000:0000.\r\n", code);
  return line;
}

void RunError(int code) {
  bool alreadyExiting = wayout::Exiting();
  // A closed pipe is a failed write here too, not the end by SIGPIPE.
  signal(SIGPIPE, SIG_IGN);
  wayout::PrepareExit();
  WriteOut(RunErrorText(code));
  if (alreadyExiting) {
    _exit(code);  // reached from the way out itself (an AtExit function or the exit handler)
  }
  std::exit(code);
}

}  // namespace dos
