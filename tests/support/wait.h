// Waiting for a condition rather than for a time: a test polls what it waits for, briefly at
// first, and gives up only after a generous limit, which bounds a test that fails but never
// decides one that passes.
#pragma once

#include <algorithm>
#include <chrono>
#include <thread>

namespace testing_support {

// The limit of every wait for something a program shows: far beyond what a loaded machine
// takes, so only a fault reaches it.
constexpr std::chrono::milliseconds Patience{30000};

// Polls the condition until it holds or the time is up; whether it held. The pause between
// tries starts at 1 ms and doubles up to 50 ms, so a quick condition is seen at once and a
// slow one (a screenshot, a shell command) is not asked for all the time.
template <typename Condition>
bool WaitUntil(Condition condition, std::chrono::milliseconds timeout = Patience) {
  const auto until = std::chrono::steady_clock::now() + timeout;
  std::chrono::milliseconds pause{1};
  for (;;) {
    if (condition()) {
      return true;
    }
    if (std::chrono::steady_clock::now() >= until) {
      return false;
    }
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::milliseconds(50));
  }
}

}  // namespace testing_support
