#pragma once
// A clip: a timeline with numbered frames, a playhead, frame scripts, placed children and
// named handlers. Clips are made and removed only by their parent's playhead.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/content.h"
#include "runtime/handlers.h"
#include "runtime/services.h"

namespace rt {

class Stage;
class Clip;

using Script = std::function<void()>;

struct Point {
  double x = 0, y = 0;
};

/// Bounds of a drag in the dragged clip's parent coordinates.
struct DragBounds {
  double x = 0, y = 0, w = 0, h = 0;
};

/// A 4x4 transform, column-major (values 12 to 14 are the translation).
using Transform3D = std::array<double, 16>;

/// A colour adjustment a clip is drawn with, it and everything it holds: hue in degrees (-180
/// to 180), brightness, contrast and saturation from -100 to 100. A value of 0 leaves that
/// property as drawn; how the four become a colour matrix is the front end's.
struct ColourAdjust {
  double hue = 0, brightness = 0, contrast = 0, saturation = 0;
  bool operator==(const ColourAdjust&) const = default;
};

/// A 3D motion of one named child over a run of its parent's frames, handed to the runtime
/// when the parent is made. While the parent shows those frames the motion's transform
/// replaces the child's own and its colour adjustment applies; outside them the child is drawn
/// as placed. A frame of the motion past the last transform given holds the last one.
struct Motion3D {
  std::string target;                  ///< the child's instance name
  int firstFrame = 1;                  ///< the parent's frame that is the motion's frame 0
  int frames = 1;                      ///< how many of the parent's frames it lasts
  std::vector<Transform3D> transforms;  ///< from the motion's frame 0 on; none: the child's own
  std::optional<ColourAdjust> colour;  ///< on every frame of the motion
};

/// A box on the stage.
struct Rect {
  double x = 0, y = 0, w = 0, h = 0;
};

/// The code of one clip symbol, attached to each instance of it when it is made.
/// A behaviour registers its frame scripts in its constructor.
class Behaviour {
 public:
  explicit Behaviour(Clip& clip) : clip_(clip) {}
  virtual ~Behaviour() = default;
  Behaviour(const Behaviour&) = delete;
  Behaviour& operator=(const Behaviour&) = delete;
  /// Runs once when the instance is put on the stage, before its frame 1 is entered.
  virtual void addedToStage() {}
  Clip& clip() const { return clip_; }

 private:
  Clip& clip_;
};

class Clip {
 public:
  Clip(Stage& stage, const SymbolDef* def, const Placement* placement, Clip* parent);
  ~Clip();
  Clip(const Clip&) = delete;
  Clip& operator=(const Clip&) = delete;

  // --- identity and tree
  const std::string& name() const { return name_; }
  /// The symbol's name, or the placeholder kind's name for leaf placeholders.
  const std::string& symbol() const { return symbol_; }
  Clip* parent() const { return parent_; }
  Clip& root();
  Stage& stage() const { return stage_; }
  const SymbolDef* def() const { return def_; }
  const Placement* placement() const { return placement_; }
  Kind kind() const;
  /// False once removed; a removed clip is destroyed only after the current call returns.
  bool alive() const { return alive_; }
  /// The live child with that instance name (the last placed, when several), or null.
  Clip* child(std::string_view name) const;
  /// The live children in display order (later ones drawn on top).
  std::vector<Clip*> children() const;
  template <class T>
  T* behaviour() const { return dynamic_cast<T*>(behaviour_.get()); }

  // --- playhead
  /// Frame within the current scene, counted from 1.
  int frame() const;
  /// Frame counted from 1 over all scenes.
  int absoluteFrame() const { return current_; }
  const std::string& scene() const;
  int totalFrames() const { return frames_; }
  bool playing() const { return playing_; }
  void play();
  void stop();
  void gotoAndStop(int frame);
  void gotoAndPlay(int frame);
  void gotoAndStop(int frame, std::string_view scene);
  void gotoAndPlay(int frame, std::string_view scene);
  void gotoAndStop(std::string_view label);
  void gotoAndPlay(std::string_view label);
  void nextFrame();
  void prevFrame();

  // --- scripts and handlers
  /// The script of an absolute frame; adding one again replaces it.
  void addFrameScript(int absoluteFrame, Script script);
  void addFrameScript(std::string_view scene, int frame, Script script);
  bool hasFrameScript(int absoluteFrame) const;
  /// Registers a named handler; registering a name again for the same event does nothing
  /// and returns false. Handlers of one event run in the order they were registered.
  bool on(Event event, std::string_view handlerName, Handler handler);
  void off(Event event, std::string_view handlerName);
  bool hasHandler(Event event, std::string_view handlerName) const;
  /// Whether any handler of that event is registered on this clip.
  bool handles(Event event) const;
  /// Runs this clip's handlers for the event (no bubbling).
  void dispatch(Event event, Clip& target);

  // --- display
  bool visible() const { return visible_; }
  void setVisible(bool v);
  /// Shown: alive, visible and every ancestor visible.
  bool shown() const;
  double x() const { return x_; }
  double y() const { return y_; }
  void setPosition(double x, double y);
  void setX(double x) { setPosition(x, y_); }
  void setY(double y) { setPosition(x_, y); }
  /// Own size: the placeholder's hit area, or a picture's size once it has arrived.
  double width() const { return w_; }
  double height() const { return h_; }
  void setSize(double w, double h);
  /// Position of this clip's origin on the stage.
  Point stageOrigin() const;
  /// A stage point in this clip's coordinates.
  Point fromStage(Point p) const;
  /// The pointer's last position in this clip's coordinates.
  Point localPointer() const;
  /// The stage box around what it shows: its own box and those of its shown children; none
  /// when nothing in it has a size.
  std::optional<Rect> stageBounds() const;
  const std::string& text() const { return text_; }
  /// Code sets a text field's text (traced as `text`).
  void setText(std::string t);
  /// What its placeholder says: the placed label, else its symbol's caption; empty when it has
  /// neither (its instance and symbol names are never shown).
  const std::string& label() const;
  bool buttonMode() const { return buttonMode_; }
  void setButtonMode(bool b);
  /// A picture shown at the clip's origin at its own pixel size.
  void setPicture(std::shared_ptr<PictureHandle> p);
  const std::shared_ptr<PictureHandle>& picture() const { return picture_; }
  /// A 4x4 transform, column-major (values 12 to 14 are the translation), that maps this
  /// clip's coordinates into its parent's in 3D and replaces its own position when drawn; the
  /// stage's perspective projects the result. Pointer hit tests stay flat.
  using Transform3D = rt::Transform3D;
  const std::optional<Transform3D>& transform3D() const { return transform3D_; }
  void setTransform3D(const std::optional<Transform3D>& t);

  // --- 3D motion
  /// Hands over the motion of one of this clip's children (from then on it applies on each
  /// frame this clip enters, the current one included) and traces it once:
  /// `motion <Symbol> <instance> <hue> <brightness> <contrast> <saturation>`, or `... none`
  /// without a colour adjustment.
  void setMotion(Motion3D motion);
  const std::optional<Motion3D>& motion() const { return motion_; }
  /// The colour adjustment this clip and what it holds are drawn with, if any.
  const std::optional<ColourAdjust>& colourAdjust() const { return colourAdjust_; }
  void setColourAdjust(const std::optional<ColourAdjust>& c);

  /// Starts dragging this clip: it keeps its offset from the pointer. One drag runs at a
  /// time: this one takes the place of any other.
  void startDrag(const DragBounds* bounds = nullptr);
  /// Ends the drag that runs, whichever clip it moves.
  void stopDrag();

 private:
  friend class Stage;

  void enter(int absolute);
  void advance();
  void jump(int absolute, bool play);
  int found(int absolute, const std::function<std::string()>& target) const;
  // The three ways of naming a frame, stopped there or playing on.
  void goToFrame(int f, bool play);
  void goToFrame(int f, std::string_view scene, bool play);
  void goToLabel(std::string_view label, bool play);
  struct SceneSpan {
    int start = 0;                 // absolute frames before the scene
    const SceneDef* def = nullptr;  // null for a leaf placeholder
  };
  SceneSpan currentScene() const;
  int sceneStart() const;
  int inCurrentScene(int frame) const;
  int labelFrame(std::string_view label) const;
  // Makes the instances of the current frame that do not exist yet and removes those whose
  // span it left; returns the new ones.
  std::vector<Clip*> syncChildren();
  void runEntryScripts(const std::vector<Clip*>& created);
  void initialize();
  // Puts the motion's transform and colour on its target for the current frame, or takes them off.
  void applyMotion();
  void runScript(int absolute);
  void markRemoved();
  // Something this clip shows has changed: the stage is told when the clip is in sight.
  void changedShown();

  Stage& stage_;
  const SymbolDef* def_;
  int frames_ = 1;  // the symbol's, asked of every clip on every tick
  const Placement* placement_;
  Clip* parent_;
  std::string name_;
  std::string symbol_;
  std::unique_ptr<Behaviour> behaviour_;
  std::vector<std::unique_ptr<Clip>> children_;
  // Shared, so that a script that replaces itself runs to its end without being copied.
  std::map<int, std::shared_ptr<const Script>> scripts_;
  HandlerList handlers_;
  std::vector<Clip*> pendingInit_;  // created with us; their entry scripts run after ours
  std::shared_ptr<PictureHandle> picture_;
  std::optional<Transform3D> transform3D_;
  std::optional<Motion3D> motion_;
  std::optional<ColourAdjust> colourAdjust_;
  std::string text_;
  int current_ = 0;
  bool playing_ = true;
  bool alive_ = true;
  bool visible_ = true;
  bool buttonMode_ = false;
  bool needsInit_ = false;  // made with its parent's frame; its frame-1 script is still to run
  double x_ = 0, y_ = 0, w_ = 0, h_ = 0;
  std::uint64_t bornTick_ = 0;
  std::uint64_t movedTick_ = 0;  // the tick of its last move, by playing on or by a jump
};

}  // namespace rt
