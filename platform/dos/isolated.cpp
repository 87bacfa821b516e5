#include "platform/dos/isolated.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace dos {

namespace {

// The child's side: does the work, writes its bytes, and leaves without running the program's
// exit handlers or flushing buffers it inherited (they belong to the parent).
[[noreturn]] void RunChild(const std::function<std::string()>& work, int cpuSeconds, bool quiet,
                           int output, pid_t parent) {
  if (quiet) {
    const int nothing = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nothing >= 0) {
      dup2(nothing, STDERR_FILENO);
      close(nothing);
    }
  }
  // The child does not outlive the program (killed, it cannot wait for the child's end).
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) {
    _exit(1);
  }
  // The processor-time limit ends the child with SIGXCPU, whatever the parent did with it. A
  // lower hard limit the program was started with stays; the soft one is put a second below
  // it, since reaching the hard limit kills without telling why.
  signal(SIGXCPU, SIG_DFL);
  rlimit cpu{};
  getrlimit(RLIMIT_CPU, &cpu);
  const auto limit = static_cast<rlim_t>(cpuSeconds);
  if (cpu.rlim_max == RLIM_INFINITY || cpu.rlim_max > limit) {
    cpu.rlim_cur = limit;
  } else if (cpu.rlim_max > 1) {
    cpu.rlim_cur = cpu.rlim_max - 1;
  }
  setrlimit(RLIMIT_CPU, &cpu);
  const std::string bytes = work();
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t wrote = write(output, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) {
      continue;
    }
    if (wrote <= 0) {
      _exit(1);
    }
    done += static_cast<std::size_t>(wrote);
  }
  _exit(0);
}

// Reads the pipe to its end.
std::string ReadAll(int input) {
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(input, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got <= 0) {
      return bytes;
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
}

}  // namespace

IsolatedOutcome RunIsolated(const std::function<std::string()>& work, int cpuSeconds, bool quiet) {
  IsolatedOutcome outcome;
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) {
    return outcome;
  }
  const pid_t parent = getpid();
  const pid_t child = fork();
  if (child < 0) {
    close(ends[0]);
    close(ends[1]);
    return outcome;
  }
  if (child == 0) {
    close(ends[0]);
    RunChild(work, cpuSeconds, quiet, ends[1], parent);
  }
  close(ends[1]);
  std::string bytes = ReadAll(ends[0]);
  close(ends[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) {
      outcome.ending = IsolatedEnding::Crashed;
      return outcome;
    }
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    outcome.ending = IsolatedEnding::Finished;
    outcome.bytes = std::move(bytes);
  } else if (WIFSIGNALED(status) && WTERMSIG(status) == SIGXCPU) {
    outcome.ending = IsolatedEnding::OutOfTime;
  } else {
    // A fault caught by a sanitizer ends the child with its own exit code rather than the
    // signal; either way the work did not return.
    outcome.ending = IsolatedEnding::Crashed;
    outcome.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  }
  return outcome;
}

}  // namespace dos
