// The graphics state: mode, drawing colour, result code, the framebuffer and its display.
#include "platform/graph/graph.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/console/console.h"
#include "platform/console/console_backend.h"
#include "platform/exit/way_out.h"
#include "platform/graph/display.h"
#include "platform/graph/graph_backend.h"
#include "platform/graph/modes.h"
#include "platform/graph/raster.h"
#include "platform/graph/text_runs.h"

namespace graph {

namespace {

// The colour that ResetScreen restores on every successful InitGraph and SetGraphMode. GetColor
// returns it until SetColor is called.
constexpr int DefaultColour = 15;

// Keys while graphics mode is active: they come through the display (which shows the screen
// first, or writes its snapshot).
class GraphicsKeys final : public console::KeySource {
 public:
  bool KeyPressed() override;
  char ReadKey() override;
};

// The one shared state behind every function here. The display is owned through the unique_ptr.
// Screen's pixel pointer points into pixels, so SetFrame must follow any change to pixels that can
// move its storage.
struct GraphState {
  bool initialised = false;     // between a successful InitGraph and CloseGraph
  bool graphicsActive = false;  // the graphics screen is up (not after RestoreCrtMode)
  int driver = Detect;
  int mode = 0;
  int colour = DefaultColour;
  // Sticky until GraphResult reads it. InitGraph sets it on success and on failure, while
  // SetGraphMode sets it only on failure.
  int result = GrOk;
  // Keeps the exit callback registered only once, however often InitGraph succeeds.
  bool exitHookSet = false;
  std::vector<std::uint8_t> pixels;
  std::unique_ptr<Display> display;
  GraphicsKeys keys;
  TextRuns texts;  // what OutTextXY drew, for a display that shows text of its own
};

GraphState state;

// Reads go to the display while one is open and to the console's standard keys otherwise.
bool GraphicsKeys::KeyPressed() {
  return state.display ? state.display->KeyPressed() : console::StandardKeys().KeyPressed();
}

char GraphicsKeys::ReadKey() {
  return state.display ? state.display->ReadKey() : console::StandardKeys().ReadKey();
}

// Counts drawn pixels against the budget, so long drawings made of primitives are paced too.
void Spend(long pixels) {
  ScreenAccess::Budget() -= static_cast<int>(std::min<long>(pixels, PixelTickInterval));
  if (ScreenAccess::Budget() <= 0) {
    PixelTick();
  }
}

// A fresh, cleared screen of the mode's size with the drawing settings at their defaults.
void ResetScreen(ModeSize size) {
  // The product is taken in size_t, so large modes cannot overflow int: 640 x 350 gives 224000
  // zeroed bytes. SetFrame must come after assign, because assign may move the storage.
  state.pixels.assign(static_cast<std::size_t>(size.width) * size.height, 0);
  ScreenAccess::SetFrame({state.pixels.data(), size.width, size.height});
  state.colour = DefaultColour;
  state.texts.runs.clear();
}

// Requires state.display to be set. It installs the graphics key source, so console key reads go
// through the display.
void EnterGraphics() {
  state.graphicsActive = true;
  console::SetKeySource(&state.keys);
  state.display->Show();
}

// The guard makes this idempotent, so RestoreCrtMode followed by CloseGraph hides the display only
// once.
void LeaveGraphics() {
  if (state.graphicsActive) {
    state.graphicsActive = false;
    console::SetKeySource(nullptr);
    state.display->Hide();
  }
}

// LeaveGraphics needs the display for Hide, so it must run before reset. The pixels and the frame
// stay as they are; CloseGraph releases them.
void CloseDisplay() {
  LeaveGraphics();
  state.display.reset();
  state.initialised = false;
}

}  // namespace

// The countdown restarts even without graphics, so PutPixel before InitGraph or after
// RestoreCrtMode only loops through here. The display ticks only while its screen is up.
void PixelTick() {
  ScreenAccess::Budget() = PixelTickInterval;
  if (state.graphicsActive) {
    state.display->Tick();
  }
}

int RegisterBGIdriver(BuiltinDriver driver) {
  switch (driver) {
    case BuiltinDriver::CGA:
      return CGA;
    case BuiltinDriver::EGAVGA:
      return EGA;
    case BuiltinDriver::Herc:
      return HercMono;
    case BuiltinDriver::ATT:
      return ATT400;
    case BuiltinDriver::PC3270:
      return PC3270;
  }
  return GrInvalidDriver;
}

void InitGraph(int& driver, int& mode, std::string_view /*path: every driver is built in*/) {
  // Detect overrides the caller's mode as well as the driver.
  if (driver == Detect) {
    const DriverMode detected = DetectedDriverMode();
    driver = detected.driver;
    mode = detected.mode;
  }
  ModeSize size;
  const int looked = LookUpMode(driver, mode, size);
  // Nothing has changed yet, so an open screen survives a bad request and the caller's driver and
  // mode stay as they were passed.
  if (looked != GrOk) {
    state.result = looked;
    return;
  }
  // If OpenDisplay then fails, the earlier display is already gone and initialised is false.
  if (state.initialised) {
    CloseDisplay();
  }
  std::unique_ptr<Display> display = OpenDisplay();
  if (!display) {
    state.result = GrNotDetected;
    // The hint goes out at most once per process, even across repeated failures.
    static bool hinted = false;
    if (!hinted) {
      // The program reports the failure in its own words; this says what would help.
      std::fputs(
          "graph: no display for the picture: run under a window system or in a "
          "terminal, or set BGI_SNAPSHOT=prefix for PNG files\n",
          stderr);
      hinted = true;
    }
    return;
  }
  if (!state.exitHookSet) {
    // The window or the terminal picture goes away on every way out of the program.
    wayout::AtExit([] { CloseDisplay(); });
    state.exitHookSet = true;
  }
  state.display = std::move(display);
  state.texts.recording = state.display->WantsTextRuns();
  state.initialised = true;
  state.driver = driver;
  state.mode = mode;
  state.result = GrOk;
  // The screen is cleared at its new size before Show, so the display never sees the old frame.
  ResetScreen(size);
  EnterGraphics();
}

int GraphResult() {
  const int result = state.result;
  state.result = GrOk;
  return result;
}

// Some codes appear as bare numbers, with no named constant. Any code not listed here gets its
// number appended: -99 gives "Graphics error -99".
std::string GraphErrorMsg(int code) {
  switch (code) {
    case GrOk:
      return "No error";
    case GrNoInitGraph:
      return "Graphics not initialized (use InitGraph)";
    case GrNotDetected:
      return "Graphics hardware not detected";
    case GrFileNotFound:
      return "Device driver file not found";
    case GrInvalidDriver:
      return "Invalid device driver";
    case GrNoLoadMem:
      return "Not enough memory to load driver";
    case -6:
      return "Out of memory in scan fill";
    case -7:
      return "Out of memory in flood fill";
    case -8:
      return "Font file not found";
    case -9:
      return "Not enough memory to load font";
    case GrInvalidMode:
      return "Invalid graphics mode for selected driver";
    case GrError:
      return "Graphics error";
    case -12:
      return "Graphics I/O error";
    case -13:
      return "Invalid font file";
    case -14:
      return "Invalid font number";
    default:
      return "Graphics error " + std::to_string(code);
  }
}

// Without a frame the width is 0, so this returns -1.
int GetMaxX() {
  return Frame().width - 1;
}

int GetMaxY() {
  return Frame().height - 1;
}

void RestoreCrtMode() {
  if (state.initialised) {
    LeaveGraphics();
  }
}

// The mode is looked up against the driver chosen by InitGraph. The screen is cleared even when
// the mode stays the same.
void SetGraphMode(int mode) {
  if (!state.initialised) {
    state.result = GrNoInitGraph;
    return;
  }
  ModeSize size;
  const int looked = LookUpMode(state.driver, mode, size);
  if (looked != GrOk) {
    state.result = looked;
    return;
  }
  state.mode = mode;
  ResetScreen(size);
  EnterGraphics();
}

int GetGraphMode() {
  return state.mode;
}

bool EveryKeyPictured() {
  return state.display != nullptr && state.display->PicturePerKey();
}

// Works without InitGraph too. The empty frame sets width and height to 0, so PutPixel's bounds
// test rejects every pixel and never touches the null pointer.
void CloseGraph() {
  if (state.initialised) {
    CloseDisplay();
  }
  state.pixels.clear();
  state.pixels.shrink_to_fit();
  ScreenAccess::SetFrame({});
}

// Only the low four bits are kept: 0x1E gives 14 and -1 gives 15.
void SetColor(int colour) {
  state.colour = colour & 15;
}

int GetColor() {
  return state.colour;
}

// The unsigned cast turns a negative coordinate into a huge value, so one compare per axis rejects
// both -1 and width.
int GetPixel(int x, int y) {
  const FrameBuffer frame = Frame();
  if (static_cast<unsigned>(x) < static_cast<unsigned>(frame.width) &&
      static_cast<unsigned>(y) < static_cast<unsigned>(frame.height)) {
    return frame.pixels[y * frame.width + x];
  }
  return 0;
}

void ClearDevice() {
  std::fill(state.pixels.begin(), state.pixels.end(), std::uint8_t{0});
  state.texts.runs.clear();
}

// For 640 x 350, 4*350/(3*640) = 0.72917, which gives xAspect 7292 against yAspect 10000. With no
// frame, the width test avoids a division by zero and returns 10000/10000.
void GetAspectRatio(int& xAspect, int& yAspect) {
  constexpr int Unit = 10000;
  const FrameBuffer frame = Frame();
  const double vertical = frame.width > 0 ? VerticalAspect({frame.width, frame.height}) : 1.0;
  xAspect = static_cast<int>(std::lround(vertical * Unit));
  yAspect = Unit;
}

void Line(int x1, int y1, int x2, int y2) {
  Spend(DrawLine(Frame(), x1, y1, x2, y2, static_cast<std::uint8_t>(state.colour)));
}

// Each corner is drawn twice, and each side spends its own pixel count.
void Rectangle(int left, int top, int right, int bottom) {
  Line(left, top, right, top);
  Line(right, top, right, bottom);
  Line(right, bottom, left, bottom);
  Line(left, bottom, left, top);
}

// For radius 48 at 640 x 350, 48 * 0.72917 rounds to a y radius of 35. At 640 x 200, radius 24
// gives 10. The width test guards the division inside VerticalAspect.
void Circle(int x, int y, int radius) {
  const FrameBuffer frame = Frame();
  if (radius < 0 || frame.width == 0) {
    return;
  }
  const double vertical = VerticalAspect({frame.width, frame.height});
  const long long yRadius = std::llround(radius * vertical);
  Spend(DrawEllipseArc(frame, x, y, 0, 360, radius, yRadius,
                       static_cast<std::uint8_t>(state.colour)));
}

// The radii go through unchanged, with no aspect correction.
void Ellipse(int x, int y, int startAngle, int endAngle, int xRadius, int yRadius) {
  Spend(DrawEllipseArc(Frame(), x, y, startAngle, endAngle, xRadius, yRadius,
                       static_cast<std::uint8_t>(state.colour)));
}

void OutTextXY(int x, int y, std::string_view cp437) {
  // The run is recorded before drawing, as its own copy of the text, and only for displays that
  // asked for runs.
  if (state.texts.recording) {
    RecordTextRun(state.texts, Frame(),
                  {x, y, static_cast<std::uint8_t>(state.colour), std::string(cp437)});
  }
  Spend(DrawText(Frame(), x, y, cp437, static_cast<std::uint8_t>(state.colour)));
}

// The runs are emptied by ResetScreen and ClearDevice, which also clears the vector this reference
// points to.
const std::vector<TextRun>& DrawnTexts() {
  return state.texts.runs;
}

}  // namespace graph
