/*
 * Turns frame numbers given per scene into absolute ones when a symbol is added, so that a stored
 * definition carries a single numbering. The builders at the end only fill in plain data and check
 * nothing; a bad span shows up when the symbol holding it reaches the library.
 */
#include "runtime/content.h"

#include <stdexcept>

namespace rt {

int SymbolDef::totalFrames() const {
  int n = 0;
  for (const auto& s : scenes) n += s.frames;
  return n;
}

// With scenes of 10 and 5 frames, frame 3 of the second gives 13 and its frame 6 gives 0. An empty
// scene name means the number is already absolute, so it is only checked against the total.
int SymbolDef::absolute(std::string_view scene, int frame) const {
  if (scene.empty()) return frame >= 1 && frame <= totalFrames() ? frame : 0;
  int start = 0;
  for (const auto& s : scenes) {
    if (s.name == scene) return frame >= 1 && frame <= s.frames ? start + frame : 0;
    start += s.frames;
  }
  return 0;
}

void Library::add(SymbolDef def) {
  // Gives a symbol without scenes one frame, so that a default span of 1 to 1 resolves.
  if (def.scenes.empty()) def.scenes.push_back({"", 1});
  const std::string who = "symbol " + def.name;
  for (auto& p : def.children) {
    int a = def.absolute(p.scene, p.first), b = def.absolute(p.scene, p.last);
    if (a == 0 || b == 0 || b < a)
      throw std::invalid_argument(who + ": span of '" + p.name + "' lies outside its frames");
    p.first = a;
    p.last = b;
    // An empty scene marks the numbers as absolute; left in place, the name would make a second
    // add shift them again.
    p.scene.clear();
  }
  for (auto& l : def.labels) {
    int a = def.absolute(l.scene, l.frame);
    if (a == 0) throw std::invalid_argument(who + ": label '" + l.name + "' lies outside");
    l.frame = a;
    l.scene.clear();
  }
  // The key is a copy because the definition, its name included, is moved in the same call.
  // Replacing a symbol assigns over the stored entry: pointers from find still reach it, but
  // pointers to its old placements do not survive.
  std::string key = def.name;
  symbols_.insert_or_assign(std::move(key), std::move(def));
}

const SymbolDef* Library::find(std::string_view name) const {
  auto it = symbols_.find(name);
  return it == symbols_.end() ? nullptr : &it->second;
}

std::vector<std::string> Library::missingSymbols() const {
  std::vector<std::string> missing;
  // A missing symbol is listed once per placement, so it can appear several times.
  for (const auto& [name, def] : symbols_)
    for (const auto& p : def.children)
      if (!p.symbol.empty() && !find(p.symbol)) missing.push_back(name + " places " + p.symbol);
  return missing;
}

SymbolDef clipSymbol(std::string name, int frames, std::vector<Placement> children) {
  SymbolDef d;
  d.name = std::move(name);
  d.scenes.push_back({"", frames});
  d.children = std::move(children);
  return d;
}

Placement button(std::string name, int first, int last, double x, double y, std::string label,
                 double w, double h) {
  Placement p;
  p.name = std::move(name);
  p.first = first;
  p.last = last;
  p.x = x;
  p.y = y;
  p.w = w;
  p.h = h;
  p.kind = Kind::Button;
  p.label = std::move(label);
  return p;
}

Placement instance(std::string name, std::string symbol, int first, int last, double x,
                   double y) {
  Placement p;
  p.name = std::move(name);
  p.symbol = std::move(symbol);
  p.first = first;
  p.last = last;
  p.x = x;
  p.y = y;
  return p;
}

Placement shape(std::string label, int first, int last, double x, double y, double w, double h) {
  Placement p = instance("", "", first, last, x, y);
  p.w = w;
  p.h = h;
  p.kind = Kind::Shape;
  p.label = std::move(label);
  return p;
}

}  // namespace rt
