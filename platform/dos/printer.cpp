#include "platform/dos/printer.h"
#include "platform/dos/write_all.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>

extern char** environ;

namespace dos {

bool StartPrintJob(PrintJob& job) {
  int pipeEnds[2] = {-1, -1};
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
    return false;
  }
  // A spooler that stops reading must show as a failed write, not end the program.
  std::signal(SIGPIPE, SIG_IGN);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], STDIN_FILENO);
  // The spooler's "request id is ..." would mix with the program's own output.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  char lp[] = "lp";
  char raw1[] = "-o";
  char raw2[] = "raw";
  char* argv[] = {lp, raw1, raw2, nullptr};
  pid_t process = -1;
  const int result = posix_spawnp(&process, "lp", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[0]);
  if (result != 0) {
    close(pipeEnds[1]);
    return false;
  }
  job.handle = pipeEnds[1];
  job.process = process;
  return true;
}

bool WritePrintJob(PrintJob& job, const void* bytes, std::size_t count) {
  return WriteAll(job.handle, bytes, count);
}

bool EndPrintJob(PrintJob& job) {
  if (job.process < 0) {
    return true;
  }
  bool ok = close(job.handle) == 0;
  job.handle = -1;
  int status = 0;
  while (waitpid(job.process, &status, 0) < 0) {
    if (errno != EINTR) {
      ok = false;
      break;
    }
  }
  job.process = -1;
  return ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace dos
