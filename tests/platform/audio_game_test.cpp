// The game with the streamed sound service, and the placeholder sound files it fetches.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>

#include "audio_fakes.h"
#include "game/flow/game_timeline.h"
#include "game/flow/sound_bank.h"
#include "game/game.h"
#include "game/shared/sound_files.h"
#include "platform/audio/streaming_audio.h"
#include "platform/headless.h"
#include "runtime/stage.h"
#include "tools/placeholder_sounds.h"

namespace {

using platform::audio::DecodedSound;

/// Serves the placeholder files at once, in chunks, on the thread that asks.
class PlaceholderFetcher : public platform::Fetcher {
 public:
  // An unlisted path gets a failed `done` and no data. A listed one gets its whole body and `done`
  // before this returns, so the consumer is called back from inside the request.
  void fetch(const std::string& path, std::shared_ptr<platform::FetchConsumer> consumer) override {
    ++requests;
    auto it = files().find(path);
    if (it == files().end()) return consumer->done(false);
    const auto& bytes = it->second;
    // The last piece is whatever remains: 3200 bytes arrive as 1500, 1500 and 200, so MP3 frames
    // may be split between calls.
    for (std::size_t at = 0; at < bytes.size(); at += 1500)
      consumer->data(bytes.data() + at, std::min<std::size_t>(1500, bytes.size() - at));
    consumer->done(true);
  }
  // Nothing can be pending, since every fetch has finished by the time it returns.
  bool waitIdle(int) override { return true; }
  static const std::map<std::string, std::vector<std::uint8_t>>& files() {
    // Encoded once, on first use, and then shared by the tests; the map never changes afterwards,
    // so references into it stay valid.
    static const auto all = [] {
      std::map<std::string, std::vector<std::uint8_t>> m;
      for (auto path : game::soundFiles()) m[std::string(path)] = tools::placeholderMp3(path);
      return m;
    }();
    return all;
  }
  int requests = 0;
};

struct Lines : rt::TraceSink {
  std::vector<std::string> lines;
  void line(const std::string& text) override { lines.push_back(text); }
};

// Each call builds its own stage and trace, so two runs differ only in the audio service passed in
// and their traces can be compared line by line.
std::vector<std::string> runOpening(rt::AudioService& audio, int ticks) {
  Lines trace;
  rt::Services services;
  services.audio = &audio;
  services.trace = &trace;
  rt::Stage stage(game::library(), game::behaviours(), services);
  stage.start(game::kGameTimelineSymbol);
  for (int i = 0; i < ticks; ++i) stage.tick();
  return trace.lines;
}

// "T<n> sound play ..." lines: the tick each playback started on.
std::vector<int> playTicks(const std::vector<std::string>& trace) {
  std::vector<int> ticks;
  // Plays marked " none" are left out. In "T37 sound play ...", `stoi` starts after the T and
  // stops at the space, giving 37.
  for (const auto& l : trace)
    if (l.find(" sound play ") != std::string::npos && l.find(" none") == std::string::npos)
      ticks.push_back(std::stoi(l.substr(1)));
  return ticks;
}

// The headless run supplies the expected trace, the distinct files fetched and the tick of the
// first play; the streamed run must reproduce the trace, and its WAV is then checked against that
// tick.
TEST(AudioGame, TheOpeningTracesAsWithTheHeadlessServiceAndIsHeard) {
  constexpr int kTicks = 900;  // past the bank's frame and onto the title
  platform::HeadlessAudio headless;
  auto expected = runOpening(headless, kTicks);
  std::set<std::string> fetched;
  for (const auto& l : expected)
    if (auto at = l.find(" fetch "); at != std::string::npos) fetched.insert(l.substr(at + 7));
  auto plays = playTicks(expected);
  ASSERT_FALSE(plays.empty());

  PlaceholderFetcher fetcher;
  audiotest::TempFile wav("audio-game");
  {
    // The service lives only in this block: destroying it closes the WAV file, which must happen
    // before the file is read back.
    auto audio = platform::audio::makeHeadlessAudio(fetcher, wav.path.string());
    EXPECT_EQ(runOpening(*audio, kTicks), expected);
    EXPECT_EQ(audio->files(), fetched.size());  // one decode per file
    EXPECT_GE(fetched.size(), 24u);
  }
  auto heard = audiotest::readWav(wav.path);
  // Multiplying before dividing keeps the half frame in 44100 / 24 = 1837.5: 900 ticks give
  // 1653750 frames, or 3307500 samples.
  ASSERT_EQ(heard.size(), std::size_t(kTicks) * 44100 / 24 * 2);
  // Silent until the tick after the first play (the samples of tick n are pulled at its end),
  // heard within a second of it.
  const std::size_t tick = 44100 / 24 * 2;
  auto peak = [&](std::size_t from, std::size_t to) {
    int p = 0;
    for (std::size_t i = from; i < std::min(to, heard.size()); ++i) p = std::max(p, std::abs(int(heard[i])));
    return p;
  };
  // `tick` is rounded down to 3674 samples where the output averages 3675, so this position falls
  // slightly early and the silent range below cannot reach into the first sound.
  const std::size_t first = std::size_t(plays.front()) * tick;
  EXPECT_EQ(peak(0, first - tick), 0);
  EXPECT_GT(peak(first - tick, first + 24 * tick), 1000);
}

TEST(AudioGame, TheSoundFilesAreTheFortyFiveTheGameAsksFor) {
  auto files = game::soundFiles();
  std::set<std::string_view> all(files.begin(), files.end());
  EXPECT_EQ(all.size(), 45u);
  int mini = 0, longOnes = 0;
  for (auto f : files) {
    // The mini prefix has to be tested first, because those paths match the shorter prefix too.
    if (f.starts_with("/tarnelle/audio/mini/")) ++mini;
    else if (f.starts_with("/tarnelle/audio/")) ++longOnes;
    EXPECT_TRUE(f.ends_with(".mp3")) << f;
  }
  EXPECT_EQ(longOnes, 16);
  EXPECT_EQ(mini, 29);
  for (const auto& row : game::soundBankRows()) EXPECT_TRUE(all.count(row.path)) << row.cue;
}

TEST(AudioGame, PlaceholderSoundsAreDistinctShortOrSeamlessAndTheSameEachTime) {
  std::set<std::vector<float>> seen;
  for (auto path : game::soundFiles()) {
    SCOPED_TRACE(std::string(path));
    const auto& bytes = PlaceholderFetcher::files().at(std::string(path));
    EXPECT_EQ(tools::placeholderMp3(path), bytes);
    DecodedSound sound;
    sound.feed(bytes.data(), bytes.size());
    sound.finish(true);
    ASSERT_EQ(sound.state(), DecodedSound::State::Complete);
    auto source = tools::placeholderSamples(path);
    // Samples are interleaved stereo, two per frame.
    EXPECT_EQ(sound.frames() * 2, source.size());  // gapless: nothing added at either end
    const double seconds = sound.frames() / 44100.0;
    if (tools::isLoopSound(path)) {
      EXPECT_GE(seconds, 2.0);
      EXPECT_LE(seconds, 5.0);
      // The source's end runs on into its start as smoothly as any two samples inside it.
      double jump = 0, step = 0;
      // Compares the last frame with the first, channel by channel: the step heard when the loop
      // wraps round.
      for (int c = 0; c < 2; ++c) jump = std::max(jump, double(std::abs(source[source.size() - 2 + c] - source[c])));
      for (std::size_t i = 2; i < source.size(); ++i) step = std::max(step, double(std::abs(source[i] - source[i - 2])));
      EXPECT_LE(jump, step);
    } else {
      EXPECT_LT(seconds, 1.0);
    }
    // `insert` reports false when an identical decode is already in the set.
    EXPECT_TRUE(seen.insert(sound.pcm()).second) << "same sound as another file";
  }
}

TEST(AudioGame, TheDeviceOutputPlaysOrStaysSilentWithoutADevice) {
  audiotest::FakeFetcher fetcher;
  for (const char* driver : {"dummy", "no-such-driver"}) {
    SCOPED_TRACE(driver);
    // Set before the output is created and opened, so that SDL finds this driver name when it
    // starts its audio.
    setenv("SDL_AUDIODRIVER", driver, 1);
    auto audio = std::make_unique<platform::audio::StreamingAudio>(fetcher);
    auto& out = audio->attach<platform::audio::DeviceOutput>();
    EXPECT_EQ(out.open(), std::string(driver) == "dummy");
    // The fetcher never delivers this file, so the play, tick and stop run on a sound without
    // data. The id is 1 in both rounds because each builds a new service.
    auto id = audio->play(audio->load("/tarnelle/audio/click.mp3"), 1);
    audio->tick();
    audio->stop(id);
    EXPECT_EQ(id, 1u);
  }
  // The environment belongs to the whole process, so the setting would otherwise carry over into
  // later tests.
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
