// Ticks of the headless program as it runs: the real fetcher on the placeholder assets, the
// streamed sound, the pictures and the file store, with the trace written out. Reports the
// time of a tick and the heap allocations the game thread makes in it.
#include <benchmark/benchmark.h>

#include "bench/allocation_count.h"
#include "bench/program_run.h"

namespace {

// Settles the run at `where`, then times single ticks.
void tickAt(benchmark::State& state, const char* where, bool listening) {
  bench::ProgramRun run(listening);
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

void BM_TickOnTheTitle(benchmark::State& state) { tickAt(state, bench::kToTheTitle, false); }
void BM_TickOnStackedRivers(benchmark::State& state) { tickAt(state, bench::kToStackedRivers, false); }
// With --audio-out: a WAV file of the run, so a fixed number of ticks (two minutes of sound).
void BM_TickOnTheTitleHeard(benchmark::State& state) { tickAt(state, bench::kToTheTitle, true); }
void BM_TickOnStackedRiversHeard(benchmark::State& state) { tickAt(state, bench::kToStackedRivers, true); }

BENCHMARK(BM_TickOnTheTitle);
BENCHMARK(BM_TickOnStackedRivers);
BENCHMARK(BM_TickOnTheTitleHeard)->Iterations(24 * 120)->Repetitions(5);
BENCHMARK(BM_TickOnStackedRiversHeard)->Iterations(24 * 120)->Repetitions(5);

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

}  // namespace

BENCHMARK_MAIN();
