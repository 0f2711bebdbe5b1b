// Decoding MP3 files while their bytes arrive.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include <mpg123.h>

#include "audio_fakes.h"
#include "platform/audio/decoded_sound.h"
#include "platform/audio/sample_loops.h"
#include "tools/placeholder_sounds.h"

namespace {

using platform::audio::DecodedSound;
using platform::audio::kOutputChannels;

std::shared_ptr<DecodedSound> decode(const std::vector<std::uint8_t>& bytes, std::size_t chunk, bool ok = true,
                                     std::size_t maxFrames = SIZE_MAX) {
  auto sound = std::make_shared<DecodedSound>(maxFrames);
  for (std::size_t at = 0; at < bytes.size(); at += chunk)
    sound->feed(bytes.data() + at, std::min(chunk, bytes.size() - at));
  sound->finish(ok);
  return sound;
}

// As the fetcher gives a file: in pieces that no one changes, of `chunk` bytes each (the whole
// file as one when it is read from disk or was kept).
std::shared_ptr<DecodedSound> decodeShared(const std::vector<std::uint8_t>& bytes, std::size_t chunk) {
  auto sound = std::make_shared<DecodedSound>();
  for (std::size_t at = 0; at < bytes.size(); at += chunk) {
    const auto from = bytes.begin() + static_cast<std::ptrdiff_t>(at);
    sound->feed(std::make_shared<const std::vector<std::uint8_t>>(
        from, from + static_cast<std::ptrdiff_t>(std::min(chunk, bytes.size() - at))));
  }
  sound->finish(true);
  return sound;
}

// 1.5 s, not a whole number of MP3 frames: delay and padding must both be trimmed.
const std::size_t kFrames = 66150 + 77;
const std::vector<float>& sourceTone() {
  static const auto t = audiotest::tone(kFrames, 441, 0.5);
  return t;
}
const std::vector<std::uint8_t>& toneMp3() {
  static const auto bytes = tools::encodeMp3(sourceTone(), 44100, 2);
  return bytes;
}

TEST(AudioDecoder, GivesBackExactlyTheSamplesEncodedAndCloseToThem) {
  auto sound = decode(toneMp3(), SIZE_MAX);
  ASSERT_EQ(sound->state(), DecodedSound::State::Complete);
  EXPECT_EQ(sound->frames(), kFrames);
  // Lossy, but in time with the source: no shift by the encoder's delay.
  auto pcm = sound->pcm();
  double err = 0, energy = 0;
  for (std::size_t i = 0; i < pcm.size(); ++i) {
    err += (pcm[i] - sourceTone()[i]) * (pcm[i] - sourceTone()[i]);
    energy += sourceTone()[i] * sourceTone()[i];
  }
  EXPECT_LT(err / energy, 0.01);
}

TEST(AudioDecoder, SmallChunksDecodeToTheSamePcmAsOnePiece) {
  const auto whole = decode(toneMp3(), SIZE_MAX)->pcm();
  for (std::size_t chunk : {1, 7, 417, 418, 4096}) {
    SCOPED_TRACE(chunk);
    auto sound = decode(toneMp3(), chunk);
    EXPECT_EQ(sound->state(), DecodedSound::State::Complete);
    EXPECT_EQ(sound->pcm(), whole);
  }
}

TEST(AudioDecoder, SoundsWhatHasArrivedBeforeTheEnd) {
  DecodedSound sound;
  sound.feed(toneMp3().data(), toneMp3().size() / 2);
  sound.settle();
  EXPECT_EQ(sound.state(), DecodedSound::State::Arriving);
  EXPECT_GT(sound.frames(), kFrames / 4);
  EXPECT_LT(sound.frames(), kFrames);
}

TEST(AudioDecoder, OtherRatesAndMonoComeOutAtTheOutputRateInStereo) {
  const std::size_t frames = 22050;  // one second at 22050 Hz
  auto bytes = tools::encodeMp3(audiotest::tone(frames, 300, 0.5, 22050, 1), 22050, 1);
  for (std::size_t chunk : {std::size_t(100), SIZE_MAX}) {
    auto sound = decode(bytes, chunk);
    ASSERT_EQ(sound->state(), DecodedSound::State::Complete);
    EXPECT_EQ(sound->frames(), 44100u);
    auto pcm = sound->pcm();
    ASSERT_GT(pcm.size(), 40000u);
    EXPECT_FLOAT_EQ(pcm[20000 * 2], pcm[20000 * 2 + 1]);
    EXPECT_GT(std::abs(pcm[20000 * 2]) + std::abs(pcm[20001 * 2]), 0.01f);
  }
}

// What the library gives for the whole file in one run, trimmed as a gapless decoder trims,
// in 16 bits as a sound keeps it and back in floats as `pcm` gives it.
std::vector<float> decodedInOneRun(const std::vector<std::uint8_t>& mp3) {
  mpg123_handle* h = mpg123_new(nullptr, nullptr);
  mpg123_param(h, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0.);
  mpg123_format_none(h);
  mpg123_format(h, 44100, MPG123_STEREO, MPG123_ENC_FLOAT_32);
  mpg123_open_feed(h);
  mpg123_feed(h, mp3.data(), mp3.size());
  std::vector<float> floats;
  float buffer[4096];
  for (;;) {
    size_t done = 0;
    int r = mpg123_read(h, reinterpret_cast<unsigned char*>(buffer), sizeof buffer, &done);
    floats.insert(floats.end(), buffer, buffer + done / sizeof(float));
    if (r != MPG123_OK && r != MPG123_NEW_FORMAT) break;
  }
  mpg123_delete(h);
  std::vector<std::int16_t> kept(floats.size());
  platform::audio::toPcm16(floats.data(), kept.data(), floats.size());
  std::vector<float> out(kept.size(), 0.f);
  platform::audio::addPcm16(out.data(), kept.data(), kept.size());
  return out;
}

// The length of the MPEG-1 layer III frame starting at `at`.
std::size_t frameLength(const std::vector<std::uint8_t>& mp3, std::size_t at) {
  static const int kbps[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
  static const int rates[] = {44100, 48000, 32000, 0};
  const int rate = rates[(mp3[at + 2] >> 2) & 3];
  return 144000u * kbps[mp3[at + 2] >> 4] / rate + ((mp3[at + 2] >> 1) & 1);
}

// A file at the output rate whose tag tells its delay and padding is decoded in parts on the
// pool; whichever way a file goes, and however its bytes come, its samples are those of the
// library's one run over the whole file.
TEST(AudioDecoder, InPartsOrInOrderTheSamplesAreThoseOfOneRun) {
  const auto longTone = tools::encodeMp3(audiotest::tone(44100 * 3 + 311, 330, 0.5), 44100, 2);
  const auto monoTone = tools::encodeMp3(audiotest::tone(44100 * 2 + 5, 250, 0.5, 44100, 1), 44100, 1);
  std::vector<std::uint8_t> tagFirst = {'I', 'D', '3', 3, 0, 0, 0, 0, 0, 20};
  tagFirst.resize(30, 0);
  tagFirst.insert(tagFirst.end(), longTone.begin(), longTone.end());
  // Without its first frame, which holds the tag: nothing says what to trim.
  const std::vector<std::uint8_t> untagged(longTone.begin() + static_cast<std::ptrdiff_t>(frameLength(longTone, 0)),
                                           longTone.end());
  // Ends within a frame, before the end its tag announces.
  const std::vector<std::uint8_t> cut(longTone.begin(),
                                      longTone.begin() + static_cast<std::ptrdiff_t>(longTone.size() * 3 / 5));
  // A stretch of garbage where frames were, in the middle.
  std::vector<std::uint8_t> broken = longTone;
  for (std::size_t i = broken.size() / 2; i < broken.size() / 2 + 1500; ++i)
    broken[i] = static_cast<std::uint8_t>(i * 7);
  const auto lowRate = tools::encodeMp3(audiotest::tone(22050, 300, 0.5, 22050, 1), 22050, 1);
  struct Case {
    const char* name;
    const std::vector<std::uint8_t>& bytes;
    bool inParts;
  } cases[] = {
      {"stereo, its tag first", longTone, true},
      {"mono at the output rate", monoTone, true},
      {"an ID3 tag before it", tagFirst, true},
      {"no info tag", untagged, false},
      {"cut short within a frame", cut, true},
      {"garbage in the middle", broken, true},
      {"another rate", lowRate, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<float> expected = c.bytes.size() == lowRate.size() ? decode(lowRate, SIZE_MAX)->pcm()
                                                                          : decodedInOneRun(c.bytes);
    ASSERT_GT(expected.size(), 40000u);
    for (std::size_t chunk : {std::size_t(1000), std::size_t(16384), SIZE_MAX}) {
      SCOPED_TRACE(chunk);
      auto sound = decode(c.bytes, chunk);
      ASSERT_EQ(sound->state(), DecodedSound::State::Complete);
      EXPECT_EQ(sound->decodedInParts(), c.inParts);
      EXPECT_EQ(sound->pcm(), expected);
      // The same bytes given as the fetcher gives them: a whole file is held, not copied.
      auto shared = decodeShared(c.bytes, chunk);
      ASSERT_EQ(shared->state(), DecodedSound::State::Complete);
      EXPECT_EQ(shared->decodedInParts(), c.inParts);
      EXPECT_EQ(shared->pcm(), expected);
    }
  }
}

// A sound let go while its parts are still being decoded waits for them: none of them touches
// it afterwards, and the pool goes on decoding the next sounds.
TEST(AudioDecoder, ASoundLetGoWhileItsPartsDecodeLeavesThePoolWorking) {
  const auto longTone = tools::encodeMp3(audiotest::tone(44100 * 10, 330, 0.5), 44100, 2);
  for (int i = 0; i < 20; ++i) {
    DecodedSound sound;
    sound.feed(longTone.data(), longTone.size() / (i % 3 + 1));
    ASSERT_TRUE(sound.decodedInParts());
    if (i % 2) sound.finish(false);
  }
  EXPECT_EQ(decode(longTone, 4096)->pcm(), decodedInOneRun(longTone));
}

std::vector<std::uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

std::vector<std::uint8_t> garbage() {
  std::vector<std::uint8_t> out(20000);
  std::uint32_t x = 12345;
  for (auto& b : out) b = static_cast<std::uint8_t>((x = x * 1103515245u + 12345u) >> 16);
  return out;
}

TEST(AudioDecoder, WhatIsNotAnMp3OrDidNotArriveWholeIsSilent) {
  auto half = toneMp3();
  half.resize(half.size() / 2);
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    bool ok;
  } cases[] = {
      {"html page", bytesOf("<!DOCTYPE html><html><head><title>404 Not Found</title></head>"
                            "<body><h1>Not Found</h1><p>The requested URL was not found.</p></body></html>"),
       true},
      {"garbage", garbage(), true},
      {"empty", {}, true},
      {"failed transfer", half, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto sound = decode(c.bytes, 512, c.ok);
    EXPECT_EQ(sound->state(), DecodedSound::State::Failed);
    EXPECT_EQ(sound->frames(), 0u);
  }
}

TEST(AudioDecoder, FedOnAnotherThreadWhileReadGivesTheSamePcm) {
  const auto whole = decode(toneMp3(), SIZE_MAX)->pcm();
  DecodedSound sound;
  std::thread feeder([&] {
    for (std::size_t at = 0; at < toneMp3().size(); at += 333)
      sound.feed(toneMp3().data() + at, std::min<std::size_t>(333, toneMp3().size() - at));
    sound.finish(true);
  });
  // Read along as a playback would, never past what has come.
  std::vector<float> heard;
  std::vector<float> block(2 * 512);
  for (;;) {
    std::fill(block.begin(), block.end(), 0.f);
    DecodedSound::State state;
    std::size_t total = 0;
    std::size_t got = sound.mix(heard.size() / 2, block.data(), 512, state, total);
    heard.insert(heard.end(), block.begin(), block.begin() + got * 2);
    if (state == DecodedSound::State::Complete && heard.size() / 2 == total) break;
    ASSERT_NE(state, DecodedSound::State::Failed);
  }
  feeder.join();
  EXPECT_EQ(heard, whole);
}

// A file that stands for more sound than the bound keeps its first part, and is complete as soon
// as the bound is reached: what comes after, even a failed end, changes nothing.
TEST(AudioDecoder, DecodesUpToTheBoundAndKeepsThatMuch) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::size_t bound;
  } cases[] = {
      {"a tone at the output rate", toneMp3(), 22050},
      {"a long silence at 8000 Hz", audiotest::bombMp3(20), 44100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto whole = decode(c.bytes, 1000)->pcm();
    ASSERT_GT(whole.size(), 2 * c.bound * kOutputChannels);

    DecodedSound sound(c.bound);
    std::size_t at = 0;
    while (at < c.bytes.size() && sound.state() == DecodedSound::State::Arriving) {
      sound.feed(c.bytes.data() + at, std::min<std::size_t>(1000, c.bytes.size() - at));
      sound.settle();
      at += 1000;
    }
    EXPECT_EQ(sound.state(), DecodedSound::State::Complete);
    EXPECT_LT(at, c.bytes.size()) << "complete before the end of the file";
    sound.feed(c.bytes.data() + at, c.bytes.size() - at);
    sound.finish(false);
    EXPECT_EQ(sound.state(), DecodedSound::State::Complete);
    EXPECT_EQ(sound.frames(), c.bound);
    EXPECT_EQ(sound.pcm(), std::vector<float>(whole.begin(), whole.begin() + c.bound * kOutputChannels));
  }
}

// The info tag's frame count, patched: what a hostile file may announce.
std::vector<std::uint8_t> announcingFrames(std::vector<std::uint8_t> mp3, std::uint32_t frames) {
  for (std::size_t i = 0; i + 12 <= std::min<std::size_t>(mp3.size(), 2000); ++i) {
    if (std::memcmp(&mp3[i], "Info", 4) != 0 && std::memcmp(&mp3[i], "Xing", 4) != 0) continue;
    if (!(mp3[i + 7] & 1)) break;  // no frame count in this tag
    for (int b = 0; b < 4; ++b) mp3[i + 8 + b] = static_cast<std::uint8_t>(frames >> (24 - 8 * b));
    return mp3;
  }
  ADD_FAILURE() << "no info tag with a frame count";
  return mp3;
}

// The buffer is made as large as the file says at once, never larger than the bound, and a
// file that said more than it held gives the room back when complete.
TEST(AudioDecoder, MakesRoomForTheAnnouncedLengthWithinTheBound) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::size_t bound;
    std::size_t roomAtStart;  // after the first 2000 bytes, at least this and at most 1 frame more
    std::size_t frames;       // when complete, with no more room than that
    std::size_t padding;      // the encoder's padding, which only the true length trims
  } cases[] = {
      {"a tone that tells its length", toneMp3(), SIZE_MAX, kFrames, kFrames, 0},
      {"a tone that says it lasts for days", announcingFrames(toneMp3(), 0x00ffffffu), 10 * 44100, 10 * 44100,
       kFrames, 1152},
      {"the same with a bound below its length", announcingFrames(toneMp3(), 0x00ffffffu), 22050, 22050, 22050, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DecodedSound sound(c.bound);
    sound.feed(c.bytes.data(), 2000);
    EXPECT_GE(sound.capacityFrames(), c.roomAtStart);
    EXPECT_LE(sound.capacityFrames(), c.roomAtStart + 1);
    sound.feed(c.bytes.data() + 2000, c.bytes.size() - 2000);
    sound.finish(true);
    EXPECT_EQ(sound.state(), DecodedSound::State::Complete);
    EXPECT_GE(sound.frames(), c.frames);
    EXPECT_LE(sound.frames(), c.frames + c.padding);
    EXPECT_LE(sound.capacityFrames(), sound.frames() + sound.frames() / 16);
  }
}

std::size_t mappedBytes() {
  std::size_t pages = 0;
  std::ifstream("/proc/self/statm") >> pages;
  return pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// Memory running out while a file decodes fails that sound alone; nothing is thrown at the
// feeder, and the next sound decodes as usual. In a child process with a limit on its memory.
TEST(AudioDecoder, RunningOutOfMemoryFailsTheSoundWithoutThrowing) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer reserves more memory than the limit allows";
#endif
  const auto bomb = audiotest::bombMp3(3600);  // 3.6 MB, some 1.3 GB decoded
  (void)toneMp3();
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    const rlim_t cap = mappedBytes() + (std::size_t{160} << 20);
    const rlimit lim{cap, cap};
    ::setrlimit(RLIMIT_AS, &lim);
    int code = 0;
    try {
      DecodedSound sound(SIZE_MAX);
      for (std::size_t at = 0; at < bomb.size(); at += 65536)
        sound.feed(bomb.data() + at, std::min<std::size_t>(65536, bomb.size() - at));
      sound.finish(true);
      if (sound.state() != DecodedSound::State::Failed || sound.frames() != 0) code = 3;
    } catch (...) {
      std::_Exit(5);  // not into the test framework of the child
    }
    auto next = decode(toneMp3(), 4096);
    if (next->state() != DecodedSound::State::Complete || next->frames() != kFrames) code = code ? code : 4;
    std::_Exit(code);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "the child died of signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  const char* why[] = {"", "", "", "the sound that ran out of memory did not fail", "the next sound did not decode",
                       "the decoder threw"};
  ASSERT_LT(WEXITSTATUS(status), 6);
  EXPECT_EQ(WEXITSTATUS(status), 0) << why[WEXITSTATUS(status)];
}

}  // namespace
