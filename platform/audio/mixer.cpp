#include "platform/audio/mixer.h"

#include <algorithm>

namespace platform::audio {

void Mixer::play(rt::PlaybackId id, std::shared_ptr<const DecodedSound> sound, int loops) {
  if (!sound || loops < 1) return;
  std::lock_guard lock(mutex_);
  voices_.push_back({id, std::move(sound), 0, loops});
}

void Mixer::stop(rt::PlaybackId id) {
  std::lock_guard lock(mutex_);
  std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

void Mixer::stopAll() {
  std::lock_guard lock(mutex_);
  voices_.clear();
}

bool Mixer::render(Voice& voice, float* out, std::size_t frames) {
  std::size_t done = 0;
  while (done < frames) {
    DecodedSound::State state;
    std::size_t total = 0;
    std::size_t got = voice.sound->mix(voice.position, out + done * kOutputChannels, frames - done,
                                       state, total);
    voice.position += got;
    done += got;
    if (done == frames) break;
    if (state == DecodedSound::State::Failed) return false;
    if (state == DecodedSound::State::Arriving) break;  // wait for the rest of the file
    // The complete file has been sounded once more.
    if (--voice.loopsLeft <= 0 || total == 0) return false;
    voice.position = 0;
  }
  return true;
}

void Mixer::pull(float* out, std::size_t frames) {
  std::fill(out, out + frames * kOutputChannels, 0.f);
  {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [&](Voice& v) { return !render(v, out, frames); });
  }
  for (std::size_t i = 0; i < frames * kOutputChannels; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
}

std::size_t Mixer::voices() const {
  std::lock_guard lock(mutex_);
  return voices_.size();
}

bool Mixer::sounding(rt::PlaybackId id) const {
  std::lock_guard lock(mutex_);
  return std::any_of(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
}

}  // namespace platform::audio
