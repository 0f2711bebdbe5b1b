#pragma once
// The headless program as `tarnelle --headless` runs it: the real fetcher, pictures, sound and
// saved record around the game's stage, with the trace written to a stream. Benchmarks and
// tests build this same one, so that they measure what the program does.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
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

/// What both ways of running start from: the asset base and the save folder, checked.
struct Startup {
  std::string base;
  std::filesystem::path saveFolder;
  std::size_t maxSoundFrames = 0;
};

/// Nothing, with the message on `errors`, when the asset base is refused; warnings that do not
/// stop the game go to `errors` too.
std::optional<Startup> prepare(const Settings& settings, std::ostream& errors);

class HeadlessProgram {
 public:
  /// The stage is started.
  HeadlessProgram(const Settings& settings, const Startup& startup, std::ostream& traceOut, std::ostream& errors);
  HeadlessProgram(const HeadlessProgram&) = delete;
  HeadlessProgram& operator=(const HeadlessProgram&) = delete;

  rt::Stage& stage() { return stage_; }
  ScriptRunner& runner() { return runner_; }
  platform::CurlFetcher& fetcher() { return fetcher_; }
  platform::audio::StreamingAudio& audio() { return *audio_; }
  platform::FetchedPictures& pictures() { return pictures_; }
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
