#include "platform/dos/printer.h"

#include <cups/cups.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/console/write_all.h"
#include "platform/print/paper.h"
#include "platform/print/pdf_printout.h"

extern char** environ;

namespace dos {

namespace {

// The one line on standard error that says what is wrong and what to do about it.
void Explain(const std::string& text) {
  std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, text.c_str());
  std::fflush(stderr);
}

// What cups calls a queue without a driver: it passes jobs to the printer unchanged.
constexpr std::string_view RawQueueModel = "Local Raw Printer";

// The destination `lp` would choose (PRINTER, LPDEST, the user's and the system's default),
// with its format and paper; false, explained, when there is none.
bool ChooseDestination(PrintJob& job, bool formatForced) {
  cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
  if (dest == nullptr) {
    if (formatForced) {
      return true;  // the spooler command chooses, and says so when it cannot
    }
    http_t* scheduler = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(),
                                     1, 5000, nullptr);
    httpClose(scheduler);
    if (scheduler == nullptr) {
      Explain("no print scheduler answers: install and start cups, or set CUPS_SERVER");
    } else {
      Explain(
          "no printer to print on: set PRINTER to a queue, or choose a default queue "
          "with lpoptions -d");
    }
    return false;
  }
  job.destination = dest->name;
  if (dest->instance != nullptr) {
    job.destination += "/";
    job.destination += dest->instance;
  }
  if (!formatForced) {
    const char* model = cupsGetOption("printer-make-and-model", dest->num_options, dest->options);
    job.format = model != nullptr && model == RawQueueModel ? PrintFormat::Raw : PrintFormat::Pdf;
  }
  if (job.format == PrintFormat::Pdf) {
    cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest);
    cups_size_t size{};
    if (info != nullptr && cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, dest, info, 0, &size) != 0 &&
        size.width > 0 && size.length > 0) {
      const print::PaperSize paper = print::PaperOfMedia(size.width, size.length);
      job.paperWidth = paper.width;
      job.paperHeight = paper.height;
    }
    cupsFreeDestInfo(info);
  }
  cupsFreeDests(1, dest);
  return true;
}

// Starts the spooler command with its standard input on a new pipe; false when it cannot run.
bool StartSpooler(PrintJob& job) {
  int input[2] = {-1, -1};
  int errors[2] = {-1, -1};
  if (pipe2(input, O_CLOEXEC) != 0) {
    return false;
  }
  if (pipe2(errors, O_CLOEXEC) != 0) {
    close(input[0]);
    close(input[1]);
    return false;
  }
  // A spooler that stops reading must show as a failed write, not end the program.
  std::signal(SIGPIPE, SIG_IGN);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
  // The spooler's "request id is ..." would mix with the program's own output.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, errors[1], STDERR_FILENO);
  std::vector<std::string> words = {"lp"};
  if (!job.destination.empty()) {
    words.insert(words.end(), {"-d", job.destination});
  }
  if (job.format == PrintFormat::Raw) {
    words.insert(words.end(), {"-o", "raw"});
  }
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  for (std::string& word : words) {
    argv.push_back(word.data());
  }
  argv.push_back(nullptr);
  pid_t process = -1;
  const int result =
      posix_spawn(&process, job.spooler.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(input[0]);
  close(errors[1]);
  if (result != 0) {
    close(input[1]);
    close(errors[0]);
    return false;
  }
  job.handle = input[1];
  job.errors = errors[0];
  job.process = process;
  return true;
}

// The first line the spooler command wrote on its standard error (read to its end).
std::string SpoolerComplaint(int errors) {
  std::string text;
  char buffer[512];
  for (;;) {
    const ssize_t got = read(errors, buffer, sizeof buffer);
    if (got > 0) {
      text.append(buffer, static_cast<std::size_t>(got));
    } else if (got == 0 || errno != EINTR) {
      break;
    }
  }
  return text.substr(0, text.find('\n'));
}

// Closes the job's input, waits for the spooler command; true when it took the job.
bool FinishSpooler(PrintJob& job) {
  bool ok = true;
  if (job.handle >= 0) {
    ok = close(job.handle) == 0;
    job.handle = -1;
  }
  const std::string complaint = SpoolerComplaint(job.errors);
  close(job.errors);
  job.errors = -1;
  int status = 0;
  while (waitpid(job.process, &status, 0) < 0) {
    if (errno != EINTR) {
      ok = false;
      break;
    }
  }
  job.process = -1;
  ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (!ok) {
    Explain("the print spooler refused the job" +
            (complaint.empty() ? std::string(": see lpstat -t") : ": " + complaint));
  }
  return ok;
}

}  // namespace

bool ForcedPrintFormat(const char* setting, PrintFormat& format) {
  if (setting == nullptr) {
    return false;
  }
  if (strcasecmp(setting, "raw") == 0) {
    format = PrintFormat::Raw;
    return true;
  }
  if (strcasecmp(setting, "pdf") == 0) {
    format = PrintFormat::Pdf;
    return true;
  }
  return false;
}

std::string FindOnSearchPath(std::string_view program, std::string_view searchPath) {
  while (true) {
    const std::size_t colon = searchPath.find(':');
    const std::string_view folder = searchPath.substr(0, colon);
    // Only absolute folders: an empty entry and "." (or any relative one) would run a
    // program of that name lying in the working folder.
    if (!folder.empty() && folder[0] == '/') {
      std::string path(folder);
      if (path.back() != '/') {
        path += '/';
      }
      path += program;
      struct stat info {};
      if (stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
          access(path.c_str(), X_OK) == 0) {
        return path;
      }
    }
    if (colon == std::string_view::npos) {
      return {};
    }
    searchPath.remove_prefix(colon + 1);
  }
}

bool StartPrintJob(PrintJob& job) {
  const char* searchPath = std::getenv("PATH");
  std::string fallback;
  if (searchPath == nullptr) {
    fallback.resize(confstr(_CS_PATH, nullptr, 0));
    confstr(_CS_PATH, fallback.data(), fallback.size());
    fallback.resize(std::strlen(fallback.c_str()));
    searchPath = fallback.c_str();
  }
  job.spooler = FindOnSearchPath("lp", searchPath);
  if (job.spooler.empty()) {
    Explain("there is no print spooler (no lp command on PATH): install cups-client");
    return false;
  }
  const bool forced = ForcedPrintFormat(std::getenv("PRN_FORMAT"), job.format);
  if (!(forced && job.format == PrintFormat::Raw) && !ChooseDestination(job, forced)) {
    return false;
  }
  if (job.format == PrintFormat::Pdf && (job.paperWidth <= 0 || job.paperHeight <= 0)) {
    const print::PaperSize paper = print::SystemPaper();
    job.paperWidth = paper.width;
    job.paperHeight = paper.height;
  }
  // A raw job streams to the spooler from the first byte; a PDF job is made at its end.
  if (job.format == PrintFormat::Raw && !StartSpooler(job)) {
    Explain("the print spooler command " + job.spooler + " cannot be started");
    return false;
  }
  job.open = true;
  return true;
}

bool WritePrintJob(PrintJob& job, const void* bytes, std::size_t count) {
  if (job.format == PrintFormat::Pdf) {
    job.pending.append(static_cast<const char*>(bytes), count);
    return true;
  }
  return WriteAll(job.handle, bytes, count);
}

bool EndPrintJob(PrintJob& job) {
  if (!job.open) {
    return true;
  }
  job.open = false;
  if (job.format == PrintFormat::Raw) {
    return FinishSpooler(job);
  }
  const std::string pdf = print::PrinterBytesPdf(job.pending, {job.paperWidth, job.paperHeight});
  job.pending.clear();
  if (pdf.empty()) {
    Explain(
        "the listing cannot be made into a PDF: install fonts-dejavu-core, or set "
        "PRN_FORMAT=raw");
    return false;
  }
  if (!StartSpooler(job)) {
    Explain("the print spooler command " + job.spooler + " cannot be started");
    return false;
  }
  const bool written = WriteAll(job.handle, pdf.data(), pdf.size());
  return FinishSpooler(job) && written;
}

}  // namespace dos
