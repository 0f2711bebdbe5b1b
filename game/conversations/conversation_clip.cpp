// The conversation template and its members.
#include "game/conversations/conversation_clip.h"

#include <algorithm>
#include <stdexcept>

#include "game/scenery/placeholders.h"
#include "game/shared/tap.h"

namespace game {

namespace {
using Move = ConversationMove;

constexpr Move playOn() { return {Move::Kind::PlayOn}; }
constexpr Move to(int frame) { return {Move::Kind::GoToAndPlay, frame}; }

// The end forms of the members.
constexpr ConversationEnd kParentPlaysOn{.handBack = HandBack::parentPlaysOn()};
constexpr ConversationEnd kSilenceThenParent{.stopAll = true, .handBack = HandBack::parentPlaysOn()};
constexpr ConversationEnd kParentThenClick{.handBack = HandBack::parentPlaysOn(), .clickAfter = true};
constexpr ConversationEnd kTimelinePlaysOn{.handBack = HandBack::timelinePlaysOn()};
constexpr ConversationEnd kSilenceThenTimeline{.stopAll = true, .handBack = HandBack::timelinePlaysOn()};
constexpr ConversationEnd kAmbienceThenTimeline{.stopAmbience = true, .handBack = HandBack::timelinePlaysOn()};

constexpr Placed kBarTable{"Symbole74_717", 0, 0, "bbt2"};   // bartable.png
constexpr Placed kEmmaAtTheBar{"Symbole54_690", 0, 0, "bbt1"};  // bluebarema.jpg

const std::vector<ConversationRow>& rows() {
  using enum NamingLine;
  using enum BackWay;
  static const std::vector<ConversationRow> kRows = {
      // The plain members.
      {.symbol = "BoulangerDialogue_220", .speaker = "the baker", .line = Q, .click = "clicclic4", .endFrame = 325,
       .end = kSilenceThenParent},
      {.symbol = "CopiedeDialogueDaniel1Back22_715", .speaker = "Emma", .line = D, .click = "clic20",
       .endFrame = 197, .end = kParentPlaysOn, .backdrop = kBarTable},
      // Its closing button sends it to the frame it shows: it only plays on, to 212.
      {.symbol = "DialogueCarie_259", .speaker = "Carie", .line = Q, .click = "clicclic4", .endFrame = 235,
       .end = kParentPlaysOn, .closing = ClosingStop{211, "btJackiew4pppp", to(211)}},
      {.symbol = "_2tatieJackieDialogue_279", .speaker = "aunt Jackie", .line = Q, .click = "clicclic4",
       .endFrame = 291, .end = kSilenceThenTimeline},
      {.symbol = "ch3DialogueNicolTotal1_1160", .speaker = "Nicolas", .line = D, .click = "clic121",
       .endFrame = kConversationSecondMerge, .end = kParentThenClick},
      {.symbol = "tatieJackieDialogue3_308", .speaker = "aunt Jackie", .line = Q, .click = "clicclic4",
       .endFrame = 370, .end = kAmbienceThenTimeline, .names = {{kConversationFirstStop, {"btJackiez2z"}}},
       .ambience = OwnAmbience{"sceneSonlong", "/tarnelle/audio/sceneSonlong.mp3", kLoopForever, true}},
      {.symbol = "tatieJackieDialogue_83", .speaker = "aunt Jackie", .line = Q, .click = "clicclic2",
       .endFrame = 291, .end = kTimelinePlaysOn},

      // The two parts of the talk with Marie, which move their host between its frames 61 and 62.
      {.symbol = "ch2DialogueMarieTotal2_618", .speaker = "Marie", .line = D, .click = "clic15", .endFrame = 212,
       .end = {.handBack = HandBack::parentTo(62)}, .closing = ClosingStop{210, "btJackiewe8", playOn()}},
      {.symbol = "ch2DialogueMarieTotal3_628", .speaker = "Marie", .line = D, .click = "clic16", .endFrame = 299,
       .end = kParentPlaysOn, .back = ToParent, .backFrame = 61,
       .names = {{165, {"btbackMarie1", "btfdialMarie1"}},
                 {180, {"btbackMarie2", "btfdialMarie2"}},
                 {195, {"btbackMarie3", "btfdialMarie3"}}}},

      // The members with a way back to the questions.
      {.symbol = "DialogueDaniel1Back_583", .speaker = "Daniel", .line = D, .click = "clic14", .endFrame = 355,
       .end = kParentPlaysOn, .back = ToQuestions},
      {.symbol = "CopiedeDialogueDaniel1Back_671", .speaker = "Daniel", .line = D, .click = "clic18",
       .endFrame = 355, .end = kParentPlaysOn, .back = ToQuestions},
      {.symbol = "DialogueDaniel1_419", .speaker = "Daniel", .line = D, .click = "clic12", .endFrame = 299,
       .end = kParentPlaysOn, .back = ToQuestions},
      {.symbol = "dialogueBossTel1_782", .speaker = "the boss, on the telephone", .line = D, .click = "clic25",
       .endFrame = 310, .end = kParentPlaysOn, .back = ToQuestions},
      {.symbol = "CopiedeDialogueDaniel1Back32_760", .speaker = "Daniel", .line = D, .click = "clic22",
       .endFrame = 355, .end = kSilenceThenTimeline, .back = ToQuestions},
      {.symbol = "ch2CSDialogueDeuxPecheurs_569", .speaker = "the two fishermen", .line = D, .click = "clic13",
       .endFrame = 355, .end = kParentPlaysOn, .back = ToQuestions,
       .names = {{120, {"btJackieU1", "btJackieU2", "btJackieU3"}},
                 {150, {"btJackieR1", "btJackieR2", "btJackieR3"}},
                 {165, {"btPrecedentDialogue1", "btJackiew2v"}},
                 {195, {"btPrecedentDialogue2s", "btJackiew2q"}}}},
      // Its merge buttons hand back at once: no click on 196.
      {.symbol = "DialogueEmmaAuManoir_980", .speaker = "Emma", .line = D, .click = "clic121",
       .endFrame = kConversationSecondMerge, .end = kParentPlaysOn, .back = ToQuestions},
      {.symbol = "DialogueEmmaAuManoir2_1003", .speaker = "Emma", .line = D, .click = "clic122", .endFrame = 240,
       .end = kParentPlaysOn, .back = ToQuestions, .closing = ClosingStop{210, "finManoir2", playOn()}},
      {.symbol = "CopiedeDialogueEmmaAuManoir_1017", .speaker = "Emma", .line = D, .click = "clic124",
       .endFrame = 242, .end = kParentPlaysOn, .back = ToQuestions,
       .closing = ClosingStop{211, "finManoir5", playOn()}},
      {.symbol = "CopiedeDialogueDaniel1Back2_695", .speaker = "Emma", .line = D, .click = "clic19",
       .endFrame = 291, .end = kParentPlaysOn, .back = ToQuestions,
       .closing = ClosingStop{225, "btJackiew5", to(226)}},
      {.symbol = "CopiedeDialogueDaniel1Back222_736", .speaker = "Emma", .line = D, .click = "clic21",
       .endFrame = 440, .end = kSilenceThenParent, .back = ToQuestions,
       .closing = ClosingStop{225, "btFinEma1", to(226)}, .backdrop = kEmmaAtTheBar},
      // Its closing button leads to the end frame, which tells the parent before it clicks.
      {.symbol = "DeuilBoulangerDialogue_1202", .speaker = "the baker", .line = Q, .click = "clic126",
       .endFrame = 211, .end = kParentThenClick, .back = ToQuestions,
       .closing = ClosingStop{210, "btJackiew4d", to(211)}},
      {.symbol = "CopiedeDeuilBoulangerDialogue_1218", .speaker = "the baker", .line = Q, .click = "clic127",
       .endFrame = 212, .end = kParentPlaysOn, .back = ToQuestions,
       .closing = ClosingStop{210, "btJackqsdiew4de", to(211)}},
  };
  return kRows;
}

// The template on a naming line: its stops with their buttons, and the frames that click.
std::vector<ConversationFrame> templateGraph(NamingLine line) {
  const bool q = line == NamingLine::Q;
  auto stop = [](int frame, std::vector<ConversationButton> buttons) {
    return ConversationFrame{.frame = frame, .buttons = std::move(buttons)};
  };
  auto arrival = [](int frame) { return ConversationFrame{.frame = frame, .click = true}; };
  const int merge1 = kConversationFirstMerge, merge2 = kConversationSecondMerge;
  return {
      stop(kConversationFirstStop, {{"btJackie1", playOn(), "Go on"}}),
      arrival(16),
      stop(kConversationQuestions, {{q ? "btJackieQ1" : "btDialogueDaniel1", to(46), "First question"},
                                    {q ? "btJackieQ2" : "btDialogueDaniel2", to(61), "Second question"},
                                    {q ? "btJackieQ3" : "btDialogueDaniel3", to(76), "Third question"}}),
      arrival(46),
      stop(60, {{"btJackiez2", to(merge1), "Go on"}}),
      arrival(61),
      stop(75, {{"btJackiez3", to(merge1), "Go on"}}),
      arrival(76),
      stop(90, {{"btJackiez4", to(merge1), "Go on"}}),
      arrival(merge1),
      // Three answers, one way on.
      stop(120, {{"btJackieR1", to(121), "First answer"},
                 {"btJackieR2", to(121), "Second answer"},
                 {"btJackieR3", to(121), "Third answer"}}),
      arrival(121),
      stop(150, {{"btJackieU1", to(151), "First answer"},
                 {"btJackieU2", to(166), "Second answer"},
                 {"btJackieU3", to(181), "Third answer"}}),
      arrival(151),
      stop(165, {{"btJackiew1", to(merge2), "Go on"}}),
      arrival(166),
      stop(180, {{"btJackiew2", to(merge2), "Go on"}}),
      arrival(181),
      stop(195, {{"btJackiew4", to(merge2), "Go on"}}),  // the third ends in 4
      arrival(merge2),
  };
}

ConversationFrame* frameOf(std::vector<ConversationFrame>& graph, int frame) {
  for (ConversationFrame& f : graph)
    if (f.frame == frame) return &f;
  return nullptr;
}

std::string fault(const ConversationRow& row, const std::string& what) { return std::string(row.symbol) + ": " + what; }
}  // namespace

std::string ConversationButton::handler() const {
  if (!handlerName.empty()) return handlerName;
  return name.rfind("bt", 0) == 0 ? name.substr(2) : name;
}

std::vector<ConversationFrame> conversationGraph(const ConversationRow& row) {
  std::vector<ConversationFrame> graph = templateGraph(row.line);
  std::erase_if(graph, [&](const ConversationFrame& f) { return f.frame > row.templateEnd; });

  if (row.back != BackWay::None) {
    const int ends[] = {165, 180, 195};
    for (int i = 0; i < 3; ++i) {
      ConversationFrame* f = frameOf(graph, ends[i]);
      if (!f) throw std::logic_error(fault(row, "a way back on a stop the template does not reach"));
      ConversationButton back =
          row.back == BackWay::ToQuestions
              ? ConversationButton{"btPrecedentDialogue" + std::to_string(i + 1), to(16), "Back to the questions",
                                   "PrecedentDialogue" + std::to_string(i + 1) + "b"}
              : ConversationButton{"", {ConversationMove::Kind::ParentGoToAndStop, row.backFrame}, "Talk again from the start"};
      f->buttons.insert(f->buttons.begin(), std::move(back));
    }
  }

  if (row.closing) {
    const ClosingStop& c = *row.closing;
    graph.push_back({.frame = c.frame, .buttons = {{std::string(c.button), c.move, "Goodbye"}}});
    graph.push_back({.frame = c.frame + 1, .click = true});
  }

  for (const StopNames& n : row.names) {
    ConversationFrame* f = frameOf(graph, n.frame);
    if (!f || f->buttons.size() != n.buttons.size())
      throw std::logic_error(fault(row, "names for stop " + std::to_string(n.frame) + " do not fit it"));
    for (std::size_t i = 0; i < n.buttons.size(); ++i) f->buttons[i].name = n.buttons[i];
  }

  // An end frame that a button leads to runs only its hand-back, which says whether it clicks.
  if (ConversationFrame* f = frameOf(graph, row.endFrame)) {
    if (f->stops()) throw std::logic_error(fault(row, "the end frame is a stop"));
    f->click = false;
    f->end = true;
  } else {
    graph.push_back({.frame = row.endFrame, .end = true});
  }

  std::sort(graph.begin(), graph.end(), [](const auto& a, const auto& b) { return a.frame < b.frame; });
  for (const ConversationFrame& f : graph)
    for (const ConversationButton& b : f.buttons)
      if (b.name.empty()) throw std::logic_error(fault(row, "a button of stop " + std::to_string(f.frame) + " has no name"));
  return graph;
}

std::span<const ConversationRow> conversationRows() { return rows(); }

const ConversationRow* conversationRow(std::string_view symbol) {
  for (const ConversationRow& r : rows())
    if (r.symbol == symbol) return &r;
  return nullptr;
}

// --- the behaviour

ConversationClip::ConversationClip(rt::Clip& clip, const ConversationRow& row)
    : Behaviour(clip), click(clip, std::string(row.click)), row_(row), graph_(conversationGraph(row)) {
  if (row.ambience) ambience_.emplace(clip, std::string(row.ambience->cue));
  clip.addFrameScript(1, [this] { start(); });
  for (const ConversationFrame& f : graph_) clip.addFrameScript(f.frame, [this, &f] { enter(f); });
}

void ConversationClip::start() {
  click.create();
  if (!ambience_) return;
  if (row_.ambience->silenceFirst) StopAllSounds(clip());
  ambience_->create(row_.ambience->path);
  ambience_->play(row_.ambience->loops);
}

void ConversationClip::enter(const ConversationFrame& f) {
  if (f.click) click.play();
  if (f.end) {
    handBack();
    return;
  }
  if (!f.stops()) return;
  for (const ConversationButton& b : f.buttons)
    registerTap(clip(), b.name, b.handler(), [this, &b](rt::Clip&) { take(b.move); });
  clip().stop();
}

void ConversationClip::take(const ConversationMove& move) {
  switch (move.kind) {
    case ConversationMove::Kind::PlayOn:
      clip().play();
      break;
    case ConversationMove::Kind::GoToAndPlay:
      clip().gotoAndPlay(move.frame);
      break;
    case ConversationMove::Kind::ParentGoToAndStop:
      HandBack::parentTo(move.frame).give(clip());
      break;
  }
}

void ConversationClip::handBack() {
  const ConversationEnd& e = row_.end;
  if (e.stopAll) StopAllSounds(clip());
  if (e.stopAmbience && ambience_) ambience_->stop();
  // No stop of our own: the receiver's move takes us away.
  e.handBack.give(clip());
  if (e.clickAfter) click.play();
}

// --- the drawn content

namespace {
constexpr double kButtonW = 160, kButtonH = 32, kButtonY = 350;

// One row of buttons across the foot of the stage, centred.
double buttonX(std::size_t index, std::size_t count) {
  const double gap = 20, width = count * kButtonW + (count - 1) * gap;
  return (550 - width) / 2 + index * (kButtonW + gap);
}
}  // namespace

rt::SymbolDef conversationSymbol(const ConversationRow& row) {
  const std::vector<ConversationFrame> graph = conversationGraph(row);
  const int frames = std::max(row.endFrame, graph.back().frame);
  rt::SymbolDef def = rt::clipSymbol(std::string(row.symbol), frames);
  def.caption = "talking with " + std::string(row.speaker);
  if (row.backdrop)
    def.children.push_back(rt::instance(std::string(row.backdrop->name), std::string(row.backdrop->symbol), 1, frames,
                                        row.backdrop->x, row.backdrop->y));
  // The one the player talks with, facing the player's side of the stage.
  def.children.push_back(drawn(std::string(row.speaker), 1, frames, 330, 110, 160, 190));
  for (const ConversationFrame& f : graph)
    for (std::size_t i = 0; i < f.buttons.size(); ++i) {
      const ConversationButton& b = f.buttons[i];
      def.children.push_back(
          rt::button(b.name, f.frame, f.frame, buttonX(i, f.buttons.size()), kButtonY, b.label, kButtonW, kButtonH));
    }
  return def;
}

}  // namespace game
