#include "platform/audio/streaming_audio.h"

#include <algorithm>

namespace platform::audio {

namespace {
// Feeds one fetch into its decoder, on the fetcher's delivery threads.
class DecodingConsumer : public FetchConsumer {
 public:
  DecodingConsumer(std::shared_ptr<DecodedSound> sound, Fetcher& fetcher, std::string path)
      : sound_(std::move(sound)), fetcher_(fetcher), path_(std::move(path)) {}
  void data(const std::uint8_t* bytes, std::size_t size) override { sound_->feed(bytes, size); }
  void sharedData(FetchedPiece bytes) override { sound_->feed(std::move(bytes)); }
  void done(bool ok) override {
    // A whole body that is no sound (an error page served as the file) is not kept: the next
    // sound object made for the path asks the server again. Forgotten before the failure
    // shows, since a load that sees it asks for the file at once.
    sound_->finish(ok, [&] {
      if (ok) fetcher_.forget(path_);
    });
  }

 private:
  std::shared_ptr<DecodedSound> sound_;
  Fetcher& fetcher_;
  std::string path_;
};
}  // namespace

StreamingAudio::StreamingAudio(Fetcher& fetcher, std::size_t maxSoundFrames)
    : fetcher_(fetcher), maxSoundFrames_(maxSoundFrames) {
  attach<HeadlessOutput>();
}

StreamingAudio::~StreamingAudio() { output_.reset(); }

// A sound id: the decode's generation in the high half, the file's index + 1 in the low one.
rt::SoundId StreamingAudio::load(const std::string& path) {
  // One decode per file: sound objects of one path share it. A file that failed is asked for
  // again by the next sound object made for it; the failed decode is let go, and objects
  // made with it stay silent, as they were.
  auto [at, added] = byPath_.try_emplace(path, files_.size());
  if (added) files_.emplace_back();
  File& file = files_[at->second];
  if (!file.sound || file.sound->state() == DecodedSound::State::Failed) {
    if (file.sound) ++file.generation;
    file.sound = std::make_shared<DecodedSound>(maxSoundFrames_);
    fetcher_.fetch(path, std::make_shared<DecodingConsumer>(file.sound, fetcher_, path));
  }
  return (rt::SoundId{file.generation} << 32) | (at->second + 1);
}

const StreamingAudio::File* StreamingAudio::fileOf(rt::SoundId sound) const {
  const std::size_t index = static_cast<std::uint32_t>(sound);
  if (index < 1 || index > files_.size()) return nullptr;
  const File& file = files_[index - 1];
  return file.generation == (sound >> 32) ? &file : nullptr;
}

rt::PlaybackId StreamingAudio::play(rt::SoundId sound, int loops) {
  // Numbered whatever happens to the playback, as the trace shows them.
  const rt::PlaybackId id = ++lastPlayback_;
  if (const File* file = fileOf(sound)) mixer_.play(id, file->sound, std::max(loops, 1));
  return id;
}

void StreamingAudio::stop(rt::PlaybackId playback) { mixer_.stop(playback); }

void StreamingAudio::stopAll() { mixer_.stopAll(); }

void StreamingAudio::tick() { output_->tick(); }

std::shared_ptr<const DecodedSound> StreamingAudio::decoded(rt::SoundId sound) const {
  const File* file = fileOf(sound);
  return file ? file->sound : nullptr;
}

std::unique_ptr<StreamingAudio> makeHeadlessAudio(Fetcher& fetcher, const std::string& wavPath,
                                                  std::size_t maxSoundFrames) {
  auto audio = std::make_unique<StreamingAudio>(fetcher, maxSoundFrames);
  audio->attach<HeadlessOutput>(wavPath);
  return audio;
}

}  // namespace platform::audio
