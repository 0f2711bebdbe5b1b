// Ticks of the game timeline with the headless services: the frame clock must stay cheap.
#include <benchmark/benchmark.h>

#include "game/flow/game_timeline.h"
#include "game/game.h"
#include "platform/headless.h"

namespace {

void BM_OpeningToTitle(benchmark::State& state) {
  for (auto _ : state) {
    platform::HeadlessAudio audio;
    rt::Services services;
    services.audio = &audio;
    rt::Stage stage(game::library(), game::behaviours(), services);
    stage.start(game::kGameTimelineSymbol);
    for (int i = 0; i < 846; ++i) stage.tick();
    benchmark::DoNotOptimize(stage.root()->frame());
  }
  state.SetItemsProcessed(state.iterations() * 846);
}
BENCHMARK(BM_OpeningToTitle)->Unit(benchmark::kMillisecond);

void BM_IdleTickOnTitle(benchmark::State& state) {
  platform::HeadlessAudio audio;
  rt::Services services;
  services.audio = &audio;
  rt::Stage stage(game::library(), game::behaviours(), services);
  stage.start(game::kGameTimelineSymbol);
  for (int i = 0; i < 846; ++i) stage.tick();
  for (auto _ : state) stage.tick();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_IdleTickOnTitle);

}  // namespace

BENCHMARK_MAIN();
