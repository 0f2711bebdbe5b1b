// What a player sees: every control is labelled in words, no name of the code shows, and the
// controls shown together never cover each other or the caption line.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "game/flow/title_and_intro.h"
#include "game/game.h"
#include "tests/harness.h"
#include "tests/screen_check.h"

namespace {

// A name of the code: a symbol or an instance name of the game.
struct CodeNames {
  std::set<std::string> names;
  CodeNames() {
    for (const auto& [name, def] : game::library().all()) {
      names.insert(name);
      for (const rt::Placement& p : def.children)
        if (!p.name.empty()) names.insert(p.name);
    }
  }
  bool internal(const std::string& text) const {
    static const std::regex numbered(R"(.*_[0-9]+$)");
    return names.count(text) > 0 || std::regex_match(text, numbered) || text.find("Copiede") != std::string::npos;
  }
};

TEST(Screen, EveryPlacedControlHasAWordedLabelAndNoCodeNameIsDrawn) {
  CodeNames code;
  for (const auto& [symbol, def] : game::library().all()) {
    EXPECT_FALSE(code.internal(def.caption)) << symbol << " is captioned " << def.caption;
    for (const rt::Placement& p : def.children) {
      const std::string where = symbol + " places " + (p.name.empty() ? p.symbol : p.name);
      bool usedAsButton = p.kind == rt::Kind::Clip && p.symbol.empty() && p.w > 0 && p.h > 0;
      if (p.kind == rt::Kind::Button || usedAsButton) {
        EXPECT_FALSE(p.label.empty()) << where;
      }
      if (!p.label.empty()) {
        EXPECT_FALSE(code.internal(p.label)) << where << " labelled " << p.label;
      }
    }
  }
}

// Every frame of the game timeline where play stops, loaded as a save loads it: the title, the
// walk, the places and the hand-off frames with whatever stands on them when they are entered.
TEST(Screen, NoStopOfTheGameShowsControlsOverEachOtherOrUnderTheCaption) {
  harness::StartedGame g;
  const rt::SymbolDef& def = *g.root().def();
  std::set<int> stops;
  for (const rt::Placement& p : def.children)
    if (p.symbol == game::kOptionsPanelSymbol)
      for (int f = p.first; f <= p.last; ++f) stops.insert(f);
  stops.insert(def.absolute("intro", 2));
  for (int absolute : stops) {
    g.root().gotoAndStop(1, "intro");
    g.root().gotoAndStop(absolute);
    testing_support::expectNoScreenProblems(*g.stage);
  }
}

}  // namespace
