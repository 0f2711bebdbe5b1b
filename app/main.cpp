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
#include "platform/headless.h"

namespace {

int runHeadless(const app::Settings& settings) {
  platform::HeadlessAudio audio;
  platform::MemoryRecordStore records;
  platform::RecordingSystem system;
  app::StreamTrace trace(std::cout);
  rt::Services services;
  services.audio = &audio;
  services.records = &records;
  services.system = &system;
  services.trace = &trace;

  rt::Stage stage(game::library(), game::behaviours(), services);
  stage.start(game::kGameTimelineSymbol);
  app::ScriptRunner runner(stage, std::cerr, [&] { return system.quitRequested(); });
  int status;
  if (settings.script == "-") {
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
  // Silent sounds, no pictures and a record in memory until the real services are wired in.
  platform::HeadlessAudio audio;
  platform::MemoryRecordStore records;
  rt::Services services;
  services.audio = &audio;
  services.records = &records;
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
