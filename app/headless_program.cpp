/*
 * Turns settings into a running game without a window. prepare() settles the asset base, save
 * folder and sound limit, and its result is what a HeadlessProgram is built from. The constructor
 * wires the services into the stage, gives the runner its hooks and starts the game timeline last,
 * once the web pages are set.
 */
#include "app/headless_program.h"

#include "game/flow/game_timeline.h"
#include "game/game.h"
#include "game/shared/game_actions.h"

namespace app {

std::optional<Startup> prepare(const Settings& settings, std::ostream& errors) {
  std::string error;
  // An empty --asset-base means the placeholder folder the build makes.
  auto base = assetBaseUrl(settings, TARNELLE_DEFAULT_ASSET_BASE, error);
  if (!base) {
    errors << error << "\n";
    return std::nullopt;
  }
  Startup s{*base,
            settings.saveDir.empty() ? platform::FileRecordStore::defaultFolder() : std::filesystem::path(settings.saveDir),
            static_cast<std::size_t>(settings.maxSoundSeconds) * platform::audio::kOutputRate};
  // Said, not refused: the game plays on without them.
  for (const std::string& warning : startupWarnings(settings, s.base, s.saveFolder)) errors << warning << "\n";
  return s;
}

// Members are built in the order the header declares them, not in the order of this list.
// services() is called while stage_ is being built and takes the addresses of members declared
// before it, so stage_ has to stay below them.
HeadlessProgram::HeadlessProgram(const Settings& settings, const Startup& startup, std::ostream& traceOut,
                                 std::ostream& errors)
    : fetcher_(startup.base),
      pictures_(fetcher_),
      audio_(platform::audio::makeHeadlessAudio(fetcher_, settings.audioOut, startup.maxSoundFrames)),
      records_(startup.saveFolder),
      trace_(traceOut),
      stage_(game::library(), game::behaviours(), services()),
      runner_(stage_, errors, [this] { return system_.quitRequested(); }) {
  game::setWebPages({settings.socialPage, settings.storePage});
  runner_.setWaitFetches([this](int ms) { fetcher_.waitIdle(ms); });
  stage_.start(game::kGameTimelineSymbol);
}

rt::Services HeadlessProgram::services() {
  rt::Services s;
  s.audio = audio_.get();
  s.pictures = &pictures_;
  s.records = &records_;
  s.system = &system_;
  s.trace = &trace_;
  return s;
}

}  // namespace app
