// Work done in a process of its own, so that a fault inside a third-party library (a crash, an
// endless loop on malformed input) ends that process and not the program.
#pragma once

#include <functional>
#include <string>

namespace dos {

// How isolated work ended.
enum class IsolatedEnding {
  Finished,    // the work returned; its bytes are in the outcome
  Crashed,     // the process ended by a fault (a signal, an abort) before the work returned
  OutOfTime,   // the work used up its processor time and was stopped
  NotStarted,  // no process could be started for it
};

// What isolated work gave.
struct IsolatedOutcome {
  IsolatedEnding ending = IsolatedEnding::NotStarted;
  std::string bytes;  // what the work returned (Finished only)
  int signal = 0;     // the signal that ended a Crashed process; 0 when it exited
};

// Runs work in a child process that may use at most cpuSeconds of processor time and hands
// back the bytes it returns. The child shares nothing with the program after it starts: what
// the work changes in memory is lost, and it must not read standard input. When quiet, what
// the child writes to standard error (a library's own report of its crash) is dropped.
IsolatedOutcome RunIsolated(const std::function<std::string()>& work, int cpuSeconds, bool quiet);

}  // namespace dos
