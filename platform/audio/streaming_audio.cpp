#include "platform/audio/streaming_audio.h"

#include <algorithm>

namespace platform::audio {

namespace {
// Feeds one fetch into its decoder, on whatever thread the fetcher calls from.
class DecodingConsumer : public FetchConsumer {
 public:
  explicit DecodingConsumer(std::shared_ptr<DecodedSound> sound) : sound_(std::move(sound)) {}
  void data(const std::uint8_t* bytes, std::size_t size) override { sound_->feed(bytes, size); }
  void done(bool ok) override { sound_->finish(ok); }

 private:
  std::shared_ptr<DecodedSound> sound_;
};
}  // namespace

StreamingAudio::StreamingAudio(Fetcher& fetcher) : fetcher_(fetcher) {}

StreamingAudio::~StreamingAudio() { output_.reset(); }

rt::SoundId StreamingAudio::load(const std::string& path) {
  // One decode per file: sound objects of one path share it. A file that failed is asked for
  // again by the next sound object made for it.
  auto& entry = byPath_[path];
  if (!entry || entry->state() == DecodedSound::State::Failed) {
    entry = std::make_shared<DecodedSound>();
    auto sound = entry;
    fetcher_.fetch(path, std::make_shared<DecodingConsumer>(sound));
  }
  sounds_.push_back(entry);
  return sounds_.size();
}

rt::PlaybackId StreamingAudio::play(rt::SoundId sound, int loops) {
  // Numbered whatever happens to the playback, as the trace shows them.
  const rt::PlaybackId id = ++lastPlayback_;
  if (sound >= 1 && sound <= sounds_.size()) mixer_.play(id, sounds_[sound - 1], std::max(loops, 1));
  return id;
}

void StreamingAudio::stop(rt::PlaybackId playback) { mixer_.stop(playback); }

void StreamingAudio::stopAll() { mixer_.stopAll(); }

void StreamingAudio::tick() {
  if (output_) output_->tick();
}

std::shared_ptr<const DecodedSound> StreamingAudio::decoded(rt::SoundId sound) const {
  if (sound < 1 || sound > sounds_.size()) return nullptr;
  return sounds_[sound - 1];
}

std::unique_ptr<StreamingAudio> makeHeadlessAudio(Fetcher& fetcher, const std::string& wavPath) {
  auto audio = std::make_unique<StreamingAudio>(fetcher);
  audio->attach<HeadlessOutput>(wavPath);
  return audio;
}

std::unique_ptr<StreamingAudio> makeDeviceAudio(Fetcher& fetcher) {
  auto audio = std::make_unique<StreamingAudio>(fetcher);
  audio->attach<DeviceOutput>();
  return audio;
}

}  // namespace platform::audio
