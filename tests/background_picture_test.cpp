// Background picture clips: what they request, when, and what a failure leaves.
#include <gtest/gtest.h>

#include <set>

#include "game/scenery/background_picture.h"
#include "game/scenery/picture_catalogue.h"
#include "game/scenery/timeline_backdrops.h"
#include "tests/scenery_harness.h"

namespace {

using scenery_test::Game;

TEST(PictureCatalogue, EightySevenClassesForEightySixFiles) {
  auto rows = game::pictureCatalogue();
  std::set<std::string_view> symbols, files, pngs;
  for (const auto& r : rows) {
    symbols.insert(r.symbol);
    files.insert(r.file);
    EXPECT_TRUE(r.file.ends_with(".jpg") || r.file.ends_with(".png")) << r.file;
    if (r.png()) pngs.insert(r.file);
  }
  EXPECT_EQ(rows.size(), 87u);
  EXPECT_EQ(symbols.size(), 87u);
  EXPECT_EQ(files.size(), 86u);
  EXPECT_EQ(pngs, (std::set<std::string_view>{"xymains.png", "parchemin1.png", "mainbriquet.png", "squelette.png",
                                              "bartable.png"}));
  EXPECT_EQ(game::findPicture("CopiedeSymbole161_806")->file, game::findPicture("Copiedemusi6_159")->file);
}

TEST(PictureCatalogue, FieldNamesFollowTheirSuffixes) {
  struct Row {
    const char* symbol;
    const char* loader;
    const char* request;
  };
  const Row rows[] = {{"Symbole111_815", "conteneurImage54", "image54"},
                      {"Symbole18_74", "conteneurImage14a", "image14a"},
                      {"Symbole77_200", "conteneurImageaa21", "image21aa"},
                      {"Copiedemusi6_159", "conteneurImage", "image"},
                      {"ch7Chambrefond_161", "conteneurImage", "image"},
                      {"Symbole137_1110", "conteneurImage92", "image92"},
                      {"Symbole138_1117", "conteneurImage92", "image92"}};
  for (const Row& r : rows) {
    const game::PictureRow* p = game::findPicture(r.symbol);
    ASSERT_NE(p, nullptr) << r.symbol;
    EXPECT_EQ(p->loaderField(), r.loader);
    EXPECT_EQ(p->requestField(), r.request);
  }
}

TEST(BackgroundPicture, EveryClassRequestsItsOwnFileOnceWithItsCaseKept) {
  for (const game::PictureRow& row : game::pictureCatalogue()) {
    SCOPED_TRACE(std::string(row.symbol));
    Game g;
    g.host(1, {rt::instance("pays1", std::string(row.symbol), 1, 1)});
    g.start("Host");
    const std::string path = "/tarnelle/images/fonds/" + std::string(row.file);
    EXPECT_EQ(g.pictures.requests, std::vector<std::string>{path});
    EXPECT_EQ(g.trace.containing("fetch "), (std::vector<std::string>{"fetch " + path}));
    rt::Clip* pic = g.root().child("pays1");
    ASSERT_NE(pic, nullptr);
    auto* b = pic->behaviour<game::BackgroundPictureClip>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->request(), path);
    EXPECT_EQ(pic->picture(), b->loader());
    // A clip of one frame: nothing more, however long it stands.
    g.ticks(30);
    EXPECT_EQ(g.pictures.requests.size(), 1u);
  }
}

TEST(BackgroundPicture, TheRequestKeepsTheCaseOfItsFile) {
  Game g;
  g.host(1, {rt::instance("pays1", "ch7MaisonCaroline_63", 1, 1), rt::instance("pays2", "Symbole139_1125", 1, 1)});
  g.start("Host");
  EXPECT_EQ(g.pictures.requests, (std::vector<std::string>{"/tarnelle/images/fonds/MaisonJackie.jpg",
                                                           "/tarnelle/images/fonds/maisonjackienuit.jpg"}));
}

// Host: the picture stands on frames 1 to 3 of 5; a button on every frame.
Game spanHost() {
  Game g;
  g.host(5, {rt::instance("pays1", "Symbole170_375", 1, 3), rt::button("suivant", 1, 5, 10, 10, ">")});
  return g;
}

TEST(BackgroundPicture, OneRequestWhileTheParentMovesWithinTheSpanAndANewOneOnReentry) {
  Game g = spanHost();
  g.start("Host");
  const std::string path = "/tarnelle/images/fonds/boulangerie1.jpg";
  rt::Clip* first = g.root().child("pays1");
  g.ticks(2);  // the host plays on through frames 2 and 3
  EXPECT_EQ(g.root().frame(), 3);
  EXPECT_EQ(g.root().child("pays1"), first);
  g.root().gotoAndStop(1);
  EXPECT_EQ(g.pictures.count(path), 1u);
  g.root().gotoAndStop(4);  // leaves the span: the instance goes
  EXPECT_EQ(g.root().child("pays1"), nullptr);
  g.root().gotoAndStop(2);  // back in it: a new instance fetches anew
  EXPECT_EQ(g.pictures.count(path), 2u);
  EXPECT_EQ(g.trace.count("fetch " + path), 2u);
}

TEST(BackgroundPicture, TheParentsControlsWorkWhileThePictureIsOnItsWay) {
  Game g = spanHost();
  g.start("Host");
  g.root().stop();
  g.root().child("suivant")->on(rt::Event::Tap, "next", [](rt::Clip& b) { b.parent()->nextFrame(); });
  rt::Clip* pic = g.root().child("pays1");
  ASSERT_NE(pic->picture(), nullptr);
  EXPECT_EQ(pic->picture()->image(), nullptr);  // not arrived yet
  ASSERT_TRUE(g.stage->tap("suivant"));
  EXPECT_EQ(g.root().frame(), 2);
  g.pictures.arrive();
  ASSERT_NE(pic->picture()->image(), nullptr);
  EXPECT_EQ(pic->picture()->image()->width, 550);
  EXPECT_EQ(g.pictures.requests.size(), 1u);
}

TEST(BackgroundPicture, AFailedPictureLeavesTheClipEmptyAndChangesNothingElse) {
  auto run = [](bool fail) {
    Game g;
    g.host(5, {rt::instance("pays1", "Symbole123_946", 1, 3), rt::instance("pays2", "Symbole170_375", 1, 5),
               rt::button("suivant", 1, 5, 10, 10, ">")});
    if (fail) g.pictures.failing.insert("/tarnelle/images/fonds/mainbriquet.png");
    g.start("Host");
    g.pictures.arrive();
    rt::Clip* failed = g.root().child("pays1");
    EXPECT_EQ(failed->picture()->image() == nullptr, fail);
    EXPECT_TRUE(failed->children().empty());
    EXPECT_NE(g.root().child("pays2")->picture()->image(), nullptr);
    g.ticks(7);  // plays round past its last frame and back into the span
    g.pictures.arrive();
    return std::make_pair(g.trace.full, g.root().frame());
  };
  auto ok = run(false), failed = run(true);
  EXPECT_EQ(failed, ok);
  EXPECT_EQ(std::count(ok.first.begin(), ok.first.end(), "T0 fetch /tarnelle/images/fonds/mainbriquet.png"), 1);
}

TEST(BackgroundPicture, WithoutAPictureServiceTheRequestIsStillTraced) {
  Game g;
  g.withPictures = false;
  g.host(1, {rt::instance("pays1", "Symbole111_815", 1, 1)});
  g.start("Host");
  EXPECT_EQ(g.trace.containing("fetch "), (std::vector<std::string>{"fetch /tarnelle/images/fonds/versfunerarium.jpg"}));
  EXPECT_EQ(g.root().child("pays1")->picture(), nullptr);
}

TEST(BackgroundPicture, TwoClassesOfOneFileEachFetchIt) {
  Game g;
  g.host(1, {rt::instance("pays1", "CopiedeSymbole161_806", 1, 1), rt::instance("pays2", "Copiedemusi6_159", 1, 1)});
  g.start("Host");
  EXPECT_EQ(g.pictures.count("/tarnelle/images/fonds/devantChambreFred.jpg"), 2u);
}

// --- on the game timeline

struct Frames {
  const char* scene;
  std::vector<int> frames;
};

std::vector<int> range(int a, int b) {
  std::vector<int> v;
  for (int i = a; i <= b; ++i) v.push_back(i);
  return v;
}

// Every location and hand-off frame of the four scenes (and frame 40, where the story ends).
std::vector<Frames> placesOfTheGame() {
  std::vector<int> boulangerie = range(1, 24);
  for (int f : {90, 91, 92, 93}) boulangerie.push_back(f);
  std::vector<int> chercherTom = range(1, 31);
  chercherTom.push_back(40);
  return {{"hunter", {1, 3, 4, 5, 6, 7, 22, 23, 24, 25, 92, 113}},
          {"boulangerie", boulangerie},
          {"crime", range(1, 63)},
          {"chercherTom", chercherTom}};
}

TEST(TimelineBackdrops, EveryPlaceHasOnePictureDrawnBeneathEverythingElse) {
  const rt::SymbolDef& def = *game::library().find(game::kGameTimelineSymbol);
  // The pictures come first among the placements, so they are drawn first.
  bool others = false;
  std::set<std::string> names;
  for (const rt::Placement& p : def.children) {
    bool picture = game::findPicture(p.symbol) != nullptr;
    if (!picture) others = true;
    EXPECT_FALSE(picture && others) << p.name << " is drawn over other placements";
    if (picture) {
      EXPECT_TRUE(names.insert(p.name).second) << p.name;
      int n = std::stoi(p.name.substr(4));
      EXPECT_TRUE(p.name.rfind("pays", 0) == 0 && n >= 101 && n <= 326) << p.name;
    }
  }
  for (const Frames& s : placesOfTheGame())
    for (int f : s.frames) {
      int a = def.absolute(s.scene, f);
      int pictures = 0;
      for (const rt::Placement& p : def.children)
        if (game::findPicture(p.symbol) && p.first <= a && a <= p.last) ++pictures;
      EXPECT_EQ(pictures, 1) << s.scene << " " << f;
    }
}

TEST(TimelineBackdrops, EachPlaceShowsItsPictureFirstWhenEntered) {
  Game g;
  g.start();
  for (const Frames& s : placesOfTheGame())
    for (int f : s.frames) {
      g.root().gotoAndStop(f, s.scene);
      ASSERT_EQ(g.root().scene(), s.scene);
      ASSERT_EQ(g.root().frame(), f);
      auto kids = g.root().children();
      ASSERT_FALSE(kids.empty()) << s.scene << " " << f;
      EXPECT_NE(kids.front()->behaviour<game::BackgroundPictureClip>(), nullptr) << s.scene << " " << f;
    }
}

TEST(TimelineBackdrops, PicturesNamedForTheirPlaces) {
  struct Row {
    const char* scene;
    int frame;
    const char* file;
  };
  const Row rows[] = {{"boulangerie", 13, "boulangerie1.jpg"}, {"crime", 60, "versfunerarium.jpg"},
                      {"crime", 59, "grillecimetiere.jpg"},    {"crime", 20, "lauraberge.jpg"},
                      {"boulangerie", 5, "devantChambreFred.jpg"}, {"chercherTom", 6, "portemanoira.jpg"}};
  for (const Row& r : rows) {
    Game g;
    g.start();
    g.pictures.requests.clear();
    g.root().gotoAndStop(r.frame, r.scene);
    EXPECT_EQ(g.pictures.count("/tarnelle/images/fonds/" + std::string(r.file)), 1u) << r.scene << " " << r.frame;
  }
}

TEST(TimelineBackdrops, StreetsOfOneSpanFetchOnceAndAgainAfterLeaving) {
  Game g;
  g.start();
  const std::string village = "/tarnelle/images/fonds/village1.jpg";
  for (int f : {8, 9, 10, 11, 12, 11}) g.root().gotoAndStop(f, "boulangerie");
  EXPECT_EQ(g.pictures.count(village), 1u);
  g.root().gotoAndStop(7, "boulangerie");
  g.root().gotoAndStop(8, "boulangerie");
  EXPECT_EQ(g.pictures.count(village), 2u);
}

TEST(HostBackdrops, AHostGetsItsPictureBeneathItsOwnContentOnceItExists) {
  rt::Library lib;
  game::placeHostBackdrops(lib);  // no host yet: nothing to do
  EXPECT_TRUE(lib.all().empty());

  for (const game::HostBackdrop& b : game::hostBackdrops()) {
    SCOPED_TRACE(std::string(b.host));
    ASSERT_NE(game::findPicture(b.picture), nullptr);
    rt::Library l;
    l.add(rt::clipSymbol(std::string(b.host), 40, {rt::button("btn", 1, 40, 0, 0, "btn")}));
    game::placeHostBackdrops(l);
    const rt::SymbolDef& def = *l.find(b.host);
    ASSERT_EQ(def.children.size(), 2u);
    EXPECT_EQ(def.children[0].name, b.instance);
    EXPECT_EQ(def.children[0].symbol, b.picture);
    EXPECT_EQ(def.children[0].first, b.first);
    EXPECT_EQ(def.children[0].last, b.last ? b.last : 40);
    EXPECT_EQ(def.children[1].name, "btn");
  }
}

}  // namespace
