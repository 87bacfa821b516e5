// The way out as the platform's layers see it (not for programs): the console registers how
// it flushes and gives the terminal back, the graphics layer registers how it closes its
// window, and every end of the program (normal end, fatal error report, a closed window, a
// signal) runs them through platform/exit/exit.cpp.
#pragma once

namespace wayout {

// What the console does on the way out.
struct ConsoleHooks {
  void (*flush)() = nullptr;   // passes pending output on, before the AtExit functions run
  bool (*finish)() = nullptr;  // resets colours, flushes, restores the terminal; false when
                               // bytes of Write were lost (the end becomes error 101)
};

// Registers the console's hooks and the exit handler that runs the way out at a normal end.
void SetConsoleHooks(ConsoleHooks hooks);

// Registers a function to run on the way out, after the console's output is flushed and
// before the terminal is restored (the graphics layer closes its window here). Functions run
// last registered first; at most eight.
void AtExit(void (*cleanup)());

// The way out, once: flushes, runs the AtExit functions and lets the console finish. False
// when bytes of Write could not be written.
bool PrepareExit();

// True once the way out has begun.
bool Exiting();

// Ends the program normally with this exit code (the way out runs from the exit handler).
[[noreturn]] void Exit(int code);

// Installs a handler unless the signal is ignored (as under nohup), or, with onlyOverDefault,
// unless it has any handler already.
void Catch(int signalNumber, void (*handler)(int), bool onlyOverDefault = false);

// From now on SIGINT, SIGTERM, SIGHUP and SIGQUIT, and a crash (SIGSEGV, SIGBUS, SIGFPE,
// SIGILL, SIGABRT, unless something such as a sanitizer handles it already), call restore
// (which must be safe in a signal handler) and end the program as the signal would have.
void CatchEndingSignals(void (*restore)());

}  // namespace wayout
