// The mixer on its own: advancing without mixing, the sample loops, and the game's calls
// arriving while another thread renders.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <thread>

#include "audio_fakes.h"
#include "platform/audio/mixer.h"
#include "platform/audio/outputs.h"
#include "platform/audio/sample_loops.h"
#include "tools/placeholder_sounds.h"

namespace {

using platform::audio::DecodedSound;
using platform::audio::Mixer;

// 0.1 s (4410 frames) at a third of full scale.
const std::vector<std::uint8_t>& shortMp3() {
  static const auto bytes = tools::encodeMp3(audiotest::tone(4410, 550, 0.33), 44100, 2);
  return bytes;
}

std::shared_ptr<DecodedSound> sound(std::size_t bytes = SIZE_MAX, bool finish = true) {
  auto s = std::make_shared<DecodedSound>();
  const auto& mp3 = shortMp3();
  s->feed(mp3.data(), std::min(bytes, mp3.size()));
  s->settle();
  if (finish) s->finish(true);
  return s;
}

std::vector<float> pull(Mixer& m, std::size_t frames) {
  std::vector<float> out(frames * 2);
  m.pull(out.data(), frames);
  return out;
}

TEST(Mixer, SkippingAdvancesEveryVoiceExactlyAsPullingDoes) {
  // Block sizes chosen so that a pass ends inside a block, on a block's last frame, and over
  // several blocks; each case plays, then runs `blocks` blocks skipped in one mixer and
  // pulled in the other, then pulls both on: they must sound the same from there.
  struct Case {
    const char* name;
    std::size_t block;
    int loops;
    int blocks;
    bool arriving;  // the file comes in halves, the second after the first block
  } cases[] = {
      {"a pass ends inside a block", 1000, 3, 7, false},
      {"a pass ends on a block's last frame", 4410, 2, 1, false},
      {"the last pass ends on a block's last frame", 2205, 2, 4, false},
      {"several passes in one block", 10000, 5, 1, false},
      {"the file still arriving", 1837, 2, 3, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto a = sound(c.arriving ? shortMp3().size() / 2 : SIZE_MAX, !c.arriving);
    auto b = sound(c.arriving ? shortMp3().size() / 2 : SIZE_MAX, !c.arriving);
    Mixer pulled, skipped;
    pulled.play(1, a, c.loops);
    skipped.play(1, b, c.loops);
    pulled.play(2, a, 9999);
    skipped.play(2, b, 9999);
    std::vector<float> scratch(c.block * 2);
    for (int i = 0; i < c.blocks; ++i) {
      pulled.pull(scratch.data(), c.block);
      skipped.skip(c.block);
      if (c.arriving && i == 0)
        for (auto& s : {a, b}) {
          s->feed(shortMp3().data() + shortMp3().size() / 2, shortMp3().size() - shortMp3().size() / 2);
          s->finish(true);
        }
      EXPECT_EQ(pulled.sounding(1), skipped.sounding(1)) << "block " << i;
      EXPECT_EQ(pulled.voices(), skipped.voices()) << "block " << i;
    }
    for (int i = 0; i < 6; ++i) ASSERT_EQ(pull(pulled, 1500), pull(skipped, 1500)) << "block " << i;
  }
}

TEST(Mixer, SixteenBitPullsGiveWhatFloatPullsRoundToWholeOrArriving) {
  // Two mixers with the same voices: one pulled in floats and rounded, the other in 16 bits.
  // Loud enough stacked to be clamped, with passes ending inside blocks, and a file still
  // arriving for a while, which takes the 16-bit pull through floats.
  for (bool arriving : {false, true}) {
    SCOPED_TRACE(arriving ? "a file still arriving" : "every file complete");
    const auto& mp3 = shortMp3();
    auto late = sound(arriving ? mp3.size() / 2 : SIZE_MAX, !arriving);
    auto done = sound();
    Mixer floats, whole;
    for (Mixer* m : {&floats, &whole}) {
      m->play(1, done, 3);
      for (rt::PlaybackId id = 2; id <= 5; ++id) m->play(id, done, 9999);  // five at a third: clamped
      m->play(6, late, 2);
    }
    for (int block = 0; block < 12; ++block) {
      const std::size_t frames = 1837 + static_cast<std::size_t>(block) * 97;
      std::vector<float> f = pull(floats, frames);
      std::vector<std::int16_t> expected(f.size()), got(f.size());
      platform::audio::toPcm16(f.data(), expected.data(), f.size());
      whole.pullPcm16(got.data(), frames);
      ASSERT_EQ(got, expected) << "block " << block;
      EXPECT_EQ(whole.voices(), floats.voices());
      if (arriving && block == 2) {
        late->feed(mp3.data() + mp3.size() / 2, mp3.size() - mp3.size() / 2);
        late->finish(true);
      }
    }
  }
}

TEST(Mixer, AnOutputWithNothingListeningStillEndsItsVoicesInTime) {
  // No WAV file, and a device output without a device: voices run their course at the frame
  // rate, unmixed, so the game sees the same playbacks end as when it is heard.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  Mixer silent, unplugged;
  platform::audio::HeadlessOutput headless(silent);
  platform::audio::DeviceOutput device(unplugged);
  unsetenv("SDL_AUDIODRIVER");
  ASSERT_FALSE(device.open());
  for (Mixer* m : {&silent, &unplugged}) m->play(7, sound(), 2);  // 0.2 s: 4.8 ticks
  for (int tick = 1; tick <= 6; ++tick) {
    headless.tick();
    device.tick();
    EXPECT_EQ(silent.sounding(7), tick <= 4) << tick;
    EXPECT_EQ(unplugged.sounding(7), tick <= 4) << tick;
  }
}

TEST(SampleLoops, RoundClampAndAddAsTheScalarArithmeticDoes) {
  // Values around every rounding edge, 37 of them so that the vector loops' leftovers are
  // covered too.
  std::vector<float> in = {0.f, 1.f, -1.f, 1.5f, -7.f, std::numeric_limits<float>::quiet_NaN(),
                           0.5f / 32767, -0.5f / 32767, 1.5f / 32767, -2.5f / 32767,
                           std::nextafter(0.5f, 0.f) / 32767, std::nextafter(0.5f, 1.f) / 32767};
  for (int i = 0; in.size() < 37; ++i) in.push_back(std::sin(i * 0.7f) * 1.2f);
  std::vector<std::int16_t> out(in.size());
  platform::audio::toPcm16(in.data(), out.data(), in.size());
  for (std::size_t i = 0; i < in.size(); ++i) {
    const float c = std::isnan(in[i]) ? -1.f : std::clamp(in[i], -1.f, 1.f);
    ASSERT_EQ(out[i], static_cast<std::int16_t>(std::lround(c * 32767.f))) << i << ": " << in[i];
  }
  // And a sweep over the floats of [-1, 1], both signs, a few hundred thousand of them.
  std::vector<float> sweep;
  for (std::uint32_t bits = 0; bits <= 0x3f800000u; bits += 4099) {
    float x;
    std::memcpy(&x, &bits, sizeof x);
    sweep.push_back(x);
    sweep.push_back(-x);
  }
  std::vector<std::int16_t> swept(sweep.size());
  platform::audio::toPcm16(sweep.data(), swept.data(), sweep.size());
  for (std::size_t i = 0; i < sweep.size(); ++i)
    ASSERT_EQ(swept[i], static_cast<std::int16_t>(std::lround(sweep[i] * 32767.f))) << sweep[i];

  // Stored 16-bit samples added to a mix, then clamped: the extremes, both signs, and again 37
  // of them for the leftovers.
  std::vector<std::int16_t> stored = {0, 1, -1, 32767, -32767, -32768, 16384, -16385};
  for (int i = 0; stored.size() < 37; ++i) stored.push_back(static_cast<std::int16_t>(i * 1777 - 30000));
  std::vector<float> sum(stored.size(), 0.75f);
  platform::audio::addPcm16(sum.data(), stored.data(), stored.size());
  platform::audio::clampSamples(sum.data(), sum.size());
  for (std::size_t i = 0; i < stored.size(); ++i) {
    const float expected = std::clamp(0.75f + static_cast<float>(stored[i]) * (1.f / 32767.f), -1.f, 1.f);
    ASSERT_EQ(sum[i], expected) << i;
  }
  // Stored samples mixed straight into 16 bits: the sum of any number of them, held to
  // [-32767, 32767], whatever the count (pairs and one left over) and the length.
  for (std::size_t count : {0, 1, 2, 3, 16}) {
    SCOPED_TRACE(count);
    std::vector<std::vector<std::int16_t>> sources(count);
    std::vector<const std::int16_t*> from;
    for (std::size_t k = 0; k < count; ++k) {
      for (std::size_t i = 0; i < stored.size(); ++i) sources[k].push_back(stored[(i + 5 * k) % stored.size()]);
      from.push_back(sources[k].data());
    }
    std::vector<std::int16_t> mixed(stored.size(), 1);
    platform::audio::mixPcm16(from.data(), count, mixed.data(), mixed.size());
    for (std::size_t i = 0; i < stored.size(); ++i) {
      std::int32_t sum = 0;
      for (std::size_t k = 0; k < count; ++k) sum += sources[k][i];
      ASSERT_EQ(mixed[i], std::clamp(sum, -32767, 32767)) << i;
    }
  }
  // A stored sample heard alone comes out as it was stored.
  std::vector<float> alone(stored.size(), 0.f);
  platform::audio::addPcm16(alone.data(), stored.data(), stored.size());
  std::vector<std::int16_t> heard(stored.size());
  platform::audio::toPcm16(alone.data(), heard.data(), heard.size());
  for (std::size_t i = 0; i < stored.size(); ++i) ASSERT_EQ(heard[i], std::max<std::int16_t>(stored[i], -32767)) << i;
}

// The game's thread plays and stops while another renders, as with the sound device: every
// play is heard, every stop silences its voice within two calls, and ended voices come back.
TEST(Mixer, TheGamesCallsReachARendererOnAnotherThread) {
  Mixer mixer;
  auto s = sound();
  std::atomic<bool> done{false};
  std::atomic<long> calls{0};
  std::atomic<float> loudest{0.f};
  std::thread renderer([&] {
    std::vector<float> block(256 * 2);
    while (!done) {
      mixer.pull(block.data(), 256);
      float peak = 0.f;
      for (float v : block) peak = std::max(peak, std::abs(v));
      loudest = peak;
      ++calls;
    }
  });
  auto waitCalls = [&](long n) {
    const long target = calls + n;
    while (calls < target) std::this_thread::yield();
  };
  rt::PlaybackId id = 0;
  for (int round = 0; round < 200; ++round) {
    const rt::PlaybackId first = ++id;
    mixer.play(first, s, 9999);
    mixer.play(++id, s, 1);
    mixer.play(++id, s, 9999);
    waitCalls(2);
    ASSERT_TRUE(mixer.sounding(first));
    mixer.stop(first);
    EXPECT_FALSE(mixer.sounding(first));
    if (round % 2) mixer.stopAll();
    else mixer.stop(id);
    waitCalls(2);  // taken in the first, and the block after it is all the voice left
    if (round % 2) {
      ASSERT_EQ(loudest.load(), 0.f) << round;
    }
  }
  mixer.stopAll();
  mixer.play(++id, s, 1);
  waitCalls(3);
  while (mixer.sounding(id)) std::this_thread::yield();  // 0.1 s of sound, rendered flat out
  EXPECT_EQ(mixer.voices(), 0u);
  done = true;
  renderer.join();
}

}  // namespace
