// A tick on which nothing enters a frame allocates nothing, in the program as it runs headless.
#include <gtest/gtest.h>

#include <memory>

#include "bench/allocation_count.h"
#include "bench/program_run.h"
#include "game/game.h"
#include "platform/headless.h"

namespace {

// Heap allocations on this thread over `n` ticks.
std::uint64_t allocationsOver(rt::Stage& stage, int n) {
  const std::uint64_t before = bench::allocationsOnThisThread();
  for (int i = 0; i < n; ++i) stage.tick();
  return bench::allocationsOnThisThread() - before;
}

TEST(SteadyTick, AllocatesNothingOnTheTitleOrWithStackedLoopsHeardOrNot) {
  for (bench::Heard heard : {bench::Heard::No, bench::Heard::IntoAFile})
    for (const char* where : {bench::kToTheTitle, bench::kToStackedRivers}) {
      SCOPED_TRACE(std::string(heard == bench::Heard::IntoAFile ? "--audio-out, " : "") + (where == bench::kToTheTitle ? "title" : "crime 26"));
      bench::ProgramRun p(heard);
      ASSERT_TRUE(p.run(where)) << p.errors();
      if (where == bench::kToStackedRivers) {
        ASSERT_GE(p.program().audio().mixer().voices(), 4u);
      }
      EXPECT_EQ(allocationsOver(p.stage(), 240), 0u);
    }
}

TEST(SteadyTick, TheCountSeesAnEntryThatMakesInstances) {
  bench::ProgramRun p;
  ASSERT_TRUE(p.run(bench::kToStackedRivers)) << p.errors();
  rt::Stage& stage = p.stage();
  const std::uint64_t before = bench::allocationsOnThisThread();
  stage.root()->gotoAndStop(27, "crime");  // the other bridge: its buttons and cues are made
  EXPECT_GT(bench::allocationsOnThisThread() - before, 0u);
}

// Per-tick handlers and stage handlers, as drags and followers use them, cost no allocation.
TEST(SteadyTick, HandlersRunWithoutAllocating) {
  rt::Library lib;
  lib.add(rt::clipSymbol("Host", 1, {rt::instance("kid", "Kid", 1, 1)}));
  lib.add(rt::clipSymbol("Kid", 4));
  rt::BehaviourRegistry reg;
  rt::Stage stage(lib, reg, {});
  stage.start("Host");
  rt::Clip* kid = stage.root()->child("kid");
  int ticks = 0, moves = 0;
  kid->on(rt::Event::Tick, "follow", [&](rt::Clip& c) {
    ++ticks;
    c.setX(stage.pointer().x);
  });
  stage.on(rt::Event::Move, "drag", *kid, [&](rt::Clip&) { ++moves; });
  stage.tick();
  stage.move({1, 1});
  const std::uint64_t before = bench::allocationsOnThisThread();
  for (int i = 0; i < 100; ++i) {
    stage.move({double(i), 2});
    stage.tick();
  }
  EXPECT_EQ(bench::allocationsOnThisThread() - before, 0u);
  EXPECT_EQ(ticks, 101);
  EXPECT_EQ(moves, 101);
  EXPECT_EQ(kid->x(), 99);
}

// The crime scene's follower moves its magnifiers after the pointer on every tick, beside the
// leaves and the analysis, and allocates nothing doing it.
TEST(SteadyTick, TicksThatMoveTheFollowersMagnifiersAndPlayTheAnalysisOnAllocateNothing) {
  rt::Library lib = game::library();
  lib.add(rt::clipSymbol("Host", 1,
                         {rt::instance("", "ch2CSFesses1_555", 1, 1), rt::instance("", "ch2SCfeuilles1_522", 1, 1, 170, 100),
                          rt::instance("", "ch2SceneCrimeAnalyse1_445", 1, 1)}));
  platform::HeadlessAudio audio;
  rt::Services services;
  services.audio = &audio;
  rt::Stage stage(lib, game::behaviours(), services);
  stage.start("Host");
  stage.move({300, 200});
  for (int i = 0; i < 20; ++i) stage.tick();  // lists settle at their size
  const std::uint64_t before = bench::allocationsOnThisThread();
  for (int i = 0; i < 50; ++i) {
    stage.move({300.0 + i, 200.0 - i});
    stage.tick();
  }
  EXPECT_EQ(bench::allocationsOnThisThread() - before, 0u);
  auto counted = std::make_unique<int>(1);  // the count is live
  EXPECT_EQ(bench::allocationsOnThisThread() - before, 1u);
}

}  // namespace
