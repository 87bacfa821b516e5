// The printer device: the bytes a program sends to PRN reach the print spooler as one job
// through its `lp` command. A destination that is a raw queue (a real dot-matrix printer)
// gets the bytes themselves; any other gets them as a PDF of the pages the dot-matrix printer
// would have printed. PRN_FORMAT=raw or PRN_FORMAT=pdf forces either way.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dos {

// How the job reaches the printer.
enum class PrintFormat { Raw, Pdf };

// A print job being fed.
struct PrintJob {
  int handle = -1;    // the pipe to the spooler command (raw jobs), -1 when none is open
  int errors = -1;    // the pipe the spooler command reports its failures on
  int process = -1;   // the spooler command's process id, -1 when none runs
  bool open = false;  // started and not yet ended
  PrintFormat format = PrintFormat::Raw;
  std::string spooler;      // the spooler command's absolute path
  std::string destination;  // the queue chosen, empty to leave the choice to the command
  double paperWidth = 0;    // the sheet for a PDF job, in points
  double paperHeight = 0;
  std::string pending;  // the bytes of a PDF job, rendered when the job ends
};

// The format PRN_FORMAT asks for: "raw" or "pdf" (without regard to case), anything else none.
bool ForcedPrintFormat(const char* setting, PrintFormat& format);

// The program's absolute path in the first absolute folder of the search path that holds it
// as an executable file; empty, relative and "." entries are never searched. Empty when none.
std::string FindOnSearchPath(std::string_view program, std::string_view searchPath);

// Starts the job; false (with one line on standard error saying what to install or set) when
// there is no spooler command or no destination.
bool StartPrintJob(PrintJob& job);

// Passes the bytes on to the job; false when the spooler no longer takes them.
bool WritePrintJob(PrintJob& job, const void* bytes, std::size_t count);

// Ends the job and waits for the spooler command; false (with one line on standard error)
// when it rejected the job or the PDF could not be made.
bool EndPrintJob(PrintJob& job);

}  // namespace dos
