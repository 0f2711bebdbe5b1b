#include "platform/audio/decoded_sound.h"

#include <SDL2/SDL_audio.h>
#include <mpg123.h>

#include <algorithm>
#include <exception>

#include "platform/audio/sample_loops.h"

namespace platform::audio {

namespace {
// mpg123_init is needed by old library versions only, once, before any handle.
void initLibrary() {
  static const bool done = [] {
    mpg123_init();
    return true;
  }();
  (void)done;
}
}  // namespace

DecodedSound::DecodedSound(std::size_t maxFrames)
    : maxSamples_(std::min(maxFrames, SIZE_MAX / kOutputChannels) * kOutputChannels) {
  initLibrary();
  decoder_ = mpg123_new(nullptr, nullptr);
  if (!decoder_) {
    state_ = State::Failed;
    closed_ = true;
    return;
  }
  // ADD_FLAGS keeps the default flags (gapless among them on most builds); GAPLESS trims the
  // encoder's delay and padding so that loops join without a gap. QUIET: a broken file is
  // expected input, not something to print.
  mpg123_param(decoder_, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0.);
  // One output format whatever the file: stereo floats at the file's own rate; rates other
  // than the output rate are resampled afterwards.
  mpg123_format_none(decoder_);
  const long* rates = nullptr;
  size_t count = 0;
  mpg123_rates(&rates, &count);
  for (size_t i = 0; i < count; ++i) mpg123_format(decoder_, rates[i], MPG123_STEREO, MPG123_ENC_FLOAT_32);
  if (mpg123_open_feed(decoder_) != MPG123_OK) {
    state_ = State::Failed;
    closed_ = true;
  }
}

DecodedSound::~DecodedSound() {
  if (resampler_) SDL_FreeAudioStream(resampler_);
  if (decoder_) mpg123_delete(decoder_);
}

void DecodedSound::feed(const std::uint8_t* bytes, std::size_t size) {
  std::lock_guard lock(decodeMutex_);
  if (closed_ || size == 0) return;
  try {
    if (mpg123_feed(decoder_, bytes, size) != MPG123_OK) return;
    drain();
  } catch (const std::exception&) {  // out of memory: this sound is lost, the game goes on
    close(State::Failed, nullptr);
    return;
  }
  if (full_) close(State::Complete, nullptr);
}

void DecodedSound::drain() {
  float buffer[8192];
  for (;;) {
    size_t done = 0;
    int r = mpg123_read(decoder_, reinterpret_cast<unsigned char*>(buffer), sizeof buffer, &done);
    if (done > 0) {
      if (resampler_)
        resample(buffer, done / sizeof(float));
      else
        append(buffer, done / sizeof(float));
    }
    if (full_) break;
    if (r == MPG123_NEW_FORMAT) {
      long rate = 0;
      int channels = 0, encoding = 0;
      mpg123_getformat(decoder_, &rate, &channels, &encoding);
      formatKnown_ = true;
      if (resampler_) {
        SDL_FreeAudioStream(resampler_);
        resampler_ = nullptr;
      }
      if (rate != kOutputRate) {
        resampler_ = SDL_NewAudioStream(AUDIO_F32SYS, kOutputChannels, static_cast<int>(rate),
                                        AUDIO_F32SYS, kOutputChannels, kOutputRate);
        fileRate_ = rate;
        resampledIn_ = 0;
        std::lock_guard pcmLock(pcmMutex_);
        resampledFrom_ = pcm_.size() / kOutputChannels;
      }
      reserveAnnounced(rate);
      continue;
    }
    if (r == MPG123_OK) continue;
    // NEED_MORE: wait for the next bytes. DONE or an error: nothing more comes out of these.
    break;
  }
}

void DecodedSound::resample(const float* samples, std::size_t count) {
  resampledIn_ += count / kOutputChannels;
  if (count > 0 &&
      SDL_AudioStreamPut(resampler_, samples, static_cast<int>(count * sizeof(float))) != 0)
    return;
  float out[8192];
  int got;
  while (!full_ && (got = SDL_AudioStreamGet(resampler_, out, sizeof out)) > 0)
    append(out, static_cast<std::size_t>(got) / sizeof(float));
}

// SDL's stream keeps the last input frames back for its filter, and its flush does not always
// give them out (not when its staging buffer happens to be empty). So: push silence after the
// end, then cut the output at the length the input stands for.
void DecodedSound::flushResampler() {
  const std::vector<float> silence(1024 * kOutputChannels, 0.f);
  const std::size_t inputFrames = resampledIn_;
  resample(silence.data(), silence.size());
  if (SDL_AudioStreamFlush(resampler_) == 0) resample(nullptr, 0);
  const std::size_t wanted =
      resampledFrom_ + static_cast<std::size_t>(inputFrames * std::uint64_t(kOutputRate) / fileRate_);
  std::lock_guard lock(pcmMutex_);
  if (pcm_.size() > wanted * kOutputChannels) pcm_.resize(wanted * kOutputChannels);
}

// The file's own header (a LAME or Xing tag) may say how long it is: room for that much, so
// that the buffer does not grow by doubling. Never past the bound: a hostile file can announce
// any length, and what it announces is not trusted further than that.
void DecodedSound::reserveAnnounced(long rate) {
  const off_t announced = mpg123_length(decoder_);
  if (announced <= 0 || rate <= 0) return;
  const std::uint64_t frames = static_cast<std::uint64_t>(announced) * kOutputRate / static_cast<std::uint64_t>(rate) + 1;
  std::lock_guard lock(pcmMutex_);
  const std::uint64_t samples = std::min<std::uint64_t>(maxSamples_, pcm_.size() + frames * kOutputChannels);
  if (samples > pcm_.capacity()) pcm_.reserve(static_cast<std::size_t>(samples));
}

void DecodedSound::append(const float* samples, std::size_t count) {
  count -= count % kOutputChannels;
  std::lock_guard lock(pcmMutex_);
  const std::size_t room = maxSamples_ - pcm_.size();
  if (count >= room) {
    count = room;
    full_ = true;
  }
  // Grows by doubling as usual, but never past the bound.
  if (pcm_.size() + count > pcm_.capacity())
    pcm_.reserve(std::min(maxSamples_, std::max(pcm_.size() + count, 2 * pcm_.capacity())));
  const std::size_t at = pcm_.size();
  pcm_.resize(at + count);
  toPcm16(samples, pcm_.data() + at, count);
}

void DecodedSound::finish(bool ok, const std::function<void()>& beforeFailing) {
  std::lock_guard lock(decodeMutex_);
  if (closed_) return;
  try {
    if (ok && resampler_) flushResampler();
  } catch (const std::exception&) {
    ok = false;
  }
  close(ok && formatKnown_ ? State::Complete : State::Failed, beforeFailing);
}

// Nothing more is decoded. A failed sound keeps nothing, so that it is silent for good.
void DecodedSound::close(State state, const std::function<void()>& beforeFailing) {
  closed_ = true;
  if (resampler_) SDL_FreeAudioStream(resampler_);
  resampler_ = nullptr;
  if (decoder_) mpg123_delete(decoder_);
  decoder_ = nullptr;
  bool complete = false;
  {
    std::lock_guard pcmLock(pcmMutex_);
    complete = state == State::Complete && !pcm_.empty();
    if (complete) {
      // A file longer or shorter than it said, or of no said length, leaves room unused.
      if (pcm_.capacity() - pcm_.size() > pcm_.size() / 16) {
        try {
          pcm_.shrink_to_fit();
        } catch (const std::exception&) {  // then it keeps the room
        }
      }
      state_ = State::Complete;
      return;
    }
  }
  if (beforeFailing) beforeFailing();
  std::lock_guard pcmLock(pcmMutex_);
  state_ = State::Failed;
  std::vector<std::int16_t>().swap(pcm_);
}

std::size_t DecodedSound::mix(std::size_t from, float* out, std::size_t maxFrames, State& state,
                              std::size_t& total) const {
  std::lock_guard lock(pcmMutex_);
  state = state_;
  total = pcm_.size() / kOutputChannels;
  if (state_ == State::Failed || from >= total) return 0;
  std::size_t n = std::min(maxFrames, total - from);
  addPcm16(out, pcm_.data() + from * kOutputChannels, n * kOutputChannels);
  return n;
}

const std::int16_t* DecodedSound::completeSamples(std::size_t& frames) const {
  std::lock_guard lock(pcmMutex_);
  if (state_ != State::Complete) return nullptr;
  frames = pcm_.size() / kOutputChannels;
  return pcm_.data();
}

DecodedSound::State DecodedSound::state() const {
  std::lock_guard lock(pcmMutex_);
  return state_;
}

std::size_t DecodedSound::frames() const {
  std::lock_guard lock(pcmMutex_);
  return pcm_.size() / kOutputChannels;
}

std::size_t DecodedSound::capacityFrames() const {
  std::lock_guard lock(pcmMutex_);
  return pcm_.capacity() / kOutputChannels;
}

std::vector<float> DecodedSound::pcm() const {
  std::lock_guard lock(pcmMutex_);
  std::vector<float> out(pcm_.size(), 0.f);
  addPcm16(out.data(), pcm_.data(), pcm_.size());
  return out;
}

}  // namespace platform::audio
