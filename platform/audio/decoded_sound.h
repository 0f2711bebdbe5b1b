#pragma once
// One sound file decoded to the output format while its bytes arrive.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/fetch.h"

struct mpg123_handle_struct;
struct _SDL_AudioStream;

namespace platform::audio {

/// Gives room without writing it: samples made room for are written by the decoder, and pages
/// never written are never taken from the system.
template <class T>
struct LeftUnwritten : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = LeftUnwritten<U>;
  };
  LeftUnwritten() = default;
  template <class U>
  LeftUnwritten(const LeftUnwritten<U>&) noexcept {}
  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... A>
  void construct(U* p, A&&... a) {
    ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
  }
};

/// Every sound is kept at this rate, in stereo, interleaved: in 16 bits, as it is heard, and
/// mixed in floats.
inline constexpr int kOutputRate = 44100;
inline constexpr int kOutputChannels = 2;
/// What one sound may decode to by default: far longer than any ambience loop of the game. A
/// small file at a low bit rate can stand for hours of sound, gigabytes once decoded.
inline constexpr int kDefaultMaxSoundSeconds = 300;
inline constexpr std::size_t kDefaultMaxSoundFrames = std::size_t{kDefaultMaxSoundSeconds} * kOutputRate;

/// The PCM of one file. The fetch side calls `feed` and `finish` (from any one thread at a
/// time); the mixer reads with `mix` from another. Playbacks sound what has been decoded so far.
///
/// A file at the output rate whose info tag gives the encoder's delay and padding (what our
/// encoder and LAME write) is cut at its MPEG frames into parts that the decode pool decodes at
/// once, each starting a few frames early so that it comes out exactly as in one run; the
/// parts are kept in order as they are done, so `feed` returns before its bytes are heard and
/// `finish` waits for the last part. Such a file whose rate changes midway ends at the change.
/// Any other file is decoded in order as its bytes come.
///
/// A file that decodes to more than `maxFrames` keeps its first `maxFrames` and is complete
/// there; the bytes after it are not decoded. Room is made at once for the length the file
/// announces, up to that bound. Running out of memory while decoding leaves the
/// sound silent (failed) rather than throwing: the feeder is the fetch thread.
class DecodedSound {
 public:
  enum class State { Arriving, Complete, Failed };

  explicit DecodedSound(std::size_t maxFrames = kDefaultMaxSoundFrames);
  ~DecodedSound();
  DecodedSound(const DecodedSound&) = delete;
  DecodedSound& operator=(const DecodedSound&) = delete;

  /// Takes the next bytes of the file and decodes them as far as they go, here or on the pool.
  void feed(const std::uint8_t* bytes, std::size_t size);
  /// The same, for bytes that no one changes while they are held: held rather than copied
  /// when they are the whole file (a file read from disk, or kept by the fetcher).
  void feed(FetchedPiece bytes);
  /// The transfer has ended: once this returns, the sound is complete or failed. A failed
  /// transfer, or one in which no MP3 frame was found (an error page, garbage), leaves the
  /// sound silent for good; `beforeFailing` then runs first, before anyone can see the sound
  /// failed.
  void finish(bool ok, const std::function<void()>& beforeFailing = nullptr);

  /// Waits for the parts under way on the pool: what has come is then decoded as far as it can
  /// be before more comes. For a caller that must know (a test's next check), not for playing.
  void settle() const;

  /// Adds frames from `from` on into `out` (interleaved stereo), at most `maxFrames`; returns
  /// how many it added. `state` and `total` tell, at that same moment, whether more may come
  /// and how many frames there are so far.
  std::size_t mix(std::size_t from, float* out, std::size_t maxFrames, State& state,
                  std::size_t& total) const;

  /// Once complete the samples never change again, so the mixer may read them in place without
  /// the lock: the interleaved samples and their frame count, or null before that (and for
  /// ever when the sound failed).
  const std::int16_t* completeSamples(std::size_t& frames) const;

  /// The file is decoded in parts on the pool (known from its first frame on).
  bool decodedInParts() const;

  State state() const;
  std::size_t frames() const;
  /// The frames its buffer has room for: what it holds in memory.
  std::size_t capacityFrames() const;
  /// A copy of everything decoded so far, as the mixer adds it.
  std::vector<float> pcm() const;

 private:
  enum class Way { Undecided, InParts, InOrder };
  struct Frame {
    std::size_t at;             // where it starts in the file
    std::uint64_t firstSample;  // its first sample, counted as a decoder without trimming counts
  };
  struct Parts;

  void feed(const std::uint8_t* bytes, std::size_t size, FetchedPiece shared);
  void scan();
  void decide(long rate);
  void sendParts(bool last);
  std::size_t prerollStart(std::size_t frame) const;
  static void decodePart(const std::uint8_t* bytes, std::size_t size, std::uint64_t from, std::uint64_t keepFrom,
                         std::uint64_t keepTo, std::int16_t* out);
  void keepPart(std::size_t index, std::size_t end, bool ok);
  void waitForParts() const;
  void cancelParts();
  void completeLocked();
  void drain();
  void append(const float* samples, std::size_t count);
  void resample(const float* samples, std::size_t count);
  void flushResampler();
  void reserveAnnounced(long fileRate);
  void close(State state, const std::function<void()>& beforeFailing);

  mutable std::mutex decodeMutex_;  // the decoder's own state: one feeder at a time
  Way way_ = Way::Undecided;
  mpg123_handle_struct* decoder_ = nullptr;  // in order
  // In parts: the file so far, and the frames found in it by a decoder that only reads them.
  mpg123_handle_struct* scanner_ = nullptr;
  GatheredBytes file_;
  std::vector<Frame> frames_;
  std::uint64_t samplesFound_ = 0;  // the samples of the frames found
  bool framesEnded_ = false;        // a change of format: what follows is not taken
  bool mono_ = false;
  std::size_t framesSent_ = 0;      // frames given to parts
  bool allSent_ = false;            // nothing more is needed: past the end or the bound
  // What is heard of the untrimmed samples: the encoder's delay and padding cut off.
  std::uint64_t keepFrom_ = 0;
  std::uint64_t keepTo_ = 0;
  std::shared_ptr<Parts> parts_;
  _SDL_AudioStream* resampler_ = nullptr;  // only when the file's rate is not the output rate
  long fileRate_ = kOutputRate;
  std::size_t resampledIn_ = 0;    // frames given to the resampler
  std::size_t resampledFrom_ = 0;  // output frames decoded before it
  bool formatKnown_ = false;
  bool closed_ = false;
  const std::size_t maxSamples_;  // the bound, in samples
  bool full_ = false;              // the bound is reached

  mutable std::mutex pcmMutex_;  // what the mixer reads
  // Decoded in order, as long as what has been decoded; in parts, as long as the file says it
  // is, each part writing its own stretch.
  std::vector<std::int16_t, LeftUnwritten<std::int16_t>> pcm_;
  std::size_t kept_ = 0;  // the samples decoded from the start on, without a gap: what is heard
  State state_ = State::Arriving;
};

}  // namespace platform::audio
