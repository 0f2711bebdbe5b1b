// The conversation hosts, each with a short test conversation, and the two-part conversation on
// a small test host that waits on its frames 61 and 62.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/conversation_harness.h"

namespace {

using conversation_test::Hosted;

// A stand-in conversation: three frames, and its parent plays on at the third.
constexpr int kTalk = 3;
// It never stops itself and takes no tap, so ticks alone carry it from frame 1 to its script, and
// the test knows to the tick when the host is released.
class TestConversation : public rt::Behaviour {
 public:
  explicit TestConversation(rt::Clip& clip) : Behaviour(clip) {
    clip.addFrameScript(kTalk, [this] {
      // play() only sets the parent going: it still stands on its waiting frame until the next
      // tick, which moves it on and takes this clip away.
      if (this->clip().parent()) this->clip().parent()->play();
    });
  }
};

// One host and the route its test follows: a lead-in from frame 1 to `waiting`, a stop there while
// the conversation runs, then a closing run to `handBack`.
struct HostCase {
  const char* host;
  const char* conversation;
  int waiting;
  // Lies after `waiting`. When it is the very next frame, as with 1 and 2, there is no closing run
  // to check.
  int handBack;
  bool toTimeline;  // else its parent plays on
  const char* backdrop;
  const char* picture;
};

// In the first row the host needs 10 ticks to reach frame 11; once released it runs through 12 to
// 39 and hands back on 40.
const HostCase kHosts[] = {
    {"ch2DialogueDaniel_417", "DialogueDaniel1_419", 11, 40, true, "paysDaniel1", "berge1.jpg"},
    {"ch2DialogueDanielBack_582", "DialogueDaniel1Back_583", 1, 2, true, "paysDaniel3", "berge1.jpg"},
    {"ch2DialogueDeuxPecheurs_567", "ch2CSDialogueDeuxPecheurs_569", 1, 2, true, "payspecheurs1", "fondpecheurs.jpg"},
    {"ClipCarie_252", "DialogueCarie_259", 126, 128, true, "pays141", "cheminarbres.jpg"},
    {"CopiedeSymbole83X_218", "BoulangerDialogue_220", 1, 7, false, "pays140", "boulangerie2.jpg"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// HostCase; without it a failing case would be printed as raw bytes.
void PrintTo(const HostCase& c, std::ostream* os) { *os << c.host; }

class EveryHost : public ::testing::TestWithParam<HostCase> {};

TEST_P(EveryHost, LeadsInWaitsForItsConversationRunsOnAndHandsBack) {
  const HostCase& c = GetParam();
  // Not started yet: the short conversation has to be in the library and the behaviours before
  // begin() builds the clips.
  Hosted g(c.host, 61, false);
  // Two frames longer than the talk needs, so that the hand-back on frame 3 is not also the clip's
  // last frame, where it would wrap.
  g.library.add(rt::clipSymbol(c.conversation, kTalk + 2));
  g.behaviours.add(c.conversation, [](rt::Clip& clip) { return std::make_unique<TestConversation>(clip); });
  g.begin();
  rt::Clip* host = g.find(c.host);
  ASSERT_NE(host, nullptr);
  // Its picture beneath everything, fetched once; Jackie beside it.
  ASSERT_NE(host->child(c.backdrop), nullptr);
  EXPECT_EQ(host->children().front(), host->child(c.backdrop));
  // Comparing the whole list, rather than looking for one entry, also catches a second fetch of
  // the same picture.
  EXPECT_EQ(g.pictures.requests, (std::vector<std::string>{"/tarnelle/images/fonds/" + std::string(c.picture)}));
  EXPECT_NE(host->child("jackie"), nullptr);

  // The lead-in shows no conversation; it starts on the waiting frame, which stops.
  for (int f = 1; f < c.waiting; ++f) {
    // Checked before each tick, so frame 1 is covered too. A host that waits on frame 1 skips this
    // loop and must show its conversation from the start.
    ASSERT_EQ(g.find(c.conversation), nullptr) << "frame " << f;
    g.stage->tick();
  }
  EXPECT_EQ(host->frame(), c.waiting);
  EXPECT_FALSE(host->playing());
  rt::Clip* talk = g.find(c.conversation);
  ASSERT_NE(talk, nullptr);
  EXPECT_EQ(talk->frame(), 1);
  // One tick, which puts the talk on frame 2, the last one before its hand-back; a host already
  // playing here would have released itself.
  g.ticks(kTalk - 2);
  EXPECT_FALSE(host->playing()) << "no time-out of its own";
  g.stage->tick();  // the conversation hands back
  // Only the host is released at this point. The root and Inner must stay stopped until the host
  // reaches its own hand-back frame.
  EXPECT_TRUE(host->playing());
  EXPECT_FALSE(g.root().playing());
  EXPECT_FALSE(g.inner().playing());

  // The closing run, without the conversation, to the hand-back, which does not stop it.
  for (int f = c.waiting + 1; f < c.handBack; ++f) {
    // The first of these ticks takes the host off its waiting frame, which removes the
    // conversation; `talk` must not be used from here on.
    g.stage->tick();
    EXPECT_EQ(host->frame(), f);
    EXPECT_EQ(g.find(c.conversation), nullptr);
    EXPECT_FALSE(g.root().playing() || g.inner().playing()) << "frame " << f;
  }
  // The tick onto the hand-back frame. Its script sets another clip playing, but that clip has not
  // moved yet, so `host` still stands and can be asked for its state.
  g.stage->tick();
  EXPECT_EQ(host->frame(), c.handBack);
  EXPECT_TRUE(host->playing());
  // Exactly one of the two plays: the root for a host that hands back to the timeline, otherwise
  // Inner, the host's direct parent. Checking both catches a hand-back that reaches the wrong one
  // or both.
  EXPECT_EQ(g.root().playing(), c.toTimeline);
  EXPECT_EQ(g.inner().playing(), !c.toTimeline);
  EXPECT_EQ(g.find(c.conversation), nullptr);
  // `heard` keeps each play and stop-all noted since begin() gave the audio service its stage, so
  // it also shows a sound that has already ended.
  EXPECT_TRUE(g.audio.sounding().empty() && g.order.heard.empty()) << "no host plays or stops a sound";
}

// The host's name becomes part of the test's name, so it has to be unique among the rows and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Hosts, EveryHost, ::testing::ValuesIn(kHosts),
                         [](const auto& info) { return std::string(info.param.host); });

// Every conversation stands on the one frame of its parent that waits for it, and on no other.
TEST(ConversationPlacement, EachOnTheFrameThatWaitsForIt) {
  struct Where {
    const char* parent;
    const char* scene;  // of the game timeline; "" for a clip of one scene
    // Counted within `scene`, not over the whole clip; absolute() converts it before it is
    // compared with a placement.
    int frame;
    const char* child;
  };
  const Where kWhere[] = {
      {"GameTimeline", "hunter", 92, "tatieJackieDialogue_83"},
      {"GameTimeline", "boulangerie", 6, "chambreZ2_157"},
      {"GameTimeline", "boulangerie", 13, "CopiedeSymbole83X_218"},
      {"GameTimeline", "boulangerie", 18, "ClipCarie_252"},
      {"GameTimeline", "boulangerie", 90, "_2tatieJackieDialogue_279"},
      {"GameTimeline", "boulangerie", 91, "DIaloguet_293"},
      {"GameTimeline", "boulangerie", 92, "tatieJackieDialogue3_308"},
      {"GameTimeline", "crime", 6, "chambreZ2_157"},
      {"GameTimeline", "crime", 18, "ch2DialogueDaniel_417"},
      {"GameTimeline", "crime", 22, "ch2DialogueDeuxPecheurs_567"},
      {"GameTimeline", "crime", 24, "ch2DialogueDanielBack_582"},
      {"GameTimeline", "crime", 40, "CopiedeDialogueDaniel1Back32_760"},
      {"GameTimeline", "crime", 53, "CopiedechambreZ22_807"},
      {"ch2DialogueDaniel_417", "", 11, "DialogueDaniel1_419"},
      {"ch2DialogueDanielBack_582", "", 1, "DialogueDaniel1Back_583"},
      {"ch2DialogueDeuxPecheurs_567", "", 1, "ch2CSDialogueDeuxPecheurs_569"},
      {"ClipCarie_252", "", 126, "DialogueCarie_259"},
      {"CopiedeSymbole83X_218", "", 1, "BoulangerDialogue_220"},
      {"Copiedech2cheminEntreeVillage1_659", "", 41, "CopiedeDialogueDaniel1Back_671"},
      {"Copiedech2cheminEntreeVillage1_659", "", 45, "CopiedeDialogueDaniel1Back2_695"},
      {"Copiedech2cheminEntreeVillage1_659", "", 46, "CopiedeDialogueDaniel1Back22_715"},
      {"Copiedech2cheminEntreeVillage1_659", "", 47, "CopiedeDialogueDaniel1Back222_736"},
      {"ch2cheminsouslePont1_613", "", 61, "ch2DialogueMarieTotal2_618"},
      {"ch2cheminsouslePont1_613", "", 62, "ch2DialogueMarieTotal3_628"},
      {"telephoneMobile_774", "", 22, "dialogueBossTel1_782"},
      {"ManoirPortePrincipale_966", "", 86, "DialogueEmmaAuManoir_980"},
      {"ManoirPortePrincipale_966", "", 87, "DialogueEmmaAuManoir2_1003"},
      {"ManoirPortePrincipale_966", "", 131, "CopiedeDialogueEmmaAuManoir_1017"},
      {"CopiedeversManoir2222223223_1189", "", 285, "DeuilBoulangerDialogue_1202"},
      {"CopiedeversManoir2222223223_1189", "", 286, "CopiedeDeuilBoulangerDialogue_1218"},
      {"CopiedeversManoir222222323_1151", "", 60, "ch3DialogueNicolTotal1_1160"},
      {"ManoirPortePrincipale_966", "", 132, "CopiedeDialogueEmmaAuManoir22_1030"},
      {"CopiedeversManoir222222323_1151", "", 61, "Copiedech3DialogueNicolTotal1_1172"},
      {"GameTimeline", "chercherTom", 40, "CopiedeDialogueEmmaAuManoir3_1079"},
      // What the lab's waits hold.
      {"CopiedeDialogueEmmaAuManoir22_1030", "", 121, "LunetttesAni_1037"},
      {"CopiedeDialogueEmmaAuManoir22_1030", "", 601, "ManoirEnsembleAnalyses_1053"},
  };
  // A count rather than a set, because one child may stand twice in the same parent: chambreZ2_157
  // is on frame 6 of both boulangerie and crime, which gives 2.
  std::map<std::string, int> placements;  // child in parent: how many
  for (const Where& w : kWhere) {
    const rt::SymbolDef* parent = game::library().find(w.parent);
    ASSERT_NE(parent, nullptr) << w.parent;
    const int frame = parent->absolute(w.scene, w.frame);
    int found = 0;
    // Both ends must equal the frame, so a placement that spans a neighbouring frame is not
    // counted, and two copies on the same frame give 2 and fail as well.
    for (const rt::Placement& p : parent->children)
      if (p.symbol == w.child && p.first == frame && p.last == frame) ++found;
    EXPECT_EQ(found, 1) << w.child << " on " << w.parent << " " << w.scene << " " << w.frame;
    ++placements[std::string(w.child) + " in " + w.parent];
  }
  // Nowhere else: every placement of these clips is one of the rows.
  std::set<std::string> children;
  // The reverse check: from the children back to whatever places them, in the whole library. An
  // extra placement in a listed parent raises its count, and one in another parent adds a key, so
  // either makes the maps differ.
  for (const Where& w : kWhere) children.insert(w.child);
  std::map<std::string, int> all;
  for (const auto& [name, def] : game::library().all())
    for (const rt::Placement& p : def.children)
      if (children.count(p.symbol)) ++all[p.symbol + " in " + name];
  EXPECT_EQ(all, placements);
}

// --- the two parts of the talk with Marie

void playPartOne(Hosted& g, rt::Clip& part, int question) {
  // `question` is 1 to 3 and picks both the buttons and the stops. Question 2 goes 15, 45
  // (btDialogueDaniel2), 75 (btJackiez3), 120, 150 (btJackieU2), 180 (btJackiew2), 210. The z and
  // w names do not follow the number, hence the lists; any other value would index outside them.
  const std::string n = std::to_string(question);
  const std::pair<int, std::string> taps[] = {{15, "btJackie1"},   {45, "btDialogueDaniel" + n},
                                              {45 + 15 * question, std::vector<std::string>{"btJackiez2", "btJackiez3", "btJackiez4"}[question - 1]},
                                              {120, "btJackieR" + n}, {150, "btJackieU" + n},
                                              {150 + 15 * question, std::vector<std::string>{"btJackiew1", "btJackiew2", "btJackiew4"}[question - 1]},
                                              {210, "btJackiewe8"}};
  // A failed ASSERT leaves only this function, not the test that called it. After the last tap the
  // part is left running, and the caller waits for its end.
  for (const auto& [stop, button] : taps) {
    ASSERT_TRUE(g.untilStopped(part, stop)) << stop;
    ASSERT_TRUE(g.stage->tap(button)) << button;
  }
}

// Part 2 as far as the end of its last answer run `answer` (1 to 3).
void playPartTwoToItsEnd(Hosted& g, rt::Clip& part, int answer) {
  // The questions are fixed here; only the answer tapped at 150 varies. Answers 1, 2 and 3 end at
  // the stops 165, 180 and 195.
  const std::pair<int, std::string> taps[] = {{15, "btJackie1"}, {45, "btDialogueDaniel1"}, {60, "btJackiez2"},
                                              {120, "btJackieR2"}, {150, "btJackieU" + std::to_string(answer)}};
  for (const auto& [stop, button] : taps) {
    ASSERT_TRUE(g.untilStopped(part, stop)) << stop;
    ASSERT_TRUE(g.stage->tap(button)) << button;
  }
  // Stops short of the last tap, so that the caller can choose between going back and going on.
  ASSERT_TRUE(g.untilStopped(part, 150 + 15 * answer));
}

TEST(TwoPartConversation, BackAndForthThreeTimesThenOnToTheHostsOwnEnd) {
  Hosted g("ch2DialogueMarieTotal2_618", 61, false);
  // Defines Inner again with both parts, one on each waiting frame. This must come before begin();
  // the behaviour registered for Inner already stops on 61, 62 and 63.
  g.library.add(rt::clipSymbol("Inner", conversation_test::kInnerFrames,
                               {rt::instance("", "ch2DialogueMarieTotal2_618", 61, 61),
                                rt::instance("", "ch2DialogueMarieTotal3_628", 62, 62)}));
  g.begin();
  const std::string one = "ch2DialogueMarieTotal2_618", two = "ch2DialogueMarieTotal3_628";
  // `pass` serves as the question of part 1 and the answer of part 2, so three rounds cover all
  // three branches of each.
  for (int pass = 1; pass <= 3; ++pass) {
    SCOPED_TRACE("pass " + std::to_string(pass));
    // Looked up afresh each round: leaving frame 61 removes the clip, and coming back makes
    // another.
    rt::Clip* first = g.find(one);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->frame(), 1) << "from its beginning, not its questions";
    // The trace runs on over all rounds, so the count equals the round only if part 1 was created
    // anew each time.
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
    // No tick lies between the tap and this check: the button itself moves the host back, and
    // leaves it stopped so that part 1 can hold it there.
    EXPECT_EQ(g.inner().frame(), 61);
    EXPECT_FALSE(g.inner().playing());
  }
  rt::Clip* first = g.find(one);
  ASSERT_NE(first, nullptr);
  playPartOne(g, *first, 2);
  ASSERT_TRUE(g.untilStopped(g.inner(), 62, 40));
  rt::Clip* second = g.find(two);
  playPartTwoToItsEnd(g, *second, 3);
  // Marked just before the tap, so that the comparison below holds only what the tap itself
  // causes: the step from stop 195 to frame 196 and one click.
  std::size_t mark = g.trace.mark();
  ASSERT_TRUE(g.stage->tap("btfdialMarie3"));
  EXPECT_EQ(g.trace.after(mark), (std::vector<std::string>{"enter " + two + " 196", "sound play " + two + " clic16 loops=1"}));
  // From 196 to 299 is 103 frames at one a tick; the limit of 200 only ends the loop if the
  // hand-back never comes.
  for (int i = 0; i < 200 && !g.inner().playing(); ++i) g.stage->tick();
  // `second` is still there: the host has been set playing but leaves frame 62 only with the next
  // tick.
  EXPECT_EQ(second->frame(), 299);
  EXPECT_TRUE(g.inner().playing()) << "part 2's end plays the host on";
  g.stage->tick();
  // 63 is the last frame of Inner and holds neither part, so both must be gone.
  EXPECT_EQ(g.inner().frame(), 63);
  EXPECT_EQ(g.find(one), nullptr);
  EXPECT_EQ(g.find(two), nullptr);
  EXPECT_FALSE(g.trace.has("sound stopall"));
}

// The manor's clips that wait for a conversation show it, over their own content, with nothing
// covering its buttons; tapping through its first stops works.
TEST(ManorConversations, EachWaitShowsItsConversationClearOfTheParentsControls) {
  // One waiting frame of a manor clip, with what is needed to reach it and to tap through the
  // start of its conversation.
  struct Case {
    int timelineFrame;  // of chercherTom, where the parent stands
    const char* parent;
    int wait;
    const char* conversation;
    const char* question;  // the first question of its naming line
  };
  const Case cases[] = {
      {6, "ManoirPortePrincipale_966", 86, "DialogueEmmaAuManoir_980", "btDialogueDaniel1"},
      {6, "ManoirPortePrincipale_966", 87, "DialogueEmmaAuManoir2_1003", "btDialogueDaniel1"},
      {6, "ManoirPortePrincipale_966", 131, "CopiedeDialogueEmmaAuManoir_1017", "btDialogueDaniel1"},
      {20, "CopiedeversManoir2222223223_1189", 285, "DeuilBoulangerDialogue_1202", "btJackieQ1"},
      {20, "CopiedeversManoir2222223223_1189", 286, "CopiedeDeuilBoulangerDialogue_1218", "btJackieQ1"},
      {19, "CopiedeversManoir222222323_1151", 60, "ch3DialogueNicolTotal1_1160", "btDialogueDaniel1"},
      {6, "ManoirPortePrincipale_966", 132, "CopiedeDialogueEmmaAuManoir22_1030", "btDialogueDaniel1"},
      {19, "CopiedeversManoir222222323_1151", 61, "Copiedech3DialogueNicolTotal1_1172", "btDialogueDaniel1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.conversation);
    // A new game for each row, so that no clip or frame left by the row before can affect it.
    harness::StartedGame g;
    g.loadWithBank("chercherTom", c.timelineFrame);
    rt::Clip* parent = g.find(c.parent);
    ASSERT_NE(parent, nullptr);
    // Jumps straight to the wait instead of playing the lead-in; the parent stays stopped there,
    // as it would while waiting.
    parent->gotoAndStop(c.wait);
    ASSERT_NE(g.find(c.conversation), nullptr);
    ASSERT_TRUE(g.await("btJackie1", 100));
    // The screen is checked at two stops, here and again once the question shows, since different
    // buttons are up at each.
    testing_support::expectNoScreenProblems(*g.stage);
    ASSERT_TRUE(g.stage->tap("btJackie1"));
    ASSERT_TRUE(g.await(c.question, 100));
    testing_support::expectNoScreenProblems(*g.stage);
    // Neither the taps nor the ticks in between may have released the parent, as the conversation
    // is still near its beginning.
    EXPECT_EQ(parent->frame(), c.wait);
    EXPECT_FALSE(parent->playing());
  }
}

}  // namespace
