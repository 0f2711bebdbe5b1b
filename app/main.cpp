// tarnelle: the game, in a window or headless under a script.
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/headless_program.h"
#include "app/settings.h"
#include "app/window/window.h"
#include "game/shared/game_actions.h"
#include "platform/audio/streaming_audio.h"
#include "platform/net/curl_fetcher.h"
#include "platform/pictures/fetched_pictures.h"
#include "platform/record/file_record_store.h"

namespace {

int runHeadless(const app::Settings& settings) {
  std::string error;
  auto base = app::assetBaseUrl(settings, app::placeholderAssetBase(), error);
  if (!base) {
    std::cerr << error << "\n";
    return 2;
  }
  app::HeadlessProgram program(settings, *base, std::cout, std::cerr);
  int status;
  if (settings.script == "-") {
    status = program.runner().run(std::cin);
  } else {
    std::ifstream in(settings.script);
    if (!in) {
      std::cerr << "cannot read script " << settings.script << "\n";
      return 2;
    }
    status = program.runner().run(in);
  }
  std::cout.flush();
  return status;
}

int runWindowed(const app::Settings& settings) {
  std::string error;
  auto base = app::assetBaseUrl(settings, app::placeholderAssetBase(), error);
  if (!base) {
    std::cerr << error << "\n";
    return 2;
  }
  platform::CurlFetcher fetcher(*base);  // outlives every service that fetches through it
  platform::FetchedPictures pictures(fetcher);
  auto audio = platform::audio::makeDeviceAudio(fetcher);
  platform::FileRecordStore records(app::saveFolder(settings));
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
