// The rules of timeline playback, each shown on small clips built here.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/stage.h"

namespace {

using Log = std::vector<std::string>;

// Host: 4 frames, label "2" on frame 4; Kid (3 frames) on 2-3; Solo (1 frame) on 1-4;
// button btn on 1-3. Scenes: scene a of 3 frames and b of 5. Every frame script logs.
struct World {
  // The frame scripts made in the constructor hold this World's address, so a World must stay
  // where it was built and outlive the Stage that runs them. The tests declare the World first,
  // and C++ destroys locals in reverse order, so the Stage goes before it.
  rt::Library lib;
  rt::BehaviourRegistry reg;
  Log log;
  // Looked up each time a script runs, after its log entry is written. A case may therefore set it
  // before start-up, to catch frame 1, or later, to affect only what follows.
  std::function<void(rt::Clip&, int)> extra;  // per-case additions to a script

  World() {
    rt::SymbolDef host = rt::clipSymbol("Host", 4,
                                        {rt::instance("kid", "Kid", 2, 3), rt::instance("solo", "Solo", 1, 4),
                                         rt::button("btn", 1, 3, 0, 0, "btn")});
    // The label reads like a number but points elsewhere, so a jump by label and a jump by number
    // land on different frames.
    host.labels.push_back({"2", 4, ""});
    lib.add(host);
    lib.add(rt::clipSymbol("Kid", 3));
    lib.add(rt::clipSymbol("Solo", 1));
    rt::SymbolDef scenes;
    scenes.name = "Scenes";
    scenes.scenes = {{"a", 3}, {"b", 5}};
    lib.add(scenes);
    // Behaviours are registered from what the library holds at this moment, so a symbol added
    // after this loop would play without logging.
    for (const auto& [name, def] : lib.all()) {
      // The factory lambda outlives the loop, so it needs its own copy of the name. Before C++20 a
      // lambda cannot capture a structured binding either.
      std::string sym = name;
      int frames = def.totalFrames();
      reg.add(sym, [this, sym, frames](rt::Clip& c) {
        for (int f = 1; f <= frames; ++f)
          c.addFrameScript(f, [this, &c, sym] {
            // An entry is the symbol, the scene if there is one, and the frame within that scene:
            // "Host:3" or "Scenes:b:2". The extra hook below gets the absolute frame instead,
            // which for b:2 is 3 + 2 = 5.
            log.push_back(sym + ":" + (c.scene().empty() ? "" : c.scene() + ":") + std::to_string(c.frame()));
            if (extra) extra(c, c.absoluteFrame());
          });
        return std::make_unique<rt::Behaviour>(c);
      });
    }
  }
};

// One row of the rule table. The test starts the root symbol, clears the log, runs act and
// compares the whole log, so an entry too many fails as surely as a missing one.
struct Case {
  const char* name;
  const char* root;
  std::function<void(rt::Stage&, World&)> act;
  Log expected;  // the log after start-up's own entries
};

const Case kCases[] = {
    {"re-entry runs the script again", "Host",
     [](rt::Stage& s, World&) {
       // Frame 3 lies in the Kid's span, so each arrival from frame 1 makes a new Kid, which logs
       // Kid:1 after Host:3. Solo spans all four frames, is never made again and so adds nothing.
       s.root()->gotoAndStop(3);
       s.root()->gotoAndStop(1);
       s.root()->gotoAndStop(3);
     },
     {"Host:3", "Kid:1", "Host:1", "Host:3", "Kid:1"}},
    {"a jump to the current frame runs nothing", "Host",
     [](rt::Stage& s, World&) {
       // Start-up leaves Host playing on frame 1, so both calls name the frame it is on. No script
       // runs, yet the play state still changes, as the second call shows.
       s.root()->gotoAndStop(1);
       s.root()->gotoAndPlay(1);
       EXPECT_TRUE(s.root()->playing());
     },
     {}},
    {"a one-frame clip runs its script once", "Host",
     [](rt::Stage& s, World&) {
       // With Host held on frame 1, only Solo could log. Its one frame is first and last at once,
       // and ticking over it does not count as entering it again.
       s.root()->stop();
       for (int i = 0; i < 5; ++i) s.tick();
     },
     {}},
    {"wrapping past the last frame runs frame 1 again", "Host",
     [](rt::Stage& s, World&) {
       s.root()->gotoAndPlay(4);
       s.tick();
     },
     {"Host:4", "Host:1"}},
    {"label \"2\" is not frame 2", "Host",
     [](rt::Stage& s, World&) {
       // The string_view picks the jump by label; a plain 2 would pick the jump by frame number.
       s.root()->gotoAndStop(std::string_view("2"));
       EXPECT_EQ(s.root()->frame(), 4);
     },
     {"Host:4"}},
    {"a jump with a number stays in the current scene", "Scenes",
     [](rt::Stage& s, World&) {
       s.root()->gotoAndStop(1, "b");
       // Scene a has 3 frames, so frame 2 of b is absolute frame 5. Taken as absolute, the 2 would
       // have led back into a.
       s.root()->gotoAndStop(2);
       EXPECT_EQ(s.root()->scene(), "b");
       EXPECT_EQ(s.root()->absoluteFrame(), 5);
     },
     {"Scenes:b:1", "Scenes:b:2"}},
    {"playing past a scene's end goes on in the next scene", "Scenes",
     [](rt::Stage& s, World&) {
       s.root()->gotoAndPlay(3, "a");
       s.tick();
     },
     {"Scenes:a:3", "Scenes:b:1"}},
    {"a parent's script runs before its new child's frame 1", "Host",
     [](rt::Stage& s, World&) { s.root()->gotoAndStop(2); },
     {"Host:2", "Kid:1"}},
    {"a child made during a tick does not move in it", "Host",
     [](rt::Stage& s, World&) {
       s.tick();  // Host 1 -> 2 makes Kid at its frame 1
       EXPECT_EQ(s.root()->child("kid")->frame(), 1);
       // Stopping Host keeps it on frame 2, so the second tick moves the Kid alone and logs Kid:2
       // without a Host:3.
       s.root()->stop();
       s.tick();
     },
     {"Host:2", "Kid:1", "Kid:2"}},
    {"a clip sent to a frame earlier in the tick does not also move on in it", "Host",
     [](rt::Stage& s, World& w) {
       w.extra = [](rt::Clip& c, int f) {
         // Host's script runs before the Kid has had its turn in this tick. Frame 3 is the Kid's
         // last, so a further move in the same tick would wrap it to 1, and the check below would
         // find 1 instead of 3.
         if (c.symbol() == "Host" && f == 3) c.child("kid")->gotoAndPlay(3);
       };
       s.root()->gotoAndStop(2);
       s.root()->play();
       s.tick();  // Host 2 -> 3, whose script sends the kid to its frame 3
       EXPECT_EQ(s.root()->child("kid")->frame(), 3);
       s.root()->stop();
       s.tick();  // the next tick moves it on as usual
     },
     {"Host:2", "Kid:1", "Host:3", "Kid:3", "Kid:1"}},
    {"a child lives while its parent stays in its span", "Host",
     [](rt::Stage& s, World&) {
       s.root()->gotoAndStop(2);
       rt::Clip* kid = s.root()->child("kid");
       kid->stop();
       s.root()->gotoAndStop(3);
       // Frames 2 and 3 are both in the Kid's span, so the same object stays, still stopped where
       // it was. That is why no Kid:1 follows Host:3 in the log.
       EXPECT_EQ(s.root()->child("kid"), kid);
     },
     {"Host:2", "Kid:1", "Host:3"}},
    {"leaving the span removes a child and coming back makes it anew", "Host",
     [](rt::Stage& s, World&) {
       s.root()->gotoAndStop(2);
       s.root()->child("kid")->gotoAndStop(3);
       s.root()->gotoAndStop(4);
       EXPECT_EQ(s.root()->child("kid"), nullptr);
       s.root()->gotoAndStop(2);
       // The frame tells the old clip from the new: the old one was left on 3. Comparing pointers
       // would prove little, as a new object may get a freed address.
       EXPECT_EQ(s.root()->child("kid")->frame(), 1);
     },
     {"Host:2", "Kid:1", "Kid:3", "Host:4", "Host:2", "Kid:1"}},
    {"going to a frame and stopping stops unless its script plays on", "Host",
     [](rt::Stage& s, World& w) {
       w.extra = [](rt::Clip& c, int f) {
         // The script runs inside gotoAndStop, and its play() outlasts the stop. Frame 4 has no
         // such call, so the second jump leaves the clip stopped.
         if (c.symbol() == "Host" && f == 3) c.play();
       };
       s.root()->gotoAndStop(3);
       EXPECT_TRUE(s.root()->playing());
       s.root()->gotoAndStop(4);
       EXPECT_FALSE(s.root()->playing());
     },
     {"Host:3", "Kid:1", "Host:4"}},
    {"next and previous frame move one frame and stop", "Host",
     [](rt::Stage& s, World&) {
       // Host is playing after start-up, so the stopped state checked next comes from nextFrame
       // itself. The second prevFrame has nowhere to go: it neither wraps to frame 4 nor runs
       // frame 1 again.
       s.root()->nextFrame();
       EXPECT_FALSE(s.root()->playing());
       s.root()->prevFrame();
       s.root()->prevFrame();  // already on frame 1
     },
     {"Host:2", "Kid:1", "Host:1"}},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// Without it a failure would print the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class FrameClock : public ::testing::TestWithParam<Case> {};

TEST_P(FrameClock, Rule) {
  const Case& c = GetParam();
  World w;
  rt::Stage stage(w.lib, w.reg, {});
  stage.start(c.root);
  // Start-up logs frame 1 of the root and its children, for instance Host:1 and Solo:1, which the
  // expected logs leave out.
  w.log.clear();
  c.act(stage, w);
  EXPECT_EQ(w.log, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Rules, FrameClock, ::testing::ValuesIn(kCases), [](const auto& info) {
  std::string n;
  // Test names may hold only letters, digits and underscores, so the label case becomes
  // label__2__is_not_frame_2. Two case names must still differ after this. The cast matters
  // because isalnum is undefined for negative char values.
  for (char ch : std::string(info.param.name)) n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return n;
});

TEST(FrameClockStart, ChildrenOfFrameOneExistWhenItsScriptRuns) {
  World w;
  rt::Clip* seen = nullptr;
  w.extra = [&](rt::Clip& c, int f) {
    // The child can be looked up here although its own script has not run yet: the log below has
    // Host:1 before Solo:1.
    if (c.symbol() == "Host" && f == 1) seen = c.child("solo");
  };
  rt::Stage stage(w.lib, w.reg, {});
  stage.start("Host");
  EXPECT_NE(seen, nullptr);
  EXPECT_EQ(w.log, (Log{"Host:1", "Solo:1"}));
}

TEST(Handlers, SameNameTwiceRunsOnceAndOthersRunInOrder) {
  World w;
  rt::Stage stage(w.lib, w.reg, {});
  stage.start("Host");
  rt::Clip* btn = stage.root()->child("btn");
  std::vector<std::string> ran;
  EXPECT_TRUE(btn->on(rt::Event::Tap, "a", [&](rt::Clip&) { ran.push_back("a"); }));
  // A second registration under a taken name is refused, reported by false, and the first handler
  // stays in place.
  EXPECT_FALSE(btn->on(rt::Event::Tap, "a", [&](rt::Clip&) { ran.push_back("a again"); }));
  btn->on(rt::Event::Tap, "b", [&](rt::Clip&) { ran.push_back("b"); });
  ASSERT_TRUE(stage.tap("btn"));
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
}

TEST(Handlers, AHandlerMayChangeTheHandlersWhileTheyRun) {
  World w;
  rt::Stage stage(w.lib, w.reg, {});
  stage.start("Host");
  rt::Clip* btn = stage.root()->child("btn");
  std::vector<std::string> ran;
  // "a" takes itself and "b" off and registers "c" and, under b's name, "b2": of those only
  // the new ones run, and only from the next tap on.
  btn->on(rt::Event::Tap, "a", [&](rt::Clip& c) {
    c.off(rt::Event::Tap, "a");
    c.off(rt::Event::Tap, "b");
    EXPECT_TRUE(c.on(rt::Event::Tap, "c", [&](rt::Clip&) { ran.push_back("c"); }));
    // Taking "b" off frees its name at once, so this registration succeeds even while the tap is
    // still being handled.
    EXPECT_TRUE(c.on(rt::Event::Tap, "b", [&](rt::Clip&) { ran.push_back("b2"); }));
    EXPECT_FALSE(c.hasHandler(rt::Event::Tap, "a"));
    ran.push_back("a");  // still running after taking itself off
  });
  btn->on(rt::Event::Tap, "b", [&](rt::Clip&) { ran.push_back("b"); });
  ASSERT_TRUE(stage.tap("btn"));
  EXPECT_EQ(ran, (std::vector<std::string>{"a"}));
  ASSERT_TRUE(stage.tap("btn"));
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "c", "b2"}));
  // The same on the stage's own handlers.
  int drops = 0;
  stage.on(rt::Event::Release, "drop", *btn, [&](rt::Clip&) {
    ++drops;
    stage.off(rt::Event::Release, "drop");
    stage.on(rt::Event::Release, "drop", *btn, [&](rt::Clip&) { drops += 10; });
  });
  stage.release({500, 390});
  stage.release({500, 390});
  // The first release adds 1 and the second adds 10. Had the replacement also run in the release
  // that registered it, the sum would be 21.
  EXPECT_EQ(drops, 11);
}

TEST(Handlers, AnInstanceOverSeveralFramesKeepsWhatEachRegistered) {
  World w;
  std::vector<std::string> ran;
  w.extra = [&](rt::Clip& c, int f) {
    if (c.symbol() != "Host" || f > 2) return;
    std::string h = "h" + std::to_string(f);
    // h is local to this script call, so the handler takes a copy; ran lives as long as the test
    // and is taken by reference.
    c.child("btn")->on(rt::Event::Tap, h, [&ran, h](rt::Clip&) { ran.push_back(h); });
  };
  rt::Stage stage(w.lib, w.reg, {});
  stage.start("Host");
  stage.root()->gotoAndStop(2);
  stage.root()->gotoAndStop(3);
  ASSERT_TRUE(stage.tap("btn"));
  EXPECT_EQ(ran, (std::vector<std::string>{"h1", "h2"}));
  // Off the span the instance and its handlers are gone; back on it, a new one has only
  // what frame 1 registers.
  stage.root()->gotoAndStop(4);
  // The button's span ends at frame 3, so on frame 4 there is no instance to tap.
  EXPECT_FALSE(stage.tap("btn"));
  stage.root()->gotoAndStop(1);
  ran.clear();
  ASSERT_TRUE(stage.tap("btn"));
  EXPECT_EQ(ran, (std::vector<std::string>{"h1"}));
}

TEST(Handlers, AHiddenInstanceCannotBeTapped) {
  World w;
  rt::Stage stage(w.lib, w.reg, {});
  stage.start("Host");
  stage.root()->child("btn")->setVisible(false);
  EXPECT_FALSE(stage.tap("btn"));
}

TEST(Removal, AChildThatMovesItsParentFromItsOwnScriptIsRemovedSafely) {
  World w;
  bool ranToTheEnd = false;
  w.extra = [&](rt::Clip& c, int f) {
    if (c.symbol() != "Kid" || f != 2) return;
    // Host stands stopped on 2, so the tick moves only the Kid, from 1 to 2. This call then takes
    // Host to 4, outside the Kid's span, and logs Host:4 before the Kid's script has returned.
    c.parent()->gotoAndStop(4);  // the hand-back removes this very clip
    EXPECT_FALSE(c.alive());
    c.setText("still here");     // its memory stays valid until the call returns
    ranToTheEnd = c.text() == "still here";
  };
  rt::Stage stage(w.lib, w.reg, {});
  stage.start("Host");
  w.log.clear();
  stage.root()->gotoAndStop(2);
  stage.tick();  // Kid 1 -> 2
  EXPECT_TRUE(ranToTheEnd);
  EXPECT_EQ(stage.root()->frame(), 4);
  EXPECT_EQ(stage.root()->child("kid"), nullptr);
  EXPECT_EQ(w.log, (Log{"Host:2", "Kid:1", "Kid:2", "Host:4"}));
}

TEST(Removal, AHandlerThatRemovesItsOwnButtonRunsToItsEnd) {
  World w;
  rt::Stage stage(w.lib, w.reg, {});
  stage.start("Host");
  int after = 0;
  stage.root()->child("btn")->on(rt::Event::Tap, "leave", [&](rt::Clip& b) {
    b.parent()->gotoAndStop(4);
    // Zero would mean the handler never got past the jump, 1 that the button was still alive, 2
    // that it was removed while its handler went on.
    after = b.alive() ? 1 : 2;
  });
  ASSERT_TRUE(stage.tap("btn"));
  EXPECT_EQ(after, 2);
}

TEST(Pointer, ATapIsAPressAndAReleaseOnTheSameClip) {
  World w;
  rt::Stage stage(w.lib, w.reg, {});
  stage.start("Host");
  rt::Clip* btn = stage.root()->child("btn");
  btn->setPosition(10, 10);
  int taps = 0;
  btn->on(rt::Event::Tap, "t", [&](rt::Clip&) { ++taps; });
  stage.press({20, 20});
  stage.release({20, 20});
  stage.press({20, 20});
  stage.release({300, 300});  // released elsewhere: no tap
  // Pressed off the button and released on it: no tap either, which leaves one out of three pairs.
  stage.press({300, 300});
  stage.release({20, 20});
  EXPECT_EQ(taps, 1);
}

TEST(Pointer, ADragKeepsItsOffsetAndItsBounds) {
  World w;
  rt::Stage stage(w.lib, w.reg, {});
  stage.start("Host");
  rt::Clip* btn = stage.root()->child("btn");
  btn->setPosition(10, 10);
  stage.press({15, 15});
  btn->startDrag();
  // The press was 5 right of and 5 below the button's corner, so the pointer at (115, 65) puts the
  // button at (110, 60).
  stage.move({115, 65});
  EXPECT_DOUBLE_EQ(btn->x(), 110);
  EXPECT_DOUBLE_EQ(btn->y(), 60);
  btn->stopDrag();
  stage.press({115, 65});
  rt::DragBounds b{0, 0, 0, -50};  // a vertical track above the origin
  btn->setPosition(0, 0);
  btn->startDrag(&b);
  // The pointer goes far past both limits. The track has no width, so x stays 0; its last value is
  // negative, so y may run from 0 up to -50 and stops there.
  stage.move({400, -400});
  EXPECT_DOUBLE_EQ(btn->x(), 0);
  EXPECT_DOUBLE_EQ(btn->y(), -50);
}

}  // namespace

namespace {

TEST(Handlers, PerTickHandlersRunWhileTheirClipIsOnStage) {
  World w;
  rt::Stage stage(w.lib, w.reg, {});
  stage.start("Host");
  stage.root()->gotoAndStop(2);
  int ticks = 0;
  rt::Clip* kid = stage.root()->child("kid");
  kid->on(rt::Event::Tick, "follow", [&](rt::Clip&) { ++ticks; });
  kid->on(rt::Event::Tick, "follow", [&](rt::Clip&) { ticks += 100; });  // same name: no effect
  stage.tick();
  stage.tick();
  stage.root()->gotoAndStop(4);  // the kid leaves the stage, its handler with it
  stage.tick();
  // Two ticks with the Kid on stage give 2. The refused handler would have added 100 a tick, and
  // the tick after the Kid left adds nothing.
  EXPECT_EQ(ticks, 2);
}

TEST(Handlers, WhetherAClipHandlesAnEventFollowsEveryChange) {
  World w;
  rt::Stage stage(w.lib, w.reg, {});
  stage.start("Host");
  stage.root()->stop();  // the button stays
  rt::Clip* btn = stage.root()->child("btn");
  int ticks = 0;
  EXPECT_FALSE(btn->handles(rt::Event::Tick));
  btn->on(rt::Event::Tick, "once", [&](rt::Clip& c) {
    ++ticks;
    c.off(rt::Event::Tick, "once");
    c.off(rt::Event::Tick, "once");  // taken off twice: still counted once
    EXPECT_FALSE(c.handles(rt::Event::Tick)) << "taken off while it runs";
  });
  btn->on(rt::Event::Tick, "once", [&](rt::Clip&) { ticks += 100; });  // same name: not added
  btn->on(rt::Event::Tap, "tap", [](rt::Clip&) {});
  EXPECT_TRUE(btn->handles(rt::Event::Tick));
  stage.tick();
  stage.tick();
  EXPECT_EQ(ticks, 1);
  // Had the refused registration been counted, this would still be true after the only real
  // handler was taken off.
  EXPECT_FALSE(btn->handles(rt::Event::Tick));
  EXPECT_TRUE(btn->handles(rt::Event::Tap)) << "each event counted apart";
  btn->on(rt::Event::Tick, "once", [&](rt::Clip&) { ticks += 10; });
  // A count lowered twice by the double removal would show here, as one new handler would not
  // bring it back above zero.
  EXPECT_TRUE(btn->handles(rt::Event::Tick));
  stage.tick();
  EXPECT_EQ(ticks, 11);
}

TEST(Handlers, StageHandlersGoWithTheirOwner) {
  World w;
  rt::Stage stage(w.lib, w.reg, {});
  stage.start("Host");
  stage.root()->gotoAndStop(2);
  int releases = 0;
  // The handler sits on the stage but is tied to the Kid as its owner. When Host goes to 4 the Kid
  // is removed and the handler with it, so the second release counts nothing.
  EXPECT_TRUE(stage.on(rt::Event::Release, "drop", *stage.root()->child("kid"), [&](rt::Clip&) { ++releases; }));
  stage.release({500, 390});  // anywhere on the stage
  stage.root()->gotoAndStop(4);
  stage.release({500, 390});
  EXPECT_EQ(releases, 1);
}

}  // namespace
