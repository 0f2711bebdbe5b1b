// The streamed sound service, heard through the headless output's WAV file.
#include <gtest/gtest.h>

#include <optional>

#include "audio_fakes.h"
#include "platform/audio/streaming_audio.h"
#include "tools/placeholder_sounds.h"

namespace {

using platform::audio::DecodedSound;
using platform::audio::HeadlessOutput;
using platform::audio::StreamingAudio;

constexpr const char* kA = "/tarnelle/audio/mini/a.mp3";
constexpr const char* kB = "/tarnelle/audio/mini/b.mp3";

// 0.3 s tones at half level: three of them together pass full scale.
const std::vector<std::uint8_t>& mp3A() {
  static const auto bytes = tools::encodeMp3(audiotest::tone(13230 + 31, 440, 0.5), 44100, 2);
  return bytes;
}
const std::vector<std::uint8_t>& mp3B() {
  static const auto bytes = tools::encodeMp3(audiotest::tone(8820, 660, 0.5), 44100, 2);
  return bytes;
}

// The decoded PCM of a file, as one piece.
std::vector<float> decoded(const std::vector<std::uint8_t>& bytes) {
  DecodedSound s;
  s.feed(bytes.data(), bytes.size());
  s.finish(true);
  return s.pcm();
}

struct Rig {
  audiotest::FakeFetcher fetcher;
  audiotest::TempFile wav{"audio-service"};
  std::optional<StreamingAudio> audio;
  HeadlessOutput* out = nullptr;

  Rig() {
    audio.emplace(fetcher);
    out = &audio->attach<HeadlessOutput>(wav.path.string());
  }
  void ticks(int n) {
    for (int i = 0; i < n; ++i) audio->tick();
  }
  // Closes the file and reads what was heard.
  std::vector<std::int16_t> heard() {
    audio.reset();
    return audiotest::readWav(wav.path);
  }
};

std::size_t firstSound(const std::vector<std::int16_t>& s, std::size_t from = 0) {
  for (std::size_t i = from; i < s.size(); ++i)
    if (s[i] != 0) return i;
  return s.size();
}
int peak(const std::vector<std::int16_t>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  int p = 0;
  for (std::size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::abs(int(s[i])));
  return p;
}
// `pcm` at sample `at` of `heard`, `times` times back to back.
void expectRepeats(const std::vector<std::int16_t>& heard, std::size_t at, const std::vector<float>& pcm,
                   int times) {
  ASSERT_GE(heard.size(), at + pcm.size() * times);
  for (int t = 0; t < times; ++t)
    for (std::size_t i = 0; i < pcm.size(); ++i)
      ASSERT_EQ(heard[at + t * pcm.size() + i], audiotest::to16(pcm[i])) << "pass " << t << " sample " << i;
}

TEST(AudioService, PullsOneSecondOfSoundEvery24Ticks) {
  Rig rig;
  rig.ticks(48);
  EXPECT_EQ(rig.out->framesPulled(), 2u * 44100u);
  auto heard = rig.heard();
  EXPECT_EQ(heard.size(), 2u * 44100u * 2u);
  EXPECT_EQ(peak(heard), 0);
}

TEST(AudioService, LoopCountTwoSoundsTheFileExactlyTwiceThenEnds) {
  Rig rig;
  auto pcm = decoded(mp3A());
  auto id = rig.audio->play(rig.audio->load(kA), 2);
  rig.fetcher.serve(kA, mp3A());
  rig.ticks(24);
  EXPECT_FALSE(rig.audio->mixer().sounding(id));
  auto heard = rig.heard();
  expectRepeats(heard, 0, pcm, 2);
  EXPECT_EQ(firstSound(heard, 2 * pcm.size()), heard.size()) << "sound after the second pass";
}

TEST(AudioService, ALoopStartedWhileTheFileArrivesSoundsTheWholeFileOnEachPass) {
  Rig rig;
  auto pcm = decoded(mp3A());
  auto id = rig.audio->play(rig.audio->load(kA), 2);
  rig.fetcher.deliver(kA, mp3A(), 256, 0, mp3A().size() / 3);
  rig.audio->decoded(1)->settle();
  const std::size_t early = rig.audio->decoded(1)->frames() * 2;
  ASSERT_GT(early, 0u);
  ASSERT_LT(early, pcm.size());
  rig.ticks(4);  // longer than what has come: the playback waits at the end of it
  rig.fetcher.deliver(kA, mp3A(), 256, mp3A().size() / 3);
  rig.fetcher.finish(kA);
  rig.ticks(24);
  EXPECT_FALSE(rig.audio->mixer().sounding(id));
  auto heard = rig.heard();
  // What had come, a wait in silence, then the rest and the second pass in one go.
  std::vector<float> head(pcm.begin(), pcm.begin() + early);
  expectRepeats(heard, 0, head, 1);
  const std::size_t at = 4 * 44100 / 24 * 2;  // the start of tick 5
  ASSERT_GE(at, early);
  for (std::size_t i = early; i < at; ++i) ASSERT_EQ(heard[i], 0) << i;
  std::vector<float> rest(pcm.begin() + early, pcm.end());
  expectRepeats(heard, at, rest, 1);
  expectRepeats(heard, at + rest.size(), pcm, 1);
  EXPECT_EQ(firstSound(heard, at + rest.size() + pcm.size()), heard.size());
}

TEST(AudioService, APlayBeforeTheFirstByteSoundsWhenDataArrive) {
  Rig rig;
  auto pcm = decoded(mp3A());
  rig.audio->play(rig.audio->load(kA), 1);
  rig.ticks(3);
  rig.fetcher.serve(kA, mp3A());
  rig.ticks(24);
  auto heard = rig.heard();
  const std::size_t at = 3 * 44100 / 24 * 2;
  EXPECT_EQ(firstSound(heard), firstSound(heard, at)) << "sound before any data";
  expectRepeats(heard, at, pcm, 1);
}

TEST(AudioService, StopAllSilencesWithinOneTickAndLaterPlaysSound) {
  Rig rig;
  auto a = rig.audio->load(kA);
  auto b = rig.audio->load(kB);
  rig.fetcher.serve(kA, mp3A());
  rig.fetcher.serve(kB, mp3B());
  rig.audio->play(a, 9999);
  rig.audio->play(b, 999);
  rig.ticks(30);
  rig.audio->stopAll();
  EXPECT_EQ(rig.audio->mixer().voices(), 0u);
  rig.ticks(6);
  // Fetches and sounds stay: a play after the stop sounds as usual.
  rig.audio->stopAll();
  rig.audio->play(b, 1);
  rig.ticks(12);
  auto heard = rig.heard();
  const std::size_t tick = 44100 / 24 * 2;
  const std::size_t stopped = 30 * 44100 / 24 * 2;
  EXPECT_GT(peak(heard, stopped - tick, stopped), 0);
  EXPECT_EQ(peak(heard, stopped, stopped + 6 * tick), 0);
  expectRepeats(heard, 36 * 44100 / 24 * 2, decoded(mp3B()), 1);
}

TEST(AudioService, ThreePlaysAtOnceSumLouderThanOneAndClamp) {
  auto levels = [](int plays) {
    Rig rig;
    auto a = rig.audio->load(kA);
    rig.fetcher.serve(kA, mp3A());
    for (int i = 0; i < plays; ++i) rig.audio->play(a, 1);
    rig.ticks(12);
    return rig.heard();
  };
  auto one = levels(1), three = levels(3);
  EXPECT_GT(peak(one), 12000);
  EXPECT_LT(peak(one), 20000);
  EXPECT_EQ(peak(three), 32767);  // 1.5 of full scale, clamped
  // Below the clamp, three are three times as loud.
  std::size_t checked = 0;
  for (std::size_t i = 0; i < one.size(); ++i)
    if (std::abs(one[i]) < 10000) {
      ASSERT_NEAR(three[i], 3 * one[i], 3) << i;
      ++checked;
    }
  EXPECT_GT(checked, 1000u);
}

TEST(AudioService, StoppingAChannelStopsOnlyThatPlayback) {
  // Every playback loops from tick 0; `stop` (a playback id, 0: none) is stopped after tick 2.
  auto run = [](std::vector<const char*> plays, rt::PlaybackId stop) {
    Rig rig;
    auto a = rig.audio->load(kA);
    auto b = rig.audio->load(kB);
    rig.fetcher.serve(kA, mp3A());
    rig.fetcher.serve(kB, mp3B());
    for (const char* p : plays) rig.audio->play(p == kA ? a : b, 9999);
    rig.ticks(2);
    if (stop) rig.audio->stop(stop);
    rig.audio->stop(999);  // never played: harmless
    rig.ticks(10);
    return rig.heard();
  };
  struct Case {
    const char* name;
    std::vector<const char*> plays;
    rt::PlaybackId stop;
    std::vector<const char*> after;  // what sounds on after the stop
  } cases[] = {
      {"the other file's playback", {kA, kB}, 2, {kA}},
      {"the third of three of one file", {kA, kA, kA}, 3, {kA, kA}},
      {"the first of two", {kB, kA}, 1, {kA}},
  };
  const std::size_t stopped = 2 * 44100 / 24 * 2;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto heard = run(c.plays, c.stop);
    auto before = run(c.plays, 0), after = run(c.after, 0);
    ASSERT_EQ(heard.size(), before.size());
    EXPECT_TRUE(std::equal(heard.begin(), heard.begin() + stopped, before.begin()));
    EXPECT_TRUE(std::equal(heard.begin() + stopped, heard.end(), after.begin() + stopped));
    EXPECT_FALSE(std::equal(heard.begin() + stopped, heard.end(), before.begin() + stopped));
  }
}

TEST(AudioService, BrokenFilesAreSilentAndLeaveOtherVoicesAlone) {
  const std::string html = "<html><body><h1>404 Not Found</h1></body></html>";
  std::vector<std::uint8_t> junk(5000);
  for (std::size_t i = 0; i < junk.size(); ++i) junk[i] = static_cast<std::uint8_t>(i * 7919 >> 3);
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    bool ok;
  } cases[] = {
      {"html", {html.begin(), html.end()}, true},
      {"garbage", junk, true},
      {"failed", std::vector<std::uint8_t>(mp3B().begin(), mp3B().begin() + mp3B().size() / 2), false},
  };
  Rig ref;
  ref.audio->play(ref.audio->load(kA), 1);
  ref.fetcher.serve(kA, mp3A());
  ref.ticks(12);
  auto onlyA = ref.heard();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    auto a = rig.audio->load(kA);
    auto bad = rig.audio->load(kB);
    rig.audio->play(bad, 9999);
    rig.audio->play(a, 1);
    rig.fetcher.deliver(kB, c.bytes, 100);
    rig.fetcher.finish(kB, c.ok);
    rig.fetcher.serve(kA, mp3A());
    rig.audio->play(bad, 2);
    rig.ticks(12);
    EXPECT_EQ(rig.audio->mixer().voices(), 0u);
    EXPECT_EQ(rig.audio->decoded(bad)->state(), DecodedSound::State::Failed);
    EXPECT_EQ(rig.heard(), onlyA);
  }
}

// A whole body that is no sound is dropped from the fetcher's memory before the sound shows as
// failed: the game may ask again the moment it sees the failure, wherever the decoding runs,
// and must not be handed the same body. A transfer that failed left nothing to forget.
TEST(AudioService, AWholeBodyThatIsNoSoundIsForgottenBeforeTheFailureShows) {
  const std::string html = "<html><body>Service unavailable</body></html>";
  Rig rig;
  auto bad = rig.audio->load(kA);
  auto cut = rig.audio->load(kB);
  std::vector<DecodedSound::State> seen;
  rig.fetcher.onForget = [&](const std::string&) { seen.push_back(rig.audio->decoded(bad)->state()); };
  rig.fetcher.serve(kA, {html.begin(), html.end()});
  rig.fetcher.deliver(kB, mp3B(), 100, 0, mp3B().size() / 2);
  rig.fetcher.finish(kB, false);
  EXPECT_EQ(rig.fetcher.forgotten, (std::vector<std::string>{kA}));
  EXPECT_EQ(seen, (std::vector<DecodedSound::State>{DecodedSound::State::Arriving}));
  EXPECT_EQ(rig.audio->decoded(bad)->state(), DecodedSound::State::Failed);
  EXPECT_EQ(rig.audio->decoded(cut)->state(), DecodedSound::State::Failed);
}

TEST(AudioService, OneFetchAndDecodePerFileAndPlaybacksNumberedInOrder) {
  Rig rig;
  auto a1 = rig.audio->load(kA);
  auto a2 = rig.audio->load(kA);
  auto b = rig.audio->load(kB);
  EXPECT_NE(a1, 0u);
  EXPECT_NE(b, 0u);
  EXPECT_NE(a1, b);
  EXPECT_EQ(rig.fetcher.requests, (std::vector<std::string>{kA, kB}));
  EXPECT_EQ(rig.audio->decoded(a1), rig.audio->decoded(a2));
  EXPECT_EQ(rig.audio->play(a1, 1), 1u);
  EXPECT_EQ(rig.audio->play(99, 1), 2u);  // unknown sound: silent, still numbered
  EXPECT_EQ(rig.audio->play(b, 999999), 3u);
  // A file that failed is asked for again by the next sound object made for it; the one made
  // before stays silent, the new one sounds the new decode.
  rig.fetcher.finish(kB, false);
  auto b2 = rig.audio->load(kB);
  rig.fetcher.serve(kA, mp3A());
  rig.audio->load(kA);
  EXPECT_EQ(rig.fetcher.requests, (std::vector<std::string>{kA, kB, kB}));
  rig.fetcher.serve(kB, mp3B());
  EXPECT_EQ(rig.audio->decoded(b), nullptr);
  ASSERT_NE(rig.audio->decoded(b2), nullptr);
  EXPECT_EQ(rig.audio->decoded(b2)->state(), DecodedSound::State::Complete);
  rig.audio->stopAll();
  rig.audio->play(b, 1);
  EXPECT_EQ(rig.audio->mixer().voices(), 0u);
  auto heard = rig.audio->play(b2, 1);
  EXPECT_TRUE(rig.audio->mixer().sounding(heard));
}

}  // namespace
