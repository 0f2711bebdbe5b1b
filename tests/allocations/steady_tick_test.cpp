// A tick on which nothing enters a frame allocates nothing, in the program as it runs headless.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/headless_program.h"
#include "bench/allocation_count.h"

namespace fs = std::filesystem;

namespace {

struct TempDir {
  fs::path path;
  TempDir() {
    std::string t = (fs::temp_directory_path() / "tarnelle-alloc-XXXXXX").string();
    path = ::mkdtemp(t.data());
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

// The headless program on the placeholder assets, its trace thrown away.
struct Program {
  TempDir dir;
  std::ofstream trace{"/dev/null"};
  std::ostringstream errors;
  app::Settings settings;
  std::unique_ptr<app::HeadlessProgram> program;

  explicit Program(bool listening = false) {
    settings.headless = true;
    settings.saveDir = (dir.path / "save").string();
    if (listening) settings.audioOut = (dir.path / "heard.wav").string();
    program = std::make_unique<app::HeadlessProgram>(settings, app::placeholderAssetBase(), trace, errors);
  }
  void run(const std::string& lines) {
    std::istringstream in(lines);
    ASSERT_EQ(program->runner().run(in), 0) << errors.str();
  }
  // Heap allocations on this thread over `n` ticks.
  std::uint64_t allocationsOver(int n) {
    rt::Stage& stage = program->stage();
    const std::uint64_t before = bench::allocationsOnThisThread();
    for (int i = 0; i < n; ++i) stage.tick();
    return bench::allocationsOnThisThread() - before;
  }
};

// The title, and the bridge of the crime scene with four river loops stacked (each of 23 to 26
// starts one and 24 to 26 stop only their lead-in), each once every fetch has come and a few
// ticks have settled what entering left to do.
const char* const kTitle = "tick 846\nwait-fetches 5000\ntick 48\n";
const char* const kStackedRivers =
    "tick 846\ngoto crime 23\ntick 12\ngoto crime 24\ntick 12\ngoto crime 25\ntick 12\n"
    "goto crime 26\nwait-fetches 5000\ntick 48\n";

TEST(SteadyTick, AllocatesNothingOnTheTitleOrWithStackedLoopsHeardOrNot) {
  for (bool listening : {false, true})
    for (const char* where : {kTitle, kStackedRivers}) {
      SCOPED_TRACE(std::string(listening ? "--audio-out, " : "") + (where == kTitle ? "title" : "crime 26"));
      Program p(listening);
      p.run(where);
      EXPECT_EQ(p.allocationsOver(240), 0u);
    }
}

TEST(SteadyTick, TheCountSeesAnEntryThatMakesInstances) {
  Program p;
  p.run(kStackedRivers);
  rt::Stage& stage = p.program->stage();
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

}  // namespace
