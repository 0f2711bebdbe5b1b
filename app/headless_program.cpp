#include "app/headless_program.h"

#include "game/flow/game_timeline.h"
#include "game/game.h"
#include "game/shared/game_actions.h"

namespace app {

const std::string& placeholderAssetBase() {
  static const std::string base = TARNELLE_DEFAULT_ASSET_BASE;
  return base;
}

std::filesystem::path saveFolder(const Settings& settings) {
  return settings.saveDir.empty() ? platform::FileRecordStore::defaultFolder() : std::filesystem::path(settings.saveDir);
}

HeadlessProgram::HeadlessProgram(const Settings& settings, const std::string& assetBase, std::ostream& traceOut,
                                 std::ostream& errors)
    : fetcher_(assetBase),
      pictures_(fetcher_),
      audio_(platform::audio::makeHeadlessAudio(fetcher_, settings.audioOut)),
      records_(saveFolder(settings)),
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
