// The props that stand by the conversations and on the village's frames: where a player meets
// them they work, and they cover no control of their frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/conversations/conversation_clip.h"
#include "tests/harness.h"
#include "tests/screen_check.h"

namespace {

bool hasJackie1(std::string_view conversation) {
  const game::ConversationRow* row = game::conversationRow(conversation);
  if (!row) return false;
  for (const game::ConversationFrame& f : game::conversationGraph(*row))
    for (const game::ConversationButton& b : f.buttons)
      if (b.name == "btJackie1") return true;
  return false;
}

// The aunt's fanfare holds a dead `btJackie1`: a tap on that name must never be able to find it
// while a conversation offers its own.
TEST(PlacedProps, TheAuntsFanfareNeverStandsBesideALiveJackie1) {
  int placed = 0;
  for (const auto& [name, def] : game::library().all())
    for (const rt::Placement& fanfare : def.children) {
      if (fanfare.symbol != "clippainaze_283") continue;
      ++placed;
      for (const rt::Placement& other : def.children) {
        if (other.first > fanfare.last || fanfare.first > other.last) continue;
        EXPECT_FALSE(hasJackie1(other.symbol)) << name << " shows " << other.symbol << " beside it";
      }
    }
  EXPECT_GE(placed, 1);
}

TEST(PlacedProps, TheBreadAtTheBakeryOpensAndClosesOverTheConversation) {
  harness::StartedGame g;
  g.loadWithBank("boulangerie", 13);
  EXPECT_EQ(g.trace.containing("sound play pain_233 Trompettexx loops=1").size(), 1u) << "its fanfare, on arrival";
  rt::Clip* bread = g.find("painBT_239");
  ASSERT_NE(bread, nullptr);
  ASSERT_TRUE(g.await("btJackie1"));
  ASSERT_TRUE(g.stage->tap("btonpain"));
  for (int i = 0; i < 30 && bread->playing(); ++i) g.stage->tick();
  ASSERT_EQ(bread->frame(), 20);
  testing_support::expectNoScreenProblems(*g.stage);
  ASSERT_TRUE(g.stage->tap("fermeture"));
  // The conversation waited meanwhile and goes on.
  ASSERT_TRUE(g.stage->tap("btJackie1"));
  ASSERT_TRUE(g.await("btJackieQ1"));
  testing_support::expectNoScreenProblems(*g.stage);
}

// The window by the door and the cat in the village street open and close; the exits stay.
TEST(PlacedProps, TheVillagesTogglesOpenAndCloseBesideTheExits) {
  struct Case {
    int frame;
    const char* toggle;
    const char* exit;
    int exitTo;
  };
  const Case cases[] = {{4, "Symbole283_276", "versmaison2", 1}, {7, "CopiedeSymbole178_210", "btversvillag2", 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toggle);
    harness::StartedGame g;
    g.loadWithBank("boulangerie", c.frame);
    rt::Clip* toggle = g.find(c.toggle);
    ASSERT_NE(toggle, nullptr);
    testing_support::expectNoScreenProblems(*g.stage);
    ASSERT_TRUE(g.stage->tap("fenfun1"));
    EXPECT_EQ(toggle->frame(), 2);
    testing_support::expectNoScreenProblems(*g.stage);
    ASSERT_TRUE(g.stage->tap("fenfun2"));
    EXPECT_EQ(toggle->frame(), 1);
    ASSERT_TRUE(g.stage->tap(c.exit));
    EXPECT_EQ(g.root().frame(), c.exitTo);
  }
}

}  // namespace
