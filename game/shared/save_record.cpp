/*
 * Stores the game timeline's position as two text fields and turns them back into a jump. open()
 * must come first, since it supplies the stage that leads to the store and the timeline; before
 * it, saving and loading fail quietly. Reading distrusts the record: saved() checks text and
 * position, and load() jumps only to what it returns.
 */
#include "game/shared/save_record.h"

#include <charconv>
#include <string>

#include "game/flow/game_timeline.h"
#include "game/flow/title_and_intro.h"
#include "runtime/stage.h"

namespace game {

namespace {
// A frame number as the save writes it: decimal digits only, no sign, no spaces.
std::optional<int> parseFrame(const std::string& text) {
  // Nine digits at most keep the value within 999999999, which fits a 32-bit int.
  if (text.empty() || text.size() > 9) return std::nullopt;
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars reads "12a" as 12 and stops at the letter, so end must reach the end of the text.
  // It also accepts a leading minus, hence the separate sign test.
  if (ec != std::errc() || end != text.data() + text.size() || text[0] == '-' || text[0] == '+') return std::nullopt;
  return value;
}
}  // namespace

bool isSavablePosition(const rt::SymbolDef& timeline, const TimelinePosition& p) {
  int absolute = timeline.absolute(p.scene, p.frame);
  if (p.scene.empty() || absolute == 0) return false;
  if (p.scene == "intro" && p.frame == 2) return true;  // the title
  // Spans are compared in absolute frames with both ends included: for first 10 and last 12, frame
  // 12 counts and 13 does not.
  for (const rt::Placement& c : timeline.children)
    if (c.symbol == kOptionsPanelSymbol && absolute >= c.first && absolute <= c.last) return true;
  return false;
}

void SaveRecord::open(rt::Clip& anyClip) { stage_ = &anyClip.stage(); }

bool SaveRecord::save() {
  if (!stage_ || !stage_->root()) return false;
  rt::RecordStore* store = stage_->services().records;
  if (!store) return false;
  // The position is written without a check; isSavablePosition judges it when it is read back.
  TimelinePosition p = gameTimeline(*stage_->root()).position();
  rt::Record r;
  r[std::string(kSavedFrameField)] = std::to_string(p.frame);
  r[std::string(kSavedSceneField)] = p.scene;
  if (!store->write(std::string(kSaveRecordName), r)) {
    // Nothing tells the player; the trace tells a failed save from none.
    stage_->trace("save-failed " + store->lastWriteError());
    return false;
  }
  stage_->trace("save " + p.scene + " " + std::to_string(p.frame));
  return true;
}

std::optional<TimelinePosition> SaveRecord::saved() const {
  if (!stage_ || !stage_->root()) return std::nullopt;
  rt::RecordStore* store = stage_->services().records;
  if (!store) return std::nullopt;
  std::optional<rt::Record> r = store->read(std::string(kSaveRecordName));
  if (!r) return std::nullopt;
  auto frame = r->find(std::string(kSavedFrameField));
  auto scene = r->find(std::string(kSavedSceneField));
  if (frame == r->end() || scene == r->end()) return std::nullopt;
  std::optional<int> n = parseFrame(frame->second);
  if (!n) return std::nullopt;
  TimelinePosition p{*n, scene->second};
  // Checked against the timeline now on stage, so a record naming a scene or frame it lacks never
  // reaches gotoAndStop.
  if (!isSavablePosition(*stage_->root()->def(), p)) return std::nullopt;
  return p;
}

bool SaveRecord::load(const std::function<void()>& beforeJump) {
  if (!stage_) return false;
  std::optional<TimelinePosition> p = saved();
  if (!p) {
    stage_->trace("load none");
    return false;
  }
  stage_->trace("load " + p->scene + " " + std::to_string(p->frame));
  // saved() has made sure of a root, which the jump below relies on; the callback must leave it in
  // place.
  if (beforeJump) beforeJump();
  stage_->root()->gotoAndStop(p->frame, p->scene);
  return true;
}

}  // namespace game
