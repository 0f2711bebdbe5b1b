// A steady tick allocates nothing, also while the crime scene's follower moves its magnifiers
// after the pointer on every tick. Every allocation of this program is counted.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "game/game.h"
#include "platform/headless.h"
#include "runtime/stage.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t n) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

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
  const long before = allocations.load();
  for (int i = 0; i < 50; ++i) {
    stage.move({300.0 + i, 200.0 - i});
    stage.tick();
  }
  EXPECT_EQ(allocations.load() - before, 0);
  auto counted = std::make_unique<int>(1);  // the count is live
  EXPECT_EQ(allocations.load() - before, 1);
}

}  // namespace
