#pragma once
// The conversation template: stops with answer buttons, answer runs that merge again, a click on
// every frame a button leads to, and a hand-back on the last scripted frame. The frame graph is
// data, built once from the template and a member's row; every member is one row. The members
// that go their own way after a merge (the lab, the fist fight, the final conversation) cut the
// template there and add their own frames, cues and the clips that stand inside them.
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/flow/scene_layout.h"
#include "game/scenery/placeholders.h"
#include "game/shared/cue_steps.h"
#include "game/shared/hand_back.h"
#include "game/shared/move.h"
#include "game/shared/sound_cue.h"
#include "runtime/clip.h"
#include "runtime/content.h"

namespace game {

// The template's landmarks.
inline constexpr int kConversationFirstStop = 15;
inline constexpr int kConversationQuestions = 45;  ///< the question hub
inline constexpr int kConversationFirstMerge = 91;
inline constexpr int kConversationSecondMerge = 196;

/// The two ways the buttons are named; they differ only at the question hub.
enum class NamingLine { Q, D };

/// Where the ends of the last answer runs (165, 180, 195) lead besides going on.
enum class BackWay {
  None,
  ToQuestions,  ///< back to frame 16, and on to the question hub
  ToParent,     ///< the parent goes to `backFrame` and stops (the first part of a two-part talk)
};

/// One stop after the second merge, with one button.
struct ClosingStop {
  int frame = 0;
  std::string_view button;
  Move move;  ///< the arrival click sounds on the frame it leads to
  std::string_view label = "Goodbye";
};

/// The buttons of one stop named otherwise than the naming line says, in the stop's order (at
/// the ends of the last runs: the way back first, then the way on).
struct StopNames {
  int frame = 0;
  std::vector<std::string_view> buttons;
};

/// A loop of the member's own, created and started on frame 1.
struct OwnAmbience {
  std::string_view cue;
  std::string_view path;
  int loops = kLoopForever;
  bool silenceFirst = false;  ///< StopAllSounds before it starts
};

/// The end frame's actions, in this order. A member that never hands back has no end frame
/// (its `endFrame` is 0) and `HandBack::none()`.
struct ConversationEnd {
  bool stopAll = false;       ///< StopAllSounds
  bool stopAmbience = false;  ///< its own loop's channel
  HandBack handBack;
  bool clickAfter = false;    ///< the click, once the receiver has been told
};

/// One button of a stop and where its tap leads.
struct ConversationButton {
  std::string name;
  Move move;
  std::string label;              ///< what the player reads on it
  std::string handlerName = {};  ///< empty: the button's name without its "bt"
  bool clip = false;              ///< a clip used as a button
  bool above = false;             ///< stands in the row above the answers

  std::string handler() const;
};

/// A frame of the graph that has a script.
struct ConversationFrame {
  int frame = 0;
  std::vector<CueStep> steps = {};          ///< on entry, before the click
  bool click = false;                       ///< the arrival click
  std::vector<ConversationButton> buttons = {};  ///< registered, then the clip stops
  bool holds = false;                       ///< stops with no button: a child here plays it on
  bool end = false;                         ///< the end frame's hand-back

  bool stops() const { return holds || !buttons.empty(); }
};

struct ConversationRow {
  std::string_view symbol;
  std::string_view speaker;  ///< who the player talks with
  NamingLine line;
  std::string_view click;    ///< its click cue
  int endFrame;
  ConversationEnd end;
  BackWay back = BackWay::None;
  int backFrame = 0;         ///< BackWay::ToParent: the parent's frame
  std::optional<ClosingStop> closing = std::nullopt;
  std::vector<StopNames> names = {};
  std::optional<OwnAmbience> ambience = std::nullopt;
  std::optional<Placed> backdrop = std::nullopt;  ///< a picture no code touches
  /// The last frame the template gives; members that go their own way after the first merge
  /// take the template only up to there.
  int templateEnd = kConversationSecondMerge;
  /// Cues of its own besides the click and its own loop, and the frames that use them. A frame
  /// of its own that the template also has adds its steps and buttons to the template's.
  std::vector<CueDef> cues = {};
  std::vector<ConversationFrame> own = {};
  /// Clips standing on its frames, each on a frame of it that waits for them.
  std::vector<Span> inside = {};
  /// What its runs of frames show, in one box of drawn art.
  std::vector<Shown> shown = {};
};

/// The frame graph of a member, in frame order; frame 1 (which creates its cues) aside.
std::vector<ConversationFrame> conversationGraph(const ConversationRow& row);

/// Every member, by symbol.
std::span<const ConversationRow> conversationRows();
const ConversationRow* conversationRow(std::string_view symbol);

/// What every conversation of a row shares, made once when the game is: its frame graph and
/// its cues.
struct ConversationPlan {
  explicit ConversationPlan(const ConversationRow& row);
  const ConversationRow& row;
  std::vector<ConversationFrame> graph;
  std::vector<CueDef> cues;  // its own loop first, then its other cues
};

class ConversationClip : public rt::Behaviour {
 public:
  ConversationClip(rt::Clip& clip, std::shared_ptr<const ConversationPlan> plan);

  const ConversationRow& row() const { return row_; }
  ClickCue click;
  /// Its own loop, in the member that has one.
  SoundCue* ambience() { return row_.ambience ? &cues_.cue(row_.ambience->cue) : nullptr; }
  /// Its cues besides the click; throws std::out_of_range for a name it does not have.
  SoundCue& cue(std::string_view name) { return cues_.cue(name); }

 private:
  void start();
  void enter(const ConversationFrame& f);
  void handBack();

  std::shared_ptr<const ConversationPlan> plan_;
  const ConversationRow& row_;
  CueSet cues_;
};

/// A member's symbol: its frames, its backdrop beneath the rest, the one it talks with, what its
/// runs show, the clips inside it, and the buttons of each stop on that stop alone.
rt::SymbolDef conversationSymbol(const ConversationPlan& plan);

}  // namespace game
