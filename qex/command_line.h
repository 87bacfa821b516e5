// The command line and the main flow: names, target kind and switches, opening source and
// target, copying, and the end of the run.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "qex/run_state.h"

namespace qex {

// Longest name kept for the source or the target.
constexpr std::size_t MaxNameLength = 80;

// What the command line asks for.
struct CommandLine {
  std::string sourceName;  // first letter upper-cased, ".PAS" added without a "."
  std::string targetName;  // upper-cased, the source's extension added without a "."
  // The names as typed (".PAS" and the extension added alike): where several files match a
  // name without regard to case, the one spelled as typed is taken.
  std::string sourceSpelling;
  std::string targetSpelling;
  TargetKind kind = TargetKind::Console;
  bool convertKeywords = true;  // no "-C"
  bool append = false;          // "-A"
  bool finalPageFeed = true;    // no "-P"
};

// Forms names, kind and switches from the parameters (the program name not included).
// Needs at least one parameter.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// True when source and target name the same file as strings (case of a..z ignored).
bool SameName(std::string_view sourceName, std::string_view targetName);

// The usage screen, one entry per line (code page 437).
const std::vector<std::string_view>& UsageLines();

// What the main flow needs from the system: the services of the run and the opening of
// source and target.
class Platform {
 public:
  virtual ~Platform() = default;
  // Keyboard, console attribute, messages, clock.
  virtual Host& Services() = 0;
  // Opens the source for reading; nullptr when it cannot be opened.
  virtual std::unique_ptr<Source> OpenSource(const std::string& name) = 0;
  // True when the two names lead to one existing file (through different spellings); the
  // target as OpenTarget finds it.
  virtual bool SameFile(const std::string& sourceName, const std::string& targetName,
                        const std::string& targetSpelling = {}) = 0;
  // Opens the target: "CON" the console, "PRN" the printer, anything else a file or device
  // (appended to when asked and it exists, else created); nullptr when that fails. An
  // existing file is found by the spelling as typed first, where one is given.
  virtual std::unique_ptr<Target> OpenTarget(const std::string& name, bool append,
                                             const std::string& spelling = {}) = 0;
};

// Copies the source to the opened target as the run settings say: start bytes, scan loop,
// the last line end, the final page feed, the end of the run. The run is ended afterwards.
void CopySource(Run& run, bool finalPageFeed);

// The whole program: returns the exit code.
int RunQex(const std::vector<std::string>& args, Platform& platform);

}  // namespace qex
