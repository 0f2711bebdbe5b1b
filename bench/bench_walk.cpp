// Walks to and fro between two places of the crime scene (the house, whose birds are a new
// sound object on each entry, and the gate) in the headless program, and reports its peak
// memory as the walk goes on, which must stay flat, and the pictures decoded so far, which must
// not grow: each place shown once is kept. Reports; asserts nothing.
//
//   build/bench/bench_walk [CYCLES]     (default 40000)
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "bench/program_run.h"

namespace {

// The process's peak and current resident memory in KiB, as the kernel counts them.
struct Memory {
  long peakKiB = 0, nowKiB = 0;
};

Memory memory() {
  Memory m;
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) m.peakKiB = std::atol(line.c_str() + 6);
    if (line.rfind("VmRSS:", 0) == 0) m.nowKiB = std::atol(line.c_str() + 6);
  }
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  const long cycles = argc > 1 ? std::atol(argv[1]) : 40000;
  bench::ProgramRun run;
  if (!run.run(bench::kToTheHouse)) {
    std::fprintf(stderr, "%s", run.errors().c_str());
    return 2;
  }
  std::printf("%8s %12s %12s %18s\n", "cycles", "peak KiB", "now KiB", "pictures decoded");
  long first = 0;
  for (long c = 1; c <= cycles; ++c) {
    if (!run.run(bench::kWalkToTheGateAndBack)) {
      std::fprintf(stderr, "%s", run.errors().c_str());
      return 2;
    }
    if (c == cycles || (c <= 5000 ? c % 1000 == 0 : c % 5000 == 0)) {
      const Memory m = memory();
      if (c == 1000) first = m.peakKiB;
      std::printf("%8ld %12ld %12ld %18llu\n", c, m.peakKiB, m.nowKiB,
                  static_cast<unsigned long long>(run.program().pictures().decodes()));
      std::fflush(stdout);
    }
  }
  if (cycles >= 1000) {
    const long grown = memory().peakKiB - first;
    std::printf("peak grew by %ld KiB from 1000 to %ld cycles: %s\n", grown, cycles,
                grown <= 1024 ? "flat within 1 MiB" : "NOT flat within 1 MiB");
  }
  return 0;
}
