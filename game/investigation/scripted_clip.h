#pragma once
// A clip whose frames are rows: the sounds a frame makes on entry, the move it makes, whether it
// stops there, and the controls it arms, each with the move its tap makes and where it stands.
// The manor's signs, gate hub, main door and walls, the funeral home's wall, the two walks that
// stop for conversations and the mobile phone are each one table of such rows; the steps are
// written once, here.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "game/scenery/placeholders.h"
#include "game/shared/cue_steps.h"
#include "game/shared/move.h"
#include "runtime/clip.h"
#include "runtime/content.h"
#include "runtime/stage.h"

namespace game {

/// Where a control stands and what it says. It stands on its row's frame alone unless `last`
/// says otherwise: a button that several frames arm is an instance of its own on each.
struct Look {
  double x = 0, y = 0;
  std::string label;
  double w = 125, h = 32;
  bool button = true;  ///< a button, or a clip used as a button
  int last = 0;        ///< the last frame it stands on; 0: its row's frame
};

struct Control {
  std::string_view name;
  Move move;                     ///< what its tap does, after the click
  Look look;
  std::string_view click = {};   ///< a cue the tap itself plays first
  std::string_view handler = {};  ///< the handler's name; empty: the control's name

  std::string_view handlerName() const { return handler.empty() ? name : handler; }
};

struct FrameRow {
  int frame = 0;
  std::vector<CueStep> steps = {};  ///< on entry, in order
  Move move = {};                   ///< then this move, if any
  bool stops = false;               ///< then it stops (else it plays on)
  std::vector<Control> controls = {};  ///< then it arms these
};

/// Drawn content: pictures first, then drawn art, then clips standing inside, then controls.
struct Picture {
  std::string_view name;    ///< `paysa301` and the like
  std::string_view symbol;  ///< a picture clip class of the catalogue
  int first, last;
  double x = 0, y = 0;
};
struct Art {
  int first, last;
  std::string label;
  double x, y, w, h;
};
struct Inside {
  std::string_view symbol;
  int first, last;
  double x = 0, y = 0;
  std::string_view name = {};
};

/// Drawn art in one box, saying in turn what each run of frames shows (as `drawnInTurn` does
/// for a symbol).
std::vector<Art> artInTurn(double x, double y, double w, double h, std::initializer_list<Shown> runs);

struct ClipTable {
  std::string_view symbol;
  std::string_view caption;
  int frames;
  std::vector<CueDef> cues;
  std::vector<FrameRow> rows;
  std::vector<Picture> pictures = {};
  std::vector<Art> art = {};
  std::vector<Inside> inside = {};

  const FrameRow* row(int frame) const;
};

class ScriptedClip : public rt::Behaviour {
 public:
  ScriptedClip(rt::Clip& clip, const ClipTable& table);
  /// The clip's cue of that name; throws std::out_of_range for a name it does not have.
  SoundCue& cue(std::string_view name) { return cues_.cue(name); }

 private:
  void enter(const FrameRow& row);

  CueSet cues_;
};

/// The clip's symbol: its frames, pictures, drawn art, the clips inside it and every control
/// its rows arm.
rt::SymbolDef scriptedSymbol(const ClipTable& table);

/// Adds the symbol of each table with the behaviour `T` for it.
template <class T>
void addScripted(rt::Library& library, rt::BehaviourRegistry& behaviours) {
  library.add(scriptedSymbol(T::table()));
  behaviours.add<T>(std::string(T::table().symbol));
}

}  // namespace game
