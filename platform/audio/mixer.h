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

/// Two sides: the game's (play, stop, and what still sounds) and the one that renders (`pull`
/// or `skip`: the device's callback, or the headless output on the game thread). The renderer
/// owns the voices; the game's calls reach it as commands that it takes at the start of its
/// next call, and it hands back the playbacks that ended (with the sounds they held, so that
/// a sound is never freed on the device's thread). The one lock between them is only tried by
/// the renderer: when the game holds it, what it brings waits for the next call.
///
/// A playback whose file is still arriving sounds what has come so far and, on reaching the
/// end of it, waits there (silent) until more data come or the file is complete: each loop
/// therefore sounds the whole file, and loops are counted only against the complete file.
class Mixer {
 public:
  Mixer();

  // --- the game's side
  /// Starts a voice from the beginning of `sound`, `loops` times back to back.
  void play(rt::PlaybackId id, std::shared_ptr<const DecodedSound> sound, int loops);
  /// Stops one voice; harmless when it has ended or never was.
  void stop(rt::PlaybackId id);
  void stopAll();
  /// Playbacks neither stopped nor known to have ended (the renderer tells at the end of
  /// each call).
  std::size_t voices() const;
  bool sounding(rt::PlaybackId id) const;

  // --- the renderer's side: one thread at a time
  /// Writes `frames` stereo frames (interleaved floats): the sum of every voice, clamped to
  /// [-1, 1]. Voices advance; ended ones are dropped.
  void pull(float* out, std::size_t frames);
  /// As `pull`, into 16-bit samples: the numbers `toPcm16` gives for what `pull` writes. The
  /// voices are summed as whole numbers while every one of their files is complete, through
  /// floats when one is still arriving.
  void pullPcm16(std::int16_t* out, std::size_t frames);
  /// Advances every voice by `frames` frames exactly as `pull` would, mixing nothing: for when
  /// nothing listens.
  void skip(std::size_t frames);

 private:
  struct Command {
    enum class Kind { Play, Stop, StopAll } kind;
    rt::PlaybackId id = 0;
    std::shared_ptr<const DecodedSound> sound;
    int loops = 0;
  };
  struct Voice {
    rt::PlaybackId id;
    std::shared_ptr<const DecodedSound> sound;
    std::size_t position = 0;  // frame within the current pass
    int loopsLeft = 0;         // passes still to sound, this one included
    // The samples, read in place once the file is complete.
    const std::int16_t* samples = nullptr;
    std::size_t total = 0;
  };
  struct Ended {
    rt::PlaybackId id;
    std::shared_ptr<const DecodedSound> sound;
  };

  void render(float* out, std::size_t frames);
  /// Sounds `frames` frames of one voice, added into `out` unless it is null; false when the
  /// voice has ended.
  static bool advance(Voice& voice, float* out, std::size_t frames);
  /// A stretch of a complete file that a tick sounds: `samples` samples from `from`, added at
  /// sample `at` of the tick.
  struct Piece {
    const std::int16_t* from;
    std::size_t at, samples;
  };
  /// The same for a voice whose file is complete: the pieces it sounds, for `pieces_`.
  bool advanceWhole(Voice& voice, std::size_t frames);
  /// Ends the voices that `keep` says have ended, and hands back what they held.
  template <class Keep>
  void advanceAll(Keep keep);
  void takeCommands();
  void handBack();
  void retire(Voice& voice);
  void collectEnded() const;

  // Between the two sides, under `exchange_`.
  mutable std::mutex exchange_;
  std::vector<Command> commands_;
  mutable std::vector<Ended> ended_;

  // The game's side only.
  mutable std::vector<rt::PlaybackId> live_;
  mutable std::vector<Ended> letGo_;

  // The renderer's side only.
  std::vector<Command> inbox_;
  std::vector<Voice> voices_;
  std::vector<Ended> retired_;
  std::vector<float> floats_;  // pullPcm16's sum while a file arrives
  std::vector<Piece> pieces_;  // pullPcm16's stretches of complete files
  std::vector<std::size_t> cuts_;              // where they start and end
  std::vector<const std::int16_t*> sources_;  // those sounding between two cuts
};

}  // namespace platform::audio
