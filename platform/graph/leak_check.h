// Allocations the leak checker of sanitizer builds is to ignore: the display libraries (SDL
// with libdbus, glib under libchafa) keep process-wide state that nothing ever frees.
#pragma once

// The sanitizer's own entry points, spelt as it names them.
extern "C" void __lsan_disable() __attribute__((weak));  // NOLINT(bugprone-reserved-identifier)
extern "C" void __lsan_enable() __attribute__((weak));   // NOLINT(bugprone-reserved-identifier)

namespace graph {

// While one of these lives, the thread's allocations are not reported as leaks. Without the
// sanitizer it does nothing.
class IgnoredAllocations {
 public:
  IgnoredAllocations() {
    if (__lsan_disable != nullptr) {
      __lsan_disable();
    }
  }
  ~IgnoredAllocations() {
    if (__lsan_enable != nullptr) {
      __lsan_enable();
    }
  }
  IgnoredAllocations(const IgnoredAllocations&) = delete;
  IgnoredAllocations& operator=(const IgnoredAllocations&) = delete;
};

}  // namespace graph
