#include "platform/audio/decoded_sound.h"

#include <SDL2/SDL_audio.h>
#include <mpg123.h>

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <map>
#include <new>

#include "platform/audio/decode_pool.h"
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

// A part is decoded from at most this many frames, and at least two: while frames come slowly,
// each part takes what has come, so that a sound arriving slowly is heard as early, and goes
// on as smoothly, as when it was decoded frame by frame. Parts start on even frames, for a
// mono file's sake (see `prerollStart`).
constexpr std::size_t kPartFrames = 24;
constexpr std::size_t kLeastPart = 2;
// Bytes a part starts ahead of its first frame's predecessor: a layer III frame may take up
// to 511 bytes of its data from the frames before it, and the frame before a part's first
// one must come out right for the part to.
constexpr std::size_t kReservoirBytes = 768;
constexpr std::size_t kLeastPreroll = 3;

// What a read takes at a time: one frame's samples (the most a layer III frame gives). A bank
// decodes on some thirty threads at once, and each one's read buffer is stack it keeps.
constexpr std::size_t kReadSamples = 1152 * kOutputChannels;

// One output format whatever the file: stereo floats at the file's own rate (the parts: at
// the output rate only).
void allowFormats(mpg123_handle_struct* h, bool outputRateOnly) {
  mpg123_format_none(h);
  const long* rates = nullptr;
  size_t count = 0;
  mpg123_rates(&rates, &count);
  for (size_t i = 0; i < count; ++i)
    if (!outputRateOnly || rates[i] == kOutputRate) mpg123_format(h, rates[i], MPG123_STEREO, MPG123_ENC_FLOAT_32);
}

// Our decoders never seek, so they keep no index of frame positions; nor spare feed buffers,
// since a whole bank's scanners are alive at once.
void keepNoSpareRoom(mpg123_handle_struct* h) {
  mpg123_param(h, MPG123_INDEX_SIZE, 0, 0.);
  mpg123_param(h, MPG123_FEEDPOOL, 0, 0.);
}

// ADD_FLAGS keeps the default flags (gapless among them on most builds); GAPLESS trims the
// encoder's delay and padding so that loops join without a gap. QUIET: a broken file is
// expected input, not something to print.
mpg123_handle_struct* newDecoder() {
  mpg123_handle_struct* h = mpg123_new(nullptr, nullptr);
  if (!h) return nullptr;
  mpg123_param(h, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0.);
  keepNoSpareRoom(h);
  allowFormats(h, false);
  if (mpg123_open_feed(h) != MPG123_OK) {
    mpg123_delete(h);
    return nullptr;
  }
  return h;
}

// Each pool thread's decoder of parts: untrimmed (the trimming is the whole file's), and
// every frame it is given is sound.
struct PartDecoder {
  PartDecoder() {
    h = mpg123_new(nullptr, nullptr);
    if (!h) return;
    mpg123_param(h, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_IGNORE_INFOFRAME, 0.);
    keepNoSpareRoom(h);
    mpg123_param(h, MPG123_REMOVE_FLAGS, MPG123_GAPLESS, 0.);
    allowFormats(h, true);
  }
  ~PartDecoder() {
    if (h) mpg123_delete(h);
  }
  PartDecoder(const PartDecoder&) = delete;
  PartDecoder& operator=(const PartDecoder&) = delete;
  mpg123_handle_struct* h = nullptr;
};
}  // namespace

// Shared by a sound and the jobs decoding its parts.
struct DecodedSound::Parts {
  std::mutex m;
  std::condition_variable settled;
  std::size_t sent = 0;         // parts sent; the next one has this number
  std::size_t outstanding = 0;  // sent and not yet done with
  std::size_t nextToKeep = 0;
  std::map<std::size_t, std::size_t> waiting;  // done, behind one not done: where each ends
  bool cancelled = false;  // nothing more is decoded or kept
  bool failed = false;     // a part ran out of memory
  bool full = false;       // the bound is reached: the sound is complete
};

DecodedSound::DecodedSound(std::size_t maxFrames)
    : maxSamples_(std::min(maxFrames, SIZE_MAX / kOutputChannels) * kOutputChannels) {
  initLibrary();
  // Which way the file goes is known at its first frame; until then it is only read.
  scanner_ = newDecoder();
  if (!scanner_) {
    state_ = State::Failed;
    closed_ = true;
  }
}

DecodedSound::~DecodedSound() {
  cancelParts();
  waitForParts();
  if (resampler_) SDL_FreeAudioStream(resampler_);
  if (decoder_) mpg123_delete(decoder_);
  if (scanner_) mpg123_delete(scanner_);
}

void DecodedSound::feed(const std::uint8_t* bytes, std::size_t size) { feed(bytes, size, nullptr); }

void DecodedSound::feed(FetchedPiece bytes) {
  if (!bytes) return;
  const std::uint8_t* const data = bytes->data();
  const std::size_t size = bytes->size();
  feed(data, size, std::move(bytes));
}

void DecodedSound::feed(const std::uint8_t* bytes, std::size_t size,
                        FetchedPiece shared) {
  std::lock_guard lock(decodeMutex_);
  if (closed_ || size == 0) return;
  try {
    if (way_ == Way::InOrder) {
      if (mpg123_feed(decoder_, bytes, size) != MPG123_OK) return;
      drain();
    } else {
      if (parts_) {
        std::lock_guard partsLock(parts_->m);
        if (parts_->full) full_ = true;
      }
      if (!full_) {
        if (shared)
          file_.add(shared);
        else
          file_.add(bytes, size);
        if (mpg123_feed(scanner_, bytes, size) != MPG123_OK) return;
        scan();
        if (way_ == Way::InParts) sendParts(false);
      }
    }
  } catch (const std::exception&) {  // out of memory: this sound is lost, the game goes on
    close(State::Failed, nullptr);
    return;
  }
  if (full_) close(State::Complete, nullptr);
}

// Finds the frames in what has come, without decoding them; the first one decides the way.
void DecodedSound::scan() {
  while (!framesEnded_ && way_ != Way::InOrder) {
    const int r = mpg123_framebyframe_next(scanner_);
    if (r != MPG123_OK && r != MPG123_NEW_FORMAT) break;  // NEED_MORE, or nothing more to find
    if (r == MPG123_NEW_FORMAT) {
      if (way_ == Way::InParts) {
        // The rate changed within the file; its parts are decoded at the first one only.
        framesEnded_ = true;
        break;
      }
      long rate = 0;
      int channels = 0, encoding = 0;
      mpg123_getformat(scanner_, &rate, &channels, &encoding);
      decide(rate);
      if (way_ == Way::InOrder) return;
    }
    const int samples = mpg123_spf(scanner_);
    const off_t at = mpg123_framepos(scanner_);
    if (samples <= 0 || at < 0 || static_cast<std::uint64_t>(at) >= file_.size()) {
      framesEnded_ = true;
      break;
    }
    frames_.push_back({static_cast<std::size_t>(at), samplesFound_});
    samplesFound_ += static_cast<std::uint64_t>(samples);
  }
}

// In parts only what is known to come out exactly as in one run: the output rate, and a tag
// that says what to trim. Anything else is decoded in order from what has come so far.
void DecodedSound::decide(long rate) {
  long encDelay = -1, encPadding = -1, decDelay = -1;
  double unused = 0;
  mpg123_getstate(scanner_, MPG123_ENC_DELAY, &encDelay, &unused);
  mpg123_getstate(scanner_, MPG123_ENC_PADDING, &encPadding, &unused);
  mpg123_getstate(scanner_, MPG123_DEC_DELAY, &decDelay, &unused);
  const off_t length = mpg123_length(scanner_);
  if (rate == kOutputRate && encDelay >= 0 && encPadding >= 0 && decDelay >= 0 && length > 0) {
    way_ = Way::InParts;
    formatKnown_ = true;
    mpg123_frameinfo info{};
    mono_ = mpg123_info(scanner_, &info) != MPG123_OK || info.mode == MPG123_M_MONO;
    keepFrom_ = static_cast<std::uint64_t>(encDelay) + static_cast<std::uint64_t>(decDelay);
    keepTo_ = keepFrom_ + static_cast<std::uint64_t>(length);
    parts_ = std::make_shared<Parts>();
    // Room for all the file says it holds, within the bound, unwritten: the parts fill it.
    const std::uint64_t frames =
        std::min<std::uint64_t>(static_cast<std::uint64_t>(length), maxSamples_ / kOutputChannels);
    std::lock_guard lock(pcmMutex_);
    pcm_.resize(static_cast<std::size_t>(frames) * kOutputChannels);
    return;
  }
  way_ = Way::InOrder;
  mpg123_delete(scanner_);
  scanner_ = nullptr;
  GatheredBytes taken;
  std::swap(taken, file_);
  decoder_ = newDecoder();
  if (!decoder_) throw std::bad_alloc();
  if (mpg123_feed(decoder_, taken.data(), taken.size()) == MPG123_OK) drain();
}

// The frame a part starting at `frame` is decoded from. For a mono file an even one: its
// decoder's state comes back to the same only every other frame, and a part that starts on
// the other comes out a rounding away from one run.
std::size_t DecodedSound::prerollStart(std::size_t frame) const {
  if (frame == 0) return 0;
  std::size_t p = frame - 1;
  while (p > 0 && (frame - p < kLeastPreroll || frames_[frame - 1].at - frames_[p].at < kReservoirBytes)) --p;
  return mono_ ? p & ~std::size_t{1} : p;
}

// Sends every part whose frames have all come (with `last`, the rest of the file too).
void DecodedSound::sendParts(bool last) {
  const std::uint64_t boundFrames = maxSamples_ / kOutputChannels;
  const std::uint64_t needed =
      std::min(keepTo_, keepFrom_ + std::min<std::uint64_t>(boundFrames, UINT64_MAX - keepFrom_));
  const std::size_t found = frames_.size();
  while (!allSent_ && framesSent_ < found) {
    const std::size_t first = framesSent_;
    // A part ends where its next frame starts, which must have been found; it takes what has
    // come, up to a whole part, and starts the next on an even frame.
    std::size_t end = std::min(first + kPartFrames, found - 1) & ~std::size_t{1};
    if (last || framesEnded_) {
      if (found - first <= kPartFrames) end = found;
    } else if (end < first + kLeastPart) {
      break;
    }
    const std::uint64_t from = frames_[first].firstSample;
    if (from >= needed) {
      allSent_ = true;
      break;
    }
    const std::uint64_t to = end < found ? frames_[end].firstSample : samplesFound_;
    const std::size_t start = prerollStart(first);
    const std::size_t byteEnd = end < found ? frames_[end].at : file_.size();
    // A whole file held is read in place by its parts; one that comes in pieces may still move
    // as it grows, so each part takes a copy of its stretch.
    FetchedPiece held = file_.whole();
    std::vector<std::uint8_t> copied;
    if (!held) copied.assign(file_.data() + frames_[start].at, file_.data() + byteEnd);
    const std::size_t partAt = held ? frames_[start].at : 0, partSize = byteEnd - frames_[start].at;
    const std::uint64_t decodedFrom = frames_[start].firstSample;
    const std::uint64_t keepFrom = std::max(from, keepFrom_), keepTo = std::min(to, needed);
    std::size_t index = 0;
    {
      std::lock_guard lk(parts_->m);
      index = parts_->sent++;
      ++parts_->outstanding;
    }
    std::shared_ptr<Parts> parts = parts_;
    // Where the part's samples go: `pcm_` keeps its place until every part is done.
    const std::size_t at = keepTo > keepFrom ? static_cast<std::size_t>(keepFrom - keepFrom_) * kOutputChannels : 0;
    const std::size_t stop = keepTo > keepFrom ? static_cast<std::size_t>(keepTo - keepFrom_) * kOutputChannels : at;
    std::int16_t* out = pcm_.data() + at;
    auto job = [this, parts, index, held = std::move(held), copied = std::move(copied), partAt, partSize,
                decodedFrom, keepFrom, keepTo, out, stop] {
      bool ok = true;
      bool cancelled = false;
      {
        std::lock_guard lk(parts->m);
        cancelled = parts->cancelled;
      }
      if (!cancelled) {
        try {
          decodePart((held ? held->data() : copied.data()) + partAt, partSize, decodedFrom, keepFrom, keepTo, out);
        } catch (const std::exception&) {
          ok = false;
        }
        keepPart(index, stop, ok);
      }
      // The sound may be gone once this is counted: nothing of it is touched after.
      std::lock_guard lk(parts->m);
      if (--parts->outstanding == 0) parts->settled.notify_all();  // all the waiter waits for
    };
    framesSent_ = end;
    // The file's last part is decoded here: the caller waits for it in any case, and on the
    // pool it would wait behind every part sent before it.
    if (end == found && (last || framesEnded_)) {
      job();
      continue;
    }
    try {
      DecodePool::shared().run(std::move(job));
    } catch (...) {
      std::lock_guard lk(parts_->m);
      --parts_->outstanding;
      parts_->failed = true;
      parts_->cancelled = true;
      throw;
    }
  }
}

// On a pool thread: the part's bytes decoded, and what is heard of the frames from `keepFrom`
// to `keepTo` (untrimmed samples; `from` is the first the bytes give) written at `out` in 16
// bits. What a broken frame does not give is silence, so that no sample is left unwritten.
void DecodedSound::decodePart(const std::uint8_t* bytes, std::size_t size, std::uint64_t from, std::uint64_t keepFrom,
                              std::uint64_t keepTo, std::int16_t* out) {
  if (keepTo <= keepFrom) return;
  const std::size_t wanted = static_cast<std::size_t>(keepTo - keepFrom) * kOutputChannels;
  std::size_t written = 0;
  thread_local PartDecoder decoder;
  mpg123_handle_struct* h = decoder.h;
  if (h) {
    mpg123_close(h);
    if (mpg123_open_feed(h) == MPG123_OK && mpg123_feed(h, bytes, size) == MPG123_OK) {
      float buffer[kReadSamples];
      std::uint64_t at = from;
      while (at < keepTo) {
        size_t done = 0;
        const int r = mpg123_read(h, reinterpret_cast<unsigned char*>(buffer), sizeof buffer, &done);
        const std::uint64_t got = done / (sizeof(float) * kOutputChannels);
        const std::uint64_t lo = std::max(at, keepFrom), hi = std::min(at + got, keepTo);
        if (hi > lo) {
          const std::size_t n = static_cast<std::size_t>(hi - lo) * kOutputChannels;
          toPcm16(buffer + static_cast<std::size_t>(lo - at) * kOutputChannels, out + written, n);
          written += n;
        }
        at += got;
        if (r != MPG123_OK && r != MPG123_NEW_FORMAT) break;
      }
    }
  }
  std::fill(out + written, out + wanted, std::int16_t{0});
  if (!h) throw std::bad_alloc();
}

// A part is done: kept at once if every part before it is, else when they are.
void DecodedSound::keepPart(std::size_t index, std::size_t end, bool ok) {
  std::lock_guard lk(parts_->m);
  Parts& parts = *parts_;
  if (parts.cancelled) return;
  if (!ok) {
    parts.failed = true;
    parts.cancelled = true;
    return;
  }
  try {
    parts.waiting.emplace(index, end);
  } catch (const std::exception&) {
    parts.failed = true;
    parts.cancelled = true;
    return;
  }
  std::size_t kept = 0;
  for (auto next = parts.waiting.begin(); next != parts.waiting.end() && next->first == parts.nextToKeep;
       next = parts.waiting.begin()) {
    kept = std::max(kept, next->second);
    parts.waiting.erase(next);
    ++parts.nextToKeep;
  }
  if (kept == 0) return;
  std::lock_guard pcmLock(pcmMutex_);
  kept_ = std::max(kept_, kept);
  if (kept_ >= maxSamples_) {
    // Complete at the bound, as a sound decoded in order is: nothing after it is decoded.
    parts.full = true;
    parts.cancelled = true;
    parts.waiting.clear();
    completeLocked();
  }
}

void DecodedSound::settle() const {
  std::lock_guard lock(decodeMutex_);
  waitForParts();
}

void DecodedSound::waitForParts() const {
  if (!parts_) return;
  std::unique_lock lk(parts_->m);
  parts_->settled.wait(lk, [&] { return parts_->outstanding == 0; });
}

void DecodedSound::cancelParts() {
  if (!parts_) return;
  std::lock_guard lk(parts_->m);
  parts_->cancelled = true;
}

void DecodedSound::drain() {
  float buffer[kReadSamples];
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
  float out[kReadSamples];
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
  kept_ = pcm_.size();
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
  kept_ = pcm_.size();
}

void DecodedSound::finish(bool ok, const std::function<void()>& beforeFailing) {
  std::lock_guard lock(decodeMutex_);
  if (closed_) return;
  try {
    if (way_ == Way::InParts) {
      if (ok) {
        scan();
        sendParts(true);
      } else {
        cancelParts();
      }
      waitForParts();
      std::lock_guard partsLock(parts_->m);
      if (parts_->failed) ok = false;
    }
    if (ok && resampler_) flushResampler();
  } catch (const std::exception&) {
    ok = false;
    cancelParts();
    waitForParts();
  }
  close(ok && formatKnown_ ? State::Complete : State::Failed, beforeFailing);
}

// Nothing more is decoded. A failed sound keeps nothing, so that it is silent for good.
void DecodedSound::close(State state, const std::function<void()>& beforeFailing) {
  closed_ = true;
  // Parts still under way (the bound was reached) are let go; none of them keeps anything now.
  cancelParts();
  waitForParts();
  if (resampler_) SDL_FreeAudioStream(resampler_);
  resampler_ = nullptr;
  if (decoder_) mpg123_delete(decoder_);
  decoder_ = nullptr;
  if (scanner_) mpg123_delete(scanner_);
  scanner_ = nullptr;
  file_.clear();
  std::vector<Frame>().swap(frames_);
  {
    std::lock_guard pcmLock(pcmMutex_);
    if (state == State::Complete && kept_ > 0) {
      completeLocked();
      return;
    }
  }
  if (beforeFailing) beforeFailing();
  std::lock_guard pcmLock(pcmMutex_);
  state_ = State::Failed;
  decltype(pcm_)().swap(pcm_);
  kept_ = 0;
}

std::size_t DecodedSound::mix(std::size_t from, float* out, std::size_t maxFrames, State& state,
                              std::size_t& total) const {
  std::lock_guard lock(pcmMutex_);
  state = state_;
  total = kept_ / kOutputChannels;
  if (state_ == State::Failed || from >= total) return 0;
  std::size_t n = std::min(maxFrames, total - from);
  addPcm16(out, pcm_.data() + from * kOutputChannels, n * kOutputChannels);
  return n;
}

// With the samples' lock held. Once complete, the samples never move again (the mixer reads
// them in place): room is given back only on the way there.
void DecodedSound::completeLocked() {
  if (state_ == State::Complete) return;
  pcm_.resize(kept_);  // in parts: the room the file said it needed and did not fill
  // A file longer or shorter than it said, or of no said length, leaves room unused.
  if (pcm_.capacity() - pcm_.size() > pcm_.size() / 16) {
    try {
      pcm_.shrink_to_fit();
    } catch (const std::exception&) {  // then it keeps the room
    }
  }
  state_ = State::Complete;
}

const std::int16_t* DecodedSound::completeSamples(std::size_t& frames) const {
  std::lock_guard lock(pcmMutex_);
  if (state_ != State::Complete) return nullptr;
  frames = kept_ / kOutputChannels;
  return pcm_.data();
}

bool DecodedSound::decodedInParts() const {
  std::lock_guard lock(decodeMutex_);
  return way_ == Way::InParts;
}

DecodedSound::State DecodedSound::state() const {
  std::lock_guard lock(pcmMutex_);
  return state_;
}

std::size_t DecodedSound::frames() const {
  std::lock_guard lock(pcmMutex_);
  return kept_ / kOutputChannels;
}

std::size_t DecodedSound::capacityFrames() const {
  std::lock_guard lock(pcmMutex_);
  return pcm_.capacity() / kOutputChannels;
}

std::vector<float> DecodedSound::pcm() const {
  std::lock_guard lock(pcmMutex_);
  std::vector<float> out(kept_, 0.f);
  addPcm16(out.data(), pcm_.data(), kept_);
  return out;
}

}  // namespace platform::audio
