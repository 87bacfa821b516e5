// vistal's window ending the program from outside the dialogue, on a display server of the
// test's own (Xvfb): Ctrl-C typed into the window interrupts as it does on the terminal, and
// a display server that goes away ends the program with a clear message. Either way the
// terminal is given back as it was.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/process.h"
#include "tests/support/pty.h"
#include "tests/support/temp_dir.h"
#include "tests/support/window_fixture.h"
#include "tests/support/xvfb.h"

namespace {

class VistalWindowEnd : public testing_support::WindowFixture {
 protected:
  // Starts vistal on a terminal, answers the dialogue for the water molecule and waits for its
  // window.
  void StartWithWindow() {
    std::filesystem::copy_file(std::string(SOURCE_DIR) + "/examples/WATER.ZEV",
                               dir_.In("WATER.ZEV"));
    testing_support::RunOptions options =
        testing_support::Utf8Terminal(dir_.Path(), {"DISPLAY=" + display_.Name()});
    vistal_ = std::make_unique<testing_support::PtyProgram>(testing_support::ProgramPath("vistal"),
                                                            options);
    ASSERT_TRUE(vistal_->Started());
    ASSERT_TRUE(testing_support::AnswerAll(*vistal_, {{"Dateiname zum Laden: ", "water\r"},
                                                      {"(zB. \"x45y15\") : ", "\r"},
                                                      {"erungsfaktor        : ", "2\r"},
                                                      {"[pm] x: ", "-3000\r"},
                                                      {"y: ", "-3000\r"},
                                                      {"z: ", "3000\r"},
                                                      {"Reflexion         (j/n) : ", "n"}}));
    ASSERT_FALSE(testing_support::WaitForWindow(display_.Name(), "vistal", 10).empty())
        << "no window titled vistal: " << vistal_->Output();
  }

  testing_support::TempDir dir_;
  std::unique_ptr<testing_support::PtyProgram> vistal_;
};

using testing_support::FreshTerminal;

TEST_F(VistalWindowEnd, CtrlCInTheWindowInterruptsAsOnTheTerminal) {
  StartWithWindow();
  ASSERT_TRUE(testing_support::TypeIntoWindow(display_.Name(), "vistal", "ctrl+c"));
  EXPECT_EQ(vistal_->Wait(), 128 + SIGINT) << "Ctrl-C must interrupt:\n" << vistal_->Output();
  EXPECT_EQ(vistal_->Modes(), FreshTerminal);
}

TEST_F(VistalWindowEnd, ALostDisplayEndsWithAClearMessage) {
  StartWithWindow();
  const std::string name = display_.Name();
  display_.Kill();
  EXPECT_EQ(vistal_->Wait(), 1) << vistal_->Output();
  EXPECT_NE(vistal_->Output().find("vistal: lost the connection to the display " + name),
            std::string::npos)
      << vistal_->Output();
  EXPECT_EQ(vistal_->Output().find("XIO"), std::string::npos) << "Xlib's own report";
  EXPECT_EQ(vistal_->Modes(), FreshTerminal);
}

}  // namespace
