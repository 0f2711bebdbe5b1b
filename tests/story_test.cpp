// The story played by taps alone, as the headless program runs a script: from start-up to the
// crime chapter, the conversations by the river, the crime chapter to the manor, and the manor's
// grounds to the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/shared/game_actions.h"
#include "tests/harness.h"
#include "tests/screen_check.h"

namespace {

using Lines = std::vector<std::string>;

// The frames of `scene` the game timeline entered, in order, each run of one frame once.
std::vector<int> framesOf(const harness::TraceLog& t, const std::string& scene) {
  std::vector<int> out;
  for (const std::string& l : t.starting("frame " + scene + " ")) {
    int f = std::stoi(l.substr(7 + scene.size()));
    if (out.empty() || out.back() != f) out.push_back(f);
  }
  return out;
}

bool contains(const std::vector<int>& frames, const std::vector<int>& run) {
  return std::search(frames.begin(), frames.end(), run.begin(), run.end()) != frames.end();
}

TEST(Story, FromTheTitleToTheCrimeChapterByTapsAlone) {
  harness::StartedGame g;
  g.runScriptFile("title_to_crime.txt");
  EXPECT_EQ(g.root().scene(), "crime");
  EXPECT_EQ(g.root().frame(), 1);
  EXPECT_FALSE(g.root().playing());
  // Each hand-off frame let the game timeline go on to the frame after it.
  const std::vector<int> hunter = framesOf(g.trace, "hunter"), village = framesOf(g.trace, "boulangerie");
  EXPECT_TRUE(contains(hunter, {92, 93})) << "the prologue's conversation";
  EXPECT_TRUE(contains(village, {12, 13, 14})) << "the bakery";
  EXPECT_TRUE(contains(village, {17, 18, 19})) << "the wood";
  EXPECT_TRUE(contains(village, {89, 90, 91, 92, 93, 94, 95, 96, 97})) << "aunt Jackie's";
  // Every conversation of the way handed back from its end frame.
  for (const char* end : {"enter tatieJackieDialogue_83 291", "enter BoulangerDialogue_220 325",
                          "enter CopiedeSymbole83X_218 7", "enter DialogueCarie_259 235", "enter ClipCarie_252 128",
                          "enter _2tatieJackieDialogue_279 291", "enter DIaloguet_293 562",
                          "enter tatieJackieDialogue3_308 370"})
    EXPECT_EQ(g.trace.count(end), 1u) << end;
}

TEST(Story, DanielAndTheFishermenByTheRiverFromTheFramesBeforeThem) {
  harness::StartedGame g;
  g.runScriptFile("crime_by_the_river.txt");
  EXPECT_EQ(g.root().scene(), "crime");
  EXPECT_EQ(g.root().frame(), 25);
  const std::vector<int> crime = framesOf(g.trace, "crime");
  EXPECT_TRUE(contains(crime, {17, 18, 19}));
  EXPECT_TRUE(contains(crime, {21, 22, 23}));
  EXPECT_TRUE(contains(crime, {23, 24, 25}));
  // Daniel's questions were offered twice: once on arrival, once after the way back.
  EXPECT_EQ(g.trace.count("enter DialogueDaniel1_419 45"), 2u);
  EXPECT_EQ(g.trace.count("enter DialogueDaniel1_419 15"), 1u);
  for (const char* end : {"enter ch2DialogueDaniel_417 40", "enter ch2DialogueDeuxPecheurs_567 2",
                          "enter ch2DialogueDanielBack_582 2"})
    EXPECT_EQ(g.trace.count(end), 1u) << end;
}

// The walk's own clips wait for their conversations: the path under the bridge, the bar at the
// village entrance and the mobile phone each go on once theirs hand back.
TEST(Story, TheCrimeChaptersWalkThroughItsConversations) {
  harness::StartedGame g;
  g.runScriptFile("crime_walk_conversations.txt");
  EXPECT_EQ(g.root().scene(), "crime");
  EXPECT_EQ(g.root().frame(), 44);
  const std::vector<int> crime = framesOf(g.trace, "crime");
  for (auto run : {std::vector<int>{30, 31, 32}, {33, 36, 37}, {37, 40, 41}, {42, 43, 44}})
    EXPECT_TRUE(contains(crime, run)) << run[1];
  // Marie's first part ran twice, from its beginning each time.
  EXPECT_EQ(g.trace.count("enter ch2DialogueMarieTotal2_618 212"), 2u);
  EXPECT_EQ(g.trace.count("enter ch2DialogueMarieTotal3_628 299"), 1u);
  for (const char* end : {"enter ch2cheminsouslePont1_613 105", "enter CopiedeDialogueDaniel1Back_671 355",
                          "enter CopiedeDialogueDaniel1Back2_695 291", "enter CopiedeDialogueDaniel1Back22_715 197",
                          "enter CopiedeDialogueDaniel1Back222_736 440", "enter Copiedech2cheminEntreeVillage1_659 48",
                          "enter CopiedeDialogueDaniel1Back32_760 355", "enter dialogueBossTel1_782 310",
                          "enter telephoneMobile_774 42"})
    EXPECT_EQ(g.trace.count(end), 1u) << end;
}

// The whole crime chapter from its first frame: every hand-off frame of the way lets the game
// timeline go on to the frame after it, and the chapter card takes it to the manor.
TEST(Story, TheCrimeChapterToTheManorByTapsAndPointerMovesAlone) {
  harness::StartedGame g;
  g.runScriptFile("crime_to_the_manor.txt");
  EXPECT_EQ(g.root().scene(), "chercherTom");
  EXPECT_EQ(g.root().frame(), 1);
  EXPECT_EQ(framesOf(g.trace, "crime"),
            (std::vector<int>{1,  13, 14, 15, 14, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 28, 29, 30, 31, 32, 33, 36,
                              37, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 55, 56, 59, 60, 61, 62, 63}));
  EXPECT_EQ(framesOf(g.trace, "chercherTom"), (std::vector<int>{1}));
  // Each clip of the way reached its end once: the plank laid, the conversations and their
  // hosts, the crime scene, the helicopter, the bridge path, the bar, the phone, the wall.
  for (const char* end :
       {"enter Plasdfsdfnche_335 97", "enter DialogueDaniel1_419 299", "enter ch2DialogueDaniel_417 40",
        "enter chSceneCrime1_443 2", "enter ch2CSDialogueDeuxPecheurs_569 355", "enter ch2DialogueDeuxPecheurs_567 2",
        "enter DialogueDaniel1Back_583 355", "enter ch2DialogueDanielBack_582 2", "enter ch2cheminHelico_598 525",
        "enter ch2DialogueMarieTotal3_628 299", "enter ch2cheminsouslePont1_613 105",
        "enter CopiedeDialogueDaniel1Back222_736 440", "enter Copiedech2cheminEntreeVillage1_659 48",
        "enter CopiedeDialogueDaniel1Back32_760 355", "enter dialogueBossTel1_782 310", "enter telephoneMobile_774 42",
        "enter murFune_825 80"})
    EXPECT_EQ(g.trace.count(end), 1u) << end;
  // Marie's first part twice: once on arrival, once after the way back from her second.
  EXPECT_EQ(g.trace.count("enter ch2DialogueMarieTotal2_618 212"), 2u);
}

// The manor's grounds to the story's last stop, and the game left from there by its own
// ending controls.
TEST(Story, TheManorsGroundsToTheLastConversationThenTheStorePageAndQuit) {
  harness::WebPagesSet pages;
  harness::StartedGame g;
  g.runScriptFile("manor_grounds_to_the_end.txt");
  EXPECT_EQ(framesOf(g.trace, "chercherTom"),
            (std::vector<int>{7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 40}));
  for (const char* end : {"enter ch3DialogueNicolTotal1_1160 196", "enter Copiedech3DialogueNicolTotal1_1172 555",
                          "enter CopiedeversManoir222222323_1151 260", "enter DeuilBoulangerDialogue_1202 211",
                          "enter CopiedeDeuilBoulangerDialogue_1218 212", "enter CopiedeversManoir2222223223_1189 395"})
    EXPECT_EQ(g.trace.count(end), 1u) << end;
  // The last conversation: its questions twice, then the store page and quit from its ending.
  EXPECT_EQ(g.trace.count("enter CopiedeDialogueEmmaAuManoir3_1079 45"), 2u);
  const Lines last = g.trace.since(g.trace.lines.size() - 2);
  EXPECT_EQ(last, (Lines{"open https://example.org/store", "quit"}));
  EXPECT_EQ(g.system.opened(), (std::vector<std::string>{"https://example.org/store"}));
  EXPECT_TRUE(g.system.quitRequested());
  EXPECT_EQ(g.root().frame(), 40);
  rt::Clip* conversation = g.find("CopiedeDialogueEmmaAuManoir3_1079");
  ASSERT_NE(conversation, nullptr);
  EXPECT_EQ(conversation->frame(), 150);
}

}  // namespace
