// vistal on a terminal: the dialogue typed at the keyboard, its umlauts shown as UTF-8, the
// reflection question and the menu answered by single keys without Enter (the arrow keys as
// the terminal sends them), the terminal as it was afterwards. The pictures go to snapshots,
// so no window and no terminal picture appear.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>

#include "tests/support/palette_png.h"
#include "tests/support/process.h"
#include "tests/support/pty.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux.h"

namespace {

using testing_support::AnswerAll;
using testing_support::PtyProgram;

TEST(VistalTerminal, DialogueKeysAndUmlautsThenTheModelAndTheTerminalRestored) {
  const testing_support::TempDir folder;
  const std::string& dir = folder.Path();
  std::filesystem::copy_file(std::string(SOURCE_DIR) + "/examples/WATER.ZEV", dir + "/WATER.ZEV");
  testing_support::RunOptions options =
      testing_support::Utf8Terminal(dir, {"BGI_SNAPSHOT=" + dir + "/snap"});
  PtyProgram vistal(testing_support::ProgramPath("vistal"), options);
  ASSERT_TRUE(vistal.Started());
  // The title in light blue, the rest in the terminal's normal colours. The reflection
  // question takes one key without Enter, echoed as "j".
  ASSERT_TRUE(AnswerAll(
      vistal, {{"\x1b[0;94m    Vistal     ComputerDarstellung von Molek\xC3\xBClen\r", ""},
               {"\x1b[0m", ""},
               {"Molek\xC3\xBCl-Dateiname zum Laden: ", "water\r"},
               {"Molek\xC3\xBCldrehung:\r", ""},
               {"(zB. \"x45y15\") : ", "x30\r"},
               {"Vergr\xC3\xB6\xC3\x9F"
                "erungsfaktor        : ",
                "2\r"},
               {"Koordinaten       [pm] x: ", "-3000\r"},
               {"                          y: ", "-3000\r"},
               {"                          z: ", "3000\r"},
               {"Reflexion         (j/n) : ", "J"},
               {"j\r\r\n   Mattheit der Oberfl. [%]: ", "30\r"}}));
  ASSERT_TRUE(vistal.WaitFor("30\r\n", testing_support::Patience, vistal.Answered()));
  // The menu: K draws the model, the arrow Right turns it, Home turns it back, E ends; none
  // needs Enter.
  ASSERT_TRUE(vistal.Send("k"));
  ASSERT_TRUE(vistal.Send("\x1b[C"));
  ASSERT_TRUE(vistal.Send("\x1b[H"));
  ASSERT_TRUE(vistal.Send("e"));
  EXPECT_EQ(vistal.Wait(), 0) << vistal.Output();
  EXPECT_EQ(vistal.Modes(), testing_support::FreshTerminal);

  // The key E came after the drawing: its snapshot shows the lit spheres inside the frame.
  const testing_support::PaletteImage picture =
      testing_support::ReadPalettePng(dir + "/snap-2.png");
  ASSERT_TRUE(picture.ok) << "no snapshot after K";
  ASSERT_EQ(picture.width, 640);
  ASSERT_EQ(picture.height, 350);
  int coloured = 0;
  for (int y = 10; y < 349; ++y) {
    for (int x = 1; x < 639; ++x) {
      const int colour = picture.At(x, y);
      coloured += colour != 0 && colour != 15 ? 1 : 0;
    }
  }
  EXPECT_GT(coloured, 1000) << "the model is missing from the picture";
  EXPECT_EQ(picture.At(0, 200), 15) << "the frame is missing";

  // At Home the picture turned by Right; at E the one before it again.
  const testing_support::PaletteImage turned = testing_support::ReadPalettePng(dir + "/snap-3.png");
  const testing_support::PaletteImage back = testing_support::ReadPalettePng(dir + "/snap-4.png");
  ASSERT_TRUE(turned.ok && back.ok) << "no snapshot after the arrow keys";
  EXPECT_TRUE(turned.pixels != picture.pixels) << "Right did not turn the model";
  EXPECT_TRUE(back.pixels == picture.pixels) << "Home did not turn it back";
}

}  // namespace

namespace {

using testing_support::ChromaticCells;
using testing_support::TerminalCase;
using testing_support::Terminals;

// The model in the terminal itself: the menu readable as text whatever the terminal's size,
// the sketch's thin outlines in their colours; Ctrl-C takes the picture away and gives the
// terminal back as it was.
TEST(VistalTerminal, MenuReadableSketchColouredAndCtrlCRestores) {
  if (!testing_support::HaveTmux()) {
    GTEST_SKIP() << "tmux is not installed: the terminal picture is not tested";
  }
  const testing_support::TempDir folder;
  const std::string& dir = folder.Path();
  std::filesystem::copy_file(std::string(SOURCE_DIR) + "/examples/WATER.ZEV", dir + "/WATER.ZEV");
  for (const TerminalCase& terminal : Terminals) {
    SCOPED_TRACE(testing::Message()
                 << terminal.term << " " << terminal.columns << "x" << terminal.rows);
    // The prompts are looked for without their trailing blanks, which the pane does not keep.
    // The shell outlives Ctrl-C (a trap with a command is not inherited) and then shows the
    // terminal's line editing and echo.
    testing_support::TmuxPane pane(
        terminal.columns, terminal.rows, terminal.term,
        "trap : INT; cd " + dir + " && " + testing_support::ProgramPath("vistal") +
            "; echo ended $?; stty -a | tr ' ;' '\\n\\n' | grep -x -e icanon -e -icanon -e echo "
            "-e -echo | tr '\\n' ' '; echo; sleep 60");
    for (const auto& [prompt, answer] : {std::pair{"Laden:", "water\n"},
                                         {"x45y15\") :", "x30\n"},
                                         {"erungsfaktor", "2\n"},
                                         {"[pm] x:", "-3000\n"},
                                         {" y:", "-3000\n"},
                                         {" z:", "3000\n"},
                                         {"(j/n)", "n"}}) {
      ASSERT_TRUE(pane.WaitForText(prompt)) << pane.Last();
      pane.Type(answer);
    }
    const std::string menu = "<S>kizze  <K>alotten  <N>eu  <E>nde";
    ASSERT_TRUE(pane.WaitForText(menu)) << pane.Last();
    pane.Type("s");
    EXPECT_TRUE(pane.WaitUntil(
        [&](const std::string& screen) {
          return ChromaticCells(screen) > 4 && screen.find("<S>kizze") != std::string::npos;
        },
        true))
        << ChromaticCells(pane.Last()) << "\n"
        << pane.Last();
    pane.Press("C-c");
    ASSERT_TRUE(pane.WaitUntil([](const std::string& screen) {
      const std::size_t ended = screen.find("ended 130");
      return ended != std::string::npos && screen.find("canon", ended) != std::string::npos;
    })) << pane.Last();
    EXPECT_NE(pane.Last().find("icanon echo"), std::string::npos) << pane.Last();
    EXPECT_EQ(pane.Last().find("\xE2\x96"), std::string::npos) << pane.Last();
    EXPECT_EQ(pane.Last().find("kizze"), std::string::npos) << pane.Last();
  }
}

}  // namespace
