#pragma once
// Small helpers for drawn content: clips used as buttons and drawn art.
#include <initializer_list>
#include <string>
#include <string_view>

#include "runtime/content.h"

namespace game {

/// A placed clip that the code uses as a button: it has a hit area and a caption.
inline rt::Placement clipButton(std::string name, int first, int last, double x, double y,
                                std::string label, double w = 100, double h = 32) {
  rt::Placement p = rt::instance(std::move(name), "", first, last, x, y);
  p.w = w;
  p.h = h;
  p.kind = rt::Kind::Clip;
  p.label = std::move(label);
  return p;
}

/// Drawn art: an outlined box with a caption; it takes no taps.
inline rt::Placement drawn(std::string label, int first, int last, double x, double y, double w,
                           double h, std::string name = {}) {
  rt::Placement p = rt::shape(std::move(label), first, last, x, y, w, h);
  p.name = std::move(name);
  return p;
}

/// What a clip shows over one run of its frames.
struct Shown {
  std::string_view what;
  int first, last;
};

/// Drawn art in one box of `def`, saying in turn what each run of frames shows.
template <class Runs = std::initializer_list<Shown>>
inline void drawnInTurn(rt::SymbolDef& def, double x, double y, double w, double h, const Runs& runs) {
  for (const Shown& s : runs) def.children.push_back(drawn(std::string(s.what), s.first, s.last, x, y, w, h));
}

}  // namespace game
