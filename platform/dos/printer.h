// The printer: one raw job to the default queue of the print spooler, fed through a pipe to
// the spooler's `lp` command (found on PATH).
#pragma once

#include <cstddef>

namespace dos {

// A print job being fed.
struct PrintJob {
  int handle = -1;   // the pipe to the spooler command, -1 when no job is open
  int process = -1;  // the spooler command's process id
};

// Starts the job; false when the spooler command cannot be started.
bool StartPrintJob(PrintJob& job);

// Passes the bytes on to the job; false when the spooler no longer takes them.
bool WritePrintJob(PrintJob& job, const void* bytes, std::size_t count);

// Ends the job and waits for the spooler command; false when it rejected the job.
bool EndPrintJob(PrintJob& job);

}  // namespace dos
