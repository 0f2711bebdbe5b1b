// tarnelle: the game, in a window or headless under a script.
#include <fstream>
#include <iostream>
#include <string>

#include "app/script_runner.h"
#include "game/flow/game_timeline.h"
#include "game/game.h"
#include "platform/headless.h"

namespace {

void usage(std::ostream& out) {
  out << "usage: tarnelle [options]\n"
         "  --headless            run without a window, driven by a script\n"
         "  --script FILE         the script to run headless (- for standard input)\n"
         "  --help                this text\n";
}

int runHeadless(const std::string& scriptPath) {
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
  if (scriptPath == "-") {
    status = runner.run(std::cin);
  } else {
    std::ifstream in(scriptPath);
    if (!in) {
      std::cerr << "cannot read script " << scriptPath << "\n";
      return 2;
    }
    status = runner.run(in);
  }
  std::cout.flush();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  bool headless = false;
  std::string script;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--headless") {
      headless = true;
    } else if (a == "--script" && i + 1 < argc) {
      script = argv[++i];
    } else if (a == "--help") {
      usage(std::cout);
      return 0;
    } else {
      std::cerr << "unknown option " << a << "\n";
      usage(std::cerr);
      return 2;
    }
  }
  if (headless) {
    if (script.empty()) {
      std::cerr << "--headless needs --script FILE\n";
      return 2;
    }
    return runHeadless(script);
  }
  std::cerr << "the windowed front end is not built yet; run with --headless --script FILE\n";
  return 2;
}
