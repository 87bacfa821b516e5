// Running a built program the way a script or a user meets it: bytes in, bytes out, exit code.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace testing_support {

// What one run gave.
struct RunResult {
  std::string out;        // everything written to standard output
  std::string err;        // everything written to standard error
  int exitCode = -1;      // exit code, or 128 + signal number when killed by a signal
  bool timedOut = false;  // killed because it ran past the time limit
};

// How to run a program.
struct RunOptions {
  std::vector<std::string> args;             // arguments after the program name
  std::string input;                         // bytes for standard input (then it is closed)
  std::vector<std::string> env;              // extra NAME=value entries
  std::string workDir;                       // working folder; empty: the current one
  std::chrono::milliseconds timeout{20000};  // the run is killed after this
  bool keepDisplay = false;                  // false: DISPLAY and WAYLAND_DISPLAY are removed
};

// The environment a child gets: ours, less DISPLAY and WAYLAND_DISPLAY unless keepDisplay,
// with options.env replacing entries of the same name.
std::vector<std::string> ChildEnvironment(const RunOptions& options);

// Pointers to the strings, ended by nullptr, for exec and spawn calls.
std::vector<char*> CStrings(std::vector<std::string>& strings);

// A wait status as an exit code: the code, or 128 + the signal number.
int ExitCodeOf(int status);

// Everything a shell command writes to standard output.
std::string ShellOutput(const std::string& command);

// The path of a built program: BIN_DIR/name.
std::string ProgramPath(const std::string& name);

// Runs the program with standard input, output and error on pipes.
RunResult RunProgram(const std::string& path, const RunOptions& options);

// A fresh empty folder below the system's temporary folder, removed by the caller if wanted.
std::string MakeTempDir();

// Reads a whole file as bytes ("" when it cannot be read).
std::string ReadFileBytes(const std::string& path);

// Writes bytes as a whole file.
void WriteFileBytes(const std::string& path, const std::string& bytes);

}  // namespace testing_support
