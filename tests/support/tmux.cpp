/*
 * Runs a command in a detached tmux pane on a server of its own and reads the pane back through
 * tmux commands, each a bounded shell line. A screen captured with escapes is walked byte by byte:
 * SGR sequences set the current colours, and each block or quadrant symbol becomes a PictureCell
 * that the counting functions judge by brightness and saturation.
 */
#include "tests/support/tmux.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>

#include "tests/support/process.h"

namespace testing_support {

namespace {

// Quotes text for the shell.
std::string Quoted(const std::string& text) {
  // Each embedded quote closes the quoted run, adds an escaped quote and reopens it: it's becomes
  // 'it'\''s'.
  std::string quoted = "'";
  for (char c : text) {
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  }
  return quoted + "'";
}

// The xterm palette's 16 colours, as tmux's captures name them.
constexpr std::array<std::array<int, 3>, 16> Standard16 = {{{0, 0, 0},
                                                            {205, 0, 0},
                                                            {0, 205, 0},
                                                            {205, 205, 0},
                                                            {0, 0, 238},
                                                            {205, 0, 205},
                                                            {0, 205, 205},
                                                            {229, 229, 229},
                                                            {127, 127, 127},
                                                            {255, 0, 0},
                                                            {0, 255, 0},
                                                            {255, 255, 0},
                                                            {92, 92, 255},
                                                            {255, 0, 255},
                                                            {0, 255, 255},
                                                            {255, 255, 255}}};

// Indices 16..231 form a 6x6x6 cube with levels 0 or 55+40v, and 232..255 are greys 8+10k: 196
// gives i=180, levels 5, 0, 0, so {255, 0, 0}.
std::array<int, 3> Colour256(int index) {
  if (index < 16) {
    return Standard16[static_cast<std::size_t>(index)];
  }
  if (index < 232) {
    const int i = index - 16;
    auto level = [](int v) { return v == 0 ? 0 : 55 + v * 40; };
    return {level(i / 36), level(i / 6 % 6), level(i % 6)};
  }
  const int grey = 8 + (index - 232) * 10;
  return {grey, grey, grey};
}

// Reads a colour after 38 or 48 in an SGR parameter list; moves i past it.
bool ExtendedColour(const std::vector<int>& p, std::size_t& i, std::array<int, 3>& colour) {
  // For 5;N, i is left on N so the caller's ++k steps past it: p = {38, 5, 196} with i = 0 gives
  // red and i = 2.
  if (i + 2 < p.size() && p[i + 1] == 5) {
    colour = Colour256(p[i + 2]);
    i += 2;
    return true;
  }
  if (i + 4 < p.size() && p[i + 1] == 2) {
    colour = {p[i + 2], p[i + 3], p[i + 4]};
    i += 4;
    return true;
  }
  // Neither 5;N nor 2;R;G;B: colour and i stay, and the numbers after are read as ordinary codes.
  return false;
}

}  // namespace

bool HaveTmux() {
  return std::system("command -v tmux >/dev/null 2>&1") == 0;
}

TmuxPane::TmuxPane(int columns, int rows, const std::string& term, const std::string& command) {
  // The process id and a counter give each pane a distinct socket, hence a server of its own.
  static int servers = 0;
  socket_ = "pane-test-" + std::to_string(getpid()) + "-" + std::to_string(++servers);
  const std::string environment =
      "env -u DISPLAY -u WAYLAND_DISPLAY -u BGI_SNAPSHOT LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=" + term;
  // The command is quoted for sh -c, then the whole env line again so it reaches tmux as one
  // argument.
  Run("new-session -d -x " + std::to_string(columns) + " -y " + std::to_string(rows) + " " +
      Quoted(environment + " sh -c " + Quoted(command)));
}

TmuxPane::~TmuxPane() {
  Run("kill-server");
}

std::string TmuxPane::Run(const std::string& arguments) const {
  // Every tmux call is bounded to 10 seconds and its error output dropped.
  return ShellOutput("TERM=xterm timeout 10 tmux -L " + socket_ + " " + arguments + " 2>/dev/null");
}

void TmuxPane::Type(const std::string& text) const {
  // -l sends characters rather than key names; -- keeps text starting with a dash from being taken
  // as an option.
  Run("send-keys -l -- " + Quoted(text));
}

void TmuxPane::Press(const std::string& keys) const {
  Run("send-keys " + keys);
}

std::string TmuxPane::Screen(bool escapes) const {
  return Run(escapes ? "capture-pane -p -e" : "capture-pane -p");
}

bool TmuxPane::WaitUntil(const std::function<bool(const std::string&)>& condition, bool escapes,
                         std::chrono::milliseconds timeout) {
  return testing_support::WaitUntil(
      [&] {
        // Each try overwrites last_, so after a timeout Last() holds the final screen that failed.
        last_ = Screen(escapes);
        return condition(last_);
      },
      timeout);
}

bool TmuxPane::WaitForText(const std::string& text, std::chrono::milliseconds timeout) {
  return WaitUntil(
      [&](const std::string& screen) { return screen.find(text) != std::string::npos; }, false,
      timeout);
}

int TmuxPane::CursorColumn() const {
  return std::atoi(Run("display -p '#{cursor_x}'").c_str());
}

std::vector<PictureCell> PictureCells(const std::string& screen) {
  std::vector<PictureCell> cells;
  // The defaults are what codes 0, 39 and 49 restore: xterm colour 7 on black.
  std::array<int, 3> foreground{229, 229, 229};
  std::array<int, 3> background{0, 0, 0};
  bool bold = false;
  bool reverse = false;
  // The 0..7 index of a 30..37 foreground, kept so bold can brighten it; -1 for any other
  // foreground.
  int foregroundIndex = -1;
  int row = 0;
  int column = 0;
  for (std::size_t i = 0; i < screen.size();) {
    const auto byte = static_cast<unsigned char>(screen[i]);
    if (byte == 0x1B && i + 1 < screen.size() && screen[i + 1] == '[') {
      // Any of these letters ends a sequence; only m is read. A sequence with no end stops the
      // walk, so the rest adds no cells.
      std::size_t end = screen.find_first_of("ABCDEFGHJKSTfmlh", i + 2);
      if (end == std::string::npos) {
        break;
      }
      if (screen[end] == 'm') {
        std::vector<int> p;
        std::string number;
        // Splits on ; and :, an empty field counting as 0: ESC[m gives {0}, a reset, and
        // ESC[1;38;5;196m gives {1, 38, 5, 196}.
        for (std::size_t j = i + 2; j <= end; ++j) {
          if (screen[j] == ';' || screen[j] == ':' || j == end) {
            p.push_back(number.empty() ? 0 : std::atoi(number.c_str()));
            number.clear();
          } else {
            number += screen[j];
          }
        }
        for (std::size_t k = 0; k < p.size(); ++k) {
          const int v = p[k];
          if (v == 0) {
            foreground = {229, 229, 229};
            background = {0, 0, 0};
            bold = reverse = false;
            foregroundIndex = -1;
          } else if (v == 1) {
            bold = true;
          } else if (v == 7) {
            reverse = true;
          } else if (v == 22) {
            bold = false;
          } else if (v == 27) {
            reverse = false;
          } else if (v >= 30 && v <= 37) {
            foregroundIndex = v - 30;
            foreground = Standard16[static_cast<std::size_t>(v - 30)];
          } else if (v >= 90 && v <= 97) {
            foregroundIndex = -1;
            foreground = Standard16[static_cast<std::size_t>(v - 82)];  // 90..97: 8..15
          } else if (v >= 40 && v <= 47) {
            background = Standard16[static_cast<std::size_t>(v - 40)];
          } else if (v >= 100 && v <= 107) {
            background = Standard16[static_cast<std::size_t>(v - 92)];  // 100..107: 8..15
          } else if (v == 39) {
            foreground = {229, 229, 229};
            foregroundIndex = -1;
          } else if (v == 49) {
            background = {0, 0, 0};
          } else if (v == 38) {
            foregroundIndex = -1;
            ExtendedColour(p, k, foreground);
          } else if (v == 48) {
            ExtendedColour(p, k, background);
          }
        }
      }
      i = end + 1;
      continue;
    }
    if (byte == '\n') {
      ++row;
      column = 0;
      ++i;
      continue;
    }
    // U+2580..U+259F: the block and quadrant symbols.
    if (byte == 0xE2 && i + 2 < screen.size() &&
        static_cast<unsigned char>(screen[i + 1]) == 0x96 &&
        static_cast<unsigned char>(screen[i + 2]) >= 0x80 &&
        static_cast<unsigned char>(screen[i + 2]) <= 0x9F) {
      // Bold brightens only a 30..37 colour: 31 with bold draws as table entry 9, {255, 0, 0};
      // reverse swaps after that.
      std::array<int, 3> ink = foreground;
      if (bold && foregroundIndex >= 0) {
        ink = Standard16[static_cast<std::size_t>(foregroundIndex) + 8];  // bold is bright
      }
      std::array<int, 3> paper = background;
      if (reverse) {
        std::swap(ink, paper);
      }
      PictureCell cell;
      cell.row = row;
      cell.column = column;
      std::copy(ink.begin(), ink.end(), cell.ink);
      std::copy(paper.begin(), paper.end(), cell.paper);
      cells.push_back(cell);
    }
    // One column for each character (its first byte).
    if ((byte & 0xC0) != 0x80) {
      ++column;
    }
    ++i;
  }
  return cells;
}

// Bright is every channel at least 150; saturated is the highest at least 150 and 100 above the
// lowest. Grey {127, 127, 127} fails; white {229, 229, 229} and {0, 0, 238} pass.
bool ClearColour(const int rgb[3]) {
  const int high = std::max({rgb[0], rgb[1], rgb[2]});
  const int low = std::min({rgb[0], rgb[1], rgb[2]});
  return high >= 150 && (low >= 150 || high - low >= 100);
}

int ClearlyColouredCells(const std::string& screen) {
  int count = 0;
  for (const PictureCell& cell : PictureCells(screen)) {
    count += ClearColour(cell.ink) || ClearColour(cell.paper) ? 1 : 0;
  }
  return count;
}

int ChromaticCells(const std::string& screenWithEscapes) {
  int count = 0;
  for (const PictureCell& cell : PictureCells(screenWithEscapes)) {
    // Ink and paper count apart, so one cell can add 2; the spread of 100 leaves out white and
    // light grey, which ClearColour passes as bright.
    for (const int* rgb : {cell.ink, cell.paper}) {
      const int high = std::max({rgb[0], rgb[1], rgb[2]});
      const int low = std::min({rgb[0], rgb[1], rgb[2]});
      count += ClearColour(rgb) && high - low >= 100 ? 1 : 0;
    }
  }
  return count;
}

// Counts lines holding the bytes E2 96, the UTF-8 lead of U+2580..U+25BF; several symbols on a
// line count it once.
int PictureRows(const std::string& screen) {
  int rows = 0;
  std::size_t start = 0;
  while (start < screen.size()) {
    std::size_t end = screen.find('\n', start);
    if (end == std::string::npos) {
      end = screen.size();
    }
    if (screen.substr(start, end - start).find("\xE2\x96") != std::string::npos) {
      ++rows;
    }
    // A last line without a break is still looked at.
    start = end + 1;
  }
  return rows;
}

}  // namespace testing_support
