// The conversation template and its members.
#include "game/conversations/conversation_clip.h"

#include "game/scenery/picture_catalogue.h"

#include <algorithm>
#include <stdexcept>

#include "game/shared/game_actions.h"
#include "game/shared/tap.h"

namespace game {

namespace {
constexpr Move to(int frame) { return gotoAndPlay(frame); }

// Frames of a member's own, after the template.
ConversationFrame stopAt(int frame, std::vector<ConversationButton> buttons) {
  return {.frame = frame, .buttons = std::move(buttons)};
}
ConversationFrame arrival(int frame, std::vector<CueStep> steps = {}) {
  return {.frame = frame, .steps = std::move(steps), .click = true};
}
ConversationFrame sounds(int frame, std::vector<CueStep> steps) { return {.frame = frame, .steps = std::move(steps)}; }
// A stop without controls: the child placed on it plays us on.
ConversationFrame waitFor(int frame, bool click) { return {.frame = frame, .click = click, .holds = true}; }

// The lab's cues besides its click.
constexpr std::string_view LabRoom = "sceneChambre101a";
constexpr std::string_view LabGlasses = "lunettes101";
constexpr std::string_view LabCrime = "sceneCrime101";
constexpr std::string_view LabBell = "cloche101";

std::vector<ConversationFrame> labFrames() {
  return {
      stopAt(120, {{"btEmmaLunettes1", to(121), "Ask about the glasses"}}),
      waitFor(121, true),  // the glasses, shown
      // The frame shown: the tap only plays on.
      stopAt(136, {{.name = "btEmmaLunettes2", .move = to(136), .label = "Try the glasses on", .clip = true}}),
      arrival(137, {create(LabGlasses), play(LabGlasses)}),
      stopAt(210, {{"btEmmaLunettes4", to(211), "Go on"}}),
      arrival(211),
      stopAt(225, {{"btEmmaLunettes12", to(226), "Go on"}}),
      arrival(226),
      // The room's loop gives way to the crime's, by its own channel: the parent's sounds go on.
      sounds(247, {stopChannel(LabRoom), create(LabCrime), play(LabCrime, kLoopForever)}),
      arrival(311),
      stopAt(340, {{"btEmmanext1", to(341), "First answer"},
                   {"btEmmanext1e", to(341), "Second answer"},
                   {"btEmmanext1f", to(341), "Third answer"}}),
      arrival(341),
      stopAt(355, {{.name = "btmainsEma", .move = to(356), .label = "Look at Emma's hands", .clip = true}}),
      arrival(356),
      sounds(416, {create(LabBell), play(LabBell)}),
      sounds(430, {play(LabBell)}),
      sounds(445, {play(LabBell)}),
      stopAt(465, {{"btEmmaLunettes11", to(466), "Go on"}}),
      arrival(466),
      waitFor(601, false),  // the analyses
      sounds(602, {stopChannel(LabCrime)}),  // then the hand-back
  };
}

constexpr std::string_view Punch = "poing101";

// A fist waits for its tap; the frame after it lands the punch.
ConversationFrame fist(int frame, int number) {
  const std::string name = "poings" + std::to_string(number);
  return stopAt(frame, {{.name = name, .move = to(frame + 1), .label = "Throw a punch", .handlerName = name + "a", .clip = true}});
}

std::vector<ConversationFrame> fightFrames() {
  std::vector<ConversationFrame> f = {
      fist(145, 1),
      sounds(146, {create(Punch), play(Punch)}),
      fist(170, 2), fist(195, 3), fist(220, 4),
      stopAt(245, {{"btJackiezz23", to(246), "Answer Nicolas"}}),
      arrival(246),
      fist(295, 10), fist(320, 11), fist(384, 15), fist(409, 16),
      sounds(434, {stopAll()}),
  };
  // The punches after the first: one after each later fist, three in each run that follows
  // the answer and the fist of 320.
  for (int frame : {171, 196, 221, 256, 275, 285, 296, 321, 345, 364, 374, 385, 410})
    f.push_back(sounds(frame, {play(Punch)}));
  return f;
}

// The game's end, offered at the second branching beside its answers.
std::vector<ConversationFrame> endingFrames() {
  auto ending = [](std::string name, Move move, std::string label, std::string handler, bool clip = false) {
    return ConversationButton{.name = std::move(name), .move = move, .label = std::move(label),
                              .handlerName = std::move(handler), .clip = clip, .above = true};
  };
  return {stopAt(150, {ending("accueilaccueiluu2", kGoHome, "Back to the title", "accueilaccueiluu23"),
                       ending("QUITTER2", kQuit, "Quit the game", "quitter_CLICK"),
                       ending("googlestore", kStorePage, "The game on the store", "googlestoreii", true)})};
}

// The end forms of the members.
constexpr ConversationEnd kEndToParent{.handBack = HandBack::parentPlaysOn()};
constexpr ConversationEnd kSilenceThenParent{.stopAll = true, .handBack = HandBack::parentPlaysOn()};
constexpr ConversationEnd kParentThenClick{.handBack = HandBack::parentPlaysOn(), .clickAfter = true};
constexpr ConversationEnd kEndToTimeline{.handBack = HandBack::timelinePlaysOn()};
constexpr ConversationEnd kSilenceThenTimeline{.stopAll = true, .handBack = HandBack::timelinePlaysOn()};
constexpr ConversationEnd kAmbienceThenTimeline{.stopAmbience = true, .handBack = HandBack::timelinePlaysOn()};
constexpr ConversationEnd kNoHandBack{.handBack = HandBack::none()};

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
       .endFrame = 197, .end = kEndToParent, .backdrop = kBarTable},
      // Its closing button sends it to the frame it shows: it only plays on, to 212.
      {.symbol = "DialogueCarie_259", .speaker = "Carie", .line = Q, .click = "clicclic4", .endFrame = 235,
       .end = kEndToParent, .closing = ClosingStop{211, "btJackiew4pppp", to(211)}},
      {.symbol = "_2tatieJackieDialogue_279", .speaker = "aunt Jackie", .line = Q, .click = "clicclic4",
       .endFrame = 291, .end = kSilenceThenTimeline},
      {.symbol = "ch3DialogueNicolTotal1_1160", .speaker = "Nicolas", .line = D, .click = "clic121",
       .endFrame = kConversationSecondMerge, .end = kParentThenClick},
      {.symbol = "tatieJackieDialogue3_308", .speaker = "aunt Jackie", .line = Q, .click = "clicclic4",
       .endFrame = 370, .end = kAmbienceThenTimeline, .names = {{kConversationFirstStop, {"btJackiez2z"}}},
       .ambience = OwnAmbience{"sceneSonlong", "/tarnelle/audio/sceneSonlong.mp3", kLoopForever, true}},
      {.symbol = "tatieJackieDialogue_83", .speaker = "aunt Jackie", .line = Q, .click = "clicclic2",
       .endFrame = 291, .end = kEndToTimeline},

      // The two parts of the talk with Marie, which move their host between its frames 61 and 62.
      {.symbol = "ch2DialogueMarieTotal2_618", .speaker = "Marie", .line = D, .click = "clic15", .endFrame = 212,
       .end = {.handBack = HandBack::parentTo(62)}, .closing = ClosingStop{210, "btJackiewe8", kPlayOn}},
      {.symbol = "ch2DialogueMarieTotal3_628", .speaker = "Marie", .line = D, .click = "clic16", .endFrame = 299,
       .end = kEndToParent, .back = ToParent, .backFrame = 61,
       .names = {{165, {"btbackMarie1", "btfdialMarie1"}},
                 {180, {"btbackMarie2", "btfdialMarie2"}},
                 {195, {"btbackMarie3", "btfdialMarie3"}}}},

      // The members with a way back to the questions.
      {.symbol = "DialogueDaniel1Back_583", .speaker = "Daniel", .line = D, .click = "clic14", .endFrame = 355,
       .end = kEndToParent, .back = ToQuestions},
      {.symbol = "CopiedeDialogueDaniel1Back_671", .speaker = "Daniel", .line = D, .click = "clic18",
       .endFrame = 355, .end = kEndToParent, .back = ToQuestions},
      {.symbol = "DialogueDaniel1_419", .speaker = "Daniel", .line = D, .click = "clic12", .endFrame = 299,
       .end = kEndToParent, .back = ToQuestions},
      {.symbol = "dialogueBossTel1_782", .speaker = "the boss, on the telephone", .line = D, .click = "clic25",
       .endFrame = 310, .end = kEndToParent, .back = ToQuestions},
      {.symbol = "CopiedeDialogueDaniel1Back32_760", .speaker = "Daniel", .line = D, .click = "clic22",
       .endFrame = 355, .end = kSilenceThenTimeline, .back = ToQuestions},
      {.symbol = "ch2CSDialogueDeuxPecheurs_569", .speaker = "the two fishermen", .line = D, .click = "clic13",
       .endFrame = 355, .end = kEndToParent, .back = ToQuestions,
       .names = {{120, {"btJackieU1", "btJackieU2", "btJackieU3"}},
                 {150, {"btJackieR1", "btJackieR2", "btJackieR3"}},
                 {165, {"btPrecedentDialogue1", "btJackiew2v"}},
                 {195, {"btPrecedentDialogue2s", "btJackiew2q"}}}},
      // Its merge buttons hand back at once: no click on 196.
      {.symbol = "DialogueEmmaAuManoir_980", .speaker = "Emma", .line = D, .click = "clic121",
       .endFrame = kConversationSecondMerge, .end = kEndToParent, .back = ToQuestions},
      {.symbol = "DialogueEmmaAuManoir2_1003", .speaker = "Emma", .line = D, .click = "clic122", .endFrame = 240,
       .end = kEndToParent, .back = ToQuestions, .closing = ClosingStop{210, "finManoir2", kPlayOn}},
      {.symbol = "CopiedeDialogueEmmaAuManoir_1017", .speaker = "Emma", .line = D, .click = "clic124",
       .endFrame = 242, .end = kEndToParent, .back = ToQuestions,
       .closing = ClosingStop{211, "finManoir5", kPlayOn}},
      {.symbol = "CopiedeDialogueDaniel1Back2_695", .speaker = "Emma", .line = D, .click = "clic19",
       .endFrame = 291, .end = kEndToParent, .back = ToQuestions,
       .closing = ClosingStop{225, "btJackiew5", to(226)}},
      {.symbol = "CopiedeDialogueDaniel1Back222_736", .speaker = "Emma", .line = D, .click = "clic21",
       .endFrame = 440, .end = kSilenceThenParent, .back = ToQuestions,
       .closing = ClosingStop{225, "btFinEma1", to(226)}, .backdrop = kEmmaAtTheBar},
      // Its closing button leads to the end frame, which tells the parent before it clicks.
      {.symbol = "DeuilBoulangerDialogue_1202", .speaker = "the baker", .line = Q, .click = "clic126",
       .endFrame = 211, .end = kParentThenClick, .back = ToQuestions,
       .closing = ClosingStop{210, "btJackiew4d", to(211)}},
      {.symbol = "CopiedeDeuilBoulangerDialogue_1218", .speaker = "the baker", .line = Q, .click = "clic127",
       .endFrame = 212, .end = kEndToParent, .back = ToQuestions,
       .closing = ClosingStop{210, "btJackqsdiew4de", to(211)}},

      // The members that go their own way.
      // The lab: the template up to its first merge, then the glasses, the crime music, the
      // analyses and the bells; it never stops every sound.
      {.symbol = "CopiedeDialogueEmmaAuManoir22_1030", .speaker = "Emma", .line = D, .click = "clic125",
       .endFrame = 602, .end = kEndToParent,
       .ambience = OwnAmbience{LabRoom, "/tarnelle/audio/sceneChambre.mp3"},
       .templateEnd = kConversationFirstMerge,
       .cues = {{LabGlasses, "/tarnelle/audio/mini/lunettes.mp3"},
                {LabCrime, "/tarnelle/audio/sceneCrime.mp3"},
                {LabBell, "/tarnelle/audio/mini/cloche.mp3"}},
       .own = labFrames(),
       .inside = {{121, 121, {"LunetttesAni_1037"}},
                  // What the lab shows: seen through the glasses (xylabo.jpg), Emma's hands in
                  // the X-rays (xymains.png), the lab's skeleton (squelette.png).
                  {137, 246, {"LaboRayonxXY_1040"}},
                  {356, 415, {"CopiedeManoirMainsRayon_1283", 150, 110}},
                  {465, 600, {"Symbole129_1034", 40, 110}},
                  {601, 601, {"ManoirEnsembleAnalyses_1053"}}},
       .shown = {{"Emma in her lab", 1, 119},
                 {"Emma shows you her glasses", 120, 135},
                 {"through the glasses", 136, 246},
                 {"Emma talks of the crime", 247, 354},
                 {"Emma looks at her hands", 355, 415},
                 {"a bell rings in the manor", 416, 464},
                 {"Emma runs the analyses", 465, 602}}},
      // The fist fight: the template up to its first merge, then eight fists and an answer.
      {.symbol = "Copiedech3DialogueNicolTotal1_1172", .speaker = "Nicolas", .line = D, .click = "clic122",
       .endFrame = 555, .end = kEndToParent, .templateEnd = kConversationFirstMerge,
       .cues = {{Punch, "/tarnelle/audio/mini/punch.mp3"}},
       .own = fightFrames(),
       .shown = {{"Nicolas is angry", 1, 144},
                 {"the fight with Nicolas", 145, 433},
                 {"Nicolas gives up", 434, 555}}},
      // The last conversation: the way back to the questions, the game's end on its second
      // branching, and no hand-back: the player stays until they go home or quit.
      {.symbol = "CopiedeDialogueEmmaAuManoir3_1079", .speaker = "Emma", .line = D, .click = "clic125a",
       .endFrame = 0, .end = kNoHandBack, .back = ToQuestions,
       .closing = ClosingStop{211, "btPrecedentDialogue2s", to(16), "Back to the questions"},
       .own = endingFrames()},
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
      stop(kConversationFirstStop, {{"btJackie1", kPlayOn, "Go on"}}),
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
              : ConversationButton{"", parentGotoAndStop(row.backFrame), "Talk again from the start"};
      f->buttons.insert(f->buttons.begin(), std::move(back));
    }
  }

  if (row.closing) {
    const ClosingStop& c = *row.closing;
    graph.push_back({.frame = c.frame, .buttons = {{std::string(c.button), c.move, std::string(c.label)}}});
    // Playing on, or going to the frame shown, arrives on the next frame.
    const bool next = c.move.kind == Move::PlayOn || c.move.frame == c.frame;
    const int arrives = next ? c.frame + 1 : c.move.frame;
    if (!frameOf(graph, arrives)) graph.push_back({.frame = arrives, .click = true});
  }

  for (const ConversationFrame& o : row.own) {
    ConversationFrame* f = frameOf(graph, o.frame);
    if (!f) {
      graph.push_back(o);
      continue;
    }
    f->steps.insert(f->steps.end(), o.steps.begin(), o.steps.end());
    f->click = f->click || o.click;
    f->buttons.insert(f->buttons.end(), o.buttons.begin(), o.buttons.end());
    f->holds = f->holds || o.holds;
  }

  for (const StopNames& n : row.names) {
    ConversationFrame* f = frameOf(graph, n.frame);
    if (!f || f->buttons.size() != n.buttons.size())
      throw std::logic_error(fault(row, "names for stop " + std::to_string(n.frame) + " do not fit it"));
    for (std::size_t i = 0; i < n.buttons.size(); ++i) f->buttons[i].name = n.buttons[i];
  }

  // A member with no hand-back has no end frame. An end frame that a button leads to runs only
  // its hand-back, which says whether it clicks.
  const bool handsBack = row.end.handBack.kind != HandBack::Kind::None;
  if (handsBack != (row.endFrame > 0))
    throw std::logic_error(fault(row, "an end frame goes with a hand-back, and no end frame with none"));
  if (handsBack) {
    if (ConversationFrame* f = frameOf(graph, row.endFrame)) {
      if (f->stops()) throw std::logic_error(fault(row, "the end frame is a stop"));
      f->click = false;
      f->end = true;
    } else {
      graph.push_back({.frame = row.endFrame, .end = true});
    }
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

ConversationPlan::ConversationPlan(const ConversationRow& row) : row(row), graph(conversationGraph(row)) {
  if (row.ambience) cues.push_back({row.ambience->cue, row.ambience->path});
  cues.insert(cues.end(), row.cues.begin(), row.cues.end());
}

ConversationClip::ConversationClip(rt::Clip& clip, std::shared_ptr<const ConversationPlan> plan)
    : Behaviour(clip),
      click(clip, std::string(plan->row.click)),
      plan_(std::move(plan)),
      row_(plan_->row),
      cues_(clip, plan_->cues) {
  clip.addFrameScript(1, [this] { start(); });
  for (const ConversationFrame& f : plan_->graph) clip.addFrameScript(f.frame, [this, &f] { enter(f); });
}

void ConversationClip::start() {
  click.create();
  if (!row_.ambience) return;
  if (row_.ambience->silenceFirst) StopAllSounds(clip());
  const CueStep loop[] = {create(row_.ambience->cue), play(row_.ambience->cue, row_.ambience->loops)};
  cues_.run(loop);
}

void ConversationClip::enter(const ConversationFrame& f) {
  cues_.run(f.steps);
  if (f.click) click.play();
  if (f.end) {
    handBack();
    return;
  }
  if (!f.stops()) return;
  for (const ConversationButton& b : f.buttons)
    registerTap(clip(), b.name, b.handler(), [this, &b](rt::Clip&) { take(clip(), b.move); });
  clip().stop();
}

void ConversationClip::handBack() {
  const ConversationEnd& e = row_.end;
  if (e.stopAll) StopAllSounds(clip());
  if (e.stopAmbience && row_.ambience) ambience()->stop();
  // No stop of our own: the receiver's move takes us away.
  e.handBack.give(clip());
  if (e.clickAfter) click.play();
}

// --- the drawn content

namespace {
constexpr double kButtonW = 160, kButtonH = 32, kButtonY = 350, kRowAboveY = 300;

// One row of buttons across the foot of the stage, centred.
double buttonX(std::size_t index, std::size_t count) {
  const double gap = 20, width = count * kButtonW + (count - 1) * gap;
  return (550 - width) / 2 + index * (kButtonW + gap);
}
}  // namespace

rt::SymbolDef conversationSymbol(const ConversationPlan& plan) {
  const ConversationRow& row = plan.row;
  const std::vector<ConversationFrame>& graph = plan.graph;
  int frames = std::max(row.endFrame, graph.back().frame);
  for (const Span& s : row.inside) frames = std::max(frames, s.last);
  rt::SymbolDef def = rt::clipSymbol(std::string(row.symbol), frames);
  def.caption = "talking with " + std::string(row.speaker);
  if (row.backdrop) def.children.push_back(instanceOf(*row.backdrop, 1, frames));
  // Pictures inside it are drawn beneath the rest; the clips inside it above.
  auto inside = [&](bool pictures) {
    for (const Span& s : row.inside)
      if ((findPicture(s.what.symbol) != nullptr) == pictures)
        def.children.push_back(instanceOf(s.what, s.first, s.last));
  };
  inside(true);
  // The one the player talks with, facing the player's side of the stage.
  def.children.push_back(drawn(std::string(row.speaker), 1, frames, 330, 110, 160, 190));
  drawnInTurn(def, 40, 60, 260, 40, row.shown);
  inside(false);
  for (const ConversationFrame& f : graph)
    for (bool above : {false, true}) {
      std::vector<const ConversationButton*> line;
      for (const ConversationButton& b : f.buttons)
        if (b.above == above) line.push_back(&b);
      const double y = above ? kRowAboveY : kButtonY;
      for (std::size_t i = 0; i < line.size(); ++i) {
        const ConversationButton& b = *line[i];
        const double x = buttonX(i, line.size());
        def.children.push_back(b.clip ? clipButton(b.name, f.frame, f.frame, x, y, b.label, kButtonW, kButtonH)
                                      : rt::button(b.name, f.frame, f.frame, x, y, b.label, kButtonW, kButtonH));
      }
    }
  return def;
}

}  // namespace game
