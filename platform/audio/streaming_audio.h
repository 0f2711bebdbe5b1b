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

  /// Where the mixer's samples go; without one they are never pulled.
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
  /// The decoded file behind a sound object (null for an unknown one).
  std::shared_ptr<const DecodedSound> decoded(rt::SoundId sound) const;
  /// Distinct files decoded or being decoded.
  std::size_t files() const { return byPath_.size(); }

 private:
  Fetcher& fetcher_;
  std::size_t maxSoundFrames_;
  Mixer mixer_;
  std::unique_ptr<AudioOutput> output_;  // after the mixer: it goes first
  std::map<std::string, std::shared_ptr<DecodedSound>> byPath_;
  std::vector<std::shared_ptr<DecodedSound>> sounds_;  // by sound id - 1
  rt::PlaybackId lastPlayback_ = 0;
};

/// The headless driver's service: pulled at the frame rate, into `wavPath` when it is not empty.
std::unique_ptr<StreamingAudio> makeHeadlessAudio(Fetcher& fetcher, const std::string& wavPath,
                                                  std::size_t maxSoundFrames = kDefaultMaxSoundFrames);
/// The windowed game's service: the sound device, or silence when there is none.
std::unique_ptr<StreamingAudio> makeDeviceAudio(Fetcher& fetcher, std::size_t maxSoundFrames = kDefaultMaxSoundFrames);

}  // namespace platform::audio
