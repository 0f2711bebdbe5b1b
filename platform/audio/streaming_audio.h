#pragma once
// The real sound service: files fetched from the asset server, decoded while they arrive, and
// mixed into an output.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/decoded_sound.h"
#include "platform/audio/mixer.h"
#include "platform/audio/outputs.h"
#include "platform/fetch.h"
#include "runtime/services.h"

namespace platform::audio {

class StreamingAudio : public rt::AudioService {
 public:
  /// Each file decodes to at most `maxSoundFrames` (see DecodedSound).
  explicit StreamingAudio(Fetcher& fetcher, std::size_t maxSoundFrames = kDefaultMaxSoundFrames);
  ~StreamingAudio() override;

  /// Where the mixer's samples go. Until one is attached, nothing listens: the voices are
  /// advanced at the frame rate and nothing is mixed.
  template <class Output, class... Args>
  Output& attach(Args&&... args) {
    auto out = std::make_unique<Output>(mixer_, std::forward<Args>(args)...);
    Output& ref = *out;
    output_ = std::move(out);
    return ref;
  }

  rt::SoundId load(const std::string& path) override;
  rt::PlaybackId play(rt::SoundId sound, int loops) override;
  void stop(rt::PlaybackId playback) override;
  void stopAll() override;
  void tick() override;

  Mixer& mixer() { return mixer_; }
  /// The decoded file behind a sound object (null for an unknown one, and for one whose decode
  /// failed and has been replaced).
  std::shared_ptr<const DecodedSound> decoded(rt::SoundId sound) const;
  /// Distinct files decoded or being decoded.
  std::size_t files() const { return files_.size(); }

 private:
  // A file's decode. Sound objects keep nothing of their own: an id names the file and the
  // decode it was made with, so that making sound objects without end costs no memory.
  struct File {
    std::shared_ptr<DecodedSound> sound;
    std::uint32_t generation = 0;  // decodes made before this one, each of which failed
  };
  const File* fileOf(rt::SoundId sound) const;

  Fetcher& fetcher_;
  std::size_t maxSoundFrames_;
  Mixer mixer_;
  std::unique_ptr<AudioOutput> output_;  // after the mixer: it goes first
  std::map<std::string, std::size_t> byPath_;  // index in files_
  std::vector<File> files_;
  rt::PlaybackId lastPlayback_ = 0;
};

/// The headless driver's service: pulled at the frame rate, into `wavPath` when it is not empty.
std::unique_ptr<StreamingAudio> makeHeadlessAudio(Fetcher& fetcher, const std::string& wavPath,
                                                  std::size_t maxSoundFrames = kDefaultMaxSoundFrames);

}  // namespace platform::audio
