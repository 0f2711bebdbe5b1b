// tarnelle: the game, in a window or headless under a script.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/printable.h"
#include "app/script_runner.h"
#include "app/settings.h"
#include "app/window/window.h"
#include "game/flow/game_timeline.h"
#include "game/game.h"
#include "game/shared/game_actions.h"
#include "platform/headless.h"
#include "platform/audio/streaming_audio.h"
#include "platform/net/curl_fetcher.h"
#include "platform/pictures/fetched_pictures.h"
#include "platform/record/file_record_store.h"

namespace {

// What both ways of running start from: the asset base and the save folder, checked.
struct Startup {
  std::string base;
  std::filesystem::path saveFolder;
  std::size_t maxSoundFrames = 0;
};

std::optional<Startup> prepare(const app::Settings& settings) {
  std::string error;
  auto base = app::assetBaseUrl(settings, TARNELLE_DEFAULT_ASSET_BASE, error);
  if (!base) {
    std::cerr << error << "\n";
    return std::nullopt;
  }
  Startup s{*base,
            settings.saveDir.empty() ? platform::FileRecordStore::defaultFolder() : std::filesystem::path(settings.saveDir),
            static_cast<std::size_t>(settings.maxSoundSeconds) * platform::audio::kOutputRate};
  // Said, not refused: the game plays on without them.
  for (const std::string& warning : app::startupWarnings(settings, s.base, s.saveFolder)) std::cerr << warning << "\n";
  return s;
}

int runHeadless(const app::Settings& settings) {
  // The script first: one that cannot be read starts no game.
  std::ifstream file;
  if (settings.script != "-") {
    const std::string name = app::printable(settings.script);
    if (std::filesystem::is_directory(settings.script)) {
      std::cerr << "cannot read script " << name << ": it is a folder\n";
      return 2;
    }
    file.open(settings.script);
    if (!file) {
      std::cerr << "cannot read script " << name << "\n";
      return 2;
    }
  }
  std::istream& script = settings.script == "-" ? std::cin : file;
  auto startup = prepare(settings);
  if (!startup) return 2;
  // Declared first so that it outlives every service that fetches through it.
  platform::CurlFetcher fetcher(startup->base);
  platform::FetchedPictures pictures(fetcher);
  // Sounds are decoded and mixed for real, pulled at the frame rate (into --audio-out if given).
  auto audio = platform::audio::makeHeadlessAudio(fetcher, settings.audioOut, startup->maxSoundFrames);
  platform::FileRecordStore records(startup->saveFolder);
  game::setWebPages({settings.socialPage, settings.storePage});
  platform::RecordingSystem system;
  app::StreamTrace trace(std::cout);
  rt::Services services;
  services.audio = audio.get();
  services.pictures = &pictures;
  services.records = &records;
  services.system = &system;
  services.trace = &trace;

  rt::Stage stage(game::library(), game::behaviours(), services);
  stage.start(game::kGameTimelineSymbol);
  app::ScriptRunner runner(stage, std::cerr, [&] { return system.quitRequested(); });
  runner.setWaitFetches([&](int ms) { fetcher.waitIdle(ms); });
  // A driver on the other end of a pipe reads what each line did before it sends the next.
  if (settings.script == "-") runner.setAfterEachLine([] { std::cout.flush(); });
  int status = runner.run(script);
  std::cout.flush();
  return status;
}

int runWindowed(const app::Settings& settings) {
  auto startup = prepare(settings);
  if (!startup) return 2;
  platform::CurlFetcher fetcher(startup->base);  // outlives every service that fetches through it
  platform::FetchedPictures pictures(fetcher);
  auto audio = platform::audio::makeDeviceAudio(fetcher, startup->maxSoundFrames);
  platform::FileRecordStore records(startup->saveFolder);
  game::setWebPages({settings.socialPage, settings.storePage});
  rt::Services services;
  services.audio = audio.get();
  services.pictures = &pictures;
  services.records = &records;
  // Quitting and opening pages are the window's own.
  return app::runWindow(settings, services);
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  auto settings = app::parseSettings(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!settings) {
    std::cerr << error << "\n";
    app::printUsage(std::cerr);
    return 2;
  }
  if (settings->help) {
    app::printUsage(std::cout);
    return 0;
  }
  if (settings->headless) return runHeadless(*settings);
  return runWindowed(*settings);
}
