#pragma once
// Drawn content as data: what the authoring tool would have made for each clip symbol.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

/// What a placed instance draws when we have no art for it.
enum class Kind {
  Clip,    ///< an instance of a symbol (may draw its own placeholder box)
  Button,  ///< a labelled button placeholder with a hit area
  Text,    ///< a text field
  Shape,   ///< drawn art: an outlined box with a name
};

/// An instance placed on a span of its parent's frames.
struct Placement {
  std::string name;    ///< instance name; empty for unnamed instances
  std::string symbol;  ///< symbol to instantiate; empty for leaf placeholders
  int first = 1;       ///< first frame of the span (within `scene`, or absolute when empty)
  int last = 1;        ///< last frame of the span, inclusive
  std::string scene;   ///< scene the span's numbers count in; empty: absolute frames
  double x = 0, y = 0;
  double w = 0, h = 0; ///< placeholder size and hit area (0: none of its own)
  Kind kind = Kind::Clip;
  std::string label;   ///< placeholder caption, or a text field's initial text
};

struct SceneDef {
  std::string name;
  int frames = 1;
  std::string title = {};  ///< what a player is told the scene is
};

struct LabelDef {
  std::string name;
  int frame = 1;       ///< within `scene`, or absolute when `scene` is empty
  std::string scene;
};

/// A clip symbol: its scenes (one unnamed scene for ordinary clips), labels and placed instances.
struct SymbolDef {
  std::string name;
  std::vector<SceneDef> scenes;
  std::vector<LabelDef> labels;
  std::vector<Placement> children;
  double w = 0, h = 0;   ///< its own placeholder box, if any
  std::string caption;   ///< what its placeholder says (place name, clip name)

  int totalFrames() const;
  /// Absolute frame of frame `frame` of scene `scene`; 0 when there is no such frame.
  int absolute(std::string_view scene, int frame) const;
};

/// Every symbol of the game by name. Spans and labels given per scene are resolved to
/// absolute frames when a symbol is added.
class Library {
 public:
  /// Adds (or replaces) a symbol; throws std::invalid_argument on a span or label outside it.
  void add(SymbolDef def);
  const SymbolDef* find(std::string_view name) const;
  /// Names of placed symbols that are not in the library.
  std::vector<std::string> missingSymbols() const;
  const std::map<std::string, SymbolDef, std::less<>>& all() const { return symbols_; }

 private:
  std::map<std::string, SymbolDef, std::less<>> symbols_;
};

/// A clip of `frames` frames in one unnamed scene.
SymbolDef clipSymbol(std::string name, int frames, std::vector<Placement> children = {});

/// Leaf placeholders.
Placement button(std::string name, int first, int last, double x, double y, std::string label,
                 double w = 120, double h = 32);
Placement instance(std::string name, std::string symbol, int first, int last, double x = 0,
                   double y = 0);
/// Drawn art: an outlined box with a caption; it takes no taps.
Placement shape(std::string label, int first, int last, double x, double y, double w, double h);

}  // namespace rt
