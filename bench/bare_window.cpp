// The window bench's peer: a bare SDL2 window with a renderer, and nothing else. It opens as the
// game's window does, clears and presents one frame, reports as the game's --report does, and
// waits for events (presenting again when exposed or resized) until TICKS ticks of the game's
// frame rate have gone by.
//   bare_window [TICKS [WxH]]     (240, 825x600)
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "app/window/process_clock.h"

int main(int argc, char** argv) {
  const long ticks = argc > 1 ? std::atol(argv[1]) : 240;
  int w = 825, h = 600;
  if (argc > 2) std::sscanf(argv[2], "%dx%d", &w, &h);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "cannot start the window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* win = SDL_CreateWindow("Bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_RESIZABLE);
  SDL_Renderer* r = win ? SDL_CreateRenderer(win, -1, 0) : nullptr;
  if (!r) {
    std::fprintf(stderr, "cannot open a window with a renderer: %s\n", SDL_GetError());
    return 1;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(r, &info) == 0) std::printf("renderer %s\n", info.name);
  auto present = [r] {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
  };
  present();
  std::printf("first-frame %lld\nstartup-ms %lld\n", app::window::wallClockMs(), app::window::msSinceProcessStart());
  std::fflush(stdout);
  const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(ticks) * 1000 / 24;
  for (Uint64 now = SDL_GetTicks64(); now < end; now = SDL_GetTicks64()) {
    SDL_Event e;
    if (!SDL_WaitEventTimeout(&e, static_cast<int>(end - now))) continue;
    if (e.type == SDL_QUIT) break;
    if (e.type == SDL_WINDOWEVENT &&
        (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
      present();
  }
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(win);
  SDL_Quit();
  return 0;
}
