// The fatal input/output error report, the one way a program ends on a failure it does not
// handle itself.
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

// Maps an errno value from opening or reading a file to the error number of the report
// (ENOENT for a missing folder on the way gives PathNotFound; name is the path tried).
int ErrorNumberFor(int errnoValue, const char* name);

}  // namespace dos
