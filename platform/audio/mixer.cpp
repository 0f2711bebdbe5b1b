#include "platform/audio/mixer.h"

#include <algorithm>

#include "platform/audio/sample_loops.h"

namespace platform::audio {

namespace {
// Room for the voices the game stacks, so that the renderer does not allocate as they come.
constexpr std::size_t kUsualVoices = 64;
}  // namespace

Mixer::Mixer() {
  commands_.reserve(kUsualVoices);
  ended_.reserve(kUsualVoices);
  letGo_.reserve(kUsualVoices);
  inbox_.reserve(kUsualVoices);
  voices_.reserve(kUsualVoices);
  retired_.reserve(kUsualVoices);
  pieces_.reserve(4 * kUsualVoices);
}

// --- the game's side

void Mixer::play(rt::PlaybackId id, std::shared_ptr<const DecodedSound> sound, int loops) {
  if (!sound || loops < 1) return;
  collectEnded();
  live_.push_back(id);
  std::lock_guard lock(exchange_);
  commands_.push_back({Command::Kind::Play, id, std::move(sound), loops});
}

void Mixer::stop(rt::PlaybackId id) {
  collectEnded();
  if (std::find(live_.begin(), live_.end(), id) == live_.end()) return;  // nothing to stop
  std::erase(live_, id);
  std::lock_guard lock(exchange_);
  commands_.push_back({Command::Kind::Stop, id, nullptr, 0});
}

void Mixer::stopAll() {
  collectEnded();
  live_.clear();
  std::lock_guard lock(exchange_);
  commands_.clear();  // plays not yet taken would be stopped at once
  commands_.push_back({Command::Kind::StopAll, 0, nullptr, 0});
}

std::size_t Mixer::voices() const {
  collectEnded();
  return live_.size();
}

bool Mixer::sounding(rt::PlaybackId id) const {
  collectEnded();
  return std::find(live_.begin(), live_.end(), id) != live_.end();
}

void Mixer::collectEnded() const {
  {
    std::lock_guard lock(exchange_);
    if (ended_.empty()) return;
    letGo_.swap(ended_);
  }
  for (const Ended& e : letGo_) std::erase(live_, e.id);
  letGo_.clear();  // the sounds they held go here, on the game's thread
}

// --- the renderer's side

void Mixer::pull(float* out, std::size_t frames) {
  std::fill(out, out + frames * kOutputChannels, 0.f);
  render(out, frames);
  clampSamples(out, frames * kOutputChannels);
}

void Mixer::skip(std::size_t frames) { render(nullptr, frames); }

template <class Keep>
void Mixer::advanceAll(Keep keep) {
  std::erase_if(voices_, [&](Voice& v) {
    if (keep(v)) return false;
    retire(v);
    return true;
  });
}

void Mixer::render(float* out, std::size_t frames) {
  takeCommands();
  advanceAll([&](Voice& v) { return advance(v, out, frames); });
  handBack();
}

void Mixer::pullPcm16(std::int16_t* out, std::size_t frames) {
  takeCommands();
  const std::size_t n = frames * kOutputChannels;
  const bool whole = std::all_of(voices_.begin(), voices_.end(), [](Voice& v) {
    if (!v.samples) v.samples = v.sound->completeSamples(v.total);
    return v.samples != nullptr;
  });
  if (whole) {
    // Whole numbers summed and held to what the floats' clamp gives: the same numbers.
    pieces_.clear();
    advanceAll([&](Voice& v) { return advanceWhole(v, frames); });
    // Cut where a voice's stretch starts or ends (a loop's turn, a sound's end): between two
    // cuts the same stretches sound, and are mixed in one pass, every voice at once.
    cuts_.clear();
    cuts_.push_back(0);
    cuts_.push_back(n);
    for (const Piece& p : pieces_) {
      cuts_.push_back(p.at);
      cuts_.push_back(p.at + p.samples);
    }
    std::sort(cuts_.begin(), cuts_.end());
    cuts_.erase(std::unique(cuts_.begin(), cuts_.end()), cuts_.end());
    for (std::size_t c = 0; c + 1 < cuts_.size(); ++c) {
      const std::size_t lo = cuts_[c], hi = cuts_[c + 1];
      sources_.clear();
      for (const Piece& p : pieces_)
        if (p.at <= lo && p.at + p.samples >= hi) sources_.push_back(p.from + (lo - p.at));
      mixPcm16(sources_.data(), sources_.size(), out + lo, hi - lo);
    }
  } else {
    floats_.assign(n, 0.f);
    advanceAll([&](Voice& v) { return advance(v, floats_.data(), frames); });
    toPcm16(floats_.data(), out, n);
  }
  handBack();
}

void Mixer::takeCommands() {
  {
    std::unique_lock lock(exchange_, std::try_to_lock);
    if (!lock.owns_lock() || commands_.empty()) return;
    inbox_.swap(commands_);
  }
  for (Command& c : inbox_) {
    switch (c.kind) {
      case Command::Kind::Play:
        voices_.push_back({c.id, std::move(c.sound), 0, c.loops});
        break;
      case Command::Kind::Stop:
        std::erase_if(voices_, [&](Voice& v) {
          if (v.id != c.id) return false;
          retire(v);
          return true;
        });
        break;
      case Command::Kind::StopAll:
        for (Voice& v : voices_) retire(v);
        voices_.clear();
        break;
    }
  }
  inbox_.clear();
}

void Mixer::retire(Voice& voice) { retired_.push_back({voice.id, std::move(voice.sound)}); }

void Mixer::handBack() {
  if (retired_.empty()) return;
  std::unique_lock lock(exchange_, std::try_to_lock);
  if (!lock.owns_lock()) return;  // the next call hands them back
  if (ended_.empty()) {
    ended_.swap(retired_);
  } else {
    for (Ended& e : retired_) ended_.push_back(std::move(e));
    retired_.clear();
  }
}

bool Mixer::advanceWhole(Voice& voice, std::size_t frames) {
  std::size_t done = 0;
  while (done < frames) {
    const std::size_t got = std::min(frames - done, voice.total - voice.position);
    if (got > 0)
      pieces_.push_back({voice.samples + voice.position * kOutputChannels, done * kOutputChannels, got * kOutputChannels});
    voice.position += got;
    done += got;
    if (done == frames) break;
    // The complete file has been sounded once more.
    if (--voice.loopsLeft <= 0 || voice.total == 0) return false;
    voice.position = 0;
  }
  return true;
}

bool Mixer::advance(Voice& voice, float* out, std::size_t frames) {
  if (!voice.samples) voice.samples = voice.sound->completeSamples(voice.total);
  std::size_t done = 0;
  while (done < frames) {
    DecodedSound::State state;
    std::size_t total = 0, got = 0;
    if (voice.samples) {
      state = DecodedSound::State::Complete;
      total = voice.total;
      got = std::min(frames - done, total - voice.position);
      if (out)
        addPcm16(out + done * kOutputChannels, voice.samples + voice.position * kOutputChannels,
                 got * kOutputChannels);
    } else if (out) {
      got = voice.sound->mix(voice.position, out + done * kOutputChannels, frames - done, state, total);
    } else {
      state = voice.sound->state();
      total = voice.sound->frames();  // read after the state: once complete, the count is final
      if (state != DecodedSound::State::Failed && voice.position < total)
        got = std::min(frames - done, total - voice.position);
    }
    voice.position += got;
    done += got;
    if (done == frames) break;
    if (state == DecodedSound::State::Failed) return false;
    if (state == DecodedSound::State::Arriving) break;  // wait for the rest of the file
    // The complete file has been sounded once more.
    if (--voice.loopsLeft <= 0 || total == 0) return false;
    voice.position = 0;
    if (!voice.samples) voice.samples = voice.sound->completeSamples(voice.total);
  }
  return true;
}

}  // namespace platform::audio
