#pragma once
// The outside services the runtime is handed. The runtime and the game never know which
// implementation they run on: real (platform/), headless or in-memory (tests).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rt {

using SoundId = std::uint64_t;     ///< one sound object (0: none)
using PlaybackId = std::uint64_t;  ///< one playback; numbered from 1 in the order of play

/// Streamed sound by asset path ("/tarnelle/audio/click.mp3"). Nothing here may block.
class AudioService {
 public:
  virtual ~AudioService() = default;
  /// Makes a new sound object for the path and starts fetching it.
  virtual SoundId load(const std::string& path) = 0;
  /// Starts a playback at once, from the start, `loops` times back to back; it sounds as soon
  /// as data arrive. Playback ids count from 1 in the order of play.
  virtual PlaybackId play(SoundId sound, int loops) = 0;
  /// Stops one playback; harmless if it has ended or was stopped.
  virtual void stop(PlaybackId playback) = 0;
  /// Stops every playback. Fetches go on and sounds stay playable.
  virtual void stopAll() = 0;
  /// Called once per frame tick, after the game's work of that tick.
  virtual void tick() {}
};

/// A decoded picture: RGBA, 8 bits a channel, rows top to bottom.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

/// A picture being fetched. `image()` stays null until it has arrived and decoded, and for
/// ever when it fails.
class PictureHandle {
 public:
  virtual ~PictureHandle() = default;
  virtual std::shared_ptr<const Image> image() const = 0;
};

class PictureService {
 public:
  virtual ~PictureService() = default;
  /// Starts fetching a picture by asset path ("/tarnelle/images/fonds/x.jpg").
  virtual std::shared_ptr<PictureHandle> load(const std::string& path) = 0;
};

/// A named persistent record of text fields.
using Record = std::map<std::string, std::string>;

class RecordStore {
 public:
  virtual ~RecordStore() = default;
  /// The record as last written, or nothing.
  virtual std::optional<Record> read(const std::string& name) = 0;
  /// Writes the record out at once; false when it could not be written.
  virtual bool write(const std::string& name, const Record& record) = 0;
  /// Why the last write that returned false failed, in a few words.
  virtual std::string lastWriteError() const { return "the record could not be written"; }
};

/// Quitting and opening pages.
class SystemService {
 public:
  virtual ~SystemService() = default;
  virtual void quit() = 0;
  virtual void openUrl(const std::string& url) = 0;
};

/// A sink for the trace lines the headless driver prints.
class TraceSink {
 public:
  virtual ~TraceSink() = default;
  virtual void line(const std::string& text) = 0;
};

/// Everything a stage is handed. Any pointer may be null: that service is then absent.
struct Services {
  AudioService* audio = nullptr;
  PictureService* pictures = nullptr;
  RecordStore* records = nullptr;
  SystemService* system = nullptr;
  TraceSink* trace = nullptr;
};

}  // namespace rt
