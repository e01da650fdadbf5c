/*
 * Opens an SDL window, turns its events into engine input and paints the scene's changes into the
 * window's surface. HandleEvents drains the queue and then refits the picture rectangle, which
 * Draw reads, so it has to run before the first Draw. Pointer positions pass through
 * ToScreenPoint, from window pixels with y down to picture points with y up. Losing the focus
 * pauses the engine and drops the pointers.
 */
#include "engine/loop/window.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <utility>

#include "engine/base/frame_report.h"
#include "engine/input/input.h"
#include "engine/loop/application.h"
#include "engine/loop/engine.h"
#include "engine/render/scene_drawing.h"
#include "engine/render/sdl_surface.h"
#include "engine/text/localization.h"

namespace engine {
namespace {

using SteadyClock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr SDL_FingerID kNoFinger = -1;
constexpr uint32_t kSideBarColor = 0x2b1d2e;

// At this height one art pixel is one screen pixel; multiples of it look best.
constexpr int kArtHeight = 480;

int WidthFor(int height) { return height * 9 / 16; }

void StartVideo() {
  // Left to itself, SDL falls back on a driver that shows nothing.
  const bool x11 = SDL_getenv("DISPLAY"), wayland = SDL_getenv("WAYLAND_DISPLAY");
  // Read when the video subsystem starts, so it has to be set before. With both displays present
  // X11 is tried first; with neither, x11 is named all the same, so that the start fails and the
  // throw below is reached.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, !wayland ? "x11" : x11 ? "x11,wayland" : "wayland");
  // Fingers come through HandleFinger; otherwise SDL would report each touch as a mouse press too.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    throw std::runtime_error(std::string("there is no display to open a window on (") +
                             SDL_GetError() + ")");
  }
  // X11 takes finished pixels directly, which starts far sooner than an OpenGL context does.
  if (std::string_view(SDL_GetCurrentVideoDriver()) == "x11") {
    // Has to be set before Draw first asks for the window's surface, which is when SDL decides how
    // to show it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
}

// A usable area of 1920x1080 has room for 1032, which becomes 960, two whole multiples of the art.
// One of 1366x768 has room for 720, less than two multiples, so it is cut to a multiple of 16,
// which keeps the 9:16 width whole, and held between 480 and 720.
int OpeningHeight() {
  constexpr int kTitleBar = 48;
  SDL_Rect display;
  if (SDL_GetDisplayUsableBounds(0, &display) != 0) return 2 * kArtHeight;
  const int room = std::min(display.h - kTitleBar, display.w * 16 / 9);
  if (room >= 2 * kArtHeight) return room / kArtHeight * kArtHeight;
  return std::clamp(room / 16 * 16, kArtHeight, kArtHeight * 3 / 2);
}

std::optional<Key> KeyOf(SDL_Keycode code) {
  switch (code) {
    case SDLK_ESCAPE: return Key::Back;
    case SDLK_RETURN: return Key::Submit;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    default: return {};
  }
}

}  // namespace

Window::Window(const std::string& title) {
  StartVideo();
  const int height = OpeningHeight();
  window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            WidthFor(height), height, SDL_WINDOW_RESIZABLE);
  if (!window)
    throw std::runtime_error(std::string("cannot open a window (") + SDL_GetError() + ")");
  SDL_SetWindowMinimumSize(window, WidthFor(kArtHeight), kArtHeight);
}

Window::~Window() {
  SDL_DestroyWindow(window);
  SDL_Quit();
}

void Window::SetIcon(const AtlasSprite& icon) {
  constexpr int kZoom = 4;
  Texture large(icon.rect.width * kZoom, icon.rect.height * kZoom);
  Canvas(large).DrawImage(*icon.texture, icon.rect, {{}, {large.width(), 0}, {0, large.height()}},
                          {});
  SDL_SetWindowIcon(window, SurfaceOver(large).get());
}

void Window::FitPicture() {
  int width = 0, height = 0;
  SDL_GetWindowSize(window, &width, &height);
  windowSize = {width, height};
  // A 1001x960 window shows a picture 540 wide at x 230, with bars of 230 and 231; a 400x960
  // window is filled and has none.
  const int shownWidth = std::min(width, WidthFor(height));
  picture = {(width - shownWidth) / 2, 0, shownWidth, height};
  Screen::Resize(picture.width, picture.height);
}

// Flips y and aims at the pixel's centre: in a window 960 high with the picture at x 230, pixel
// (230, 0) becomes (0.5, 959.5). Points over the side bars come out below 0 or beyond the
// picture's width.
Vec2 Window::ToScreenPoint(Vec2 windowPixel) const {
  return Vec2(windowPixel.x, windowSize.y - windowPixel.y) - Vec2(picture.x, 0) + Vec2(0.5f, -0.5f);
}

// With no place given to put it, the event stays queued for HandleEvents.
void Window::WaitForEvent() { SDL_WaitEventTimeout(nullptr, 250); }

void Window::HandleEvents(Engine& engine) {
  // One look at the display a frame: each SDL_PollEvent would look again, the last one too.
  SDL_PumpEvents();
  for (SDL_Event event;
       SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;) {
    Handle(event, engine);
  }
  // After the events, so that a resize among them counts in this same frame; the events themselves
  // were mapped with the previous rectangle.
  FitPicture();
  const bool screenMaySleep = !Application::display().keepScreenAwake;
  if (screenMaySleep != (SDL_IsScreenSaverEnabled() == SDL_TRUE)) {
    screenMaySleep ? SDL_EnableScreenSaver() : SDL_DisableScreenSaver();
  }
}

void Window::Handle(const SDL_Event& event, Engine& engine) {
  // Quit and window events come before the pause check: a paused window must still close, and must
  // notice the focus that ends the pause.
  if (event.type == SDL_QUIT) return Application::Quit();
  if (event.type == SDL_WINDOWEVENT) return HandleWindowEvent(event.window, engine);
  if (event.type == SDL_DISPLAYEVENT) windowDamaged = true;
  if (Application::isPaused()) return;
  switch (event.type) {
    case SDL_MOUSEMOTION:
      mouse = ToScreenPoint({event.motion.x, event.motion.y});
      Input::Move(mouse);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT) break;
      mouse = ToScreenPoint({event.button.x, event.button.y});
      event.type == SDL_MOUSEBUTTONDOWN ? Input::Press(mouse) : Input::Release(mouse);
      break;
    case SDL_MOUSEWHEEL: Input::Scroll(mouse, event.wheel.preciseY); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: HandleFinger(event.tfinger); break;
    case SDL_KEYDOWN:
      // Backspace brings no SDL_TEXTINPUT, so it is sent as text here and repeats while held; the
      // keys of KeyOf count once per press.
      if (event.key.keysym.sym == SDLK_BACKSPACE) Input::TypeText("\b");
      if (const auto key = KeyOf(event.key.keysym.sym); key && !event.key.repeat)
        Input::PressKey(*key);
      break;
    case SDL_TEXTINPUT: Input::TypeText(event.text.text); break;
    default: break;
  }
}

void Window::HandleWindowEvent(const SDL_WindowEvent& event, Engine& engine) {
  switch (event.event) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED: windowDamaged = true; break;
    default: break;
  }
  // Handle drops pointer events while paused, so a release would go unseen: the pointers are
  // cancelled and their slots freed now.
  if (event.event == SDL_WINDOWEVENT_FOCUS_LOST || event.event == SDL_WINDOWEVENT_MINIMIZED) {
    Input::CancelPointers();
    fingers.clear();
    engine.SetPaused(true);
  } else if (event.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
             (event.event == SDL_WINDOWEVENT_RESTORED &&
              SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS)) {
    // A restored window without the focus stays paused until the focus comes.
    engine.SetPaused(false);
  }
}

void Window::HandleFinger(const SDL_TouchFingerEvent& event) {
  if (SDL_GetTouchDeviceType(event.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;
  const Vec2 point = ToScreenPoint(Vec2(event.x, event.y) * windowSize);
  const bool isNew = event.type == SDL_FINGERDOWN;
  // A new finger takes the first free slot, or one past the end; a known one finds its own. With
  // fingers 7 and 9 in slots 0 and 1, lifting 7 frees slot 0 for the next finger while 9 stays
  // pointer 1. An id that is not found gives the list's size and is ignored below, as for a finger
  // still down when a pause cleared the list.
  const auto slot = static_cast<size_t>(
      std::find(fingers.begin(), fingers.end(), isNew ? kNoFinger : event.fingerId) -
      fingers.begin());
  const int pointer = static_cast<int>(slot);
  if (isNew) {
    fingers.resize(std::max(fingers.size(), slot + 1));
    fingers[slot] = event.fingerId;
    Input::Press(point, pointer);
  } else if (slot < fingers.size() && event.type == SDL_FINGERUP) {
    fingers[slot] = kNoFinger;
    Input::Release(point, pointer);
  } else if (slot < fingers.size()) {
    Input::Move(point, pointer);
  }
}

// Asking also clears the damage and records what is about to be shown. Draw therefore asks once,
// after its early returns, or the damage would be forgotten unpainted.
bool Window::MustRepaintAll(SDL_Surface* surface) {
  // A new surface starts blank, and the picture may have moved within the window. Every text
  // changes with the language, which is not worth working out piece by piece.
  const bool all = windowDamaged || surface != shownSurface || picture != shownPicture ||
                   Localization::language() != shownLanguage;
  windowDamaged = false;
  shownSurface = surface;
  shownPicture = picture;
  shownLanguage = Localization::language();
  return all;
}

void Window::Draw() {
  if (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) return;
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  // The surface may not match the picture after a resize; painting a picture larger than it would
  // write past its pixels.
  if (!surface || surface->w < picture.x + picture.width || surface->h < picture.height) return;
  const bool all = MustRepaintAll(surface);
  if (all) changes.RepaintAll();
  FrameReport& report = FrameReport::Current();
  auto start = SteadyClock::now();
  const auto lap = [&](double& milliseconds) {
    const auto now = SteadyClock::now();
    milliseconds += Milliseconds(now - std::exchange(start, now)).count();
  };
  const ScenePicture scene;
  lap(report.gatherMs);
  std::vector<PixelRect> changed = scene.FindChanges(changes);
  lap(report.traceMs);
  if (changed.empty()) return;
  report.repaintedAll = all;
  for (const PixelRect& rect : changed) {
    report.paintedPixels += static_cast<int64_t>(rect.width) * rect.height;
  }

  std::vector<SDL_Rect> shown;
  if (all) {
    const Pixel bar = Unpack(kSideBarColor);
    // The right bar is given more width than is left and SDL clips it, so it also covers the odd
    // pixel lost in halving.
    const SDL_Rect bars[] = {{0, 0, picture.x, surface->h},
                             {picture.x + picture.width, 0, surface->w, surface->h}};
    SDL_FillRects(surface, bars, 2, SDL_MapRGB(surface->format, bar.r, bar.g, bar.b));
    shown.push_back({0, 0, surface->w, surface->h});
  } else {
    for (const PixelRect& rect : changed) {
      shown.push_back({picture.x + rect.x, rect.y, rect.width, rect.height});
    }
  }

  const uint32_t format = surface->format->format;
  if (format == SDL_PIXELFORMAT_XRGB8888 || format == SDL_PIXELFORMAT_ARGB8888) {
    // Paints straight into the surface. Rows are counted in 4-byte pixels, hence the pitch over 4,
    // and starting at picture.x leaves the bars alone.
    Canvas canvas(static_cast<uint32_t*>(surface->pixels) + picture.x, picture.width,
                  picture.height, surface->pitch / 4);
    scene.Draw(canvas, std::move(changed));
  } else {
    // A new texture lacks the earlier pixels, but a new size also changes the picture's rectangle,
    // so MustRepaintAll has already called for a full repaint.
    if (frame.width() != picture.width || frame.height() != picture.height) {
      frame = Texture(picture.width, picture.height);
    }
    Canvas canvas(frame);
    scene.Draw(canvas, changed);
    const SurfacePtr source = SurfaceOver(frame);
    for (const PixelRect& rect : changed) {
      SDL_Rect from{rect.x, rect.y, rect.width, rect.height}, to{picture.x + rect.x, rect.y, 0, 0};
      SDL_BlitSurface(source.get(), &from, surface, &to);
    }
  }
  lap(report.paintMs);
  SDL_UpdateWindowSurfaceRects(window, shown.data(), static_cast<int>(shown.size()));
  lap(report.showMs);
}

}  // namespace engine
