#pragma once
// Headless forms of the services: they record what the game asked for and model enough of
// it (playback lengths, a record in memory) for tests and scripted runs.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "runtime/services.h"

namespace platform {

/// Plays nothing; knows which playbacks would still sound, counting in ticks.
class HeadlessAudio : public rt::AudioService {
 public:
  struct Playback {
    rt::SoundId sound = 0;
    int loops = 1;
    std::uint64_t start = 0;  // tick it started on
    bool stopped = false;
  };

  /// Every file is `defaultFrames` frames long unless set otherwise.
  explicit HeadlessAudio(int defaultFrames = 48) : defaultFrames_(defaultFrames) {}
  void setLength(const std::string& path, int frames) { lengths_[path] = frames; }

  rt::SoundId load(const std::string& path) override;
  rt::PlaybackId play(rt::SoundId sound, int loops) override;
  void stop(rt::PlaybackId playback) override;
  void stopAll() override;
  void tick() override { ++now_; }

  /// Still sounding: neither stopped nor past its last loop.
  bool sounding(rt::PlaybackId playback) const;
  std::vector<rt::PlaybackId> sounding() const;
  const std::string& path(rt::SoundId sound) const { return sounds_.at(sound - 1); }
  const Playback& playback(rt::PlaybackId id) const { return playbacks_.at(id - 1); }
  std::size_t loads() const { return sounds_.size(); }
  std::size_t plays() const { return playbacks_.size(); }
  std::uint64_t now() const { return now_; }

 private:
  int length(rt::SoundId sound) const;
  int defaultFrames_;
  std::map<std::string, int> lengths_;
  std::vector<std::string> sounds_;
  std::vector<Playback> playbacks_;
  std::uint64_t now_ = 0;
};

class MemoryRecordStore : public rt::RecordStore {
 public:
  std::optional<rt::Record> read(const std::string& name) override;
  bool write(const std::string& name, const rt::Record& record) override;
  std::string lastWriteError() const override { return "the disk is full"; }
  /// Makes every later write fail, as a full disk would.
  void failWrites(bool fail) { fail_ = fail; }

 private:
  std::map<std::string, rt::Record> records_;
  bool fail_ = false;
};

/// Records quitting and opened pages instead of doing them.
class RecordingSystem : public rt::SystemService {
 public:
  void quit() override { quit_ = true; }
  void openUrl(const std::string& url) override { opened_.push_back(url); }
  bool quitRequested() const { return quit_; }
  const std::vector<std::string>& opened() const { return opened_; }

 private:
  bool quit_ = false;
  std::vector<std::string> opened_;
};

}  // namespace platform
