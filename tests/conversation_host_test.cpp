// The conversation hosts, each with a short test conversation, and the two-part conversation on
// a small test host that waits on its frames 61 and 62.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/conversation_harness.h"

namespace {

using conversation_test::Hosted;

// A stand-in conversation: three frames, and its parent plays on at the third.
constexpr int kTalk = 3;
class TestConversation : public rt::Behaviour {
 public:
  explicit TestConversation(rt::Clip& clip) : Behaviour(clip) {
    clip.addFrameScript(kTalk, [this] {
      if (this->clip().parent()) this->clip().parent()->play();
    });
  }
};

struct HostCase {
  const char* host;
  const char* conversation;
  int waiting;
  int handBack;
  bool toTimeline;  // else its parent plays on
  const char* backdrop;
  const char* picture;
};

const HostCase kHosts[] = {
    {"ch2DialogueDaniel_417", "DialogueDaniel1_419", 11, 40, true, "paysDaniel1", "berge1.jpg"},
    {"ch2DialogueDanielBack_582", "DialogueDaniel1Back_583", 1, 2, true, "paysDaniel3", "berge1.jpg"},
    {"ch2DialogueDeuxPecheurs_567", "ch2CSDialogueDeuxPecheurs_569", 1, 2, true, "payspecheurs1", "fondpecheurs.jpg"},
    {"ClipCarie_252", "DialogueCarie_259", 126, 128, true, "pays141", "cheminarbres.jpg"},
    {"CopiedeSymbole83X_218", "BoulangerDialogue_220", 1, 7, false, "pays140", "boulangerie2.jpg"},
};

void PrintTo(const HostCase& c, std::ostream* os) { *os << c.host; }

class EveryHost : public ::testing::TestWithParam<HostCase> {};

TEST_P(EveryHost, LeadsInWaitsForItsConversationRunsOnAndHandsBack) {
  const HostCase& c = GetParam();
  Hosted g(c.host, 61, false);
  g.library.add(rt::clipSymbol(c.conversation, kTalk + 2));
  g.behaviours.add(c.conversation, [](rt::Clip& clip) { return std::make_unique<TestConversation>(clip); });
  g.begin();
  rt::Clip* host = g.find(c.host);
  ASSERT_NE(host, nullptr);
  // Its picture beneath everything, fetched once; Jackie beside it.
  ASSERT_NE(host->child(c.backdrop), nullptr);
  EXPECT_EQ(host->children().front(), host->child(c.backdrop));
  EXPECT_EQ(g.pictures.requests, (std::vector<std::string>{"/tarnelle/images/fonds/" + std::string(c.picture)}));
  EXPECT_NE(host->child("jackie"), nullptr);

  // The lead-in shows no conversation; it starts on the waiting frame, which stops.
  for (int f = 1; f < c.waiting; ++f) {
    ASSERT_EQ(g.find(c.conversation), nullptr) << "frame " << f;
    g.stage->tick();
  }
  EXPECT_EQ(host->frame(), c.waiting);
  EXPECT_FALSE(host->playing());
  rt::Clip* talk = g.find(c.conversation);
  ASSERT_NE(talk, nullptr);
  EXPECT_EQ(talk->frame(), 1);
  g.ticks(kTalk - 2);
  EXPECT_FALSE(host->playing()) << "no time-out of its own";
  g.stage->tick();  // the conversation hands back
  EXPECT_TRUE(host->playing());
  EXPECT_FALSE(g.root().playing());
  EXPECT_FALSE(g.inner().playing());

  // The closing run, without the conversation, to the hand-back, which does not stop it.
  for (int f = c.waiting + 1; f < c.handBack; ++f) {
    g.stage->tick();
    EXPECT_EQ(host->frame(), f);
    EXPECT_EQ(g.find(c.conversation), nullptr);
    EXPECT_FALSE(g.root().playing() || g.inner().playing()) << "frame " << f;
  }
  g.stage->tick();
  EXPECT_EQ(host->frame(), c.handBack);
  EXPECT_TRUE(host->playing());
  EXPECT_EQ(g.root().playing(), c.toTimeline);
  EXPECT_EQ(g.inner().playing(), !c.toTimeline);
  EXPECT_EQ(g.find(c.conversation), nullptr);
  EXPECT_TRUE(g.audio.sounding().empty() && g.order.heard.empty()) << "no host plays or stops a sound";
}

INSTANTIATE_TEST_SUITE_P(Hosts, EveryHost, ::testing::ValuesIn(kHosts),
                         [](const auto& info) { return std::string(info.param.host); });

// --- the two parts of the talk with Marie

void playPartOne(Hosted& g, rt::Clip& part, int question) {
  const std::string n = std::to_string(question);
  const std::pair<int, std::string> taps[] = {{15, "btJackie1"},   {45, "btDialogueDaniel" + n},
                                              {45 + 15 * question, std::vector<std::string>{"btJackiez2", "btJackiez3", "btJackiez4"}[question - 1]},
                                              {120, "btJackieR" + n}, {150, "btJackieU" + n},
                                              {150 + 15 * question, std::vector<std::string>{"btJackiew1", "btJackiew2", "btJackiew4"}[question - 1]},
                                              {210, "btJackiewe8"}};
  for (const auto& [stop, button] : taps) {
    ASSERT_TRUE(g.untilStopped(part, stop)) << stop;
    ASSERT_TRUE(g.stage->tap(button)) << button;
  }
}

// Part 2 as far as the end of its last answer run `answer` (1 to 3).
void playPartTwoToItsEnd(Hosted& g, rt::Clip& part, int answer) {
  const std::pair<int, std::string> taps[] = {{15, "btJackie1"}, {45, "btDialogueDaniel1"}, {60, "btJackiez2"},
                                              {120, "btJackieR2"}, {150, "btJackieU" + std::to_string(answer)}};
  for (const auto& [stop, button] : taps) {
    ASSERT_TRUE(g.untilStopped(part, stop)) << stop;
    ASSERT_TRUE(g.stage->tap(button)) << button;
  }
  ASSERT_TRUE(g.untilStopped(part, 150 + 15 * answer));
}

TEST(TwoPartConversation, BackAndForthThreeTimesThenOnToTheHostsOwnEnd) {
  Hosted g("ch2DialogueMarieTotal2_618", 61, false);
  g.library.add(rt::clipSymbol("Inner", conversation_test::kInnerFrames,
                               {rt::instance("", "ch2DialogueMarieTotal2_618", 61, 61),
                                rt::instance("", "ch2DialogueMarieTotal3_628", 62, 62)}));
  g.begin();
  const std::string one = "ch2DialogueMarieTotal2_618", two = "ch2DialogueMarieTotal3_628";
  for (int pass = 1; pass <= 3; ++pass) {
    SCOPED_TRACE("pass " + std::to_string(pass));
    rt::Clip* first = g.find(one);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->frame(), 1) << "from its beginning, not its questions";
    EXPECT_EQ(g.trace.starting("sound create " + one + " clic15").size(), static_cast<std::size_t>(pass));
    EXPECT_EQ(g.find(two), nullptr);
    playPartOne(g, *first, pass);
    // Its end moves the host to 62 at once and leaves it there; part 2 starts without a tap.
    ASSERT_TRUE(g.untilStopped(g.inner(), 62, 40));
    EXPECT_EQ(g.find(one), nullptr);
    rt::Clip* second = g.find(two);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->frame(), 1);
    EXPECT_FALSE(g.trace.has("sound stopall")) << "neither part stops a sound";
    playPartTwoToItsEnd(g, *second, pass);
    // Both ways are offered at every end of the last runs.
    EXPECT_EQ(Hosted::liveButtons(*second), (std::vector<std::string>{"btbackMarie" + std::to_string(pass),
                                                                        "btfdialMarie" + std::to_string(pass)}));
    ASSERT_TRUE(g.stage->tap("btbackMarie" + std::to_string(pass)));
    EXPECT_EQ(g.inner().frame(), 61);
    EXPECT_FALSE(g.inner().playing());
  }
  rt::Clip* first = g.find(one);
  ASSERT_NE(first, nullptr);
  playPartOne(g, *first, 2);
  ASSERT_TRUE(g.untilStopped(g.inner(), 62, 40));
  rt::Clip* second = g.find(two);
  playPartTwoToItsEnd(g, *second, 3);
  std::size_t mark = g.trace.mark();
  ASSERT_TRUE(g.stage->tap("btfdialMarie3"));
  EXPECT_EQ(g.trace.after(mark), (std::vector<std::string>{"enter " + two + " 196", "sound play " + two + " clic16 loops=1"}));
  for (int i = 0; i < 200 && !g.inner().playing(); ++i) g.stage->tick();
  EXPECT_EQ(second->frame(), 299);
  EXPECT_TRUE(g.inner().playing()) << "part 2's end plays the host on";
  g.stage->tick();
  EXPECT_EQ(g.inner().frame(), 63);
  EXPECT_EQ(g.find(one), nullptr);
  EXPECT_EQ(g.find(two), nullptr);
  EXPECT_FALSE(g.trace.has("sound stopall"));
}

}  // namespace
