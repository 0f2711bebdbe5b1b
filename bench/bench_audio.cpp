// The streamed sound service: mixing, decoding, and the game's ticks with it.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <limits>
#include <map>

#include "bench/bank.h"
#include "game/flow/game_timeline.h"
#include "game/flow/sound_bank.h"
#include "game/game.h"
#include "game/shared/sound_files.h"
#include "platform/audio/streaming_audio.h"
#include "tests/temp_dir.h"
#include "tools/placeholder_sounds.h"

namespace {

using platform::audio::DecodedSound;

const std::map<std::string, std::vector<std::uint8_t>>& files() {
  static const auto all = [] {
    std::map<std::string, std::vector<std::uint8_t>> m;
    for (auto path : game::soundFiles()) m[std::string(path)] = tools::placeholderMp3(path);
    return m;
  }();
  return all;
}

// Every file at once, as a fetcher with everything cached would hand it out.
class MemoryFetcher : public platform::Fetcher {
 public:
  void fetch(const std::string& path, std::shared_ptr<platform::FetchConsumer> consumer) override {
    auto it = files().find(path);
    if (it != files().end()) consumer->data(it->second.data(), it->second.size());
    consumer->done(it != files().end());
  }
  bool waitIdle(int) override { return true; }
};

std::shared_ptr<DecodedSound> decode(const std::vector<std::uint8_t>& bytes) {
  auto s = std::make_shared<DecodedSound>();
  s->feed(bytes.data(), bytes.size());
  s->finish(true);
  return s;
}

// 16 voices over as many bank files, looping for as long as any run lasts.
void play16(platform::audio::Mixer& mixer) {
  auto paths = bench::bankFilePaths();
  for (int i = 0; i < 16; ++i)
    mixer.play(i + 1, decode(files().at(paths[i % paths.size()])), std::numeric_limits<int>::max());
}

// One second of output, pulled as the device's callback does (1024 frames a call): the work of
// the window's audio thread.
void BM_MixerSecondOf16Voices(benchmark::State& state) {
  platform::audio::Mixer mixer;
  play16(mixer);
  std::vector<float> block(1024 * 2);
  for (auto _ : state) {
    for (int done = 0; done < 44100; done += 1024) mixer.pull(block.data(), 1024);
    benchmark::DoNotOptimize(block.data());
  }
  state.counters["voices"] = double(mixer.voices());
  state.SetItemsProcessed(state.iterations());  // seconds of sound
}
BENCHMARK(BM_MixerSecondOf16Voices)->Unit(benchmark::kMicrosecond);

// One second of --audio-out: 24 ticks of the headless output into a WAV file (two minutes of
// sound in all, so that the file stays small).
void BM_AudioOutSecondOf16Voices(benchmark::State& state) {
  testing_support::TempDir dir("bench-audio");
  platform::audio::Mixer mixer;
  play16(mixer);
  platform::audio::HeadlessOutput out(mixer, (dir / "heard.wav").string());
  for (auto _ : state)
    for (int t = 0; t < platform::audio::HeadlessOutput::kTicksPerSecond; ++t) out.tick();
  state.counters["voices"] = double(mixer.voices());
  state.SetItemsProcessed(state.iterations());  // seconds of sound
}
BENCHMARK(BM_AudioOutSecondOf16Voices)->Unit(benchmark::kMicrosecond)->Iterations(120)->Repetitions(5);

void BM_DecodeTheBankFiles(benchmark::State& state) {
  auto paths = bench::bankFilePaths();
  std::size_t frames = 0;
  for (auto _ : state) {
    frames = 0;
    for (const auto& p : paths) frames += decode(files().at(p))->frames();
  }
  state.counters["files"] = double(paths.size());
  state.counters["seconds_of_sound"] = frames / 44100.0;
  state.SetItemsProcessed(state.iterations() * paths.size());
}
BENCHMARK(BM_DecodeTheBankFiles)->Unit(benchmark::kMillisecond);

// What the bank's 24 decoded files hold on the heap once all have come, fed in the pieces of
// 16 KB that curl hands over, against the sound they hold.
void BM_TheBankHeldInMemory(benchmark::State& state) {
  const auto paths = bench::bankFilePaths();
  double heapMB = 0, frames = 0;
  for (auto _ : state) {
    const struct mallinfo2 before = mallinfo2();
    std::vector<std::shared_ptr<DecodedSound>> held;
    frames = 0;
    for (const auto& p : paths) {
      const auto& bytes = files().at(p);
      auto sound = std::make_shared<DecodedSound>();
      for (std::size_t at = 0; at < bytes.size(); at += 16384)
        sound->feed(bytes.data() + at, std::min<std::size_t>(16384, bytes.size() - at));
      sound->finish(true);
      frames += double(sound->frames());
      held.push_back(std::move(sound));
    }
    const struct mallinfo2 after = mallinfo2();
    heapMB = (double(after.uordblks + after.hblkhd) - double(before.uordblks + before.hblkhd)) / 1e6;
  }
  state.counters["heap_MB"] = heapMB;
  state.counters["seconds_of_sound"] = frames / 44100.0;
  state.counters["float_samples_MB"] = frames * 2 * sizeof(float) / 1e6;
}
BENCHMARK(BM_TheBankHeldInMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

// From start-up to the title: the bank's fetches and decodes, the logo's sounds, 846 ticks.
void BM_OpeningToTitleWithStreamedSound(benchmark::State& state) {
  MemoryFetcher fetcher;
  files();
  for (auto _ : state) {
    auto audio = platform::audio::makeHeadlessAudio(fetcher, {});
    rt::Services services;
    services.audio = audio.get();
    rt::Stage stage(game::library(), game::behaviours(), services);
    stage.start(game::kGameTimelineSymbol);
    for (int i = 0; i < 846; ++i) stage.tick();
    benchmark::DoNotOptimize(stage.root()->frame());
  }
  state.SetItemsProcessed(state.iterations() * 846);  // ticks
}
BENCHMARK(BM_OpeningToTitleWithStreamedSound)->Unit(benchmark::kMillisecond);

// Ticks on the title, the mixer pulled 1/24 s each.
void BM_IdleTickWithStreamedSound(benchmark::State& state) {
  MemoryFetcher fetcher;
  auto audio = platform::audio::makeHeadlessAudio(fetcher, {});
  rt::Services services;
  services.audio = audio.get();
  rt::Stage stage(game::library(), game::behaviours(), services);
  stage.start(game::kGameTimelineSymbol);
  for (int i = 0; i < 846; ++i) stage.tick();
  for (auto _ : state) stage.tick();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_IdleTickWithStreamedSound);

}  // namespace

BENCHMARK_MAIN();
