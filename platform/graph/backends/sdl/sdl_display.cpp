// The window: the framebuffer shown as a 4:3 picture, scaled sharp, in a resizable window
// titled with the program's name. Keys come from the window and from the terminal, whichever
// is first. Closing the window ends the program (exit code 0, the terminal restored).
#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/console/console.h"
#include "platform/console/console_backend.h"
#include "platform/exit/way_out.h"
#include "platform/graph/backends/sdl/display_lost.h"
#include "platform/graph/backends/sdl/sdl_drag.h"
#include "platform/graph/backends/sdl/sdl_keys.h"
#include "platform/graph/display.h"
#include "platform/graph/graph_backend.h"
#include "platform/graph/leak_check.h"
#include "platform/graph/palette.h"

namespace graph {
namespace {

using Clock = std::chrono::steady_clock;

// How often the window catches up while a long drawing runs.
constexpr auto RefreshInterval = std::chrono::milliseconds(30);
// How long one wait for a window event lasts before the terminal is asked again.
constexpr int WaitSliceMs = 15;
// The window's first size: the 4:3 picture at 640 x 480.
constexpr int InitialWidth = 640;
constexpr int InitialHeight = 480;

// Set when the display server went away: the window's SDL objects are then left alone, since
// every call on them would talk to the dead connection.
bool windowForgotten = false;

class WindowDisplay final : public Display {
 public:
  WindowDisplay(SDL_Window* window, SDL_Renderer* renderer)
      : window_(window), renderer_(renderer) {}
  ~WindowDisplay() override;

  void Show() override {
    const IgnoredAllocations show;
    SDL_ShowWindow(window_);
    Present();
  }
  void Hide() override {
    terminalPending_ = false;  // the console itself gives whatever the terminal has next
    const IgnoredAllocations hide;
    SDL_HideWindow(window_);
    SDL_PumpEvents();
  }
  void Tick() override {
    if (Clock::now() - lastPresent_ >= RefreshInterval) {
      HandleEvents();
      Present();
    }
  }
  bool KeyPressed() override;
  char ReadKey() override;

 private:
  void Present();
  void UpdateTexture();
  SDL_Texture* ScaledTexture(int width, int height);
  void HandleEvents();
  bool WaitEvent(SDL_Event& event);
  void Handle(const SDL_Event& event);
  SDL_Rect PictureRect() const;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0;
  int textureHeight_ = 0;
  SDL_Texture* scaled_ = nullptr;  // the picture scaled by whole multiples (render target)
  int scaledWidth_ = 0;
  int scaledHeight_ = 0;
  std::deque<char> keys_;         // keys typed into the window, not yet read
  DragKeys drag_;                 // a drag with the left button gives cursor keys
  bool terminalPending_ = false;  // the terminal gave the 0 of an extended key
  Clock::time_point lastPresent_{};
};

WindowDisplay::~WindowDisplay() {
  if (windowForgotten) {
    return;
  }
  const IgnoredAllocations tearDown;
  if (scaled_ != nullptr) {
    SDL_DestroyTexture(scaled_);
  }
  if (texture_ != nullptr) {
    SDL_DestroyTexture(texture_);
  }
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_Quit();
}

// The largest 4:3 rectangle in the middle of the window.
SDL_Rect WindowDisplay::PictureRect() const {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  SDL_Rect rect{0, 0, width, height};
  if (width * 3 > height * 4) {
    rect.w = height * 4 / 3;
    rect.x = (width - rect.w) / 2;
  } else {
    rect.h = width * 3 / 4;
    rect.y = (height - rect.h) / 2;
  }
  return rect;
}

// The framebuffer into the source texture, one colour per pixel.
void WindowDisplay::UpdateTexture() {
  const FrameBuffer frame = Frame();
  if (texture_ == nullptr || textureWidth_ != frame.width || textureHeight_ != frame.height) {
    if (texture_ != nullptr) {
      SDL_DestroyTexture(texture_);
    }
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 frame.width, frame.height);
    textureWidth_ = frame.width;
    textureHeight_ = frame.height;
    if (texture_ != nullptr) {
      SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    }
  }
  if (texture_ == nullptr) {
    return;
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
    std::uint32_t colours[PaletteSize];
    for (int i = 0; i < PaletteSize; ++i) {
      colours[i] = 0xFF000000u | (StandardPalette[i].red << 16) | (StandardPalette[i].green << 8) |
                   StandardPalette[i].blue;
    }
    for (int y = 0; y < frame.height; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) +
                                                   static_cast<std::ptrdiff_t>(y) * pitch);
      const std::uint8_t* source = frame.pixels + static_cast<std::size_t>(y) * frame.width;
      for (int x = 0; x < frame.width; ++x) {
        row[x] = colours[source[x] & 15];
      }
    }
    SDL_UnlockTexture(texture_);
  }
}

// The render target for the whole-multiple step, made anew when its size changes; nullptr
// when the renderer cannot make one (the picture is then scaled in one linear step).
SDL_Texture* WindowDisplay::ScaledTexture(int width, int height) {
  if (scaled_ != nullptr && scaledWidth_ == width && scaledHeight_ == height) {
    return scaled_;
  }
  if (scaled_ != nullptr) {
    SDL_DestroyTexture(scaled_);
  }
  scaled_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width,
                              height);
  scaledWidth_ = width;
  scaledHeight_ = height;
  if (scaled_ != nullptr) {
    SDL_SetTextureScaleMode(scaled_, SDL_ScaleModeLinear);
  }
  return scaled_;
}

// Sharp scaling: nearest neighbour alone gives the 350 rows of the EGA screen unequal heights
// on a 4:3 picture (bands in the dither), linear filtering alone blurs every pixel. So the
// picture is first enlarged by the largest whole multiple that fits, each axis on its own,
// with the nearest pixel (every source row exactly k rows high), and only the rest of the way
// with linear filtering, which spreads every row over the same height.
void WindowDisplay::Present() {
  const FrameBuffer frame = Frame();
  const IgnoredAllocations present;
  lastPresent_ = Clock::now();
  if (frame.width <= 0) {
    return;
  }
  UpdateTexture();
  if (texture_ == nullptr) {
    return;
  }
  const SDL_Rect target = PictureRect();
  SDL_Texture* shown = texture_;
  const int xFactor = std::max(1, target.w / frame.width);
  const int yFactor = std::max(1, target.h / frame.height);
  SDL_Texture* scaled = ScaledTexture(frame.width * xFactor, frame.height * yFactor);
  SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
  if (scaled != nullptr && SDL_SetRenderTarget(renderer_, scaled) == 0) {
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
    shown = scaled;
  } else {
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, shown, nullptr, &target);
  SDL_RenderPresent(renderer_);
}

void WindowDisplay::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      wayout::Exit(0);  // the console restores the terminal on the way out
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
        wayout::Exit(0);
      }
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        Present();
      }
      break;
    case SDL_KEYDOWN:
      // Ctrl-C in the window interrupts as it does on the terminal (the terminal restored,
      // ended by SIGINT); nothing reaches the program, as with the terminal's own Ctrl-C.
      if (event.key.keysym.sym == SDLK_c && (event.key.keysym.mod & KMOD_CTRL) != 0) {
        std::raise(SIGINT);
        break;
      }
      for (char byte : KeyDownBytes(event.key.keysym.sym, event.key.keysym.mod)) {
        keys_.push_back(byte);
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
      for (char byte : drag_.Keys(event)) {
        keys_.push_back(byte);
      }
      break;
    case SDL_TEXTINPUT:
      for (char byte : TextInputBytes(event.text.text)) {
        keys_.push_back(byte);
      }
      break;
    default:
      break;
  }
}

// A slice of sleep between two polls rather than SDL_WaitEventTimeout: SDL 2.26 remembers the
// window it waited on as the target of its wake-up events and may send one after that window
// is gone, and Xlib answers the BadWindow error by ending the program with exit code 1.
bool WindowDisplay::WaitEvent(SDL_Event& event) {
  const IgnoredAllocations wait;
  if (SDL_PollEvent(&event) != 0) {
    return true;
  }
  SDL_Delay(WaitSliceMs);
  return SDL_PollEvent(&event) != 0;
}

void WindowDisplay::HandleEvents() {
  const IgnoredAllocations pump;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    Handle(event);
  }
}

// A program that polls for a key sees its picture too, brought up to date at the steady rate.
bool WindowDisplay::KeyPressed() {
  Tick();
  HandleEvents();
  return !keys_.empty() || terminalPending_ || console::StandardKeys().KeyPressed();
}

// Waits on the window in short slices, asking the terminal between them. When standard input
// has ended, the window alone gives the keys.
char WindowDisplay::ReadKey() {
  if (terminalPending_) {
    terminalPending_ = false;
    return console::StandardKeys().ReadKey();
  }
  Present();
  for (;;) {
    HandleEvents();
    // Nothing is drawn while the program waits, so the window is up to date: a drawing the
    // key starts is shown when it is done, or at the steady rate if it takes longer.
    lastPresent_ = Clock::now();
    if (!keys_.empty()) {
      const char key = keys_.front();
      keys_.pop_front();
      return key;
    }
    if (console::StandardKeys().KeyPressed()) {
      const char key = console::StandardKeys().ReadKey();
      terminalPending_ = key == 0;
      return key;
    }
    SDL_Event event;
    if (WaitEvent(event)) {
      Handle(event);
    }
  }
}

// The program's name, for the window's title.
std::string ProgramName() {
  std::string name = program_invocation_short_name;
  return name.empty() ? "graphics" : name;
}

// The display servers named in the environment, as SDL's video driver list in SDL's own
// order of preference (X11 first, where windows get their title bar): only these
// show a window someone can see. Left to itself, SDL falls back to an invisible offscreen
// window when the named server cannot be reached (a stale DISPLAY over SSH), and the program
// would wait for keys on a picture nobody sees instead of drawing in the terminal.
std::string ReachableVideoDrivers() {
  std::string drivers;
  for (auto [variable, driver] : {std::pair{"DISPLAY", "x11"}, {"WAYLAND_DISPLAY", "wayland"}}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') {
      drivers += drivers.empty() ? driver : std::string(",") + driver;
    }
  }
  return drivers;
}

bool ShowsOnScreen(const char* driver) {
  return driver != nullptr &&
         (std::string_view(driver) == "x11" || std::string_view(driver) == "wayland");
}

}  // namespace

std::unique_ptr<Display> OpenWindowDisplay() {
  const std::string drivers = ReachableVideoDrivers();
  if (drivers.empty()) {
    return nullptr;
  }
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // the console handles the signals
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  const IgnoredAllocations setUp;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    return nullptr;
  }
  if (!ShowsOnScreen(SDL_GetCurrentVideoDriver())) {  // SDL_VIDEODRIVER chose another
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_Window* window =
      SDL_CreateWindow(ProgramName().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       InitialWidth, InitialHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  if (window == nullptr) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // Software rendering: a 640 x 480 picture needs no graphics driver, and none is loaded.
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (renderer == nullptr) {
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_StartTextInput();
  if (std::string_view(SDL_GetCurrentVideoDriver()) == "x11") {
    EndProgramWhenDisplayIsLost([] { windowForgotten = true; });
  }
  return std::make_unique<WindowDisplay>(window, renderer);
}

}  // namespace graph
