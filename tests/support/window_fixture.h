// The fixture of every test that watches a program's real window: a display server of the
// test's own, and the tools that look at it. Without Xvfb the test is skipped; without the
// tools, or when Xvfb does not start, it fails.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/support/xvfb.h"

namespace testing_support {

class WindowFixture : public testing::Test {
 protected:
  // A display of the given size ("WIDTHxHEIGHTxDEPTH").
  explicit WindowFixture(const std::string& screen = "800x600x24") : display_(screen) {}

  void SetUp() override {
    if (!OnPath("Xvfb")) {
      GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb): the window is not tested";
    }
    ASSERT_TRUE(OnPath("xdotool") && OnPath("import")) << "needs xdotool and imagemagick";
    ASSERT_FALSE(display_.Name().empty()) << "Xvfb did not start";
  }

  VirtualDisplay display_;
};

}  // namespace testing_support
