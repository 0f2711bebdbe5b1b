/*
 * Runs a clip from a table: each row becomes the entry script of its frame, and the same table
 * yields the symbol with the children those scripts address by name. Entering a frame runs its cue
 * steps, then its move, and only if the clip is still there does it stop and arm its controls. A
 * tap plays its optional click, then makes its own move.
 */
#include "game/investigation/scripted_clip.h"

#include "game/scenery/placeholders.h"
#include "game/shared/tap.h"

namespace game {

std::vector<Art> artInTurn(double x, double y, double w, double h, std::initializer_list<Shown> runs) {
  std::vector<Art> art;
  for (const Shown& s : runs) art.push_back({s.first, s.last, std::string(s.what), x, y, w, h});
  return art;
}

const FrameRow* ClipTable::row(int frame) const {
  for (const FrameRow& r : rows)
    if (r.frame == frame) return &r;
  return nullptr;
}

ScriptedClip::ScriptedClip(rt::Clip& clip, const ClipTable& table)
    : Behaviour(clip), cues_(clip, table.cues) {
  // The scripts, and later the tap handlers, keep references into the table's rows, so the table
  // must outlive the clip and its rows must not change.
  for (const FrameRow& r : table.rows) clip.addFrameScript(r.frame, [this, &r] { enter(r); });
}

void ScriptedClip::enter(const FrameRow& row) {
  rt::Clip& c = clip();
  cues_.run(row.steps);  // a cue is created anew on each entry
  take(c, row.move);
  // The move may have sent this clip elsewhere, or taken it off the stage with its parent.
  if (!c.alive() || c.absoluteFrame() != row.frame) return;
  if (row.stops) c.stop();
  for (const Control& k : row.controls) {
    if (k.move.kind == Move::None) continue;  // shown, but this frame leaves it unarmed
    registerTap(c, k.name, k.handlerName(), [this, &k](rt::Clip&) {
      if (!k.click.empty()) cue(k.click).play();
      take(clip(), k.move);
    });
  }
}

rt::SymbolDef scriptedSymbol(const ClipTable& t) {
  rt::SymbolDef def = rt::clipSymbol(std::string(t.symbol), t.frames);
  def.caption = std::string(t.caption);
  for (const Picture& p : t.pictures)
    def.children.push_back(rt::instance(std::string(p.name), std::string(p.symbol), p.first, p.last, p.x, p.y));
  for (const Art& a : t.art) def.children.push_back(drawn(a.label, a.first, a.last, a.x, a.y, a.w, a.h));
  for (const Inside& i : t.inside)
    def.children.push_back(rt::instance(std::string(i.name), std::string(i.symbol), i.first, i.last, i.x, i.y));
  for (const FrameRow& r : t.rows)
    for (const Control& k : r.controls) {
      const Look& l = k.look;
      // A last frame of 0 means the row's own: a control of row 42 without one stands on 42 to 42.
      int last = l.last ? l.last : r.frame;
      std::string name(k.name);
      def.children.push_back(l.button ? rt::button(name, r.frame, last, l.x, l.y, l.label, l.w, l.h)
                                      : clipButton(name, r.frame, last, l.x, l.y, l.label, l.w, l.h));
    }
  return def;
}

}  // namespace game
