/*
 * Checks RunIsolated from the caller's side: the bytes come back whole, a fault in the work ends
 * only the child, and endless work is stopped by its processor-time limit.
 */
#include "platform/dos/isolated.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <string>

namespace {

TEST(Isolated, HandsBackTheBytesTheWorkReturns) {
  // Larger than a pipe's buffer, with every byte value, so nothing is cut or changed.
  std::string expected;
  for (int i = 0; i < 300000; ++i) {
    // i % 256 repeats 0 to 255, so zero bytes inside the string must pass through the pipe
    // unchanged.
    expected += static_cast<char>(i % 256);
  }
  const dos::IsolatedOutcome outcome = dos::RunIsolated([&] { return expected; }, 10, false);
  EXPECT_EQ(outcome.ending, dos::IsolatedEnding::Finished);
  EXPECT_EQ(outcome.bytes, expected);
  EXPECT_EQ(dos::RunIsolated([] { return std::string(); }, 10, false).ending,
            dos::IsolatedEnding::Finished);
}

TEST(Isolated, AFaultEndsOnlyTheChild) {
  int changed = 0;
  const dos::IsolatedOutcome aborted = dos::RunIsolated(
      [&] {
        changed = 1;
        // abort raises SIGABRT, which the parent reports as the Crashed signal.
        std::abort();
        return std::string("never");
      },
      10, true);
  EXPECT_EQ(aborted.ending, dos::IsolatedEnding::Crashed);
  EXPECT_EQ(aborted.signal, SIGABRT);
  EXPECT_TRUE(aborted.bytes.empty());
  EXPECT_EQ(changed, 0) << "the child's memory is its own";

  const dos::IsolatedOutcome killed = dos::RunIsolated(
      [] {
        // SIGKILL cannot be caught, so the child dies with no chance to report anything itself.
        raise(SIGKILL);
        return std::string("never");
      },
      10, true);
  EXPECT_EQ(killed.ending, dos::IsolatedEnding::Crashed);
  EXPECT_EQ(killed.signal, SIGKILL);
}

TEST(Isolated, EndlessWorkIsStoppedWhenItsProcessorTimeIsUsedUp) {
  const dos::IsolatedOutcome outcome = dos::RunIsolated(
      [] {
        volatile unsigned long turns = 0;
        for (;;) {
          turns = turns + 1;
        }
        return std::string("never");
      },
      1, true);
  // With a one-second limit the child gets SIGXCPU, which the parent reports as OutOfTime rather
  // than Crashed.
  EXPECT_EQ(outcome.ending, dos::IsolatedEnding::OutOfTime);
}

}  // namespace
