#pragma once
// The open/close popup shape and the fanfare inserts.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/shared/sound_cue.h"
#include "game/shared/tap.h"
#include "runtime/clip.h"

namespace game {

/// The open/close shape: closed and stopped on frame 1, an opening run from frame 2 to the
/// open frame K, stopped open on K, a closing run from K+1 that wraps to frame 1 again.
/// The clips built on it (the bread popup, the options panel, the notebook, the post-its)
/// own one and give it their controls and the extra work of each of the four frames.
class OpenClosePopup {
 public:
  struct Control {
    std::string instance;  ///< the button's instance name
    std::string handler;   ///< the handler's name on it
  };
  struct Layout {
    int openFrame = 3;             ///< K, after an opening run of at least one frame
    std::vector<Control> open;     ///< on frame 1: go to frame 2 and play
    std::vector<Control> close;    ///< on frame K: go to frame K+1 and play
  };
  /// Extra work of each frame of the shape, run after the shape registered that frame's
  /// controls (frames 1 and K) and before it stops there. Empty hooks do nothing.
  struct Hooks {
    rt::Script closed;   ///< frame 1
    rt::Script opening;  ///< frame 2: the opening sound, where there is one
    rt::Script open;     ///< frame K
    rt::Script closing;  ///< frame K+1: the closing sound, where there is one
  };

  /// Installs the frame scripts of frames 1, 2, K and K+1 on `clip`. The clip needs at least
  /// K+1 frames.
  OpenClosePopup(rt::Clip& clip, Layout layout, Hooks hooks = {});

  int openFrame() const { return layout_.openFrame; }

 private:
  void enterClosed();
  void enterOpen();

  rt::Clip& clip_;
  Layout layout_;
  Hooks hooks_;
};

/// The bread popup: open on frame 20, no sounds.
class painBT_239 : public rt::Behaviour {
 public:
  static constexpr std::string_view kSymbol = "painBT_239";
  static constexpr int kOpenFrame = 20;
  static constexpr int kFrames = 32;
  explicit painBT_239(rt::Clip& clip);

 private:
  OpenClosePopup popup_;
};

inline constexpr std::string_view kTrumpetPath = "/tarnelle/audio/mini/Trompette.mp3";

/// One member of the fanfare inserts: where it sounds the trumpet and how it ends.
struct FanfareRow {
  std::string_view symbol;
  std::string_view cue;
  int frames;             ///< its length (authoring data past what the code addresses)
  int fanfareFrame;       ///< creates, fetches and plays the cue once
  bool waits = false;     ///< frame 1 stops: it waits for its parent to start it at frame 2
  int stopFrame = 0;      ///< stops there and holds it; 0: never stops by itself
  int handBackFrame = 0;  ///< its parent plays on there; 0: no hand-back
};

/// The five members, by symbol.
std::span<const FanfareRow> fanfareRows();
const FanfareRow* fanfareRow(std::string_view symbol);

/// The waiting insert the options panel starts as its save and load confirmations.
inline constexpr std::string_view kWaitingFanfareSymbol = "CopiedeSymbole243_131";

class FanfareInsert : public rt::Behaviour {
 public:
  FanfareInsert(rt::Clip& clip, const FanfareRow& row);
  const FanfareRow& row() const { return row_; }
  SoundCue trumpet;

 private:
  const FanfareRow& row_;
};

}  // namespace game
