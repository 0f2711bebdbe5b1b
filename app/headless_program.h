#pragma once
// The headless program as `tarnelle --headless` runs it: the real fetcher, pictures, sound and
// saved record around the game's stage, with the trace written to a stream. Benchmarks and
// tests build this same one, so that they measure what the program does.
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "app/script_runner.h"
#include "app/settings.h"
#include "platform/audio/streaming_audio.h"
#include "platform/headless.h"
#include "platform/net/curl_fetcher.h"
#include "platform/pictures/fetched_pictures.h"
#include "platform/record/file_record_store.h"
#include "runtime/stage.h"

namespace app {

/// The base address of the placeholder folder the build makes.
const std::string& placeholderAssetBase();

/// The saved record's folder the settings name, or the per-user one.
std::filesystem::path saveFolder(const Settings& settings);

class HeadlessProgram {
 public:
  /// `assetBase` is a checked base address (see `assetBaseUrl`). The stage is started.
  HeadlessProgram(const Settings& settings, const std::string& assetBase, std::ostream& traceOut,
                  std::ostream& errors);
  HeadlessProgram(const HeadlessProgram&) = delete;
  HeadlessProgram& operator=(const HeadlessProgram&) = delete;

  rt::Stage& stage() { return stage_; }
  ScriptRunner& runner() { return runner_; }
  platform::CurlFetcher& fetcher() { return fetcher_; }
  platform::audio::StreamingAudio& audio() { return *audio_; }
  bool quitRequested() const { return system_.quitRequested(); }

 private:
  rt::Services services();

  // Declared first so that it outlives every service that fetches through it.
  platform::CurlFetcher fetcher_;
  platform::FetchedPictures pictures_;
  // Sounds are decoded for real and mixed when something listens (--audio-out).
  std::unique_ptr<platform::audio::StreamingAudio> audio_;
  platform::FileRecordStore records_;
  platform::RecordingSystem system_;
  StreamTrace trace_;
  rt::Stage stage_;
  ScriptRunner runner_;
};

}  // namespace app
