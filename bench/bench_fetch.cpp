// The sound bank's 101 cues through the fetcher, against the same 101 URLs fetched one after
// another, from a local HTTP server with ~100 KB files. Reports; asserts nothing.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "bench/bank.h"
#include "bench/fetch_all.h"
#include "bench/local_server.h"
#include "game/flow/sound_bank.h"
#include "platform/net/curl_fetcher.h"

namespace {

std::map<std::string, std::string> bankFiles() {
  std::map<std::string, std::string> files;
  for (const auto& row : game::soundBankRows()) {
    std::string p(row.path);
    if (!files.count(p)) files[p] = std::string(100 * 1024 + 37 * files.size(), static_cast<char>('a' + files.size()));
  }
  return files;
}

bench::LocalServer& server() {
  static bench::LocalServer s(bankFiles());
  return s;
}

// A fresh fetcher each round: empty cache, new connections.
void BM_BankThroughFetcher(benchmark::State& state) {
  bench::LocalServer& s = server();
  long before = s.gets;
  const std::vector<std::string> paths = bench::bankCuePaths();
  for (auto _ : state) {
    platform::CurlFetcher fetcher(s.base());
    if (!bench::fetchAll(fetcher, paths)) state.SkipWithError("a fetch failed or did not finish");
  }
  state.counters["GETs per bank"] = static_cast<double>(s.gets - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BankThroughFetcher)->Unit(benchmark::kMillisecond)->UseRealTime();

// The plain way: each of the 101 URLs fetched in turn on one kept-alive connection.
void BM_BankOneAfterAnother(benchmark::State& state) {
  bench::LocalServer& s = server();
  long before = s.gets;
  const std::vector<std::string> paths = bench::bankCuePaths();
  for (auto _ : state)
    if (!bench::fetchOneAfterAnother(s.base(), paths, [](const std::string& body) { benchmark::DoNotOptimize(body.size()); }))
      state.SkipWithError("a fetch failed");
  state.counters["GETs per bank"] = static_cast<double>(s.gets - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BankOneAfterAnother)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
