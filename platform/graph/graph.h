// The graphics screen: the only graphics header a program includes.
//
// A framebuffer of colour numbers (0..15 of the standard palette) with the old interface's
// operations on it. Where the picture is shown is the backend's business: a window, the
// terminal itself, or (with BGI_SNAPSHOT=prefix) PNG files written at every key read while
// graphics mode is active. Coordinates are plain ints; whatever falls outside the screen is
// ignored, whatever the values.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace graph {

// Drivers, as the old interface numbered them.
constexpr int Detect = 0;
constexpr int CGA = 1;
constexpr int MCGA = 2;
constexpr int EGA = 3;
constexpr int EGA64 = 4;
constexpr int EGAMono = 5;
constexpr int IBM8514 = 6;
constexpr int HercMono = 7;
constexpr int ATT400 = 8;
constexpr int VGA = 9;
constexpr int PC3270 = 10;

// Modes.
constexpr int EGAHi = 1;  // EGA: 640 x 350, 16 colours
constexpr int VGAHi = 2;  // VGA: 640 x 480, 16 colours

// Result codes of GraphResult.
constexpr int GrOk = 0;
constexpr int GrNoInitGraph = -1;
constexpr int GrNotDetected = -2;
constexpr int GrFileNotFound = -3;
constexpr int GrInvalidDriver = -4;
constexpr int GrNoLoadMem = -5;
constexpr int GrInvalidMode = -10;
constexpr int GrError = -11;

// The drivers built into a program.
enum class BuiltinDriver { CGA, EGAVGA, Herc, ATT, PC3270 };

// Registers a driver built into the program: its driver number (>= 0), or a negative code.
int RegisterBGIdriver(BuiltinDriver driver);

// Opens the graphics screen. driver 3 / mode 1: 640 x 350; driver 0 (detect): the VGA driver
// in 640 x 480 (driver and mode are set to what was chosen). Failure shows in GraphResult:
// GrNotDetected when there is neither a display, nor a terminal, nor BGI_SNAPSHOT.
void InitGraph(int& driver, int& mode, std::string_view path);

// The code of the last operation (0 for success); reading it resets it to 0.
int GraphResult();

// A text for a result code.
std::string GraphErrorMsg(int code);

// The largest pixel coordinates of the mode (639 and 349 for EGA high resolution).
int GetMaxX();
int GetMaxY();

// Back to the text screen, with the graphics kept for SetGraphMode.
void RestoreCrtMode();

// Into graphics mode again: screen cleared, drawing colour 15, everything at its default.
void SetGraphMode(int mode);

// The mode in use.
int GetGraphMode();

// True when every key read in graphics mode records the screen as it stands (BGI_SNAPSHOT):
// a program that skips the pictures of keys typed ahead draws one for every key instead.
bool EveryKeyPictured();

// Leaves graphics for good and restores the text screen.
void CloseGraph();

// The drawing colour (0..15) of Line, Rectangle, Circle, Ellipse and OutTextXY.
void SetColor(int colour);
int GetColor();

// The colour number of a pixel (0 outside the screen).
int GetPixel(int x, int y);

// Draws a straight line covering both end points.
void Line(int x1, int y1, int x2, int y2);

// Clears the screen to colour 0.
void ClearDevice();

// The mode's pixel proportions as Circle uses them: a circle of radius r spans r pixels
// horizontally and r * xAspect / yAspect pixels vertically.
void GetAspectRatio(int& xAspect, int& yAspect);

// Draws the outline of the rectangle with these corners.
void Rectangle(int left, int top, int right, int bottom);

// Draws a circle outline, round on the screen (corrected for the mode's pixel aspect). A
// negative radius draws nothing.
void Circle(int x, int y, int radius);

// Draws an elliptical arc from startAngle to endAngle degrees (counter-clockwise, 0 = right);
// 0 to 360 is the whole ellipse. A radius of 0 draws a line (or a point); a negative radius
// draws nothing.
void Ellipse(int x, int y, int startAngle, int endAngle, int xRadius, int yRadius);

// Writes text in the 8 x 8 font, its top left corner at (x, y).
void OutTextXY(int x, int y, std::string_view cp437);

// Pixels set between two calls of PixelTick.
constexpr int PixelTickInterval = 65536;

// Called by PutPixel every PixelTickInterval pixels: lets the display catch up at a steady
// rate while a long drawing runs, and restarts the countdown.
void PixelTick();

inline void PutPixel(int x, int y, int colour);

// The screen PutPixel draws on. Its storage belongs to the graphics layer; the layer's
// backends and the tests read it through platform/graph/graph_backend.h.
class Screen {
 private:
  friend void PutPixel(int x, int y, int colour);
  friend class ScreenAccess;
  static inline std::uint8_t* pixels = nullptr;  // one byte a pixel, width bytes a row
  static inline int width = 0;
  static inline int height = 0;
  static inline int budget = PixelTickInterval;  // pixels left until the next PixelTick
};

// Sets one pixel to a colour. Costs a bounds test and a store; the display catches up at
// key reads and at a steady rate (see PixelTick).
inline void PutPixel(int x, int y, int colour) {
  if (static_cast<unsigned>(x) < static_cast<unsigned>(Screen::width) &&
      static_cast<unsigned>(y) < static_cast<unsigned>(Screen::height)) {
    Screen::pixels[y * Screen::width + x] = static_cast<std::uint8_t>(colour & 15);
  }
  if (--Screen::budget <= 0) {
    PixelTick();
  }
}

}  // namespace graph
