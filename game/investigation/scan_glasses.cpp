#include "game/investigation/scan_glasses.h"

#include <string>
#include <vector>

#include "game/game.h"
#include "game/scenery/placeholders.h"
#include "game/shared/tap.h"
#include "game/shared/hand_back.h"

namespace game {

namespace {
// One row a plain member; the scan view shows the "xy" picture of the normal view's place.
constexpr ScanGlassesRow kViews[] = {
    {.symbol = "CopiedeversManoir22222233222232222_1272", .place = "the manor's side gate",
     .normal = "Symbole132_1099", .scan = "Symbole133_1100"},  // portailmanoira.jpg, xyportailmanoira.jpg
    {.symbol = "CopiedeversManoir22222233_1249", .place = "the forest", .normal = "Symbole76_754",
     .scan = "Symbole135_1106", .silencesOnShow = true},  // foret1.jpg, xyforet1.jpg
    {.symbol = "NextManRiviere_1274", .place = "the stone path to the river", .normal = "Symbole86_380",
     .scan = "Symbole138_1117", .backReplays = true},  // cheminpierres.jpg, xycheminpierres.jpg
    {.symbol = "CopiedeversManoir22222232222_1235", .place = "the three paths", .normal = "Symbole87_385",
     .scan = "Symbole137_1110", .motion = ScanMotion{"__id3_"}},  // troischemins.jpg, xytroischemins.jpg
    {.symbol = "CopiedeversManoir2222222_1140", .place = "the village", .normal = "Symbole77_200",
     .scan = "Symbole143_1141",
     .motion = ScanMotion{"__id1_", 0, rt::ColourAdjust{0, -40, -40, -75}}},  // village1.jpg, xyvillage.jpg
    {.symbol = "CopiedeversManoir222222_1136", .place = "Jackie's house at night", .normal = "Symbole139_1125",
     .scan = "Symbole140_1126",
     .motion = ScanMotion{"__id0_", 0.5, rt::ColourAdjust{0, -35, -40, -75}}},  // maisonjackienuit.jpg, xymaisonjackie.jpg
};

constexpr int kMotionFrames = 2;  // the view's frames 1 and 2; the scan view lies outside it

// Above the exit row, on the side of the ways on, clear of the options panel and the notebook.
constexpr double kGlassesX = 405, kGlassesY = 312, kGlassesW = 135, kGlassesH = 32;
}  // namespace

const ScanGlassesRow CopiedeversManoir2222223223_1189::kRow = {
    .symbol = "CopiedeversManoir2222223223_1189", .place = "the way to Denis's house",
    .normal = "Symbole150_1196", .scan = "Symbole152_1197", .scanWalksOn = true, .frames = 395,
    .waits = {285, 286}};  // facadedenis.jpg, xyfacadedenis.jpg
const ScanGlassesRow CopiedeversManoir222222323_1151::kRow = {
    .symbol = "CopiedeversManoir222222323_1151", .place = "Nicolas's path", .normal = "Symbole147_1152",
    .scan = "Symbole158_1244", .frames = 260, .waits = {60, 61}};  // cheminnico.jpg, xycheminnico.jpg

// --- the shape

ScanGlassesView::ScanGlassesView(rt::Clip& clip, const ScanGlassesRow& row) : Behaviour(clip), row_(row) {
  if (row.motion) {
    // Built with the clip, before its frame 1 runs; the transform of its first frame holds on
    // the second.
    rt::Transform3D t{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, row.motion->lift, 0, 1};
    clip.setMotion({.target = std::string(row.motion->target), .firstFrame = 1, .frames = kMotionFrames,
                    .transforms = {t}, .colour = row.motion->colour});
  }
  clip.addFrameScript(1, [this] { enterFirst(); });
  clip.addFrameScript(kNormalView, [this] { enterNormal(); });
  clip.addFrameScript(kScanView, [this] { enterScan(); });
  for (int wait : row.waits)
    if (wait) clip.addFrameScript(wait, [this] { this->clip().stop(); });
}

void ScanGlassesView::enterFirst() {
  if (row_.silencesOnShow) StopAllSounds(clip());
  registerTap(clip(), "lunettesSCANC", "lunettesSCAN3", [this](rt::Clip&) { clip().gotoAndStop(kScanView); });
  extend(1);
  clip().play();  // frame 1 shows for one frame
}

void ScanGlassesView::enterNormal() {
  clip().stop();
  registerTap(clip(), "lunettesSCANA", "lunettesSCAN1", [this](rt::Clip&) {
    if (row_.scanWalksOn)
      clip().gotoAndPlay(kScanView);
    else
      clip().gotoAndStop(kScanView);
  });
  extend(kNormalView);
}

void ScanGlassesView::enterScan() {
  // In the walk the scan view holds only when C brought us; A plays on through it.
  if (!row_.scanWalksOn) clip().stop();
  registerTap(clip(), "lunettesSCANB", "lunettesSCAN2", [this](rt::Clip&) {
    if (row_.backReplays)
      clip().gotoAndPlay(1);
    else
      clip().gotoAndStop(kNormalView);
  });
  extend(kScanView);
}

// --- the walk

CopiedeversManoir2222223223_1189::CopiedeversManoir2222223223_1189(rt::Clip& clip)
    : ScanGlassesView(clip, kRow),
      piedsBitume100a(clip, "piedsBitume100a"),
      clic125(clip, "clic125"),
      porte125(clip, "porte125"),
      sceneMarie125(clip, "sceneMarie125") {
  clip.addFrameScript(205, [this] {
    this->clip().stop();
    registerTap(this->clip(), "btverschezDenis1", "btverschezDenis1", [this](rt::Clip&) { this->clip().gotoAndPlay(206); });
  });
  clip.addFrameScript(206, [this] {
    this->clip().stop();
    piedsBitume100a.create("/tarnelle/audio/mini/piedsBitume.mp3");
    clic125.create();
    piedsBitume100a.play();
    clic125.play();
    registerTap(this->clip(), "btversManoir1azf", "btversManoir1azf", [this](rt::Clip&) { this->clip().gotoAndPlay(207); });
  });
  clip.addFrameScript(207, [this] {
    this->clip().stop();
    piedsBitume100a.play();
    clic125.play();
    registerTap(this->clip(), "porte1k", "porte1k", [this](rt::Clip&) { this->clip().gotoAndPlay(208); });
  });
  clip.addFrameScript(208, [this] {
    // The door and the music come in over nothing else.
    StopAllSounds(this->clip());
    clic125.play();
    porte125.create("/tarnelle/audio/mini/porte2.mp3");
    porte125.play();
    sceneMarie125.create("/tarnelle/audio/sceneMarie.mp3");
    sceneMarie125.play(999);
  });
  clip.addFrameScript(kRow.frames, [this] {
    StopAllSounds(this->clip());
    this->clip().root().gotoAndStop(40);
  });
}

void CopiedeversManoir2222223223_1189::extend(int frame) {
  if (frame != 1) return;
  // Live in either view, as long as they are shown.
  registerTap(clip(), "btversManoir1az", "btversManoir1az", [this](rt::Clip&) { clip().root().gotoAndStop(21); });
  registerTap(clip(), "btretourManoira10", "btretourManoira10", [this](rt::Clip&) { clip().root().gotoAndStop(23); });
}

// --- the scene with Nicolas

CopiedeversManoir222222323_1151::CopiedeversManoir222222323_1151(rt::Clip& clip)
    : ScanGlassesView(clip, kRow),
      sceneAction100(clip, "sceneAction100"),
      piedsGraviers112(clip, "piedsGraviers112"),
      demarre101(clip, "demarre101") {
  clip.addFrameScript(5, [this] { StopAllSounds(this->clip()); });
  clip.addFrameScript(6, [this] {
    sceneAction100.create("/tarnelle/audio/sceneAction.mp3");
    sceneAction100.play(kLoopForever);
  });
  clip.addFrameScript(62, [this] { StopAllSounds(this->clip()); });
  clip.addFrameScript(63, [this] {
    piedsGraviers112.create("/tarnelle/audio/mini/piedsGraviers.mp3");
    piedsGraviers112.play();
  });
  clip.addFrameScript(65, [this] { piedsGraviers112.play(); });
  clip.addFrameScript(90, [this] {
    demarre101.create("/tarnelle/audio/mini/VoitureDemarre.mp3");
    demarre101.play();
  });
  // Its last frame: the parent's next frame no longer shows it.
  clip.addFrameScript(kRow.frames, [this] {
    StopAllSounds(this->clip());
    HandBack::parentPlaysOn().give(this->clip());
  });
}

void CopiedeversManoir222222323_1151::extend(int frame) {
  // Each view holds its own instance of Nicolas, with a handler of its own.
  static constexpr std::string_view kHandlers[] = {"btNicolas11", "btNicolas12", "btNicolas13"};
  registerTap(clip(), "btNicolas1", kHandlers[frame - 1], [this](rt::Clip&) { clip().gotoAndPlay(5); });
}

// --- drawn content

namespace {
struct Content {
  std::vector<rt::Placement> pictures;  // drawn beneath the rest of their frames
  std::vector<rt::Placement> rest;
};

rt::Placement picture(std::string_view symbol, int first, int last, std::string name = {}) {
  return rt::instance(std::move(name), std::string(symbol), first, last);
}

rt::Placement glasses(std::string name, int first, int last, std::string label, double x = kGlassesX) {
  return clipButton(std::move(name), first, last, x, kGlassesY, std::move(label), kGlassesW, kGlassesH);
}

// The shape's frames 1 to 3: the two pictures and the three glasses controls.
Content shape(const ScanGlassesRow& row) {
  Content c;
  std::string target = row.motion ? std::string(row.motion->target) : std::string();
  c.pictures.push_back(picture(row.normal, 1, ScanGlassesView::kNormalView, target));
  c.pictures.push_back(picture(row.scan, ScanGlassesView::kScanView, ScanGlassesView::kScanView));
  c.rest.push_back(drawn("through the scan glasses", ScanGlassesView::kScanView, ScanGlassesView::kScanView, 10,
                         44, 230, 22));
  if (row.scanWalksOn) {
    // A walks on; C, beside it on the normal view, only looks.
    c.rest.push_back(glasses("lunettesSCANC", 1, ScanGlassesView::kNormalView, "Look through the glasses",
                             kGlassesX - kGlassesW - 10));
    c.rest.push_back(glasses("lunettesSCANA", ScanGlassesView::kNormalView, ScanGlassesView::kNormalView,
                             "Follow the trail with the glasses"));
  } else {
    c.rest.push_back(glasses("lunettesSCANC", 1, 1, "Put on the scan glasses"));
    c.rest.push_back(glasses("lunettesSCANA", ScanGlassesView::kNormalView, ScanGlassesView::kNormalView,
                             "Put on the scan glasses"));
  }
  c.rest.push_back(glasses("lunettesSCANB", ScanGlassesView::kScanView, ScanGlassesView::kScanView,
                           "Take off the scan glasses"));
  return c;
}

rt::SymbolDef symbolOf(const ScanGlassesRow& row, Content c) {
  rt::SymbolDef def = rt::clipSymbol(std::string(row.symbol), row.frames, std::move(c.pictures));
  def.caption = "the scan glasses: " + std::string(row.place);
  for (rt::Placement& p : c.rest) def.children.push_back(std::move(p));
  return def;
}

rt::SymbolDef walkSymbol() {
  using Walk = CopiedeversManoir2222223223_1189;
  Content c = shape(Walk::kRow);
  // The trail through the glasses: back from the manor, past the places of the story, to
  // Denis's street.
  struct Sight {
    std::string_view picture, what;
  };
  static constexpr Sight kTrail[] = {
      {"Symbole131_1093", "the manor"},                  // xymanoir1.jpg
      {"Symbole134_1102", "the manor's door"},           // xyportemanoir.jpg
      {"Symbole136_1108", "the forest"},                 // xyforet2.jpg
      {"Symbole141_1133", "the stone path"},             // xycheminpierres1.jpg
      {"Symbole142_1137", "the stone path, further"},    // xycheminpierres2.jpg
      {"Symbole146_1146", "the path under the trees"},   // xycheminarbres.jpg
      {"Symbole159_1255", "the cemetery gate"},          // xyportailcimetiere.jpg
      {"Symbole160_1261", "the funeral home"},           // xyfunerarium.jpg
      {"Symbole163_1269", "the funeral home's door"},    // xyportefunerarium.jpg
      {"Symbole164_1273", "the funeral home's wall"},    // xymurfunerarium.jpg
      {"Symbole162_1265", "the bedroom"},                // xychambre.jpg
      {"Symbole154_1230", "the bakery"},                 // xyboulangerie.jpg
      {"Symbole155_1237", "the bar"},                    // xybar.jpg
      {"Symbole149_1190", "Denis's street"},             // xyruedenis.jpg
  };
  constexpr int kTrailFirst = 4, kTrailLast = 204;
  const int each = (kTrailLast - kTrailFirst + 1) / static_cast<int>(std::size(kTrail));
  for (std::size_t i = 0; i < std::size(kTrail); ++i) {
    const int first = kTrailFirst + static_cast<int>(i) * each;
    const int last = i + 1 == std::size(kTrail) ? kTrailLast : first + each - 1;
    c.pictures.push_back(picture(kTrail[i].picture, first, last));
    c.rest.push_back(drawn("the glasses on: " + std::string(kTrail[i].what), first, last, 150, 60, 250, 30));
  }
  c.pictures.push_back(picture(Walk::kRow.normal, 205, 207));  // at his front
  // The way out of the view, in the exit row: back on the left, on on the right.
  c.rest.push_back(rt::button("btretourManoira10", 1, ScanGlassesView::kScanView, 10, 354, "back to the village path",
                              125, 32));
  c.rest.push_back(rt::button("btversManoir1az", 1, ScanGlassesView::kScanView, 415, 354, "to the side of the house",
                              125, 32));
  c.rest.push_back(rt::button("btverschezDenis1", 205, 205, kGlassesX, kGlassesY, "Go to Denis's house", kGlassesW,
                              kGlassesH));
  c.rest.push_back(rt::button("btversManoir1azf", 206, 206, kGlassesX, kGlassesY, "Walk up to the door", kGlassesW,
                              kGlassesH));
  c.rest.push_back(rt::button("porte1k", 207, 207, kGlassesX, kGlassesY, "Knock at the door", kGlassesW, kGlassesH));
  c.rest.push_back(drawn("inside Denis's house", 208, Walk::kRow.frames, 150, 60, 250, 30));
  // The grieving baker at Denis's house, one conversation on each wait.
  c.rest.push_back(rt::instance("", "DeuilBoulangerDialogue_1202", Walk::kRow.waits[0], Walk::kRow.waits[0]));
  c.rest.push_back(rt::instance("", "CopiedeDeuilBoulangerDialogue_1218", Walk::kRow.waits[1], Walk::kRow.waits[1]));
  return symbolOf(Walk::kRow, std::move(c));
}

rt::SymbolDef sceneSymbol() {
  using Scene = CopiedeversManoir222222323_1151;
  Content c = shape(Scene::kRow);
  const ScanGlassesRow& row = Scene::kRow;
  c.pictures.push_back(picture(row.normal, 5, row.frames));
  // Nicolas seen through the glasses (xynico.jpg) as he goes back to his car.
  c.pictures.push_back(picture("Symbole148_1157", row.waits[1] + 1, 89));
  // Nicolas stands in both views; each frame has an instance of its own.
  for (int f = 1; f <= ScanGlassesView::kScanView; ++f)
    c.rest.push_back(clipButton("btNicolas1", f, f, 215, 170, "Talk to Nicolas", 120, 40));
  c.rest.push_back(drawn("Nicolas walks up to you", 5, row.waits[0] - 1, 150, 60, 250, 30));
  c.rest.push_back(drawn("Nicolas goes back to his car", row.waits[1] + 1, 89, 150, 60, 250, 30));
  c.rest.push_back(drawn("his car drives away", 90, row.frames, 150, 60, 250, 30));
  // Nicolas talks on the first wait, and fights on the second.
  c.rest.push_back(rt::instance("", "ch3DialogueNicolTotal1_1160", row.waits[0], row.waits[0]));
  c.rest.push_back(rt::instance("", "Copiedech3DialogueNicolTotal1_1172", row.waits[1], row.waits[1]));
  return symbolOf(row, std::move(c));
}
}  // namespace

void addScanGlassesViews(rt::Library& library, rt::BehaviourRegistry& behaviours) {
  for (const ScanGlassesRow& row : kViews) {
    library.add(symbolOf(row, shape(row)));
    behaviours.add(std::string(row.symbol), [&row](rt::Clip& c) { return std::make_unique<ScanGlassesView>(c, row); });
  }
  library.add(walkSymbol());
  behaviours.add<CopiedeversManoir2222223223_1189>(std::string(CopiedeversManoir2222223223_1189::kRow.symbol));
  library.add(sceneSymbol());
  behaviours.add<CopiedeversManoir222222323_1151>(std::string(CopiedeversManoir222222323_1151::kRow.symbol));
}

}  // namespace game
