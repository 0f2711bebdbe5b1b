// The whole story, explored. From the title, every control a player can tap on every stop the
// game can reach is tapped, and what follows is played out until everything stands still again.
// No moment may leave the player stuck, every stop must lead on to the end, every jump must land,
// no child may run past its end and start over, and no control may cover another.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/conversations/conversation_clip.h"
#include "game/flow/chapters_and_notebook.h"
#include "game/flow/game_timeline.h"
#include "game/flow/title_and_intro.h"
#include "game/game.h"
#include "game/investigation/funeral_home.h"
#include "game/scenery/popup_and_fanfares.h"
#include "game/scenery/reveal_toggle.h"
#include "platform/headless.h"
#include "runtime/stage.h"

namespace {

// A clip by the placements that lead to it, from the game timeline down.
using Path = std::vector<int>;

// The ending: the final conversation on the story's last frame, with its three ending controls.
constexpr std::string_view kFinal = "CopiedeDialogueEmmaAuManoir3_1079";
const std::set<std::string, std::less<>> kEndingControls = {"accueilaccueiluu2", "QUITTER2", "googlestore"};
// The title's own ways out, beside new game.
const std::set<std::string, std::less<>> kTitleEscapes = {"save1", "charge1", "QUITTERintro"};

// Families whose controls never lead on: the escapes (the options panel with its save, load,
// home and quit; the social page) and the props that only open and close themselves (notebooks,
// toggles, the bread popup, the post-its). A stop that offers only these is a dead end.
std::set<std::string, std::less<>> propsAndEscapes() {
  std::set<std::string, std::less<>> s = {std::string(game::kOptionsPanelSymbol),
                                          std::string(game::kSocialButtonSymbol),
                                          std::string(game::Copiedecallepin322_866::kSymbol),
                                          std::string(game::painBT_239::kSymbol)};
  for (const auto& r : game::notebookRows()) s.insert(std::string(r.symbol));
  for (const auto& r : game::pageFlipperRows()) s.insert(std::string(r.symbol));
  for (const auto& r : game::revealToggleRows()) s.insert(std::string(r.symbol));
  for (const auto& r : game::postItRows()) s.insert(std::string(r.symbol));
  return s;
}

// Clips that are made to play for ever: the timer, which plays its parent on at each pass, and
// the pointer follower, whose one script does not stop.
const std::set<std::string, std::less<>> kPlayForEver = {"ch2SCminuteur3_558", "ch2CSFesses1_555"};

std::string nameOf(const rt::Clip& c) { return c.symbol() + (c.name().empty() ? "" : " '" + c.name() + "'"); }

std::string where(const rt::Clip& c) {
  std::vector<const rt::Clip*> chain;
  for (const rt::Clip* k = &c; k; k = k->parent()) chain.push_back(k);
  std::string s;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const rt::Clip& k = **it;
    if (!s.empty()) s += " > ";
    s += k.parent() ? nameOf(k) + " " + std::to_string(k.frame()) : k.scene() + " " + std::to_string(k.frame());
  }
  return s;
}

Path pathOf(const rt::Clip& c) {
  Path p;
  for (const rt::Clip* k = &c; k->parent(); k = k->parent())
    p.push_back(static_cast<int>(k->placement() - k->parent()->def()->children.data()));
  std::reverse(p.begin(), p.end());
  return p;
}

rt::Clip* resolve(rt::Stage& stage, const Path& path) {
  rt::Clip* c = stage.root();
  for (int index : path) {
    if (!c || !c->def()) return nullptr;
    const rt::Placement* want = &c->def()->children[static_cast<std::size_t>(index)];
    rt::Clip* next = nullptr;
    for (rt::Clip* k : c->children())
      if (k->placement() == want) next = k;
    c = next;
  }
  return c;
}

// How to bring a moment back: a start (start-up, or a frame of the game timeline loaded as a save
// loads it) and the controls tapped since, each followed by playing out what follows.
struct Recipe {
  std::string scene;  // empty: from start-up
  int frame = 0;
  std::vector<Path> taps;
};

struct Node {
  std::string where;
  Recipe recipe;
  std::vector<std::size_t> next;
  bool end = false;
  bool still = true;  // everything stood still within the budget
  std::size_t controls = 0;
};

class Explorer : public rt::StageObserver {
 public:
  // Longer than any run of the game between two stops (the intro film plays some 1,900 frames).
  static constexpr int kBudget = 6000;

  Explorer() : props_(propsAndEscapes()) {}

  void wrapped(const rt::Clip& c) override {
    if (!kPlayForEver.count(c.symbol()))
      problems.insert(where(c) + ": ran past its last frame and started over at its frame 1");
  }
  void missedFrame(const rt::Clip& c, const std::string& target) override {
    problems.insert(where(c) + ": jumps to " + target + ", which it does not have");
  }

  std::unique_ptr<rt::Stage> make(const Recipe& r) {
    rt::Services services;
    services.records = &records_;
    services.system = &system_;
    auto stage = std::make_unique<rt::Stage>(game::library(), game::behaviours(), services);
    stage->setObserver(this);
    stage->start(game::kGameTimelineSymbol);
    if (!r.scene.empty()) {
      stage->root()->gotoAndStop(211, "ouverture");  // the sound bank, as on every way into the story
      stage->root()->gotoAndStop(r.frame, r.scene);
    }
    settle(*stage);
    for (const Path& p : r.taps) {
      tap(*stage, p);
      settle(*stage);
    }
    return stage;
  }

  // Ticks until nothing that can move plays, at most kBudget ticks; false when it never stands
  // still.
  bool settle(rt::Stage& stage) {
    for (int i = 0; i < kBudget; ++i) {
      if (!moving(stage)) return true;
      stage.tick();
      note(stage);
      meet(stage);
    }
    return !moving(stage);
  }

  static bool moving(const rt::Stage& stage) {
    bool any = false;
    stage.forEach([&](rt::Clip& c) { any = any || (c.playing() && c.totalFrames() > 1); });
    return any;
  }

  // What the moment is: every clip of more than one frame, where it stands and whether it plays.
  static std::string signature(const rt::Stage& stage) {
    std::string s;
    stage.forEach([&](rt::Clip& c) {
      if (c.totalFrames() <= 1) return;
      for (int i : pathOf(c)) s += std::to_string(i) + ".";
      s += "=" + std::to_string(c.absoluteFrame()) + (c.playing() ? "p;" : "s;");
    });
    return s;
  }

  bool excluded(const rt::Clip& c) const {
    for (const rt::Clip* k = &c; k; k = k->parent())
      if (props_.count(k->symbol())) return true;
    if (c.parent() == c.stage().root() && c.stage().root()->scene() == "intro" && kTitleEscapes.count(c.name()))
      return true;
    return c.parent() && c.parent()->symbol() == kFinal && kEndingControls.count(c.name());
  }

  // Where a player taps a control: the middle of its own box, or of the topmost part of it that
  // shows one (a slider is tapped on its handle or its bar); none when every such point lies under
  // something else.
  static std::optional<rt::Point> tapPoint(const rt::Stage& stage, const rt::Clip& c) {
    std::vector<const rt::Clip*> parts;
    std::function<void(const rt::Clip&)> collect = [&](const rt::Clip& k) {
      if (!k.visible()) return;
      parts.push_back(&k);
      for (const rt::Clip* child : k.children()) collect(*child);
    };
    collect(c);
    std::reverse(parts.begin() + 1, parts.end());  // the clip itself first, then its topmost parts
    for (const rt::Clip* k : parts) {
      if (k->width() <= 0 || k->height() <= 0) continue;
      rt::Point o = k->stageOrigin();
      rt::Point at{o.x + k->width() / 2, o.y + k->height() / 2};
      for (const rt::Clip* h = stage.hitTest(at); h; h = h->parent())
        if (h == &c) return at;
    }
    return std::nullopt;
  }

  void tap(rt::Stage& stage, const Path& p) {
    rt::Clip* c = resolve(stage, p);
    if (!c) return;
    std::optional<rt::Point> at = tapPoint(stage, *c);
    if (!at) return;
    stage.press(*at);
    stage.release(*at);
    note(stage);
  }

  // The game timeline's frames as they are entered, by a jump or by playing on.
  void note(const rt::Stage& stage) { entered.insert(stage.root()->scene() + " " + std::to_string(stage.root()->frame())); }

  // The controls that may lead on, topmost last; a control that another covers is a problem.
  std::vector<Path> waysOn(rt::Stage& stage) {
    std::vector<Path> out;
    stage.forEach([&](rt::Clip& c) {
      if (!c.parent() || !c.shown() || !c.handles(rt::Event::Tap) || excluded(c)) return;
      if (!tapPoint(stage, c)) {
        std::optional<rt::Rect> b = c.stageBounds();
        const rt::Clip* over = b ? stage.hitTest({b->x + b->w / 2, b->y + b->h / 2}) : nullptr;
        problems.insert(where(c) + ": covered by " + (over ? where(*over) : std::string("nothing")) +
                        ", so a tap cannot reach it");
        return;
      }
      out.push_back(pathOf(c));
    });
    return out;
  }

  static bool atTheEnd(const rt::Stage& stage) {
    const rt::Clip& root = *stage.root();
    if (root.scene() != "chercherTom" || root.frame() != 40) return false;
    bool offered = false;
    for (const rt::Clip* c : root.children())
      if (c->symbol() == kFinal && c->frame() == 150) {
        std::size_t live = 0;
        for (const rt::Clip* k : c->children())
          if (kEndingControls.count(k->name()) && k->shown() && k->handles(rt::Event::Tap)) ++live;
        offered = live == kEndingControls.size();
      }
    return offered;
  }

  void meet(const rt::Stage& stage) {
    stage.forEach([&](rt::Clip& c) { met.insert(c.symbol()); });
  }

  std::size_t add(const rt::Stage& stage, Recipe recipe, bool still) {
    std::string sig = signature(stage);
    auto it = ids_.find(sig);
    if (it != ids_.end()) return it->second;
    Node n;
    n.where = where(*stage.root());
    for (const rt::Clip* c = stage.root(); c;) {  // the deepest stopped clip that is no prop
      const rt::Clip* deeper = nullptr;
      for (const rt::Clip* k : c->children())
        if (k->totalFrames() > 1 && !excluded(*k)) deeper = k;
      if (!deeper) {
        n.where = where(*c);
        break;
      }
      c = deeper;
    }
    n.recipe = std::move(recipe);
    n.still = still;
    nodes.push_back(std::move(n));
    ids_[sig] = nodes.size() - 1;
    queue_.push_back(nodes.size() - 1);
    return nodes.size() - 1;
  }

  // A way back to the same moment that starts from the frame itself, when loading that frame
  // gives exactly this moment.
  bool loadsAsIs(const rt::Stage& stage) {
    const rt::Clip& root = *stage.root();
    const std::string key = root.scene() + " " + std::to_string(root.frame());
    auto it = loaded_.find(key);
    if (it == loaded_.end()) {
      auto fresh = make({root.scene(), root.frame(), {}});
      it = loaded_.emplace(key, signature(*fresh)).first;
    }
    return it->second == signature(stage);
  }

  void explore() {
    {
      auto stage = make({});
      meet(*stage);
      add(*stage, {}, true);
    }
    while (!queue_.empty()) {
      const std::size_t id = queue_.front();
      queue_.pop_front();
      auto stage = make(nodes[id].recipe);
      nodes[id].end = atTheEnd(*stage);
      // The final conversation offers its ending controls on every pass through its frame 150.
      for (const rt::Clip* c : stage->root()->children())
        if (c->symbol() == kFinal && c->frame() == 150 && !nodes[id].end)
          problems.insert(where(*c) + ": the ending controls are not all offered");
      std::vector<Path> ways = waysOn(*stage);
      nodes[id].controls = ways.size();
      for (const Path& way : ways) {
        auto after = make(nodes[id].recipe);
        const std::string before = after->root()->scene() + " " + std::to_string(after->root()->frame());
        tap(*after, way);
        bool still = settle(*after);
        meet(*after);
        const rt::Clip& root = *after->root();
        Recipe r = nodes[id].recipe;
        r.taps.push_back(way);
        if (root.scene() + " " + std::to_string(root.frame()) != before && !root.playing() && loadsAsIs(*after))
          r = {root.scene(), root.frame(), {}};
        std::size_t to = add(*after, std::move(r), still);
        nodes[id].next.push_back(to);
      }
    }
  }

  std::vector<Node> nodes;
  std::set<std::string> problems;
  std::set<std::string> met;
  std::set<std::string> entered;

 private:
  std::set<std::string, std::less<>> props_;
  platform::MemoryRecordStore records_;
  platform::RecordingSystem system_;
  std::map<std::string, std::size_t> ids_;
  std::map<std::string, std::string> loaded_;
  std::deque<std::size_t> queue_;
};

class StoryAudit : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    explorer_ = new Explorer;
    explorer_->explore();
  }
  static void TearDownTestSuite() {
    delete explorer_;
    explorer_ = nullptr;
  }
  static Explorer* explorer_;
};
Explorer* StoryAudit::explorer_ = nullptr;

TEST_F(StoryAudit, EveryMomentTheGameReachesStandsStillAndOffersAWayOn) {
  const Explorer& e = *explorer_;
  std::cout << "explored " << e.nodes.size() << " moments of the story\n";
  ASSERT_GT(e.nodes.size(), 100u);
  for (const Node& n : e.nodes) {
    if (!n.still) ADD_FAILURE() << n.where << ": never stands still";
    if (n.controls == 0 && !n.end) ADD_FAILURE() << n.where << ": a dead end: everything stopped and no way on";
  }
}

TEST_F(StoryAudit, FromEveryMomentTheEndCanBeReached) {
  const Explorer& e = *explorer_;
  std::vector<std::vector<std::size_t>> back(e.nodes.size());
  std::deque<std::size_t> todo;
  std::vector<bool> reaches(e.nodes.size(), false);
  for (std::size_t i = 0; i < e.nodes.size(); ++i) {
    for (std::size_t j : e.nodes[i].next) back[j].push_back(i);
    if (e.nodes[i].end) {
      reaches[i] = true;
      todo.push_back(i);
    }
  }
  ASSERT_FALSE(todo.empty()) << "the final conversation never offers its ending controls";
  while (!todo.empty()) {
    std::size_t j = todo.front();
    todo.pop_front();
    for (std::size_t i : back[j])
      if (!reaches[i]) {
        reaches[i] = true;
        todo.push_back(i);
      }
  }
  for (std::size_t i = 0; i < e.nodes.size(); ++i)
    if (!reaches[i] && e.nodes[i].controls > 0) ADD_FAILURE() << e.nodes[i].where << ": no way from here leads to the end";
}

TEST_F(StoryAudit, NoJumpMissesNoChildStartsOverAndNoControlIsCovered) {
  for (const std::string& p : explorer_->problems) ADD_FAILURE() << p;
}

TEST_F(StoryAudit, TheFramesNothingReachesAreReportedAsUnreachable) {
  const Explorer& e = *explorer_;
  const rt::SymbolDef& def = *game::library().find(game::kGameTimelineSymbol);
  const std::set<std::string>& reached = e.entered;
  // Every frame where play stops: those the options panel stands on.
  std::set<std::string> stops;
  for (const rt::Placement& p : def.children)
    if (p.symbol == game::kOptionsPanelSymbol)
      for (int f = p.first; f <= p.last; ++f) {
        int start = 0;
        for (const rt::SceneDef& s : def.scenes) {
          if (f <= start + s.frames) {
            stops.insert(s.name + " " + std::to_string(f - start));
            break;
          }
          start += s.frames;
        }
      }
  std::set<std::string> unreachable;
  for (const std::string& s : stops)
    if (!reached.count(s)) unreachable.insert(s);
  for (const std::string& s : unreachable) std::cout << "unreachable: " << s << "\n";
  // No exit, hand-back or play-on leads to these: each lies after a frame that stops, and no
  // exit names it.
  EXPECT_EQ(unreachable, (std::set<std::string>{"crime 27", "crime 35", "crime 38", "crime 39", "chercherTom 30"}));
}

TEST_F(StoryAudit, EveryClipWithCodeStandsWhereAPlayerMeetsIt) {
  const Explorer& e = *explorer_;
  // What the props and the panel hold is met when a player opens them; they are not explored.
  const auto props = propsAndEscapes();
  std::set<std::string> met = e.met;
  for (bool grew = true; grew;) {
    grew = false;
    for (const std::string& s : std::set<std::string>(met))
      if (const rt::SymbolDef* d = game::library().find(s); d && props.count(s))
        for (const rt::Placement& p : d->children)
          if (!p.symbol.empty() && met.insert(p.symbol).second) grew = true;
  }
  for (const std::string& symbol : game::behaviours().symbols())
    if (!met.count(symbol)) ADD_FAILURE() << symbol << " has code but stands nowhere a player meets it";
}

}  // namespace
