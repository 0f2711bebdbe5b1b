// tarnelle: the game, in a window or headless under a script.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/headless_program.h"
#include "app/printable.h"
#include "app/settings.h"
#include "app/window/window.h"
#include "game/shared/game_actions.h"
#include "platform/audio/streaming_audio.h"
#include "platform/net/curl_fetcher.h"
#include "platform/pictures/fetched_pictures.h"
#include "platform/record/file_record_store.h"

namespace {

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
  auto startup = app::prepare(settings, std::cerr);
  if (!startup) return 2;
  app::HeadlessProgram program(settings, *startup, std::cout, std::cerr);
  // A driver on the other end of a pipe reads what each line did before it sends the next.
  if (settings.script == "-") program.runner().setAfterEachLine([] { std::cout.flush(); });
  int status = program.runner().run(script);
  std::cout.flush();
  return status;
}

int runWindowed(const app::Settings& settings) {
  auto startup = app::prepare(settings, std::cerr);
  if (!startup) return 2;
  platform::CurlFetcher fetcher(startup->base);  // outlives every service that fetches through it
  platform::FetchedPictures pictures(fetcher);
  // The sound device is opened once the first frame is up, before the first tick: nothing
  // sounds before then, and the window comes sooner.
  auto audio = std::make_unique<platform::audio::StreamingAudio>(fetcher, startup->maxSoundFrames);
  platform::FileRecordStore records(startup->saveFolder);
  game::setWebPages({settings.socialPage, settings.storePage});
  rt::Services services;
  services.audio = audio.get();
  services.pictures = &pictures;
  services.records = &records;
  // Quitting and opening pages are the window's own.
  return app::runWindow(settings, services, [&] { audio->attach<platform::audio::DeviceOutput>(); });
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
