// The fatal error report and the program's one way out. Every layer ends the program through
// here: the console and the graphics layer register what they must undo (platform/exit/
// way_out.h), and the report, the exit handler and the signal handlers run it in one order.
#pragma once

#include <string>

namespace dos {

// Error numbers of the fatal error report.
constexpr int FileNotFound = 2;
constexpr int PathNotFound = 3;
constexpr int TooManyOpenFiles = 4;
constexpr int AccessDenied = 5;
constexpr int DiskReadError = 100;
constexpr int DiskWriteError = 101;
constexpr int InvalidNumericFormat = 106;

// Writes "Runtime error NNN at 0000:0000." and CR LF to standard output (after flushing the
// console and closing any graphics), restores the terminal and exits with code NNN.
[[noreturn]] void RunError(int code);

// The report's line: "Runtime error NNN at 0000:0000." and CR LF.
std::string RunErrorText(int code);

}  // namespace dos
