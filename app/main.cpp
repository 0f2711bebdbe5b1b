// tarnelle: the game, in a window or headless under a script.
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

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

int runHeadless(const app::Settings& settings) {
  std::string error;
  auto base = app::assetBaseUrl(settings, TARNELLE_DEFAULT_ASSET_BASE, error);
  if (!base) {
    std::cerr << error << "\n";
    return 2;
  }
  // Declared first so that it outlives every service that fetches through it.
  platform::CurlFetcher fetcher(*base);
  platform::FetchedPictures pictures(fetcher);
  // Sounds are decoded and mixed for real, pulled at the frame rate (into --audio-out if given).
  auto audio = platform::audio::makeHeadlessAudio(fetcher, settings.audioOut);
  platform::FileRecordStore records(settings.saveDir.empty() ? platform::FileRecordStore::defaultFolder()
                                                              : std::filesystem::path(settings.saveDir));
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
  int status;
  if (settings.script == "-") {
    // A driver on the other end of a pipe reads what each line did before it sends the next.
    runner.setAfterEachLine([] { std::cout.flush(); });
    status = runner.run(std::cin);
  } else {
    std::ifstream in(settings.script);
    if (!in) {
      std::cerr << "cannot read script " << settings.script << "\n";
      return 2;
    }
    status = runner.run(in);
  }
  std::cout.flush();
  return status;
}

int runWindowed(const app::Settings& settings) {
  std::string error;
  auto base = app::assetBaseUrl(settings, TARNELLE_DEFAULT_ASSET_BASE, error);
  if (!base) {
    std::cerr << error << "\n";
    return 2;
  }
  platform::CurlFetcher fetcher(*base);  // outlives every service that fetches through it
  platform::FetchedPictures pictures(fetcher);
  auto audio = platform::audio::makeDeviceAudio(fetcher);
  platform::FileRecordStore records(settings.saveDir.empty() ? platform::FileRecordStore::defaultFolder()
                                                              : std::filesystem::path(settings.saveDir));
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
