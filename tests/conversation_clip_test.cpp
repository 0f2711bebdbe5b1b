// The conversation template and every member, played through by taps on a small test host.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/conversations/conversation_clip.h"
#include "tests/conversation_harness.h"

namespace {

using conversation_test::Heard;
using conversation_test::Hosted;
using conversation_test::memberLines;
using Lines = std::vector<std::string>;

enum class Form { SilenceThenParent, Parent, ParentThenClick, SilenceThenTimeline, Timeline, AmbienceThenTimeline, ParentTo62 };
enum class Back { None, Questions, Parent };

struct Closing {
  int frame = 0;  // 0: none
  const char* button = "";
};

// What each member must do, as its conversation is written; the buttons of a stop are named by
// the naming line unless `names` says otherwise.
struct Member {
  const char* symbol;
  bool q;  // the Q naming line, else D
  const char* cue;
  int end;
  Form form;
  Back back = Back::None;
  Closing closing = {};
  std::map<int, std::vector<std::string>> names = {};
};

const bool Q = true, D = false;

const std::vector<Member>& members() {
  static const std::vector<Member> m = {
      {"BoulangerDialogue_220", Q, "clicclic4", 325, Form::SilenceThenParent},
      {"CopiedeDialogueDaniel1Back22_715", D, "clic20", 197, Form::Parent},
      {"DialogueCarie_259", Q, "clicclic4", 235, Form::Parent, Back::None, {211, "btJackiew4pppp"}},
      {"_2tatieJackieDialogue_279", Q, "clicclic4", 291, Form::SilenceThenTimeline},
      {"ch3DialogueNicolTotal1_1160", D, "clic121", 196, Form::ParentThenClick},
      {"tatieJackieDialogue3_308", Q, "clicclic4", 370, Form::AmbienceThenTimeline, Back::None, {}, {{15, {"btJackiez2z"}}}},
      {"tatieJackieDialogue_83", Q, "clicclic2", 291, Form::Timeline},
      {"ch2DialogueMarieTotal2_618", D, "clic15", 212, Form::ParentTo62, Back::None, {210, "btJackiewe8"}},
      {"ch2DialogueMarieTotal3_628", D, "clic16", 299, Form::Parent, Back::Parent, {},
       {{165, {"btbackMarie1", "btfdialMarie1"}}, {180, {"btbackMarie2", "btfdialMarie2"}}, {195, {"btbackMarie3", "btfdialMarie3"}}}},
      {"DialogueDaniel1Back_583", D, "clic14", 355, Form::Parent, Back::Questions},
      {"CopiedeDialogueDaniel1Back_671", D, "clic18", 355, Form::Parent, Back::Questions},
      {"DialogueDaniel1_419", D, "clic12", 299, Form::Parent, Back::Questions},
      {"dialogueBossTel1_782", D, "clic25", 310, Form::Parent, Back::Questions},
      {"CopiedeDialogueDaniel1Back32_760", D, "clic22", 355, Form::SilenceThenTimeline, Back::Questions},
      {"ch2CSDialogueDeuxPecheurs_569", D, "clic13", 355, Form::Parent, Back::Questions, {},
       {{120, {"btJackieU1", "btJackieU2", "btJackieU3"}}, {150, {"btJackieR1", "btJackieR2", "btJackieR3"}},
        {165, {"btPrecedentDialogue1", "btJackiew2v"}}, {195, {"btPrecedentDialogue2s", "btJackiew2q"}}}},
      {"DialogueEmmaAuManoir_980", D, "clic121", 196, Form::Parent, Back::Questions},
      {"DialogueEmmaAuManoir2_1003", D, "clic122", 240, Form::Parent, Back::Questions, {210, "finManoir2"}},
      {"CopiedeDialogueEmmaAuManoir_1017", D, "clic124", 242, Form::Parent, Back::Questions, {211, "finManoir5"}},
      {"CopiedeDialogueDaniel1Back2_695", D, "clic19", 291, Form::Parent, Back::Questions, {225, "btJackiew5"}},
      {"CopiedeDialogueDaniel1Back222_736", D, "clic21", 440, Form::SilenceThenParent, Back::Questions, {225, "btFinEma1"}},
      {"DeuilBoulangerDialogue_1202", Q, "clic126", 211, Form::ParentThenClick, Back::Questions, {210, "btJackiew4d"}},
      {"CopiedeDeuilBoulangerDialogue_1218", Q, "clic127", 212, Form::Parent, Back::Questions, {210, "btJackqsdiew4de"}},
  };
  return m;
}

void PrintTo(const Member& m, std::ostream* os) { *os << m.symbol; }

// The buttons a stop must show, in its order.
std::vector<std::string> buttonsOf(const Member& m, int stop) {
  if (auto it = m.names.find(stop); it != m.names.end()) return it->second;
  auto three = [](const std::string& stem) { return std::vector<std::string>{stem + "1", stem + "2", stem + "3"}; };
  switch (stop) {
    case 15: return {"btJackie1"};
    case 45: return three(m.q ? "btJackieQ" : "btDialogueDaniel");
    case 60: return {"btJackiez2"};
    case 75: return {"btJackiez3"};
    case 90: return {"btJackiez4"};
    case 120: return three("btJackieR");
    case 150: return three("btJackieU");
  }
  if (stop == m.closing.frame) return {m.closing.button};
  const int i = (stop - 165) / 15;
  const std::string merge[] = {"btJackiew1", "btJackiew2", "btJackiew4"};
  if (m.back == Back::None) return {merge[i]};
  return {"btPrecedentDialogue" + std::to_string(i + 1), merge[i]};
}

// One way through: the question, the answer of stop 120 and the answer of stop 150 (0 to 2).
struct Path {
  int question, first, second;
};

struct Tap {
  int stop;
  std::string button;
};

struct Expected {
  std::vector<Tap> taps;
  Lines lines;  // the member's own trace lines, and every stop-all
};

Expected expected(const Member& m, Path p) {
  const std::string s = m.symbol, click = "sound play " + s + " " + m.cue + " loops=1";
  const bool goesOnAt = m.back != Back::None;  // at the ends of the last runs: the way on is second
  Expected e;
  auto enter = [&](int f, bool clicks) {
    e.lines.push_back("enter " + s + " " + std::to_string(f));
    if (clicks) e.lines.push_back(click);
  };
  auto tap = [&](int stop, std::size_t index) { e.taps.push_back({stop, buttonsOf(m, stop).at(index)}); };
  enter(1, false);
  e.lines.push_back("sound create " + s + " " + m.cue + " /tarnelle/audio/click.mp3");
  if (m.form == Form::AmbienceThenTimeline)
    e.lines.insert(e.lines.end(), {"sound stopall", "sound create " + s + " sceneSonlong /tarnelle/audio/sceneSonlong.mp3",
                                   "sound play " + s + " sceneSonlong loops=9999"});
  const int run = 46 + 15 * p.question, last = 151 + 15 * p.second;
  for (auto [f, clicks] : std::vector<std::pair<int, bool>>{{15, false}, {16, true}, {45, false}, {run, true},
                                                          {run + 14, false}, {91, true}, {120, false}, {121, true},
                                                          {150, false}, {last, true}, {last + 14, false}})
    enter(f, clicks);
  tap(15, 0);
  tap(45, p.question);
  tap(run + 14, 0);
  tap(120, p.first);
  tap(150, p.second);
  tap(last + 14, goesOnAt ? 1 : 0);
  if (m.end != 196) enter(196, true);
  if (m.closing.frame) {
    enter(m.closing.frame, false);
    tap(m.closing.frame, 0);
    if (m.end != m.closing.frame + 1) enter(m.closing.frame + 1, true);
  }
  enter(m.end, false);
  if (m.form == Form::SilenceThenParent || m.form == Form::SilenceThenTimeline) e.lines.push_back("sound stopall");
  if (m.form == Form::AmbienceThenTimeline) e.lines.push_back("sound stop " + s + " sceneSonlong");
  if (m.form == Form::ParentThenClick) e.lines.push_back(click);
  return e;
}

// Plays the member along the path on a fresh host and checks all it did.
void playThrough(const Member& m, Path p) {
  SCOPED_TRACE(std::string(m.symbol) + " by question " + std::to_string(p.question + 1) + ", answers " +
               std::to_string(p.first + 1) + " and " + std::to_string(p.second + 1));
  const Expected e = expected(m, p);
  Hosted g(m.symbol, m.symbol == std::string("ch2DialogueMarieTotal3_628") ? 62 : 61);
  rt::Clip* c = g.find(m.symbol);
  ASSERT_NE(c, nullptr);
  for (const Tap& t : e.taps) {
    ASSERT_TRUE(g.untilStopped(*c, t.stop)) << "stops at " << t.stop;
    EXPECT_EQ(Hosted::liveButtons(*c), buttonsOf(m, t.stop)) << "at " << t.stop;
    testing_support::expectNoScreenProblems(*g.stage);
    ASSERT_TRUE(g.stage->tap(t.button)) << t.button;
  }
  // On to the hand-back: whoever receives it moves, the other stays.
  bool timeline = m.form == Form::SilenceThenTimeline || m.form == Form::Timeline || m.form == Form::AmbienceThenTimeline;
  auto received = [&] {
    return m.form == Form::ParentTo62 ? g.inner().frame() == 62 : g.inner().playing() || g.root().playing();
  };
  for (int i = 0; i < 400 && !received(); ++i) g.stage->tick();
  if (m.form == Form::ParentTo62) {
    EXPECT_EQ(g.inner().frame(), 62);
    EXPECT_FALSE(g.inner().playing());
  } else {
    EXPECT_EQ(g.root().playing(), timeline);
    EXPECT_EQ(g.inner().playing(), !timeline);
  }
  EXPECT_EQ(memberLines(g.trace, m.symbol), e.lines);
  // A stop-all of the hand-back comes before the receiver is told, a click after it.
  const Heard* lastStop = nullptr;
  for (const conversation_test::Heard& h : g.order.heard)
    if (h.what == "stopall") lastStop = &h;
  if (m.form == Form::SilenceThenParent || m.form == Form::SilenceThenTimeline) {
    ASSERT_NE(lastStop, nullptr);
    EXPECT_FALSE(lastStop->innerPlaying || lastStop->rootPlaying);
  }
  if (m.form == Form::ParentThenClick) {
    ASSERT_FALSE(g.order.heard.empty());
    EXPECT_EQ(g.order.heard.back().what, "/tarnelle/audio/click.mp3");
    EXPECT_TRUE(g.order.heard.back().innerPlaying);
  }
  // The end frame does not stop it; the receiver's move takes it away (at once, for a parent sent
  // to a frame).
  if (m.form == Form::ParentTo62) EXPECT_EQ(g.find(m.symbol), nullptr);
  else EXPECT_TRUE(c->playing());
}

const Member& member(const std::string& symbol) {
  return *std::find_if(members().begin(), members().end(), [&](const Member& m) { return m.symbol == symbol; });
}

// The members that go their own way after a merge are played in late_conversations_test.cpp.
const char* const kOwnWay[] = {"CopiedeDialogueEmmaAuManoir22_1030", "Copiedech3DialogueNicolTotal1_1172",
                               "CopiedeDialogueEmmaAuManoir3_1079"};

TEST(ConversationFamily, EveryMemberHasItsExpectations) {
  std::set<std::string> rows, expectedMembers(std::begin(kOwnWay), std::end(kOwnWay));
  for (const game::ConversationRow& r : game::conversationRows()) rows.insert(std::string(r.symbol));
  for (const Member& m : members()) expectedMembers.insert(m.symbol);
  EXPECT_EQ(rows, expectedMembers);
}

class EveryMember : public ::testing::TestWithParam<Member> {};

// One way through each, a different question and answers from member to member.
TEST_P(EveryMember, PlaysThroughItsStopsClicksOnArrivalAndHandsBack) {
  const Member& m = member(GetParam().symbol);
  const auto index = static_cast<int>(&m - members().data());
  playThrough(m, {index % 3, (index + 1) % 3, (index + 2) % 3});
}

INSTANTIATE_TEST_SUITE_P(Conversations, EveryMember, ::testing::ValuesIn(members()),
                         [](const auto& info) { return std::string(info.param.symbol); });

// The two reference members by every question and every answer of the second branching.
TEST(ConversationFamily, TheReferenceMembersByEachOfTheirPaths) {
  for (const char* symbol : {"BoulangerDialogue_220", "DialogueDaniel1Back_583"}) {
    const Member& m = member(symbol);
    for (int question = 0; question < 3; ++question)
      for (int second = 0; second < 3; ++second) playThrough(m, {question, (question + second) % 3, second});
  }
}

// The members whose buttons are named otherwise, by every answer of the second branching, so
// that every renamed stop is reached.
TEST(ConversationFamily, MembersWithButtonsOfTheirOwnByEveryLastAnswer) {
  for (const Member& m : members()) {
    if (m.names.empty()) continue;
    for (int second = 0; second < 3; ++second) playThrough(m, {second, 2 - second, second});
  }
}

// A plain member needs a tap on each of its six stops (seven with a closing stop), tapping
// whatever each stop offers first.
TEST(ConversationFamily, APlainMemberTakesSixTapsAndOneWithAClosingStopSeven) {
  const std::pair<const char*, int> cases[] = {
      {"BoulangerDialogue_220", 6}, {"CopiedeDialogueDaniel1Back22_715", 6}, {"DialogueCarie_259", 7},
      {"_2tatieJackieDialogue_279", 6}, {"ch3DialogueNicolTotal1_1160", 6}, {"tatieJackieDialogue3_308", 6},
      {"tatieJackieDialogue_83", 6}};
  for (auto [symbol, taps] : cases) {
    Hosted g(symbol);
    rt::Clip* c = g.find(symbol);
    int made = 0;
    for (int i = 0; i < 3000 && !g.inner().playing() && !g.root().playing(); ++i) {
      if (!c->playing()) {
        std::vector<std::string> live = Hosted::liveButtons(*c);
        ASSERT_FALSE(live.empty()) << symbol << " stopped at " << c->frame() << " with nothing to tap";
        ASSERT_TRUE(g.stage->tap(live.front()));
        ++made;
        continue;
      }
      g.stage->tick();
    }
    EXPECT_TRUE(g.inner().playing() || g.root().playing()) << symbol << " handed back";
    EXPECT_EQ(made, taps) << symbol;
  }
}

TEST(ConversationFamily, TheWayBackToTheQuestionsTakenSeveralTimes) {
  const std::string s = "DialogueDaniel1Back_583", click = "sound play " + s + " clic14 loops=1";
  Hosted g(s);
  rt::Clip* c = g.find(s);
  ASSERT_TRUE(g.untilStopped(*c, 15));
  ASSERT_TRUE(g.stage->tap("btJackie1"));
  for (int pass = 0; pass < 3; ++pass) {
    SCOPED_TRACE("pass " + std::to_string(pass + 1));
    ASSERT_TRUE(g.untilStopped(*c, 45));
    // However often it went back, a question makes one jump and one click.
    std::size_t mark = g.trace.mark();
    ASSERT_TRUE(g.stage->tap("btDialogueDaniel" + std::to_string(pass + 1)));
    EXPECT_EQ(g.trace.after(mark), (Lines{"enter " + s + " " + std::to_string(46 + 15 * pass), click}));
    ASSERT_TRUE(g.untilStopped(*c, 60 + 15 * pass));
    ASSERT_TRUE(g.stage->tap(std::vector<std::string>{"btJackiez2", "btJackiez3", "btJackiez4"}[pass]));
    ASSERT_TRUE(g.untilStopped(*c, 120));
    ASSERT_TRUE(g.stage->tap("btJackieR" + std::to_string(3 - pass)));
    ASSERT_TRUE(g.untilStopped(*c, 150));
    ASSERT_TRUE(g.stage->tap("btJackieU" + std::to_string(pass + 1)));
    ASSERT_TRUE(g.untilStopped(*c, 165 + 15 * pass));
    // One tap, one jump, one click; then on to the questions without a stop at 15.
    mark = g.trace.mark();
    ASSERT_TRUE(g.stage->tap("btPrecedentDialogue" + std::to_string(pass + 1)));
    EXPECT_EQ(g.trace.after(mark), (Lines{"enter " + s + " 16", click}));
    EXPECT_TRUE(c->playing());
    ASSERT_TRUE(g.untilStopped(*c, 45));
    EXPECT_EQ(g.trace.after(mark), (Lines{"enter " + s + " 16", click, "enter " + s + " 45"}));
    EXPECT_EQ(Hosted::liveButtons(*c), (std::vector<std::string>{"btDialogueDaniel1", "btDialogueDaniel2", "btDialogueDaniel3"}));
    EXPECT_EQ(g.stage->findShown("btJackie1"), nullptr);
  }
  EXPECT_EQ(g.trace.starting("sound create " + s).size(), 1u) << "frame 1 never runs again";
  EXPECT_EQ(g.trace.count("enter " + s + " 15"), 1u);
}

TEST(ConversationFamily, AConversationShownAgainStartsOverWithANewClick) {
  Hosted g("BoulangerDialogue_220");
  ASSERT_TRUE(g.untilStopped(*g.find("BoulangerDialogue_220"), 15));
  g.inner().gotoAndStop(62);  // its parent leaves the frame and comes back
  g.inner().gotoAndStop(61);
  rt::Clip* again = g.find("BoulangerDialogue_220");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->frame(), 1);
  EXPECT_EQ(g.trace.starting("sound create BoulangerDialogue_220 clicclic4").size(), 2u);
  EXPECT_TRUE(g.untilStopped(*again, 15));
}

// Members that go their own way after the first merge keep only the template up to there.
TEST(ConversationFamily, TheTemplateCanStopAtTheFirstMerge) {
  game::ConversationRow row = *game::conversationRow("DialogueDaniel1_419");
  row.templateEnd = game::kConversationFirstMerge;
  row.back = game::BackWay::None;
  row.endFrame = 145;
  std::vector<int> frames;
  for (const game::ConversationFrame& f : game::conversationGraph(row)) frames.push_back(f.frame);
  EXPECT_EQ(frames, (std::vector<int>{15, 16, 45, 46, 60, 61, 75, 76, 90, 91, 145}));
}

TEST(ConversationFamily, BackdropsOfTheBarBeneathTheirConversations) {
  struct Case {
    const char* symbol;
    const char* name;
    const char* file;
  };
  const Case cases[] = {{"CopiedeDialogueDaniel1Back22_715", "bbt2", "bartable.png"},
                        {"CopiedeDialogueDaniel1Back222_736", "bbt1", "bluebarema.jpg"}};
  for (auto [symbol, name, file] : cases) {
    Hosted g(symbol);
    rt::Clip* c = g.find(symbol);
    ASSERT_NE(c, nullptr);
    rt::Clip* picture = c->child(name);
    ASSERT_NE(picture, nullptr) << symbol;
    EXPECT_EQ(c->children().front(), picture);
    EXPECT_EQ(g.pictures.requests, (std::vector<std::string>{"/tarnelle/images/fonds/" + std::string(file)}));
  }
}

}  // namespace
