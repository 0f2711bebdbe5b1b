/*
 * Appends sounds and playbacks to vectors that never shrink, so an id is its index plus one and 0
 * matches nothing; whether a playback sounds is worked out on demand from the tick count.
 */
#include "platform/headless.h"

namespace platform {

rt::SoundId HeadlessAudio::load(const std::string& path) {
  // A path loaded twice gets two ids, which share one length.
  sounds_.push_back(path);
  return sounds_.size();
}

rt::PlaybackId HeadlessAudio::play(rt::SoundId sound, int loops) {
  playbacks_.push_back({sound, loops, now_, false});
  return playbacks_.size();
}

void HeadlessAudio::stop(rt::PlaybackId playback) {
  if (playback >= 1 && playback <= playbacks_.size()) playbacks_[playback - 1].stopped = true;
}

void HeadlessAudio::stopAll() {
  for (auto& p : playbacks_) p.stopped = true;
}

int HeadlessAudio::length(rt::SoundId sound) const {
  // `play` takes any sound id; an unknown one has length 0 here, so its playback never sounds.
  if (sound < 1 || sound > sounds_.size()) return 0;
  auto it = lengths_.find(sounds_[sound - 1]);
  return it == lengths_.end() ? defaultFrames_ : it->second;
}

bool HeadlessAudio::sounding(rt::PlaybackId id) const {
  if (id < 1 || id > playbacks_.size()) return false;
  const Playback& p = playbacks_[id - 1];
  if (p.stopped) return false;
  // Started on tick 10 with 48 frames and 2 loops, it sounds through tick 105, not on 106.
  auto frames = static_cast<std::uint64_t>(length(p.sound)) * static_cast<std::uint64_t>(p.loops);
  return now_ < p.start + frames;
}

std::vector<rt::PlaybackId> HeadlessAudio::sounding() const {
  std::vector<rt::PlaybackId> out;
  for (rt::PlaybackId id = 1; id <= playbacks_.size(); ++id)
    if (sounding(id)) out.push_back(id);
  return out;
}

std::optional<rt::Record> MemoryRecordStore::read(const std::string& name) {
  auto it = records_.find(name);
  if (it == records_.end()) return std::nullopt;
  return it->second;
}

bool MemoryRecordStore::write(const std::string& name, const rt::Record& record) {
  // An earlier record of that name stays readable.
  if (fail_) return false;
  records_[name] = record;
  return true;
}

}  // namespace platform
