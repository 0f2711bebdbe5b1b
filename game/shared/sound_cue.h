#pragma once
// One sound of a clip: the sound object, its request, and the channel of its latest playback.
#include <string>
#include <string_view>

#include "runtime/clip.h"

namespace game {

inline constexpr std::string_view kClickPath = "/tarnelle/audio/click.mp3";

/// Loop counts the clips use; 9999 is the ambience loops' "for ever".
inline constexpr int kLoopForever = 9999;

class SoundCue {
 public:
  /// `name` is the cue's name in its clip (`clicclic4`); `request` its request field's name,
  /// by default the name followed by "adresse".
  SoundCue(rt::Clip& owner, std::string name, std::string request = {});

  /// Makes a new sound object for the path and starts fetching it. Playbacks of the former
  /// object go on; the channel keeps the former playback until the cue is played again.
  void create(std::string_view path);
  /// Starts a new playback from the start, `loops` times back to back, and keeps it in the
  /// channel. The playback the channel held before goes on, out of reach.
  void play(int loops = 1);
  /// Stops the playback the channel holds now, and no other.
  void stop();

  const std::string& name() const { return name_; }
  const std::string& request() const { return request_; }
  const std::string& path() const { return path_; }
  bool created() const { return created_; }
  rt::SoundId sound() const { return sound_; }
  rt::PlaybackId channel() const { return channel_; }

 private:
  rt::Clip& owner_;
  std::string name_;
  std::string request_;
  std::string path_;
  bool created_ = false;
  rt::SoundId sound_ = 0;
  rt::PlaybackId channel_ = 0;
};

/// A cue of the click that confirms a tap.
class ClickCue : public SoundCue {
 public:
  using SoundCue::SoundCue;
  void create() { SoundCue::create(kClickPath); }
};

/// Stops every playback of the application; cues stay playable.
void StopAllSounds(rt::Clip& anyClip);

}  // namespace game
