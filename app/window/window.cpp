#include "app/window/window.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cstdint>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "app/window/frame_pacer.h"
#include "app/window/controls.h"
#include "app/window/letterbox.h"
#include "app/window/png_file.h"
#include "app/window/process_clock.h"
#include "app/window/renderer.h"
#include "app/window/window_system.h"
#include "game/flow/game_timeline.h"
#include "game/game.h"
#include "runtime/stage.h"

namespace app {

namespace {

using window::FramePacer;
using window::Letterbox;

std::int64_t nowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// What a tap or a press landed on, as the report names it.
std::string describe(const rt::Clip* c) {
  if (!c) return {};
  return c->name().empty() ? c->symbol() : c->name();
}

struct SdlLibraries {
  bool ok = false;
  // Video only: the sound device, if any, is its service's own and outlives the window.
  SdlLibraries() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      std::cerr << "cannot start the window: " << SDL_GetError() << "\n";
      return;
    }
    // Without a display SDL falls back on drivers that draw nowhere; a player would see
    // nothing, so say so, unless that driver was asked for by name.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") && !(asked && driver == asked)) {
      std::cerr << "no display to open the window on (SDL found only its '" << driver
                << "' driver): set DISPLAY or WAYLAND_DISPLAY, or run with --headless\n";
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      return;
    }
    if (TTF_Init() != 0) {
      std::cerr << "cannot start the font library: " << TTF_GetError() << "\n";
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      return;
    }
    ok = true;
  }
  ~SdlLibraries() {
    if (!ok) return;
    TTF_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

class WindowLoop {
 public:
  WindowLoop(const Settings& settings, rt::Stage& stage, window::WindowSystem& system, SDL_Window* win,
             SDL_Renderer* renderer, const std::function<void()>& afterFirstFrame)
      : settings_(settings),
        stage_(stage),
        system_(system),
        win_(win),
        renderer_(renderer),
        drawer_(renderer),
        afterFirstFrame_(afterFirstFrame) {}
  ~WindowLoop() {
    if (arrow_) SDL_FreeCursor(arrow_);
    if (hand_) SDL_FreeCursor(hand_);
  }

  int run();

 private:
  enum class Pointer { Press, Move, Release };
  bool stopped() const { return closed_ || system_.quitRequested(); }
  void handle(const SDL_Event& e);
  void pointer(int windowX, int windowY, Pointer what);
  void updateCursor();
  void setHand(bool hand);
  void pointerLost();
  void afterPointerEvent();  // what a pointer event leaves: the hand, and a frame drawn at once
  void present(bool screenshot);
  bool saveScreenshot();
  void toggleFullscreen();
  void reportPosition();

  const Settings& settings_;
  rt::Stage& stage_;
  window::WindowSystem& system_;
  SDL_Window* win_;
  SDL_Renderer* renderer_;
  window::Renderer drawer_;
  const std::function<void()>& afterFirstFrame_;
  FramePacer pacer_;
  SDL_Cursor* arrow_ = nullptr;
  SDL_Cursor* hand_ = nullptr;
  bool handShown_ = false;
  bool closed_ = false;
  bool failed_ = false;
  bool presentedOnce_ = false;
  bool dirty_ = true;  // something shown changed since the last frame drawn
  std::uint64_t framesDrawn_ = 0;
  bool havePointer_ = false;
  rt::Point pointer_;    // last known pointer position, in stage coordinates
  std::string pressed_;  // what the last press landed on, for the report
};

int WindowLoop::run() {
  if (settings_.report) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) std::cout << "renderer " << info.name << std::endl;
  }
  present(settings_.screenshotTick == 0u);  // the frame of start-up, before the first tick
  if (afterFirstFrame_) afterFirstFrame_();
  if (settings_.quitAt == 0u) closed_ = true;
  pacer_.start(nowNs());
  while (!stopped() && !failed_) {
    std::int64_t wait = pacer_.untilDue(nowNs());
    int ms = static_cast<int>((wait + 999'999) / 1'000'000);
    SDL_Event e;
    if (ms > 0 ? SDL_WaitEventTimeout(&e, ms) : SDL_PollEvent(&e)) {
      do {
        handle(e);
      } while (!stopped() && SDL_PollEvent(&e));
    }
    // Every due tick runs, back to back when behind; only their drawing may be left out. A
    // frame is drawn only when something shown changed: a still screen costs next to nothing.
    while (!stopped() && !failed_ && pacer_.due(nowNs())) {
      stage_.tick();
      bool draw = pacer_.ticked(nowNs());
      if (stopped()) break;  // the game quit during the tick: nothing more is drawn
      if (stage_.takeShownChange() | stage_.takeRedrawRequest() | drawer_.pictureArrived()) dirty_ = true;
      bool shot = settings_.screenshotTick == stage_.ticks();
      if ((draw && dirty_) || shot) {
        present(shot);
        updateCursor();  // what is under a still pointer may have changed
      }
      if (settings_.quitAt && stage_.ticks() >= *settings_.quitAt) closed_ = true;
    }
  }
  if (settings_.report) {
    reportPosition();
    std::cout << "frames-drawn " << framesDrawn_ << std::endl;
  }
  return failed_ ? 1 : 0;
}

void WindowLoop::reportPosition() {
  const rt::Clip* root = stage_.root();
  std::cout << "position " << (root ? root->scene() + " " + std::to_string(root->frame()) : "nowhere") << std::endl;
}

void WindowLoop::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      closed_ = true;
      break;
    case SDL_KEYDOWN:
      if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) toggleFullscreen();
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_EXPOSED)
        present(false);
      // The release of a press held then may never come.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_LEAVE) pointerLost();
      break;
    case SDL_MOUSEMOTION:
      pointer(e.motion.x, e.motion.y, Pointer::Move);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT) pointer(e.button.x, e.button.y, Pointer::Press);
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT) pointer(e.button.x, e.button.y, Pointer::Release);
      break;
    default:
      break;
  }
}

void WindowLoop::pointer(int windowX, int windowY, Pointer what) {
  // Events come in window points; the drawing is in output pixels, which may be more.
  int ww = 1, wh = 1, pw = 1, ph = 1;
  SDL_GetWindowSize(win_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_, &pw, &ph);
  Letterbox box = drawer_.letterbox();
  rt::Point p = box.toStage({windowX * (ww > 0 ? static_cast<double>(pw) / ww : 1.0),
                             windowY * (wh > 0 ? static_cast<double>(ph) / wh : 1.0)});
  pointer_ = p;
  havePointer_ = true;
  switch (what) {
    case Pointer::Press:
      if (!box.onStage(p)) return;  // the bars are not the stage
      pressed_ = describe(stage_.hitTest(p));
      stage_.press(p);
      break;
    case Pointer::Move:
      stage_.move(p);
      break;
    case Pointer::Release: {
      std::string target = describe(stage_.hitTest(p));
      stage_.release(p);
      // The stage makes a tap of a press and a release on the same clip.
      if (settings_.report && !target.empty() && target == pressed_) {
        std::cout << "tap " << target << std::endl;
        reportPosition();  // before any tick moves it on
      }
      pressed_.clear();
      break;
    }
  }
  afterPointerEvent();
}

void WindowLoop::pointerLost() {
  if (!stage_.pressHeld()) return;
  stage_.pointerLost();  // a drag ends as if released, over nothing
  pressed_.clear();
  afterPointerEvent();
}

void WindowLoop::afterPointerEvent() {
  if (stopped()) return;
  window::AfterPointer after = window::afterPointer(stage_, pointer_);
  setHand(havePointer_ && after.hand);
  if (after.redrawNow) present(false);
}

void WindowLoop::updateCursor() { setHand(havePointer_ && window::showsHand(stage_.hitTest(pointer_))); }

void WindowLoop::setHand(bool hand) {
  if (hand == handShown_) return;
  handShown_ = hand;
  // Made when first needed: loading the cursor theme is no part of start-up.
  SDL_Cursor*& cursor = hand ? hand_ : arrow_;
  if (!cursor) cursor = SDL_CreateSystemCursor(hand ? SDL_SYSTEM_CURSOR_HAND : SDL_SYSTEM_CURSOR_ARROW);
  SDL_SetCursor(cursor);
}

void WindowLoop::present(bool screenshot) {
  stage_.takeShownChange();  // what this frame draws
  dirty_ = false;
  ++framesDrawn_;
  drawer_.draw(stage_);
  if (screenshot && !saveScreenshot()) failed_ = true;
  SDL_RenderPresent(renderer_);
  if (!presentedOnce_) {
    presentedOnce_ = true;
    if (settings_.report) {
      // Wall-clock milliseconds, for start-up timing.
      std::cout << "first-frame " << window::wallClockMs() << std::endl;
      std::cout << "startup-ms " << window::msSinceProcessStart() << std::endl;
    }
  }
}

bool WindowLoop::saveScreenshot() {
  window::RgbaPixels px;
  if (SDL_GetRendererOutputSize(renderer_, &px.width, &px.height) != 0) {
    std::cerr << "cannot take a screenshot: " << SDL_GetError() << "\n";
    return false;
  }
  px.rgba.resize(static_cast<std::size_t>(px.width) * static_cast<std::size_t>(px.height) * 4);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, px.rgba.data(), px.width * 4) != 0) {
    std::cerr << "cannot read the frame: " << SDL_GetError() << "\n";
    return false;
  }
  // The window's frame has no transparency.
  for (std::size_t i = 3; i < px.rgba.size(); i += 4) px.rgba[i] = 255;
  std::string error;
  if (!window::writePng(settings_.screenshotFile, px, error)) {
    std::cerr << error << "\n";
    return false;
  }
  if (settings_.report) std::cout << "screenshot " << settings_.screenshotFile << std::endl;
  return true;
}

void WindowLoop::toggleFullscreen() {
  bool full = (SDL_GetWindowFlags(win_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(win_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  present(false);
}

}  // namespace

int runWindow(const Settings& settings, rt::Services services, const std::function<void()>& afterFirstFrame) {
  // The game's content is built while SDL starts: neither needs the other, and both are on the
  // way to the first frame. A place that does not exist is still refused before any window opens.
  std::thread content([] {
    game::library();
    game::behaviours();
  });
  SdlLibraries sdl;
  content.join();
  if (!sdl.ok) return 1;

  window::WindowSystem system;
  services.system = &system;
  rt::Stage stage(game::library(), game::behaviours(), services);
  stage.start(game::kGameTimelineSymbol);
  if (!settings.startScene.empty()) {
    rt::Clip* root = stage.root();
    if (root->def()->absolute(settings.startScene, settings.startFrame) == 0) {
      std::cerr << "--start-at: no frame " << settings.startFrame << " in scene " << settings.startScene << "\n";
      return 2;
    }
    root->gotoAndStop(settings.startFrame, settings.startScene);
  }

  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> win(
      SDL_CreateWindow("Tarnelle", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.windowWidth,
                       settings.windowHeight, SDL_WINDOW_RESIZABLE),
      SDL_DestroyWindow);
  if (!win) {
    std::cerr << "cannot open a window: " << SDL_GetError() << "\n";
    return 1;
  }
  std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer(SDL_CreateRenderer(win.get(), -1, 0),
                                                                  SDL_DestroyRenderer);
  if (!renderer) {
    std::cerr << "cannot draw in the window: " << SDL_GetError() << "\n";
    return 1;
  }

  try {
    WindowLoop loop(settings, stage, system, win.get(), renderer.get(), afterFirstFrame);
    return loop.run();
  } catch (const std::runtime_error& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
}

}  // namespace app
