// From the bank's frame to every one of its 24 files fetched and decoded, through the game's
// own sound service (one transfer per file, decoded as bytes arrive), against the 101 cues'
// URLs fetched and decoded one after another. Real placeholder MP3s from a local HTTP server.
// Reports; asserts nothing.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "bench/bank_sound.h"
#include "bench/local_server.h"
#include "game/flow/sound_bank.h"
#include "platform/audio/decoded_sound.h"
#include "platform/audio/streaming_audio.h"
#include "platform/net/curl_fetcher.h"
#include "tools/placeholder_sounds.h"

namespace {

std::map<std::string, std::string> bankMp3s() {
  std::map<std::string, std::string> files;
  for (const auto& row : game::soundBankRows()) {
    std::string p(row.path);
    if (!files.count(p)) {
      auto mp3 = tools::placeholderMp3(row.path);
      files[p] = std::string(mp3.begin(), mp3.end());
    }
  }
  return files;
}

bench::LocalServer& server() {
  static bench::LocalServer s(bankMp3s());
  return s;
}

// What frame 211 does: 101 sound objects at once, then nothing until all have arrived.
void BM_BankThroughTheSoundService(benchmark::State& state) {
  bench::LocalServer& s = server();
  long before = s.gets;
  for (auto _ : state)
    if (!bench::decodeBank(s.base())) state.SkipWithError("a file did not arrive or decode");
  state.counters["GETs"] = static_cast<double>(s.gets - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BankThroughTheSoundService)->Unit(benchmark::kMillisecond)->UseRealTime();

// The plain way: each cue's URL fetched in turn, then decoded.
void BM_BankOneAfterAnother(benchmark::State& state) {
  bench::LocalServer& s = server();
  long before = s.gets;
  const std::vector<std::string> paths = bench::bankCuePaths();
  auto decode = [](const std::string& body) {
    platform::audio::DecodedSound sound;
    sound.feed(reinterpret_cast<const std::uint8_t*>(body.data()), body.size());
    sound.finish(true);
    benchmark::DoNotOptimize(sound.frames());
  };
  for (auto _ : state)
    if (!bench::fetchOneAfterAnother(s.base(), paths, decode)) state.SkipWithError("a fetch failed");
  state.counters["GETs"] = static_cast<double>(s.gets - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BankOneAfterAnother)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
