/*
 * Ties a clip's named sound to the audio service: create() loads a sound, play() starts it and
 * remembers the playback, stop() ends that playback. Each call fetches the service anew and still
 * traces when there is none.
 */
#include "game/shared/sound_cue.h"

#include "runtime/stage.h"

namespace game {

SoundCue::SoundCue(rt::Clip& owner, std::string name, std::string request)
    : owner_(owner), name_(std::move(name)), request_(std::move(request)) {
  // `clicclic4` gets the request name `clicclic4adresse`.
  if (request_.empty()) request_ = name_ + "adresse";
}

void SoundCue::create(std::string_view path) {
  rt::Stage& stage = owner_.stage();
  path_ = path;
  created_ = true;
  if (stage.tracing()) {
    stage.trace("sound create " + owner_.symbol() + " " + name_ + " " + path_);
    stage.trace("fetch " + path_);
  }
  rt::AudioService* audio = stage.services().audio;
  // Without audio the cue still counts as created, with sound 0, and its plays trace `none`.
  sound_ = audio ? audio->load(path_) : 0;
}

void SoundCue::play(int loops) {
  rt::Stage& stage = owner_.stage();
  rt::AudioService* audio = stage.services().audio;
  rt::PlaybackId id = 0;
  if (created_ && audio) id = audio->play(sound_, loops);
  if (stage.tracing())
    stage.trace("sound play " + owner_.symbol() + " " + name_ + " loops=" + std::to_string(loops) +
                (id ? " #" + std::to_string(id) : std::string(" none")));
  // A play before create() leaves the channel alone; one that fails afterwards stores 0, so stop()
  // then has nothing to end.
  if (created_) channel_ = id;
}

void SoundCue::stop() {
  rt::Stage& stage = owner_.stage();
  if (stage.tracing())
    stage.trace("sound stop " + owner_.symbol() + " " + name_ + " " +
                (channel_ ? "#" + std::to_string(channel_) : std::string("none")));
  // The id is kept after stopping, so a second stop() passes the same one again.
  if (channel_)
    if (rt::AudioService* audio = stage.services().audio) audio->stop(channel_);
}

void StopAllSounds(rt::Clip& anyClip) {
  rt::Stage& stage = anyClip.stage();
  if (stage.tracing()) stage.trace("sound stopall");
  if (rt::AudioService* audio = stage.services().audio) audio->stopAll();
}

}  // namespace game
