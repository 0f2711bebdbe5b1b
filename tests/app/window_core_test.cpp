// The window's arithmetic: letterbox, perspective, frame pacing, captions, web addresses,
// settings and PNG files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/settings.h"
#include "app/window/caption.h"
#include "app/window/colour_matrix.h"
#include "app/window/frame_pacer.h"
#include "app/window/controls.h"
#include "app/window/letterbox.h"
#include "app/window/png_file.h"
#include "app/window/projection.h"
#include "app/window/window_system.h"
#include "runtime/stage.h"
#include "tests/temp_dir.h"

namespace {

using namespace app::window;

// --- letterbox

TEST(Letterbox, KeepsTheStageShapeAndCentresIt) {
  struct Row {
    int w, h;
    double scale, x, y;
  } rows[] = {
      {550, 400, 1, 0, 0},
      {1100, 800, 2, 0, 0},
      {1100, 400, 1, 275, 0},     // wide: bars left and right
      {550, 800, 1, 0, 200},      // tall: bars above and below
      {1920, 1080, 2.7, 217.5, 0},
  };
  for (const Row& r : rows) {
    Letterbox b = fitStage(r.w, r.h);
    EXPECT_DOUBLE_EQ(b.scale, r.scale) << r.w << "x" << r.h;
    EXPECT_DOUBLE_EQ(b.x, r.x) << r.w << "x" << r.h;
    EXPECT_DOUBLE_EQ(b.y, r.y) << r.w << "x" << r.h;
    rt::Point corner = b.toWindow({550, 400});
    EXPECT_LE(corner.x, r.w + 1e-9);
    EXPECT_LE(corner.y, r.h + 1e-9);
    rt::Point back = b.toStage(b.toWindow({215, 170}));
    EXPECT_NEAR(back.x, 215, 1e-9);
    EXPECT_NEAR(back.y, 170, 1e-9);
  }
  Letterbox wide = fitStage(1100, 400);
  EXPECT_FALSE(wide.onStage(wide.toStage({100, 200})));  // in the left bar
  EXPECT_TRUE(wide.onStage(wide.toStage({300, 200})));
  EXPECT_GT(fitStage(0, 0).scale, 0);
}

// --- projection

TEST(Projection, FocalLengthFromTheFieldOfView) {
  rt::Perspective right{true, 90, {275, 200}};
  EXPECT_NEAR(focalLength(right), 275, 1e-9);
  rt::Perspective game{true, 88.207905, {275, 200}};
  EXPECT_NEAR(focalLength(game), 275 / std::tan(88.207905 * M_PI / 360), 1e-9);
  EXPECT_GT(focalLength(game), 275);  // a little narrower than a right angle: farther eye
}

TEST(Projection, DepthMovesPointsTowardsTheCentre) {
  rt::Perspective p{true, 90, {275, 200}};  // focal length 275
  struct Row {
    Point3 in;
    double x, y;
  } rows[] = {
      {{100, 50, 0}, 100, 50},       // on the stage's plane: unchanged
      {{275, 200, 500}, 275, 200},   // the centre stays put at any depth
      {{475, 300, 275}, 375, 250},   // one focal length away: half as far from the centre
      {{175, 100, -137.5}, 75, 0},   // nearer the eye: twice as far
  };
  for (const Row& r : rows) {
    auto q = project(p, r.in);
    ASSERT_TRUE(q) << r.in.z;
    EXPECT_NEAR(q->x, r.x, 1e-9) << r.in.z;
    EXPECT_NEAR(q->y, r.y, 1e-9) << r.in.z;
  }
  EXPECT_FALSE(project(p, {100, 100, -275}));  // at the eye
  EXPECT_FALSE(project(p, {100, 100, -400}));  // behind it
  rt::Perspective moved{true, 90, {100, 100}};
  auto q = project(moved, {200, 100, 275});
  ASSERT_TRUE(q);
  EXPECT_NEAR(q->x, 150, 1e-9);
}

TEST(Projection, MatricesAreColumnMajorAndComposeRightToLeft) {
  Matrix3D up = identity3D();
  up[13] = 0.5;  // the 14th value: a vertical translation
  Point3 p = transformPoint(up, 10, 20);
  EXPECT_DOUBLE_EQ(p.x, 10);
  EXPECT_DOUBLE_EQ(p.y, 20.5);
  EXPECT_DOUBLE_EQ(p.z, 0);

  // A quarter turn about the vertical axis, then a move: the move is not turned.
  Matrix3D turn = {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1};
  Point3 q = transformPoint(multiply(translation3D(100, 0, 0), turn), 10, 0);
  EXPECT_NEAR(q.x, 100, 1e-12);
  EXPECT_NEAR(q.z, -10, 1e-12);
  Point3 r = transformPoint(multiply(turn, translation3D(100, 0, 0)), 10, 0);
  EXPECT_NEAR(r.x, 0, 1e-12);
  EXPECT_NEAR(r.z, -110, 1e-12);
}

TEST(Projection, EachMeshPointIsProjectedOnItsOwn) {
  rt::Perspective p{true, 88.207905, {275, 200}};
  // A 200 x 100 rectangle turned 60 degrees about its left edge, at (100, 150).
  double a = 60 * M_PI / 180;
  Matrix3D turn = {std::cos(a), 0, std::sin(a), 0, 0, 1, 0, 0, -std::sin(a), 0, std::cos(a), 0, 100, 150, 0, 1};
  Letterbox box = fitStage(1100, 800);
  Mesh m = projectRect(p, turn, 0, 0, 200, 100, box, 8);
  ASSERT_EQ(m.vertices.size(), 81u);
  EXPECT_EQ(m.indices.size(), 8u * 8u * 6u);
  const MeshVertex& mid = m.vertices[4 * 9 + 4];
  EXPECT_FLOAT_EQ(mid.u, 0.5f);
  auto expected = project(p, transformPoint(turn, 100, 50));
  ASSERT_TRUE(expected);
  rt::Point e = box.toWindow(*expected);
  EXPECT_NEAR(mid.x, e.x, 1e-3);
  EXPECT_NEAR(mid.y, e.y, 1e-3);
  // The far edge is shorter than the near one, and the middle is not the corners' average:
  // one affine map over the whole rectangle would be wrong.
  const MeshVertex &nearTop = m.vertices[0], &nearBottom = m.vertices[8 * 9];
  const MeshVertex &farTop = m.vertices[8], &farBottom = m.vertices[8 * 9 + 8];
  EXPECT_LT(farBottom.y - farTop.y, nearBottom.y - nearTop.y);
  EXPECT_GT(std::abs(mid.x - (nearTop.x + farTop.x) / 2), 2.0f);

  // Cells touching points behind the eye are left out.
  Matrix3D toward = identity3D();
  toward[2] = -3;  // z falls as x grows: the right part passes behind the eye
  Mesh cut = projectRect(p, toward, 0, 0, 200, 100, box, 8);
  EXPECT_FALSE(cut.indices.empty());
  EXPECT_LT(cut.indices.size(), 8u * 8u * 6u);
}

// --- colour matrix

TEST(ColourMatrix, EachPropertyAloneAndTheFourInTheirOrder) {
  auto near = [](Rgba a, Rgba b) {
    return std::abs(a.r - b.r) <= 1 && std::abs(a.g - b.g) <= 1 && std::abs(a.b - b.b) <= 1 && a.a == b.a;
  };
  struct Row {
    const char* what;
    rt::ColourAdjust adjust;
    Rgba in, out;
  } rows[] = {
      {"nothing", {0, 0, 0, 0}, {200, 100, 50, 255}, {200, 100, 50, 255}},
      {"darker by 102", {0, -40, 0, 0}, {200, 100, 50, 255}, {98, 0, 0, 255}},
      {"brighter, held at white", {0, 100, 0, 0}, {200, 100, 50, 128}, {255, 255, 255, 128}},
      {"flatter about mid-grey", {0, 0, -40, 0}, {255, 0, 128, 255}, {204, 51, 128, 255}},
      {"no colour: the luminance", {0, 0, 0, -100}, {255, 0, 0, 255}, {79, 79, 79, 255}},
      {"a third of a turn: red to green", {120, 0, 0, 0}, {255, 0, 0, 255}, {0, 255, 0, 255}},
      {"a third of a turn back: red to blue", {-120, 0, 0, 0}, {255, 0, 0, 255}, {0, 0, 255, 255}},
      {"beyond the range: held at its end", {0, 0, 0, -400}, {255, 0, 0, 255}, {79, 79, 79, 255}},
      // Brightness, then contrast, then saturation, nothing held in between:
      // red -> (153, -102, -102) -> (142.8, -10.2, -10.2) -> a quarter of the way from 37.0.
      {"the village's view", {0, -40, -40, -75}, {255, 0, 0, 255}, {63, 25, 25, 255}},
      {"the village's view on a button", {0, -40, -40, -75}, {58, 104, 168, 255}, {41, 48, 58, 255}},
  };
  for (const Row& r : rows) {
    Rgba got = applyColour(colourMatrix(r.adjust), r.in);
    EXPECT_TRUE(near(got, r.out)) << r.what << ": " << int(got.r) << "," << int(got.g) << "," << int(got.b) << ","
                                  << int(got.a);
  }
  // Composed, the inner one applies first: a darker picture flattened is not a flat one darkened.
  ColourMatrix flat = colourMatrix({0, 0, -50, 0}), dim = colourMatrix({0, -20, 0, 0});
  Rgba c{200, 120, 60, 255};
  EXPECT_TRUE(near(applyColour(compose(flat, dim), c), {138, 98, 68, 255}));
  EXPECT_TRUE(near(applyColour(compose(dim, flat), c), {113, 73, 43, 255}));
  // A buffer of pixels, each as one colour.
  std::vector<unsigned char> px{255, 0, 0, 255, 58, 104, 168, 40};
  applyColour(colourMatrix({0, -40, -40, -75}), px.data(), 2);
  EXPECT_TRUE(near({px[0], px[1], px[2], px[3]}, {63, 25, 25, 255}));
  EXPECT_TRUE(near({px[4], px[5], px[6], px[7]}, {41, 48, 58, 40}));
}

// --- frame pacing

struct Played {
  std::uint64_t ticks = 0;
  std::uint64_t draws = 0;
  int longestUndrawn = 0;
};

// Plays the window's loop against a made-up clock: a tick costs `tickNs`, a drawn frame
// `drawNs`, and once, at `stallAt`, the process stops for `stallNs`.
Played simulate(std::int64_t seconds, std::int64_t tickNs, std::int64_t drawNs, std::int64_t stallAt = -1,
             std::int64_t stallNs = 0) {
  FramePacer pacer;
  std::int64_t now = 0, end = seconds * 1'000'000'000;
  pacer.start(now);
  Played run;
  int undrawn = 0;
  bool stalled = false;
  while (now < end) {
    if (!stalled && stallAt >= 0 && now >= stallAt) {
      now += stallNs;
      stalled = true;
    }
    if (!pacer.due(now)) {
      now += pacer.untilDue(now);
      continue;
    }
    now += tickNs;
    ++run.ticks;
    EXPECT_EQ(pacer.ticks(), run.ticks - 1);
    if (pacer.ticked(now)) {
      now += drawNs;
      ++run.draws;
      undrawn = 0;
    } else {
      run.longestUndrawn = std::max(run.longestUndrawn, ++undrawn);
    }
  }
  return run;
}

TEST(FramePacer, TwentyFourTicksASecondAndEveryOneDrawnWhenTheMachineKeepsUp) {
  Played r = simulate(10, 1'000'000, 5'000'000);
  EXPECT_NEAR(static_cast<double>(r.ticks), 240, 1);
  EXPECT_EQ(r.draws, r.ticks);
}

TEST(FramePacer, SlowDrawingGivesWayAndNoTickIsLost) {
  Played r = simulate(10, 1'000'000, 60'000'000);  // a frame takes longer than a tick's period
  EXPECT_NEAR(static_cast<double>(r.ticks), 240, 2);
  EXPECT_LT(r.draws, r.ticks);
  EXPECT_GT(r.draws, 0u);
  EXPECT_LE(r.longestUndrawn, 6);  // something is still shown a few times a second
}

TEST(FramePacer, AStallIsNotRacedThroughButNothingIsSkipped) {
  // Ten seconds lost at second 2: at most a second's backlog is run back to back.
  // The game goes on from where it was: about four seconds of ticks in all, not fourteen.
  Played r = simulate(14, 1'000'000, 1'000'000, 2'000'000'000, 10'000'000'000);
  EXPECT_GE(r.ticks, 4u * 24 - 2);
  EXPECT_LE(r.ticks, 4u * 24 + 26);
}

// --- caption

TEST(Caption, NamesTheSceneByItsTitleTheFrameAndTheDeepestCaption) {
  rt::Library lib;
  rt::SymbolDef root;
  root.name = "Root";
  root.scenes = {{"first", 2, "the first scene"}, {"second", 3, ""}};
  root.children = {rt::instance("place", "Place", 2, 4), rt::instance("other", "Other", 2, 2)};
  lib.add(root);
  rt::SymbolDef place = rt::clipSymbol("Place", 1, {rt::instance("talk", "Talk", 1, 1)});
  place.caption = "Bakery";
  lib.add(place);
  rt::SymbolDef other = rt::clipSymbol("Other", 1);
  other.caption = "Shallow";
  lib.add(other);
  rt::SymbolDef talk = rt::clipSymbol("Talk", 1);
  talk.caption = "Baker's talk";
  lib.add(talk);
  rt::BehaviourRegistry reg;
  rt::Stage stage(lib, reg, {});
  stage.start("Root");
  stage.root()->stop();
  EXPECT_EQ(captionLine(stage), "The first scene \u00b7 frame 1");
  stage.root()->gotoAndStop(2);
  EXPECT_EQ(captionLine(stage), "The first scene \u00b7 frame 2 \u2014 Baker's talk");
  stage.root()->child("place")->child("talk")->setVisible(false);
  EXPECT_EQ(captionLine(stage), "The first scene \u00b7 frame 2 \u2014 Shallow");  // as deep as Place, drawn above it
  stage.root()->gotoAndStop(2, "second");  // Place stays, Other has gone; a scene without a title
  EXPECT_EQ(captionLine(stage), "Second \u00b7 frame 2 \u2014 Bakery");
  stage.root()->child("place")->child("talk")->setVisible(true);
  EXPECT_EQ(captionLine(stage), "Second \u00b7 frame 2 \u2014 Baker's talk");
}

// --- the hand cursor

TEST(HandCursor, OverEveryControlAndWhatItHoldsButNotOverDrawnClips) {
  rt::Library lib;
  lib.add(rt::clipSymbol("Root", 1,
                         {rt::button("btn", 1, 1, 0, 0, "Button", 50, 20), rt::instance("marked", "Holder", 1, 1, 100, 0),
                          rt::instance("plain", "Holder", 1, 1, 200, 0), rt::instance("tapped", "Holder", 1, 1, 300, 0),
                          rt::instance("pressed", "Holder", 1, 1, 400, 0)}));
  lib.add(rt::clipSymbol("Holder", 1, {rt::instance("inside", "Leaf", 1, 1)}));
  rt::SymbolDef leaf = rt::clipSymbol("Leaf", 1);
  leaf.w = 40;
  leaf.h = 40;
  lib.add(leaf);
  rt::BehaviourRegistry reg;
  rt::Stage stage(lib, reg, {});
  stage.start("Root");
  rt::Clip& root = *stage.root();
  root.child("marked")->setButtonMode(true);
  root.child("tapped")->on(rt::Event::Tap, "t", [](rt::Clip&) {});    // a clip used as a button
  root.child("pressed")->child("inside")->on(rt::Event::Press, "p", [](rt::Clip&) {});  // a leaf to drag
  struct Case {
    double x;
    bool hand;
  };
  for (Case c : {Case{10, true}, {110, true}, {210, false}, {310, true}, {410, true}, {520, false}})
    EXPECT_EQ(showsHand(stage.hitTest({c.x, 10})), c.hand) << "at x " << c.x;
  root.child("plain")->child("inside")->setButtonMode(true);
  EXPECT_TRUE(showsHand(stage.hitTest({210, 10})));
}

// --- web addresses

TEST(WindowSystem, OpensOnlyWebAddresses) {
  struct Row {
    const char* url;
    bool web;
  } rows[] = {
      {"https://example.org/tarnelle/store", true},
      {"http://example.org", true},
      {"HTTPS://Example.org/a?b=c#d", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"mailto:someone@example.org", false},
      {"ftp://example.org", false},
      {"http://", false},
      {"https:///etc/passwd", false},
      {"http:/example.org", false},
      {"example.org", false},
      {"", false},
      {" https://example.org", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--new-window", false},
      {"--help https://example.org", false},
  };
  for (const Row& r : rows) EXPECT_EQ(isWebAddress(r.url), r.web) << '"' << r.url << '"';
}

TEST(WindowSystem, QuitIsRemembered) {
  WindowSystem s;
  EXPECT_FALSE(s.quitRequested());
  s.quit();
  EXPECT_TRUE(s.quitRequested());
}

// --- settings

TEST(WindowSettings, TestAndToolOptions) {
  std::string error;
  auto s = app::parseSettings({"--window-size", "1100x800", "--start-at", "intro", "2", "--screenshot-at", "3",
                               "shot.png", "--quit-at", "40", "--report"},
                              error);
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(s->windowWidth, 1100);
  EXPECT_EQ(s->windowHeight, 800);
  EXPECT_EQ(s->startScene, "intro");
  EXPECT_EQ(s->startFrame, 2);
  EXPECT_EQ(s->screenshotTick, 3u);
  EXPECT_EQ(s->screenshotFile, "shot.png");
  EXPECT_EQ(s->quitAt, 40u);
  EXPECT_TRUE(s->report);

  auto d = app::parseSettings({}, error);
  ASSERT_TRUE(d);
  EXPECT_FALSE(d->screenshotTick);
  EXPECT_FALSE(d->quitAt);
  EXPECT_TRUE(d->startScene.empty());
  EXPECT_FALSE(d->report);

  struct Bad {
    std::vector<std::string> args;
    const char* message;
  } bad[] = {
      {{"--screenshot-at", "3"}, "--screenshot-at needs TICK FILE"},
      {{"--screenshot-at", "soon", "x.png"}, "not a tick number"},
      {{"--quit-at", "-1"}, "not a tick number"},
      {{"--quit-at"}, "--quit-at needs TICK"},
      {{"--start-at", "intro"}, "--start-at needs SCENE FRAME"},
      {{"--start-at", "intro", "0"}, "not a frame number"},
      {{"--start-at", "intro", "2x"}, "not a frame number"},
      {{"--window-size", "1100"}, "WIDTHxHEIGHT"},
      {{"--window-size", "0x800"}, "WIDTHxHEIGHT"},
      {{"--window-size", "x"}, "WIDTHxHEIGHT"},
  };
  for (const Bad& b : bad) {
    error.clear();
    EXPECT_FALSE(app::parseSettings(b.args, error)) << b.args[0];
    EXPECT_NE(error.find(b.message), std::string::npos) << error;
  }
}

// --- PNG files

TEST(PngFile, WhatIsWrittenReadsBack) {
  RgbaPixels px{3, 2, {}};
  for (int i = 0; i < 6; ++i) px.rgba.insert(px.rgba.end(), {std::uint8_t(i * 40), 7, std::uint8_t(255 - i), 255});
  testing_support::TempDir dir("png");
  std::string path = (dir / "written.png").string();
  std::string error;
  ASSERT_TRUE(writePng(path, px, error)) << error;
  auto back = readPng(path, error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->width, 3);
  EXPECT_EQ(back->height, 2);
  EXPECT_EQ(back->rgba, px.rgba);

  EXPECT_FALSE(writePng((dir / "no/such/folder/x.png").string(), px, error));
  EXPECT_FALSE(readPng((dir / "no-such.png").string(), error));
}

}  // namespace
