#pragma once
// The voices that sound now, summed on demand. Pure and pulled: the output asks for samples.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/decoded_sound.h"
#include "runtime/services.h"

namespace platform::audio {

/// Thread-safe between the game thread (play, stop) and the thread that pulls.
///
/// A playback whose file is still arriving sounds what has come so far and, on reaching the
/// end of it, waits there (silent) until more data come or the file is complete: each loop
/// therefore sounds the whole file, and loops are counted only against the complete file.
class Mixer {
 public:
  /// Starts a voice from the beginning of `sound`, `loops` times back to back.
  void play(rt::PlaybackId id, std::shared_ptr<const DecodedSound> sound, int loops);
  /// Stops one voice; harmless when it has ended or never was.
  void stop(rt::PlaybackId id);
  void stopAll();

  /// Writes `frames` stereo frames (interleaved floats): the sum of every voice, clamped to
  /// [-1, 1]. Voices advance; ended ones are dropped.
  void pull(float* out, std::size_t frames);

  std::size_t voices() const;
  bool sounding(rt::PlaybackId id) const;

 private:
  struct Voice {
    rt::PlaybackId id;
    std::shared_ptr<const DecodedSound> sound;
    std::size_t position;  // frame within the current pass
    int loopsLeft;         // passes still to sound, this one included
  };
  /// Mixes one voice into `out`; false when it has ended.
  static bool render(Voice& voice, float* out, std::size_t frames);

  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
};

}  // namespace platform::audio
