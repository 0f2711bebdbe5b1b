// Ticks of the headless program as it runs: the real fetcher on the placeholder assets, the
// streamed sound, the pictures and the file store, with the trace written out. Reports the
// time of a tick and the heap allocations the game thread makes in it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "bench/allocation_count.h"
#include "bench/program_run.h"
#include "platform/audio/outputs.h"

namespace {

// Settles the run at `where`, then times single ticks.
void tickAt(benchmark::State& state, const char* where, bench::Heard heard) {
  bench::ProgramRun run(heard);
  if (!run.run(where)) {
    state.SkipWithError(run.errors().c_str());
    return;
  }
  rt::Stage& stage = run.stage();
  const std::uint64_t allocations = bench::allocationsOnThisThread();
  for (auto _ : state) stage.tick();
  state.counters["allocations_per_tick"] =
      double(bench::allocationsOnThisThread() - allocations) / double(state.iterations());
  state.counters["voices"] = double(run.program().audio().mixer().voices());
  state.SetItemsProcessed(state.iterations());
}

// The crime scene's follower: its view lasts 110 ticks before its timer ends it, so the bench
// shows it again, untimed, whenever the follower has gone.
void BM_TickInTheCrimeSceneWithTheFollower(benchmark::State& state) {
  bench::ProgramRun run(bench::Heard::No);
  if (!run.run(bench::kToTheFollower)) {
    state.SkipWithError(run.errors().c_str());
    return;
  }
  rt::Stage& stage = run.stage();
  // The view is a frame of the examination menu, which holds the follower's clip: the
  // follower goes when the menu leaves that frame. Asking the menu's frame costs nothing;
  // searching the tree for the follower on every tick would be timed as the tick's.
  const rt::Clip* menu = nullptr;
  int viewFrame = 0;
  auto findView = [&] {
    const rt::Clip* follower = stage.findShown("SCloupe2");
    menu = follower && follower->parent() ? follower->parent()->parent() : nullptr;
    viewFrame = menu ? menu->absoluteFrame() : 0;
    return menu != nullptr;
  };
  if (!findView()) return state.SkipWithError("the follower is not shown");
  std::uint64_t allocations = 0, timed = 0;
  for (auto _ : state) {
    if (menu->absoluteFrame() != viewFrame) {
      state.PauseTiming();
      if (!run.run(bench::kTheFollowerAgain) || !findView()) {
        state.SkipWithError("the view does not come back");
        break;
      }
      state.ResumeTiming();
    }
    const std::uint64_t before = bench::allocationsOnThisThread();
    stage.tick();
    allocations += bench::allocationsOnThisThread() - before;
    ++timed;
  }
  state.counters["allocations_per_tick"] = double(allocations) / double(timed ? timed : 1);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TickInTheCrimeSceneWithTheFollower)->Iterations(24 * 600)->Repetitions(5);

using bench::Heard;
void BM_TickOnTheTitle(benchmark::State& state) { tickAt(state, bench::kToTheTitle, Heard::No); }
void BM_TickOnStackedRivers(benchmark::State& state) { tickAt(state, bench::kToStackedRivers, Heard::No); }
// With --audio-out: into /dev/null, the program's own work; into a WAV file, with the file
// system's too (BM_FileSystemAlone is that part by itself).
void BM_TickOnTheTitleHeard(benchmark::State& state) { tickAt(state, bench::kToTheTitle, Heard::IntoNothing); }
void BM_TickOnStackedRiversHeard(benchmark::State& state) {
  tickAt(state, bench::kToStackedRivers, Heard::IntoNothing);
}
void BM_TickOnStackedRiversHeardIntoAFile(benchmark::State& state) {
  tickAt(state, bench::kToStackedRivers, Heard::IntoAFile);
}

// A fixed number of ticks: an hour of play, well within the 9999 passes of the loops, so that
// the last tick still mixes what the first did; into a file ten minutes (106 MB of WAV).
constexpr benchmark::IterationCount kHour = 24 * 3600, kTenMinutes = 24 * 600;
BENCHMARK(BM_TickOnTheTitle)->Iterations(kHour)->Repetitions(5);
BENCHMARK(BM_TickOnStackedRivers)->Iterations(kHour)->Repetitions(5);
BENCHMARK(BM_TickOnTheTitleHeard)->Iterations(kHour)->Repetitions(5);
BENCHMARK(BM_TickOnStackedRiversHeard)->Iterations(kHour)->Repetitions(5);
BENCHMARK(BM_TickOnStackedRiversHeardIntoAFile)->Iterations(kTenMinutes)->Repetitions(5);

// The peer of the heard ticks into a file: the bytes a tick adds to the WAV file, written in
// the output's pieces, and nothing else.
void BM_FileSystemAlone(benchmark::State& state) {
  testing_support::TempDir dir("bench-fs");
  std::FILE* f = std::fopen((dir / "bytes").c_str(), "wb");
  if (!f) return state.SkipWithError("cannot write a temporary file");
  const std::size_t perTick = 44100 / 24 * 2, piece = platform::audio::HeadlessOutput::kWriteSamples;
  std::vector<std::int16_t> samples(piece, 1);
  std::size_t pending = 0;
  for (auto _ : state) {
    if (pending + perTick > piece) {
      std::fwrite(samples.data(), sizeof(std::int16_t), pending, f);
      pending = 0;
    }
    pending += perTick;
  }
  std::fclose(f);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FileSystemAlone)->Iterations(kTenMinutes)->Repetitions(5);

// From start-up to the title: the opening's fetches, decodes and 846 ticks.
void BM_OpeningToTitle(benchmark::State& state) {
  for (auto _ : state) {
    bench::ProgramRun run;
    run.run("tick 846\n");
    benchmark::DoNotOptimize(run.stage().root()->frame());
  }
  state.SetItemsProcessed(state.iterations() * 846);
}
BENCHMARK(BM_OpeningToTitle)->Unit(benchmark::kMillisecond);

// One walk from the house to the gate and back, in real time: the two entries, their fetches
// and whatever decoding they still need, until all of it is done.
void BM_WalkToTheGateAndBack(benchmark::State& state) {
  bench::ProgramRun run;
  if (!run.run(bench::kToTheHouse)) return state.SkipWithError(run.errors().c_str());
  for (auto _ : state)
    if (!run.run(bench::kWalkToTheGateAndBack)) return state.SkipWithError(run.errors().c_str());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WalkToTheGateAndBack)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(5);

}  // namespace

BENCHMARK_MAIN();
