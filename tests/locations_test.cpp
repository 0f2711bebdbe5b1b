// The walk through the village, the crime chapter and the manor night: every place, every
// exit, what each place sounds on arrival, the plank, the passage and the scene ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/script_runner.h"
#include "game/flow/game_timeline.h"
#include "game/flow/location_frame.h"
#include "game/game.h"
#include "platform/headless.h"
#include "runtime/stage.h"
#include "tests/screen_check.h"

namespace {

using Tokens = std::vector<std::string>;

// What we expect, written out from the walk's design and kept apart from the game's own
// tables. Sounds: `X*` loops 9999, `X*N` loops N, `X` once, `-X` stop X's channel, `+X`
// create X, `!` stop all. Exits: `button>frame`, `~` when it plays on, `:actions` for what
// its tap does before the jump.
struct Expect {
  // Also the key into kShort: expand looks the scene up with at(), which throws for a scene that
  // has no shorthand map.
  const char* scene;
  // Counted from 1 within the scene. The overlap test turns it into a timeline-wide number with
  // absolute().
  int frame;
  // Compared token by token in the order of the trace, so the order counts. In crime `B* ! R*`
  // means that the birds start, everything is stopped, and only the river loop is left.
  const char* sounds;
  // Spaces separate the exits and commas separate the actions of one tap. An empty string is an
  // expectation too: probing the frame must find no button that jumps within the scene.
  const char* exits;
};

// Shorthand goes by scene because the same letter stands for another name in each: `G` is
// piedsGraviersxx in boulangerie, piedsGraviers10 in crime and piedsGraviers100 in chercherTom.
// Case matters as well: in chercherTom `c` is a click and in crime `C` is a scene loop.
const std::map<std::string, std::map<std::string, std::string>> kShort = {
    {"boulangerie",
     {{"O", "XsceneOiseaux5"}, {"S", "XsceneSensuel5"}, {"J", "XsceneJazz5"}, {"G", "piedsGraviersxx"},
      {"A", "piedsBitumexx"}, {"D", "Xporte35"}, {"D2", "XXporte25"}, {"c", "clicxx"}}},
    {"crime",
     {{"o", "sceneOiseaux901xb"}, {"B", "sceneOiseaux10"}, {"R", "sceneRiviere10"}, {"C", "sceneCrime10"},
      {"M", "sceneMarie"}, {"S", "sensuel22"}, {"H", "helico10"}, {"G", "piedsGraviers10"},
      {"A", "piedsBitume10"}, {"P", "piedsPont10"}, {"c", "clic1010"}}},
    {"chercherTom",
     {{"N", "sceneNuit100"}, {"R", "sceneRiviere100"}, {"G", "piedsGraviers100"}, {"A", "piedsBitume100"},
      {"H", "piedsHerbe100"}, {"P", "piedsPont100"}, {"c", "clic100"}}},
};

// The rows run without a gap: boulangerie 1 to 25, crime 1 to 62, chercherTom 1 to 31. Each exit's
// target needs a row in the same scene, since the tap test looks up there what the target should
// sound. Adding or removing an exit also changes the totals written in the tap test and in the
// count test.
const Expect kExpected[] = {
    {"boulangerie", 1, "O* ! O* c", "versporte>4 verschambre>5 versportail>2"},
    {"boulangerie", 2, "O* ! O* G c", "versmaison8>1 verschemin9>3"},
    {"boulangerie", 3, "O* ! O* G c", "versportail3>1 versvillagee>7"},
    {"boulangerie", 4, "O* ! O* G c", "versmaison2>1"},
    {"boulangerie", 5, "O* ! O* G c", "verschambreinterieur>6:-O versmaison4>1"},
    {"boulangerie", 6, "O* ! O* c", ""},
    {"boulangerie", 7, "O* ! O* G c", "btversvillag2>8 btverschem1z>3"},
    {"boulangerie", 8, "O* ! O* G c", "btversvillag3>9 btversvillag4>7"},
    {"boulangerie", 9, "O* ! O* G c", "btversvillag5>10 btversbois>8"},
    {"boulangerie", 10, "O* ! O* A c", "btversvillag6>11 btversvillag7>9"},
    {"boulangerie", 11, "O* ! O* A c", "btversvillag8>12 btversvillag9>10"},
    {"boulangerie", 12, "O* ! O* A c", "btversboulangerie>13 btversvillag10>11"},
    {"boulangerie", 13, "O* -O ! D J* A c", ""},
    {"boulangerie", 14, "O* ! O* D", "btversvillag11>15"},
    {"boulangerie", 15, "O* ! O* A c", "bvesvillag9>16"},
    {"boulangerie", 16, "O* ! O* A c", "bvervillag6>15 bvervillag7>17"},
    {"boulangerie", 17, "O* ! O* G c", "bversvilla5>16 bverbois>18"},
    {"boulangerie", 18, "O* ! S* G c", ""},
    {"boulangerie", 19, "S* ! O*", "betversvillaz4z>20"},
    {"boulangerie", 20, "O* ! O* G c", "betversvilag2>19 betversch1zz>21"},
    {"boulangerie", 21, "O* ! O* G c", "veersprtail3>22 veersvil>20"},
    {"boulangerie", 22, "O* ! O* G c", "veersmaiso9>23 veerschemi9>21"},
    {"boulangerie", 23, "O* ! O* G c", "veerspor>24 veerspor2>22"},
    {"boulangerie", 24, "O* ! O* G c", "veerscentrale1>23 peorte1ba>25~"},
    {"boulangerie", 25, "O* ! O*", ""},

    {"crime", 1, "+o o* ! o* G c", "versporteo>4 verschambreo>5 versportailo>2 verscheminPlanche1>13"},
    {"crime", 2, "B* ! B* G c", "versmaison8o>1 verschemin9o>3"},
    {"crime", 3, "B* ! B* G c", "versportail3o>2 versvillageo>7"},
    {"crime", 4, "B* ! B* G c", "versmaison2z>1"},
    {"crime", 5, "B* ! B* G c", "verschambreinterieurz>6 versmaison4z>1"},
    {"crime", 6, "c", ""},
    {"crime", 7, "B* ! B* G c", "btversvillag2n>8 btverschem1zn>3"},
    {"crime", 8, "B* ! B* G c", "btversvillag3b>9 btversvillag4b>7"},
    {"crime", 9, "B* ! B* G c", "btversvillag5b>10 btversboisb>8"},
    {"crime", 10, "B* ! B* A c", "btversvillag6b>11 btversvillag7b>9"},
    {"crime", 11, "B* ! B* A c", "btversvillag8b>12 btversvillag9b>10"},
    {"crime", 12, "B* ! B* A c", "btversvillag10b>11"},
    {"crime", 13, "B* ! B* G c", "btversMaison1>1 btversVersChemin2>14"},
    {"crime", 14, "B* ! B* G c", "verscheminPlanche2>15 versCheminapres1>13"},
    {"crime", 15, "B* ! R* P c", "versRetourChemin1xx>14:-R"},
    {"crime", 16, "B* ! R* c", "btavancePont1b>17"},
    {"crime", 17, "B* ! R* G c", "btversDaniel1>18 btretourversBerge3>26"},
    {"crime", 18, "B* ! R* G c", ""},
    {"crime", 19, "B* ! R* G c", "btversCorps1>20"},
    {"crime", 20, "B* ! C*", ""},
    {"crime", 21, "B* ! R*", "btversVoiture1>22"},
    {"crime", 22, "R* ! R* G c", ""},
    {"crime", 23, "R* ! R* G c", "btretourversDaniel2>24"},
    {"crime", 24, "R* -R R* G c", ""},
    {"crime", 25, "R* -R R* G c", "btretourversroute>28"},
    {"crime", 26, "B* -B R* P c", "btavancePont7>17"},
    {"crime", 27, "R* ! R* P c", "btavancePont8>25"},
    {"crime", 28, "R* ! B* H*2 G c", ""},
    {"crime", 29, "R* ! B* G", "btavanceRoute1>30 btversbackvil2>34"},
    {"crime", 30, "B* ! B* G c", "btavanceRoute2>31 btversbackvil1a>29"},
    {"crime", 31, "B* ! M* A c", ""},
    {"crime", 32, "M* ! B* A", "btavanceRoute4>33"},
    {"crime", 33, "B* ! B* A c", "btversbackvil6>32 btversbackvil7>36"},
    {"crime", 34, "B* ! R* G c", "btversbackvil3>29"},
    {"crime", 35, "B* ! R* P c", "btavancePont11d>25"},
    {"crime", 36, "A c", ""},
    {"crime", 37, "B* ! B* A c", "btversbackvil8s>40:!"},
    {"crime", 38, "B* ! B* G c", "btversbackvil9>14"},
    {"crime", 39, "B* ! B* G c", ""},
    {"crime", 40, "B* ! S*999 A c", ""},
    {"crime", 41, "S*999 ! B*", "versRetour1d>42"},
    {"crime", 42, "B* ! B* A c", "btversvillagee20>43"},
    {"crime", 43, "A c", ""},
    {"crime", 44, "B* ! B*", "zbtversvillag21>45"},
    {"crime", 45, "B* ! B* A c", "btversvillag22>46 baback3>44"},
    {"crime", 46, "B* ! B* G c", "btversvillag23>47 baback2z>45"},
    {"crime", 47, "B* ! B* G c", "btversvillag24>48 baback1>46"},
    {"crime", 48, "B* ! B* G c", "btverschez1z>49 btverschez2z>47"},
    {"crime", 49, "B* ! B* G c", "versportaila3>50 versvillagea>48"},
    {"crime", 50, "B* ! B* G c", "versmaison8z>51 verschemin9z>49"},
    {"crime", 51, "B* ! B* G c", "zversporte>54 zverschambre>52 zversportail>50 zverscheminPlanche1a>55"},
    {"crime", 52, "B* ! B* G c", "averschambreinterieur>53 aversmaison4>51"},
    {"crime", 53, "B* ! B* c", "btversvillag24>48"},
    {"crime", 54, "B* ! B* G c", "zversmaison2>51"},
    {"crime", 55, "B* ! B* G c", "rbtversMaison1>51 rbtversVersChemin2z>56"},
    {"crime", 56, "B* ! B* G c", "fverscheminPlanche2f>57 fversCheminapres1>55 fverscimetierez>59 fversforet1f>58"},
    {"crime", 57, "B* ! R* P c", "reversRetourChemin1>56:-R"},
    {"crime", 58, "B* ! B* G c", "eeversRetourChemin1>56"},
    {"crime", 59, "B* ! B* G c", "btversbackvil9e>56 versFuner1>60"},
    {"crime", 60, "B* ! B* A c", "btversFun1>61"},
    {"crime", 61, "B* ! B* A c", "retourFun1>60 retourFun2>62"},
    {"crime", 62, "B* ! B* A c", ""},

    {"chercherTom", 1, "N* ! N* G", ""},
    {"chercherTom", 2, "N* ! N* c", "btversManoir1yyy>3"},
    {"chercherTom", 3, "N* ! N* A c", "btversManoir2>4 btversManoir3>2"},
    {"chercherTom", 4, "N* ! N* A c", ""},
    {"chercherTom", 5, "N* ! N* H c", "btversManoir2>6"},
    {"chercherTom", 6, "N* ! N* H c", ""},
    {"chercherTom", 7, "N* ! N* H c", "btretourManoir1>8"},
    {"chercherTom", 8, "N* ! N* H c", "btretourManoir4>9"},
    {"chercherTom", 9, "N* ! N* A c", "btretourManoir5d>10"},
    {"chercherTom", 10, "N* ! N* G c", "bteeretourManoir4g>11 btretourManoira1>9"},
    {"chercherTom", 11, "N* ! N* G c", "btretourManoir15>12 btretourManoira2>10"},
    {"chercherTom", 12, "N* ! N* G c",
     "btretourManoir16g>13 btretourManoira3>11 btretourManoira102>31 btretourManoira40>25"},
    {"chercherTom", 13, "N* ! N* G c", "btretourManoir16>14 btretourManoira4>12"},
    {"chercherTom", 14, "N* ! N* G c", "btretourManoir17>15 btretourManoira5>13 btretourManoira45>27"},
    {"chercherTom", 15, "N* ! N* G c", "btretourManoir18>16 btretourManoira6>14"},
    {"chercherTom", 16, "N* ! N* G c", "btretourManoir19>17 btretourManoira7>15"},
    {"chercherTom", 17, "N* ! N* G c", "btretourManoir20>18 btretourManoira8>16"},
    {"chercherTom", 18, "N* ! N* G c", "btretourManoir21>19 btretourManoira9>17"},
    {"chercherTom", 19, "N* ! N* G c", ""},
    {"chercherTom", 20, "N* ! N* A c", ""},
    {"chercherTom", 21, "N* ! N* A c", "btretourManoir20>20 btretourManoir21>22"},
    {"chercherTom", 22, "N* ! N* A c", "btretourManoir22>21"},
    {"chercherTom", 23, "N* ! N* G c", "btretourManoira31>20 btretourManoira30>24"},
    {"chercherTom", 24, "N* ! N* G c", "btretourManoira32>23"},
    {"chercherTom", 25, "N* ! N* G c", "btretourManoira41>12 btretourManoira42>26"},
    {"chercherTom", 26, "N* ! N* G c", "btretourManoira44>25 btretourManoira50>28"},
    {"chercherTom", 27, "N* ! N* G c", "btretourManoira46>14"},
    {"chercherTom", 28, "N* ! N* A c", "btretourManoira54>26 btretourManoira53>29"},
    {"chercherTom", 29, "N* ! N* A c", "btretourManoira55>28"},
    {"chercherTom", 30, "N* ! N*", ""},
    {"chercherTom", 31, "N* R ! R P c", "btretourManoir101>12:N*,-R"},
};

// Empty pieces are dropped, so an empty string gives no tokens and a doubled separator does no
// harm. This is also what lets expand read the first character of each token without a check.
Tokens split(const std::string& s, char sep) {
  Tokens out;
  std::string cur;
  for (char ch : s) {
    if (ch == sep) {
      if (!cur.empty()) out.push_back(cur);
      cur.clear();
    } else {
      cur += ch;
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

// `-O*2` in the scene's shorthand to `-XsceneOiseaux5*2`.
std::string expand(const std::string& scene, const std::string& token) {
  // `!` names no sound and has to leave before the lookup. Other tokens are taken apart and put
  // together again: in crime `H*2` has no prefix, the core `H` and the suffix `*2`, and becomes
  // helico10*2.
  if (token == "!") return token;
  std::string prefix, core = token, suffix;
  // The sign comes off before the star is searched for, so that the lookup sees the bare letter.
  if (core[0] == '-' || core[0] == '+') {
    prefix = core.substr(0, 1);
    core = core.substr(1);
  }
  if (auto star = core.find('*'); star != std::string::npos) {
    suffix = core.substr(star);
    core = core.substr(0, star);
  }
  const auto& names = kShort.at(scene);
  auto it = names.find(core);
  // A core without an entry for the scene passes through unchanged, so a row may also spell out a
  // full sound name.
  return prefix + (it == names.end() ? core : it->second) + suffix;
}

Tokens expandAll(const std::string& scene, const std::string& text, char sep = ' ') {
  // The default separator suits a row's sounds; exitsOf passes a comma for the actions of a tap.
  Tokens out;
  for (const std::string& t : split(text, sep)) out.push_back(expand(scene, t));
  return out;
}

struct ExitExpect {
  std::string button;
  int target = 0;
  // Whether the timeline should still be playing after the jump. In the table only peorte1ba, from
  // boulangerie 24 to 25, asks for it.
  bool playsOn = false;
  // Full sound tokens, already expanded, expected in the trace before the target's own frame
  // entry.
  Tokens actions;
};

std::vector<ExitExpect> exitsOf(const Expect& e) {
  // For chercherTom 31 the text `btretourManoir101>12:N*,-R` gives the button btretourManoir101,
  // the target 12, and the actions sceneNuit100* and -sceneRiviere100. A row without exits gives
  // an empty list.
  std::vector<ExitExpect> out;
  for (const std::string& t : split(e.exits, ' ')) {
    ExitExpect x;
    std::string head = t, acts;
    // The actions are cut off first, so that what follows `>` is only the number and perhaps a
    // `~`.
    if (auto colon = t.find(':'); colon != std::string::npos) {
      head = t.substr(0, colon);
      acts = t.substr(colon + 1);
    }
    auto gt = head.find('>');
    x.button = head.substr(0, gt);
    std::string to = head.substr(gt + 1);
    // The mark is read and removed before the number is converted: `25~` sets playsOn and leaves
    // `25`.
    x.playsOn = !to.empty() && to.back() == '~';
    if (x.playsOn) to.pop_back();
    x.target = std::stoi(to);
    x.actions = expandAll(e.scene, acts, ',');
    out.push_back(x);
  }
  return out;
}

const Expect* expected(const std::string& scene, int frame) {
  // A linear search that compares the scene by its text. The pointer leads into the static table
  // and stays valid; a frame without a row gives null, which the tap test asserts against.
  for (const Expect& e : kExpected)
    if (e.scene == scene && e.frame == frame) return &e;
  return nullptr;
}

class Lines : public rt::TraceSink {
 public:
  // Lines are kept raw and in order until a test clears them or World::take turns them into
  // tokens.
  void line(const std::string& text) override { lines.push_back(text); }
  std::vector<std::string> lines;
};

// The trace of the game timeline as tokens: its sounds, and `@scene:frame` on each entry.
Tokens tokens(const std::vector<std::string>& lines) {
  // The first word of a trace line is ignored and the second tells its kind. Lines of other kinds,
  // and lines of fewer than two words, leave no token.
  Tokens out;
  for (const std::string& l : lines) {
    Tokens w = split(l, ' ');
    if (w.size() < 2) continue;
    if (w[1] == "frame" && w.size() == 4) out.push_back("@" + w[2] + ":" + w[3]);
    if (w[1] != "sound" || w.size() < 3) continue;
    // Taken before the owner is looked at, so a stop of everything counts whichever clip asked for
    // it.
    if (w[2] == "stopall") out.push_back("!");
    // The fourth word is the symbol that owns the sound. Comparing it keeps the sounds of child
    // clips out of the expected order.
    if (w.size() < 5 || w[3] != std::string(game::kGameTimelineSymbol)) continue;
    if (w[2] == "create") out.push_back("+" + w[4]);
    if (w[2] == "stop") out.push_back("-" + w[4]);
    if (w[2] == "play") {
      // The loop count follows the `=` of the sixth word. A count of 1 leaves the bare name, 9999
      // becomes `*`, and 2 becomes `*2`, the same spelling that expand produces, so both sides
      // compare as plain strings.
      std::string loops = w[5].substr(w[5].find('=') + 1);
      out.push_back(w[4] + (loops == "1" ? "" : loops == "9999" ? "*" : "*" + loops));
    }
  }
  return out;
}

// The game timeline with the location frames' own clips, and none of the clips that other
// families put on its hand-off frames: what sounds there is the game timeline's alone.
struct Flow {
  rt::Library library;
  rt::BehaviourRegistry behaviours;
  Flow() {
    game::addFlow(library, behaviours);
    game::addLocations(library, behaviours);
  }
};

const Flow& flow() {
  // Built on first use and then shared by the worlds of all tests that don't bring their own
  // library, so it is handed out const and outlives each of them.
  static const Flow f;
  return f;
}

struct World {
  // Audio and trace stand before the stage because members are built in this order: services()
  // takes their addresses while the stage is being constructed. They are also destroyed after it.
  platform::HeadlessAudio audio;
  Lines trace;
  rt::Stage stage;
  // Without arguments a world has only the flow and the location frames. The walk at the end
  // passes the whole game instead, because it runs through clips of other families.
  explicit World(const rt::Library& lib = flow().library, const rt::BehaviourRegistry& reg = flow().behaviours)
      : stage(lib, reg, services()) {
    // The stage has to be started before root() is used, since root() dereferences what the stage
    // holds. The trace written here stays in the sink, so tests clear it before they compare.
    stage.start(game::kGameTimelineSymbol);
    root().gotoAndStop(211, "ouverture");  // the sound bank
  }
  rt::Services services() {
    // Hands out pointers to this world's own members, so a World must stay where it was built for
    // as long as its stage runs.
    rt::Services s;
    s.audio = &audio;
    s.trace = &trace;
    return s;
  }
  rt::Clip& root() { return *stage.root(); }
  // Sends the game timeline there as loading a save does.
  void load(const std::string& scene, int frame) {
    // When the timeline already stands on the wanted frame it is sent away first, so that the next
    // jump is a real change of frame. The detour leaves its own entry in the trace, and callers
    // that compare the trace clear it or come from another frame.
    if (root().scene() == scene && root().frame() == frame) root().gotoAndStop(1, "intro");
    root().gotoAndStop(frame, scene);
  }
  Tokens take() {
    // Returns what happened since the last clearing and empties the sink, so two calls in a row
    // don't see the same events.
    Tokens t = tokens(trace.lines);
    trace.lines.clear();
    return t;
  }
  // Which button of the frame shown leads where: every exit button is tapped once.
  std::map<std::string, int> probeExits() {
    // The starting place is remembered because each tap may leave it.
    const std::string scene = root().scene();
    const int frame = root().frame();
    // Names are gathered before anything is tapped: each load and jump changes the children, so
    // the clip pointers can't be kept across them. Unnamed buttons are left out because taps go by
    // name.
    std::vector<std::string> names;
    for (rt::Clip* c : root().children())
      if (c->kind() == rt::Kind::Button && !c->name().empty()) names.push_back(c->name());
    std::map<std::string, int> out;
    for (const std::string& n : names) {
      // Every button starts from a fresh arrival, so one tap can't influence the next.
      load(scene, frame);
      if (!stage.tap(n)) continue;
      // Only jumps to another frame of the same scene count as exits. A button that stays on the
      // frame or leaves the scene is not reported, which matches what the table lists.
      if (root().scene() == scene && root().frame() != frame) out[n] = root().frame();
    }
    // Puts the timeline back on the probed frame and drops the probe's trace. The frame has been
    // entered anew, so sounds and child clips are not those from before the call.
    load(scene, frame);
    trace.lines.clear();
    return out;
  }
  // Playbacks of a file still sounding.
  int sounding(const std::string& path) const {
    // Counts playbacks, not distinct sounds: two loops of one file laid over each other give 2.
    // The path identifies the file, whatever name a scene gives the sound.
    int n = 0;
    for (rt::PlaybackId id : audio.sounding())
      if (audio.path(audio.playback(id).sound) == path) ++n;
    return n;
  }
};

std::map<std::string, int> asMap(const std::vector<ExitExpect>& exits) {
  // Reduces the expected exits to the form that probeExits returns; the actions and the play-on
  // mark are checked by the tap test instead.
  std::map<std::string, int> m;
  for (const ExitExpect& x : exits) m[x.button] = x.target;
  return m;
}

// Spelled exactly as tokens() writes a frame entry.
std::string at(const std::string& scene, int frame) { return "@" + scene + ":" + std::to_string(frame); }

// --- every place, as a load reaches it

TEST(LocationFrames, EachPlaceSoundsStopsAndRegistersItsExitsWhenLoaded) {
  World w;
  for (const Expect& e : kExpected) {
    SCOPED_TRACE(std::string(e.scene) + " " + std::to_string(e.frame));
    // Leaving for the intro first and then clearing the trace keeps load's possible detour out of
    // the comparison, so that the frame's own entry must come first.
    w.load("intro", 1);
    w.trace.lines.clear();
    w.load(e.scene, e.frame);
    Tokens want{at(e.scene, e.frame)};
    for (const std::string& t : expandAll(e.scene, e.sounds)) want.push_back(t);
    EXPECT_EQ(w.take(), want);
    // load uses gotoAndStop, so a timeline that still plays was started again by the frame's own
    // script. Among the rows only boulangerie 25 does that.
    const bool playsOn = std::string(e.scene) == "boulangerie" && e.frame == 25;
    EXPECT_EQ(w.root().playing(), playsOn);
    // Probing comes last because it moves the timeline and empties the trace.
    EXPECT_EQ(w.probeExits(), asMap(exitsOf(e)));
  }
}

// --- every exit, tapped from its frame

TEST(LocationFrames, EveryExitLeadsToItsTargetWhichSoundsAndRegistersItsOwnExits) {
  World w;
  int walked = 0;
  for (const Expect& from : kExpected) {
    for (const ExitExpect& x : exitsOf(from)) {
      SCOPED_TRACE(std::string(from.scene) + " " + std::to_string(from.frame) + " " + x.button);
      const Expect* to = expected(from.scene, x.target);
      ASSERT_NE(to, nullptr);
      // The trace is cleared between load and tap, so it holds only what the tap caused. The
      // lambda is called again for each exit of the target, because taking one leaves the target.
      auto arrive = [&] {
        w.load(from.scene, from.frame);
        w.trace.lines.clear();
        return w.stage.tap(x.button);
      };
      ASSERT_TRUE(arrive());
      ++walked;
      EXPECT_EQ(w.root().scene(), from.scene);
      EXPECT_EQ(w.root().frame(), x.target);
      EXPECT_EQ(w.root().playing(), x.playsOn);
      // The order is the tap's actions, the entry, then the target's sounds. From crime 15 to 14
      // that is -sceneRiviere10, @crime:14, sceneOiseaux10*, `!`, sceneOiseaux10*, piedsGraviers10
      // and clic1010.
      Tokens want = x.actions;
      want.push_back(at(from.scene, x.target));
      for (const std::string& t : expandAll(from.scene, to->sounds)) want.push_back(t);
      EXPECT_EQ(w.take(), want);
      // What the target registered on this arrival, each of its exits taken from here.
      for (const ExitExpect& next : exitsOf(*to)) {
        // The load test found these exits after a direct jump; here they must also work after an
        // arrival by tap.
        ASSERT_TRUE(arrive());
        EXPECT_TRUE(w.stage.tap(next.button)) << next.button;
        EXPECT_EQ(w.root().frame(), next.target) << next.button;
      }
    }
  }
  // 165 in all. The sum is written out so that exits lost from the table fail here instead of
  // quietly shortening the loop.
  EXPECT_EQ(walked, 39 + 83 + 43);
}

// --- the counts, from the game's tables, from ours and from what the frames do

struct Count {
  // Only frames with at least one exit are counted, in each of the three ways of counting.
  int frames = 0;
  int exits = 0;
};

Count count(const game::LocationScene& s) {
  Count c;
  for (const game::LocationFrame& f : s.frames)
    if (!f.exits.empty()) {
      ++c.frames;
      c.exits += static_cast<int>(f.exits.size());
    }
  return c;
}

Count countExpected(const std::string& scene) {
  Count c;
  for (const Expect& e : kExpected)
    if (e.scene == scene && !exitsOf(e).empty()) {
      ++c.frames;
      c.exits += static_cast<int>(exitsOf(e).size());
    }
  return c;
}

Count countRegistered(World& w, const std::string& scene, int lastFrame) {
  Count c;
  // Tries every frame up to the limit, also those beyond the rows of kExpected, so an exit on a
  // frame that no table lists would raise the count.
  for (int f = 1; f <= lastFrame; ++f) {
    w.load(scene, f);
    auto exits = w.probeExits();
    if (!exits.empty()) {
      ++c.frames;
      c.exits += static_cast<int>(exits.size());
    }
  }
  return c;
}

TEST(LocationFrames, CountsOfPlacesAndExits) {
  struct Row {
    game::LocationScene scene;
    int lastFrame;  // the last frame a probe may enter and stay in the scene
    Count want;
  };
  // Each pair is frames with exits, then exits. Boulangerie has 25 rows, of which 6, 13, 18 and 25
  // have no exits, which leaves 21.
  const Row rows[] = {{game::boulangerieLocations(), 96, {21, 39}},
                      {game::crimeLocations(), 65, {50, 83}},
                      {game::chercherTomLocations(), 40, {25, 43}}};
  World w;
  for (const Row& r : rows) {
    const std::string scene(r.scene.scene);
    SCOPED_TRACE(scene);
    for (Count c : {count(r.scene), countExpected(scene), countRegistered(w, scene, r.lastFrame)}) {
      EXPECT_EQ(c.frames, r.want.frames);
      EXPECT_EQ(c.exits, r.want.exits);
    }
  }
}

TEST(LocationFrames, NoTwoButtonsOfAFrameOverlapAndEachExitStandsOnItsFrameAlone) {
  // Reads the placements from the symbol's definition, so nothing has to be played.
  const rt::SymbolDef* def = flow().library.find(game::kGameTimelineSymbol);
  ASSERT_NE(def, nullptr);
  std::set<std::pair<int, std::string>> exits;  // absolute frame, button
  for (const Expect& e : kExpected)
    for (const ExitExpect& x : exitsOf(e)) exits.insert({def->absolute(e.scene, e.frame), x.button});
  std::map<int, std::vector<const rt::Placement*>> byFrame;
  std::set<std::pair<int, std::string>> placed;
  for (const rt::Placement& p : def->children) {
    // Buttons that end before the first boulangerie frame are outside this check. All others enter
    // byFrame on each frame they span, exits or not, so an exit may not overlap any other button
    // either.
    if (p.kind != rt::Kind::Button || p.last < def->absolute("boulangerie", 1)) continue;
    for (int f = p.first; f <= p.last; ++f) byFrame[f].push_back(&p);
    // From here on only the exits are looked at, known by their first frame and name together,
    // since one name may serve on several frames.
    if (exits.count({p.first, p.name}) == 0) continue;
    EXPECT_EQ(p.first, p.last) << p.name << " stands on more than its own frame";
    EXPECT_FALSE(p.label.empty()) << p.name;
    EXPECT_GE(p.x, 0) << p.name;
    EXPECT_GE(p.y, 0) << p.name;
    EXPECT_LE(p.x + p.w, rt::Stage::kWidth) << p.name;
    EXPECT_LE(p.y + p.h, rt::Stage::kHeight) << p.name;
    placed.insert({p.first, p.name});
  }
  // Set equality finds exits of the table that have no button. A button that isn't in the table
  // was skipped above and can't fail here.
  EXPECT_EQ(placed, exits);
  for (const auto& [frame, buttons] : byFrame)
    for (std::size_t i = 0; i < buttons.size(); ++i)
      for (std::size_t j = i + 1; j < buttons.size(); ++j) {
        const rt::Placement& a = *buttons[i];
        const rt::Placement& b = *buttons[j];
        // Two rectangles are apart when one ends before the other begins on either axis. Touching
        // edges are allowed: a button from 0 to 100 and one that starts at 100 don't overlap.
        bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
        EXPECT_TRUE(apart) << a.name << " and " << b.name << " overlap on frame " << frame;
      }
}

// --- the cases where places differ

TEST(LocationFrames, NamesOnSeveralFramesAreSeparateInstancesThatDoOnlyTheirFramesJump) {
  struct Case {
    const char* scene;
    const char* button;
    int from, to;
  };
  const Case cases[] = {
      {"crime", "btversvillag24", 47, 48},       {"crime", "btversvillag24", 53, 48},
      {"chercherTom", "btversManoir2", 3, 4},    {"chercherTom", "btversManoir2", 5, 6},
      {"chercherTom", "btretourManoir20", 17, 18}, {"chercherTom", "btretourManoir20", 21, 20},
      {"chercherTom", "btretourManoir21", 18, 19}, {"chercherTom", "btretourManoir21", 21, 22},
  };
  World w;
  // Each case visits the other frame with the same name before its own. btretourManoir21, for
  // example, leads from 18 to 19 but from 21 to 22, so a handler left behind would send the tap to
  // the wrong place.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " on " + std::to_string(c.from));
    // Through a neighbouring frame with the same name first: what it registered must not stay.
    for (const Case& other : cases)
      if (other.button == std::string(c.button) && other.from != c.from) w.load(c.scene, other.from);
    w.load(c.scene, c.from);
    w.trace.lines.clear();
    ASSERT_TRUE(w.stage.tap(c.button));
    EXPECT_EQ(w.root().frame(), c.to);
    Tokens t = w.take();
    // Exactly one frame entry: the tap may not jump a second time, even if it ended on the right
    // frame.
    EXPECT_EQ(std::count_if(t.begin(), t.end(), [](const std::string& s) { return s[0] == '@'; }), 1);
  }
}

TEST(LocationFrames, CrimeRiverLoopsStackOnTheFramesThatStopOnlyTheirLeadIn) {
  const std::string river = "/tarnelle/audio/sceneRiviere.mp3";
  World w;
  w.load("crime", 17);
  EXPECT_EQ(w.sounding(river), 1);
  ASSERT_TRUE(w.stage.tap("btretourversBerge3"));  // 17 -> 26
  // Frame 26 stops only the channel of its bird lead-in, so the river loop of 17 runs on under the
  // one that 26 starts.
  EXPECT_EQ(w.sounding(river), 2);
  EXPECT_EQ(w.sounding("/tarnelle/audio/sceneOiseaux.mp3"), 0);  // the lead-in is stopped at once
  ASSERT_TRUE(w.stage.tap("btavancePont7"));  // 26 -> 17 stops everything again
  EXPECT_EQ(w.sounding(river), 1);

  w.load("crime", 27);
  ASSERT_TRUE(w.stage.tap("btavancePont8"));  // 27 -> 25
  EXPECT_EQ(w.root().frame(), 25);
  // Frame 25 starts a river loop, stops it again and starts another. The stop takes only its own
  // lead-in, so the loop from 27 remains and the count is 2.
  EXPECT_EQ(w.sounding(river), 2);

  w.load("crime", 23);
  ASSERT_TRUE(w.stage.tap("btretourversDaniel2"));  // 23 -> 24
  EXPECT_EQ(w.sounding(river), 2);
  w.root().play();  // the child on 24 hands back
  w.stage.tick();
  EXPECT_EQ(w.root().frame(), 25);
  EXPECT_FALSE(w.root().playing());
  // One loop each from 23, 24 and 25. Frame 28 clears all three because it stops everything.
  EXPECT_EQ(w.sounding(river), 3);
  ASSERT_TRUE(w.stage.tap("btretourversroute"));  // 25 -> 28 ends them all
  EXPECT_EQ(w.sounding(river), 0);
}

TEST(LocationFrames, TheHelicopterSoundsTwiceOverTheBirds) {
  const std::string helicopter = "/tarnelle/audio/mini/helico.mp3";
  World w;
  // With a length of 10, two loops last 20 ticks. It is a single playback, so the count stays 1
  // through the nineteenth tick and drops to 0 at the twentieth.
  w.audio.setLength(helicopter, 10);
  w.load("crime", 25);
  ASSERT_TRUE(w.stage.tap("btretourversroute"));
  ASSERT_EQ(w.root().frame(), 28);
  for (int i = 0; i < 19; ++i) w.stage.tick();
  EXPECT_EQ(w.sounding(helicopter), 1);
  w.stage.tick();
  EXPECT_EQ(w.sounding(helicopter), 0);
  EXPECT_EQ(w.sounding("/tarnelle/audio/sceneOiseaux.mp3"), 1);
  EXPECT_EQ(w.root().frame(), 28);
}

TEST(LocationFrames, FrameThirtySevenSilencesEverythingBeforeFortysSensualMusic) {
  World w;
  w.load("crime", 37);
  ASSERT_TRUE(w.stage.tap("btversbackvil8s"));
  EXPECT_EQ(w.root().frame(), 40);
  auto sounding = w.audio.sounding();
  ASSERT_EQ(sounding.size(), 3u);  // the music, the footstep and the click of 40
  // The music was started before the footstep and the click, so it is the first in the list.
  const auto& music = w.audio.playback(sounding[0]);
  EXPECT_EQ(w.audio.path(music.sound), "/tarnelle/audio/sceneSensuel.mp3");
  EXPECT_EQ(music.loops, 999);
}

TEST(LocationFrames, ThePlankWaitsAtItsFrameThreeAfterTheBridge) {
  World w;
  // Looked up by name at each use, because the clip on the timeline may be another instance after
  // a jump.
  auto plank = [&] { return w.root().child("planche"); };
  w.load("crime", 1);
  ASSERT_NE(plank(), nullptr);
  EXPECT_FALSE(plank()->visible());
  ASSERT_TRUE(w.stage.tap("verscheminPlanche1"));  // 1 -> 13
  ASSERT_NE(plank(), nullptr);
  EXPECT_FALSE(plank()->visible());
  ASSERT_TRUE(w.stage.tap("btversVersChemin2"));  // 13 -> 14
  // The pointer is kept to prove identity: the same instance must live on through 15 and back on
  // 14, which is why its state can carry over.
  rt::Clip* onFourteen = plank();
  ASSERT_NE(onFourteen, nullptr);
  EXPECT_TRUE(onFourteen->visible());
  EXPECT_EQ(onFourteen->frame(), 1);
  ASSERT_TRUE(w.stage.tap("verscheminPlanche2"));  // 14 -> 15: the same plank, hidden
  EXPECT_EQ(plank(), onFourteen);
  EXPECT_FALSE(plank()->visible());
  rt::Clip* back = w.root().child("versRetourChemin1xx");
  ASSERT_NE(back, nullptr);
  // The handler is filed under cheminPlanche3xxx while the button is called versRetourChemin1xx,
  // so the two names must not be taken for one another.
  EXPECT_TRUE(back->hasHandler(rt::Event::Tap, "cheminPlanche3xxx"));
  w.trace.lines.clear();
  ASSERT_TRUE(w.stage.tap("versRetourChemin1xx"));  // 15 -> 14
  EXPECT_EQ(w.root().frame(), 14);
  EXPECT_EQ(plank(), onFourteen);
  EXPECT_TRUE(plank()->visible());
  // The way back over the bridge leaves the plank stopped at 3, where the first arrival on 14
  // found it at 1.
  EXPECT_EQ(plank()->frame(), 3);
  EXPECT_FALSE(plank()->playing());
  EXPECT_EQ(w.sounding("/tarnelle/audio/sceneOiseaux.mp3"), 1);
  EXPECT_EQ(w.sounding("/tarnelle/audio/sceneRiviere.mp3"), 0);
  ASSERT_TRUE(w.stage.tap("versCheminapres1"));  // 14 -> 13: a plank of its own, hidden
  EXPECT_NE(plank(), nullptr);
  EXPECT_FALSE(plank()->visible());
  ASSERT_TRUE(w.stage.tap("btversVersChemin2"));  // and back: a new plank at its frame 1
  EXPECT_TRUE(plank()->visible());
  EXPECT_EQ(plank()->frame(), 1);
  // Frames outside the plank's stretch must not carry one at all, not even a hidden one.
  for (int f : {2, 12, 16}) {
    w.load("crime", f);
    EXPECT_EQ(plank(), nullptr) << f;
  }
}

TEST(LocationFrames, TheManorBridgeSoundsTheRiverOnceAndItsExitBringsBackTheNight) {
  const std::string river = "/tarnelle/audio/sceneRiviere.mp3";
  const std::string night = "/tarnelle/audio/sceneNuit.mp3";
  World w;
  // A short length makes the single playing end within the test: it still sounds after 29 ticks
  // and has run out long before the 77 ticks in all are over.
  w.audio.setLength(river, 30);
  w.load("chercherTom", 12);
  ASSERT_TRUE(w.stage.tap("btretourManoira102"));
  ASSERT_EQ(w.root().frame(), 31);
  EXPECT_EQ(w.sounding(river), 1);
  EXPECT_EQ(w.sounding(night), 0);
  for (int i = 0; i < 29; ++i) w.stage.tick();
  EXPECT_EQ(w.sounding(river), 1);
  for (int i = 0; i < 48; ++i) w.stage.tick();  // past the footstep and the click too
  EXPECT_TRUE(w.audio.sounding().empty());  // silent until the player leaves
  EXPECT_EQ(w.root().frame(), 31);
  ASSERT_TRUE(w.stage.tap("btretourManoir101"));
  EXPECT_EQ(w.root().frame(), 12);
  // The exit starts the night, and 12 starts it, stops everything and starts it again. One loop is
  // left because the stop also ends the one from the tap.
  EXPECT_EQ(w.sounding(night), 1);
  EXPECT_EQ(w.sounding(river), 0);
}

TEST(LocationFrames, TheBedroomOfTheVillageKeepsTheBirdsOnlyThroughItsOwnFrame) {
  const std::string birds = "/tarnelle/audio/sceneOiseaux.mp3";
  World w;
  w.load("crime", 5);
  ASSERT_TRUE(w.stage.tap("verschambreinterieurz"));  // crime 6 touches no sound
  EXPECT_EQ(w.sounding(birds), 1);
  w.load("boulangerie", 5);
  ASSERT_TRUE(w.stage.tap("verschambreinterieur"));  // the exit stops the birds, 6 restarts them
  // A count of 1 also rules out a second loop laid over the first.
  EXPECT_EQ(w.sounding(birds), 1);
}

// --- the passage and the ends of the scenes

TEST(SceneEnds, ThePassageFromTheSecondDoorHoldsAtTheFirstHandOff) {
  const std::string birds = "/tarnelle/audio/sceneOiseaux.mp3";
  const std::string jazz = "/tarnelle/audio/sceneJazz.mp3";
  World w;
  // The way from 25 to 68 takes more than four lengths of 10, so birds that still sound at 68
  // prove that they loop.
  w.audio.setLength(birds, 10);
  w.load("boulangerie", 24);
  w.trace.lines.clear();
  ASSERT_TRUE(w.stage.tap("peorte1ba"));
  while (w.root().frame() < 68) w.stage.tick();
  EXPECT_EQ(w.sounding(birds), 1);
  EXPECT_EQ(w.sounding(jazz), 0);
  // From 68 the hold at 90 is 22 ticks away. The other 8 show that the timeline really stays
  // there.
  for (int i = 0; i < 30; ++i) w.stage.tick();
  EXPECT_EQ(w.root().frame(), 90);
  EXPECT_FALSE(w.root().playing());
  EXPECT_EQ(w.sounding(birds), 0);
  EXPECT_EQ(w.sounding(jazz), 1);
  Tokens t = w.take();
  // Keeps every sound but only the four frame entries that matter, so that the list shows on which
  // frame each sound falls without naming all the frames between.
  Tokens sounds;
  for (const std::string& s : t)
    if (s[0] != '@' || s == "@boulangerie:25" || s == "@boulangerie:35" || s == "@boulangerie:69" ||
        s == "@boulangerie:90")
      sounds.push_back(s);
  EXPECT_EQ(sounds, (Tokens{"@boulangerie:25", "XsceneOiseaux5*", "!", "XsceneOiseaux5*", "@boulangerie:35",
                            "XXporte25", "@boulangerie:69", "!", "XsceneJazz5*", "@boulangerie:90"}));
  // The next three hand-off frames stop in turn under the same jazz, then the scene leaves.
  for (int f : {91, 92, 93}) {
    w.root().play();
    w.stage.tick();
    EXPECT_EQ(w.root().frame(), f);
    EXPECT_FALSE(w.root().playing());
  }
  w.root().play();
  // One frame a tick: 94, 95, 96, and then the first frame of crime.
  for (int i = 0; i < 4; ++i) w.stage.tick();
  EXPECT_EQ(w.root().scene(), "crime");
  EXPECT_EQ(w.root().frame(), 1);
  EXPECT_FALSE(w.root().playing());
  EXPECT_EQ(w.sounding(jazz), 0);
  // Frame 1's own birds cue, fetched on arrival, is the one loop.
  EXPECT_EQ(w.sounding(birds), 1);
  EXPECT_EQ(w.sounding("/tarnelle/audio/mini/piedsGraviers.mp3"), 1);
  rt::Clip* plank = w.root().child("planche");
  ASSERT_NE(plank, nullptr);
  EXPECT_FALSE(plank->visible());
}

TEST(SceneEnds, CrimePlaysOnIntoTheManorNightInSilence) {
  World w;
  w.load("crime", 63);
  EXPECT_FALSE(w.root().playing());
  w.load("crime", 62);
  w.root().play();  // the funeral-home wall hands back
  w.stage.tick();
  EXPECT_EQ(w.root().frame(), 63);
  EXPECT_FALSE(w.root().playing());
  w.trace.lines.clear();
  w.root().play();  // the chapter card plays us on
  // The ticks reach 64, 65 and the first frame of chercherTom. Frame 64 makes no sound, 65 stops
  // everything, and the night frame starts its own loop and holds.
  for (int i = 0; i < 3; ++i) w.stage.tick();
  EXPECT_EQ(w.take(), (Tokens{"@crime:64", "@crime:65", "!", "@chercherTom:1", "sceneNuit100*", "!",
                              "sceneNuit100*", "piedsGraviers100"}));
  EXPECT_FALSE(w.root().playing());
}

TEST(SceneEnds, TheManorNightStopsAllAtThirtySevenAndPlaysOn) {
  World w;
  w.load("chercherTom", 36);
  w.root().play();
  w.stage.tick();
  EXPECT_EQ(w.root().frame(), 37);
  // Frame 37 doesn't hold: it silences the audio and the timeline keeps running.
  EXPECT_TRUE(w.root().playing());
  EXPECT_TRUE(w.audio.sounding().empty());
  w.trace.lines.clear();
  w.load("chercherTom", 40);  // where the scan-glasses walk sends us: nothing runs
  // The entry alone proves it: a sound or a stop of everything on this frame would add a token.
  EXPECT_EQ(w.take(), (Tokens{"@chercherTom:40"}));
}

TEST(SceneEnds, FramesThatPlayOnDoSoAlsoWhenAJumpStopsThere) {
  struct Case {
    const char* scene;
    int frame;
    const char* nextScene;
    int next;
  };
  // Written like hunter 2 and boulangerie 25: each plays on by its own script.
  const Case cases[] = {{"crime", 65, "chercherTom", 1}, {"chercherTom", 37, "chercherTom", 38},
                        {"hunter", 2, "hunter", 3}, {"boulangerie", 25, "boulangerie", 26}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(c.frame));
    // A new world for each case, so that no playing state is carried over from the one before.
    World w;
    w.load(c.scene, c.frame);
    // load stops the timeline as it jumps, so the frame's script must have set it going again. The
    // tick then shows that it really moves on, for crime 65 even across the scene border.
    EXPECT_TRUE(w.root().playing());
    w.stage.tick();
    EXPECT_EQ(w.root().scene(), c.nextScene);
    EXPECT_EQ(w.root().frame(), c.next);
  }
}

// --- a played walk, as the headless program runs it

TEST(Walk, FromTheEndOfThePrologueToTheBakeryByTapsAlone) {
  World w(game::library(), game::behaviours());
  std::ifstream script(std::string(TARNELLE_SOURCE_DIR) + "/tests/scripts/prologue_to_bakery.txt");
  ASSERT_TRUE(script.good());
  std::ostringstream err;
  app::ScriptRunner runner(w.stage, err);
  // Drops what starting the world wrote, so the trace begins with the script's first step.
  w.trace.lines.clear();
  std::set<std::string> screen;
  // A result other than 0 ends the test and prints the runner's error text. Problems found on the
  // screen are gathered in the set and reported one by one below, so a single run shows them all.
  ASSERT_EQ(testing_support::runChecked(runner, w.stage, script, screen), 0) << err.str();
  for (const std::string& p : screen) ADD_FAILURE() << p;
  Tokens frames;
  Tokens all = w.take();
  // The script starts in the prologue, so entries of other scenes are left out. The rest must be
  // exactly this walk, with no frame entered twice.
  for (const std::string& s : all)
    if (s[0] == '@' && s.rfind("@boulangerie", 0) == 0) frames.push_back(s);
  EXPECT_EQ(frames, (Tokens{"@boulangerie:1", "@boulangerie:2", "@boulangerie:3", "@boulangerie:7",
                            "@boulangerie:8", "@boulangerie:9", "@boulangerie:10", "@boulangerie:11",
                            "@boulangerie:12", "@boulangerie:13"}));
  EXPECT_EQ(w.root().scene(), "boulangerie");
  EXPECT_EQ(w.root().frame(), 13);
  // The bakery: the birds go, the door and the jazz come in with the footstep and the click.
  auto bakery = std::find(all.begin(), all.end(), "@boulangerie:13");
  ASSERT_NE(bakery, all.end());
  // Seven tokens follow the entry, the same as the row for boulangerie 13. They hold here too,
  // with the whole game loaded, because tokens() leaves out sounds that other clips play.
  EXPECT_EQ(Tokens(bakery + 1, bakery + 8), (Tokens{"XsceneOiseaux5*", "-XsceneOiseaux5", "!", "Xporte35",
                                                    "XsceneJazz5*", "piedsBitumexx", "clicxx"}));
}

}  // namespace
