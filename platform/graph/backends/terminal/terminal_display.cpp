// The picture in the terminal itself, for a machine with no display (as over SSH): libchafa
// turns the framebuffer into sixel or kitty graphics where the terminal speaks them, and into
// coloured block symbols elsewhere, fitted to the terminal's size. It is drawn when the
// program waits for a key (and again when the terminal is resized meanwhile), not for a key
// already typed, and cleared away for the text dialogue.
#include <chafa.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console/console.h"
#include "platform/console/console_backend.h"
#include "platform/graph/backends/terminal/cell_picture.h"
#include "platform/graph/backends/terminal/terminal_canvas.h"
#include "platform/graph/display.h"
#include "platform/graph/graph_backend.h"
#include "platform/graph/leak_check.h"
#include "platform/graph/palette.h"
#include "platform/graph/text_runs.h"

extern char** environ;

namespace graph {
namespace {

constexpr std::string_view ClearScreen = "\x1B[2J\x1B[H";
constexpr std::string_view CursorHome = "\x1B[H";
// Colours back to the terminal's own, the screen cleared, the cursor home.
constexpr std::string_view EndClear = "\x1B[0m\x1B[2J\x1B[H";
// Removes every kitty image from the screen (clearing the text leaves them in some terminals).
constexpr std::string_view DeleteKittyImages = "\x1B_Ga=d\x1B\\";
// How often the terminal's size is checked while the program waits for a key.
constexpr int ResizeCheckMs = 50;

// To the terminal unchanged, in order with the console's text; the console sets its own
// colours again before its next text (the picture ends with a reset of the colours). The
// cursor stays visible: a program ended by Ctrl-C would leave it hidden.
void WriteTerminal(std::string_view bytes) {
  console::WriteRaw(bytes);
  console::Flush();
}

// The terminal's size in character cells and, where it tells, in pixels.
struct TerminalSize {
  int columns = 80;
  int rows = 24;
  int pixelWidth = 0;
  int pixelHeight = 0;
};

TerminalSize QueryTerminalSize() {
  TerminalSize size;
  winsize window{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &window) == 0 && window.ws_col > 0 && window.ws_row > 0) {
    size = {window.ws_col, window.ws_row, window.ws_xpixel, window.ws_ypixel};
  }
  return size;
}

class TerminalDisplay final : public Display {
 public:
  explicit TerminalDisplay(ChafaTermInfo* termInfo) : termInfo_(termInfo) {}
  ~TerminalDisplay() override {
    if (shown_) {
      Hide();
    }
    chafa_term_info_unref(termInfo_);
  }

  void Show() override {
    shown_ = true;
    // Ctrl-C and the like take the picture away too, as the way out of graphics does.
    console::SetEndBytes(PixelMode() == CHAFA_PIXEL_MODE_KITTY
                             ? std::string(DeleteKittyImages) + std::string(EndClear)
                             : std::string(EndClear));
    WriteTerminal(ClearScreen);
  }
  void Hide() override {
    shown_ = false;
    console::SetEndBytes({});
    extendedPending_ = false;  // a second half is read past us
    if (PixelMode() == CHAFA_PIXEL_MODE_KITTY) {
      WriteTerminal(DeleteKittyImages);
    }
    WriteTerminal(ClearScreen);
  }
  void Tick() override {}  // drawing a picture in the terminal is too slow to do on the way
  bool KeyPressed() override { return console::StandardKeys().KeyPressed(); }
  bool WantsTextRuns() const override { return true; }
  char ReadKey() override {
    if (!extendedPending_ && !KeyTypedAhead()) {
      Draw();
      WaitForKeyRedrawingOnResize();
    }
    const char key = console::StandardKeys().ReadKey();
    extendedPending_ = !extendedPending_ && key == 0;
    return key;
  }

 private:
  ChafaPixelMode PixelMode() const;
  bool SixteenColoursOnly() const;
  ChafaCanvasMode ColourMode() const;
  void Draw();
  void WaitForKeyRedrawingOnResize();
  // A key typed on the terminal while the program drew (a key held down) is read without a
  // picture first: the picture is drawn when the program waits, so it keeps up with the key.
  static bool KeyTypedAhead() {
    return console::InputIsTerminal() && console::StandardKeys().KeyPressed();
  }

  ChafaTermInfo* termInfo_ = nullptr;
  bool shown_ = false;
  bool extendedPending_ = false;
  int drawnColumns_ = 0;  // the terminal's size at the last picture
  int drawnRows_ = 0;
};

ChafaPixelMode TerminalDisplay::PixelMode() const {
  if (chafa_term_info_have_seq(termInfo_, CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1)) {
    return CHAFA_PIXEL_MODE_KITTY;
  }
  if (chafa_term_info_have_seq(termInfo_, CHAFA_TERM_SEQ_BEGIN_SIXELS)) {
    return CHAFA_PIXEL_MODE_SIXELS;
  }
  return CHAFA_PIXEL_MODE_SYMBOLS;
}

// A terminal the database gives only the 16 colours (the Linux console): no bright
// backgrounds, and only the block glyphs every console font has (halves and the full block).
bool TerminalDisplay::SixteenColoursOnly() const {
  return !chafa_term_info_have_seq(termInfo_, CHAFA_TERM_SEQ_SET_COLOR_FGBG_DIRECT) &&
         !chafa_term_info_have_seq(termInfo_, CHAFA_TERM_SEQ_SET_COLOR_FGBG_256);
}

// The richest colours the terminal takes: without this, a terminal that lacks direct colour
// (the Linux console, plain xterm) would get the picture's shapes with no colour at all.
ChafaCanvasMode TerminalDisplay::ColourMode() const {
  if (chafa_term_info_have_seq(termInfo_, CHAFA_TERM_SEQ_SET_COLOR_FGBG_DIRECT)) {
    return CHAFA_CANVAS_MODE_TRUECOLOR;
  }
  if (chafa_term_info_have_seq(termInfo_, CHAFA_TERM_SEQ_SET_COLOR_FGBG_256)) {
    return CHAFA_CANVAS_MODE_INDEXED_240;
  }
  if (chafa_term_info_have_seq(termInfo_, CHAFA_TERM_SEQ_SET_COLOR_FGBG_16)) {
    return CHAFA_CANVAS_MODE_INDEXED_16_8;
  }
  return CHAFA_CANVAS_MODE_FGBG;
}

void TerminalDisplay::Draw() {
  const FrameBuffer frame = Frame();
  if (frame.width <= 0) {
    return;
  }
  const IgnoredAllocations drawing;  // glib's type system keeps what chafa registers
  const TerminalSize size = QueryTerminalSize();
  const TerminalCanvas fit =
      FitTerminalCanvas(size.columns, size.rows, size.pixelWidth, size.pixelHeight, frame.width,
                        frame.height, PixelMode() != CHAFA_PIXEL_MODE_SYMBOLS);
  const bool pixelSize = fit.pixels;
  const int cellWidth = fit.cellWidth;
  const int cellHeight = fit.cellHeight;
  // The picture is 4:3 whatever the mode; one row stays free for the cursor.
  gint columns = fit.columns;
  gint rows = fit.rows;
  chafa_calc_canvas_geometry(640, 480, &columns, &rows,
                             static_cast<gfloat>(cellWidth) / static_cast<gfloat>(cellHeight), TRUE,
                             FALSE);

  // Pixels only where the terminal tells its cell size: a sixel or kitty picture sized for
  // guessed cells could overflow the screen and scroll the picture away.
  const ChafaPixelMode mode = pixelSize ? PixelMode() : CHAFA_PIXEL_MODE_SYMBOLS;
  const bool symbols = mode == CHAFA_PIXEL_MODE_SYMBOLS;
  const bool console16 = SixteenColoursOnly();
  ChafaSymbolMap* symbolMap = chafa_symbol_map_new();
  chafa_symbol_map_add_by_tags(
      symbolMap,
      static_cast<ChafaSymbolTags>(
          (console16 ? CHAFA_SYMBOL_TAG_HALF | CHAFA_SYMBOL_TAG_SOLID : CHAFA_SYMBOL_TAG_BLOCK) |
          CHAFA_SYMBOL_TAG_SPACE));
  ChafaCanvasConfig* config = chafa_canvas_config_new();
  chafa_canvas_config_set_geometry(config, columns, rows);
  chafa_canvas_config_set_cell_geometry(config, cellWidth, cellHeight);
  chafa_canvas_config_set_canvas_mode(config, ColourMode());
  chafa_canvas_config_set_pixel_mode(config, mode);
  chafa_canvas_config_set_symbol_map(config, symbolMap);
  ChafaCanvas* canvas = chafa_canvas_new(config);

  // Cell symbols get the screen reduced so that thin strokes keep their colour: each part of a
  // cell (a quarter, or a half for the 16-colour console) takes the colour most of its
  // non-black pixels have. Sixel and kitty pictures get every pixel.
  ColourGrid grid;
  if (symbols) {
    grid = ReduceToCells(frame, columns, rows, console16 ? 1 : 2, 2);
  } else {
    grid.width = frame.width;
    grid.height = frame.height;
    grid.colours.assign(frame.pixels,
                        frame.pixels + static_cast<std::size_t>(frame.width) * frame.height);
  }
  std::vector<std::uint8_t> rgba(grid.colours.size() * 4);
  for (std::size_t i = 0; i < grid.colours.size(); ++i) {
    const Rgb& colour = StandardPalette[grid.colours[i] & 15];
    rgba[i * 4] = colour.red;
    rgba[i * 4 + 1] = colour.green;
    rgba[i * 4 + 2] = colour.blue;
    rgba[i * 4 + 3] = 0xFF;
  }
  chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, rgba.data(), grid.width,
                               grid.height, grid.width * 4);
  GString* printed = chafa_canvas_print(canvas, termInfo_);
  // A picture for another terminal size may be smaller than the last one: clear that away.
  const bool resized = size.columns != drawnColumns_ || size.rows != drawnRows_;
  drawnColumns_ = size.columns;
  drawnRows_ = size.rows;
  std::string picture(resized ? ClearScreen : CursorHome);
  for (gsize i = 0; i < printed->len; ++i) {
    if (printed->str[i] == '\n' && symbols) {
      picture += '\r';  // the terminal may be in raw mode, where a line feed does not return
    }
    picture += printed->str[i];
  }
  if (symbols) {
    AppendTexts(picture, DrawnTexts(), frame, columns, rows);
    // The cursor waits on the free row below the picture.
    picture += "\x1B[" + std::to_string(rows + 1) + ";1H\r";
  }
  WriteTerminal(picture);
  g_string_free(printed, TRUE);
  chafa_canvas_unref(canvas);
  chafa_canvas_config_unref(config);
  chafa_symbol_map_unref(symbolMap);
}

// A resized terminal gets the picture fitted to its new size while the user looks at it. Keys
// from a pipe are not waited for here: at the end of such input no key ever comes, and the
// console's ReadKey reports that. Nor is a terminal that has hung up (its program may ignore
// SIGHUP): no key comes from it either, and ReadKey reports the end of input.
void TerminalDisplay::WaitForKeyRedrawingOnResize() {
  if (!console::InputIsTerminal()) {
    return;
  }
  while (!console::StandardKeys().KeyPressed()) {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    if (poll(&input, 1, ResizeCheckMs) > 0 &&
        (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
      return;
    }
    if (console::TakeResumed()) {
      drawnColumns_ = 0;  // the shell wrote over the picture while the program was stopped
      if (PixelMode() == CHAFA_PIXEL_MODE_KITTY) {
        WriteTerminal(DeleteKittyImages);
      }
      Draw();
      continue;
    }
    const TerminalSize size = QueryTerminalSize();
    if (size.columns != drawnColumns_ || size.rows != drawnRows_) {
      Draw();
    }
  }
}

}  // namespace

std::unique_ptr<Display> OpenTerminalDisplay() {
  if (!console::OutputIsTerminal()) {
    return nullptr;
  }
  const IgnoredAllocations detection;
  ChafaTermInfo* termInfo = chafa_term_db_detect(chafa_term_db_get_default(), environ);
  if (termInfo == nullptr) {
    return nullptr;
  }
  return std::make_unique<TerminalDisplay>(termInfo);
}

}  // namespace graph
