// Background picture clips: what they request, when, and what a failure leaves.
#include <gtest/gtest.h>

#include <set>

#include "game/scenery/background_picture.h"
#include "game/scenery/picture_catalogue.h"
#include "tests/scenery_harness.h"

namespace {

using scenery_test::Game;

// Sets collapse duplicates, so their sizes show what is shared. 87 rows with 87 distinct symbols
// but 86 distinct files leaves exactly one file used twice, and the last check names the two
// symbols that share it. Adding a class or pointing two rows at one file moves these counts, which
// then have to change together.
TEST(PictureCatalogue, EightySevenClassesForEightySixFiles) {
  auto rows = game::pictureCatalogue();
  std::set<std::string_view> symbols, files, pngs;
  for (const auto& r : rows) {
    symbols.insert(r.symbol);
    files.insert(r.file);
    EXPECT_TRUE(r.file.ends_with(".jpg") || r.file.ends_with(".png")) << r.file;
    // Collected through png() rather than the extension, so the set compared below tests the flag
    // itself: a .jpg row flagged as PNG would add a name, and a .png row not flagged would leave
    // one out.
    if (r.png()) pngs.insert(r.file);
  }
  EXPECT_EQ(rows.size(), 87u);
  EXPECT_EQ(symbols.size(), 87u);
  EXPECT_EQ(files.size(), 86u);
  EXPECT_EQ(pngs, (std::set<std::string_view>{"xymains.png", "parchemin1.png", "mainbriquet.png", "squelette.png",
                                              "bartable.png"}));
  EXPECT_EQ(game::findPicture("CopiedeSymbole161_806")->file, game::findPicture("Copiedemusi6_159")->file);
}

// Samples the shapes a field name can take: a plain number, a number with a letter, no suffix at
// all, and one suffix shared by two symbols. In Symbole77_200 the two names order their suffix
// differently, aa21 for the loader and 21aa for the request, so neither can be derived by copying
// the other's suffix.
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
    // Asserted rather than expected because p is dereferenced just below; a missing symbol ends
    // the test here with its name printed.
    ASSERT_NE(p, nullptr) << r.symbol;
    EXPECT_EQ(p->loaderField(), r.loader);
    EXPECT_EQ(p->requestField(), r.request);
  }
}

// The catalogue as the game must have it, written out here on its own so that a slip in the
// game's table (a letter's case, a swapped suffix) shows.
struct Expected {
  // Compared byte for byte, capitals included, as are the other three fields.
  const char* symbol;
  const char* file;
  const char* loader;
  const char* request;
};
// The order of the rows counts, since they are compared with the game's table by index. They stand
// in plain character order of the symbol, where capitals precede small letters and a digit
// precedes an underscore: Symbole129_1034 comes before Symbole12_418. A new row has to go in at
// the same place in both tables.
const Expected kExpected[] = {
    {"CopiedeManoirHalldentree2_975", "hallmanoir.jpg", "conteneurImage73", "image73"},
    {"CopiedeManoirMainsRayon_1283", "xymains.png", "conteneurImage80", "image80"},
    {"CopiedeSymbole12_55", "chemingraviers2.jpg", "conteneurImage14", "image14"},
    {"CopiedeSymbole161_806", "devantChambreFred.jpg", "conteneurImage999", "image999"},
    {"CopiedeSymbole6_253", "cheminarbres.jpg", "conteneurImage18", "image18"},
    {"CopiedeSymbole842_219", "boulangerie2.jpg", "conteneurImage24", "image24"},
    {"Copiedemusi6_159", "devantChambreFred.jpg", "conteneurImage", "image"},
    {"CopiedeporteManoirEntrePrincipale_974", "portemanoirb.jpg", "conteneurImage72", "image72"},
    {"LaboRayonxXY_1040", "xylabo.jpg", "conteneurImage78", "image78"},
    {"Symbole111_815", "versfunerarium.jpg", "conteneurImage54", "image54"},
    {"Symbole112_821", "portefunerarium.jpg", "conteneurImage55", "image55"},
    {"Symbole113_826", "murfunerarium.jpg", "conteneurImage56", "image56"},
    {"Symbole114_861", "foret2.jpg", "conteneurImage857", "image857"},
    {"Symbole115_881", "portailmanoir1.jpg", "conteneurImage58", "image58"},
    {"Symbole116_886", "portailmanoir2.jpg", "conteneurImage59", "image59"},
    {"Symbole117_890", "parchemin1.png", "conteneurImage60", "image60"},
    {"Symbole118_894", "murmanoir1.jpg", "conteneurImage61", "image61"},
    {"Symbole119_897", "murmanoir2.jpg", "conteneurImage62", "image62"},
    {"Symbole120_910", "murmanoirporte.jpg", "conteneurImage63", "image63"},
    {"Symbole121_920", "murmanoirporte2.jpg", "conteneurImage64", "image64"},
    {"Symbole122_955", "murmanoirporte3.jpg", "conteneurImage65", "image65"},
    {"Symbole123_946", "mainbriquet.png", "conteneurImage68", "image68"},
    {"Symbole124_961", "manoir1.jpg", "conteneurImage70", "image70"},
    {"Symbole125_967", "portemanoira.jpg", "conteneurImage71", "image71"},
    {"Symbole126_978", "salonmanoir1.jpg", "conteneurImage74", "image74"},
    {"Symbole127_1016", "bureaumanoir1.jpg", "conteneurImage75", "image75"},
    {"Symbole128_1029", "labomanoir.jpg", "conteneurImage76", "image76"},
    {"Symbole129_1034", "squelette.png", "conteneurImage79", "image79"},
    {"Symbole12_418", "berge1.jpg", "conteneurImage32", "image32"},
    {"Symbole131_1093", "xymanoir1.jpg", "conteneurImage85", "image85"},
    {"Symbole132_1099", "portailmanoira.jpg", "conteneurImage86", "image86"},
    {"Symbole133_1100", "xyportailmanoira.jpg", "conteneurImage87", "image87"},
    {"Symbole134_1102", "xyportemanoir.jpg", "conteneurImage88", "image88"},
    {"Symbole135_1106", "xyforet1.jpg", "conteneurImage90", "image90"},
    {"Symbole136_1108", "xyforet2.jpg", "conteneurImage91", "image91"},
    {"Symbole137_1110", "xytroischemins.jpg", "conteneurImage92", "image92"},
    {"Symbole138_1117", "xycheminpierres.jpg", "conteneurImage92", "image92"},
    {"Symbole139_1125", "maisonjackienuit.jpg", "conteneurImage93", "image93"},
    {"Symbole140_1126", "xymaisonjackie.jpg", "conteneurImage94", "image94"},
    {"Symbole141_1133", "xycheminpierres1.jpg", "conteneurImage95", "image95"},
    {"Symbole142_1137", "xycheminpierres2.jpg", "conteneurImage96", "image96"},
    {"Symbole143_1141", "xyvillage.jpg", "conteneurImage97", "image97"},
    {"Symbole145_370", "cheminvillage1.jpg", "conteneurImage19", "image19"},
    {"Symbole146_1146", "xycheminarbres.jpg", "conteneurImage98", "image98"},
    {"Symbole147_1152", "cheminnico.jpg", "conteneurImage99", "image99"},
    {"Symbole148_1157", "xynico.jpg", "conteneurImage100", "image100"},
    {"Symbole149_1190", "xyruedenis.jpg", "conteneurImage102", "image102"},
    {"Symbole14_568", "fondpecheurs.jpg", "conteneurImage38", "image38"},
    {"Symbole150_1196", "facadedenis.jpg", "conteneurImage103", "image103"},
    {"Symbole152_1197", "xyfacadedenis.jpg", "conteneurImage104", "image104"},
    {"Symbole154_1230", "xyboulangerie.jpg", "conteneurImage105", "image105"},
    {"Symbole155_1237", "xybar.jpg", "conteneurImage108", "image108"},
    {"Symbole158_1244", "xycheminnico.jpg", "conteneurImage110", "image110"},
    {"Symbole159_1255", "xyportailcimetiere.jpg", "conteneurImage111", "image111"},
    {"Symbole160_1261", "xyfunerarium.jpg", "conteneurImage112", "image112"},
    {"Symbole162_1265", "xychambre.jpg", "conteneurImage113", "image113"},
    {"Symbole163_1269", "xyportefunerarium.jpg", "conteneurImage120", "image120"},
    {"Symbole164_1273", "xymurfunerarium.jpg", "conteneurImage121", "image121"},
    {"Symbole170_375", "boulangerie1.jpg", "conteneurImage22", "image22"},
    {"Symbole18_74", "portejackie.jpg", "conteneurImage14a", "image14a"},
    {"Symbole200_80", "chezjackie.jpg", "conteneurImage16", "image16"},
    {"Symbole21_599", "cheminhelico.jpg", "conteneurImage40", "image40"},
    {"Symbole22_606", "chemintunnel.jpg", "conteneurImage41", "image41"},
    {"Symbole240_444", "lauraberge.jpg", "conteneurImage33", "image33"},
    {"Symbole26_614", "petitpont2.jpg", "conteneurImage42", "image42"},
    {"Symbole35_641", "carrefourvillage.jpg", "conteneurImage43", "image43"},
    {"Symbole37_670", "bar.jpg", "conteneurImage44", "image44"},
    {"Symbole38_681", "barsalon1.jpg", "conteneurImage46", "image46"},
    {"Symbole50_9", "intro1.jpg", "conteneurImage11", "image11"},
    {"Symbole54_690", "bluebarema.jpg", "conteneurImage47", "image47"},
    {"Symbole56_39", "chemingraviers1.jpg", "conteneurImage13", "image13"},
    {"Symbole64_714", "barsalon3.jpg", "conteneurImage48", "image48"},
    {"Symbole74_717", "bartable.png", "conteneurImage49", "image49"},
    {"Symbole75_748", "grillecimetiere.jpg", "conteneurImage51", "image51"},
    {"Symbole76_754", "foret1.jpg", "conteneurImage52", "image52"},
    {"Symbole77_200", "village1.jpg", "conteneurImageaa21", "image21aa"},
    {"Symbole78_193", "cheminvillage2.jpg", "conteneurImage20", "image20"},
    {"Symbole86_380", "cheminpierres.jpg", "conteneurImage29", "image29"},
    {"Symbole87_385", "troischemins.jpg", "conteneurImage30", "image30"},
    {"Symbole91_32", "villagevue.jpg", "conteneurImage17", "image17"},
    {"Symbole97_299", "cuisinejackie.jpg", "conteneurImage26", "image26"},
    {"bar1hall_661", "hallbar.jpg", "conteneurImage45", "image45"},
    {"ch2SCallege_462", "lauramort1.jpg", "conteneurImage34", "image34"},
    {"ch7Chambrefond_161", "chambreFred.jpg", "conteneurImage", "image"},
    {"ch7MaisonCaroline_63", "MaisonJackie.jpg", "conteneurImage3", "image3"},
    {"ruevillage1_759", "ruevillage1.jpg", "conteneurImage53", "image53"},
    {"t_294", "telephonejackie.jpg", "conteneurImage25", "image25"},
};

TEST(PictureCatalogue, EveryRowAsItMustBe) {
  auto rows = game::pictureCatalogue();
  // The sizes must match before the loop starts, because it runs over the game's rows and indexes
  // kExpected with the same i; a longer game table would read past the end of the array.
  ASSERT_EQ(rows.size(), std::size(kExpected));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Expected& e = kExpected[i];
    // Adds the expected symbol to the failure messages from this pass, so a row out of place can
    // be told from a single wrong field.
    SCOPED_TRACE(e.symbol);
    EXPECT_EQ(rows[i].symbol, e.symbol);
    EXPECT_EQ(rows[i].file, e.file);
    EXPECT_EQ(rows[i].loaderField(), e.loader);
    EXPECT_EQ(rows[i].requestField(), e.request);
  }
}

// Puts the 87 classes on one frame of one host and compares the whole request list, so order and
// repeats count as well as content. devantChambreFred.jpg has to appear twice in it, at the
// positions of its two symbols.
TEST(BackgroundPicture, AllClassesShownTogetherRequestTheirFilesInOrder) {
  Game g;
  std::vector<rt::Placement> all;
  std::vector<std::string> paths;
  for (const Expected& e : kExpected) {
    // The size is read before the new element goes in, so the instances are named pays1 to pays87
    // without a gap and no two share a name.
    all.push_back(rt::instance("pays" + std::to_string(all.size() + 1), e.symbol, 1, 1));
    paths.push_back(std::string("/tarnelle/images/fonds/") + e.file);
  }
  g.host(1, all);
  g.start("Host");
  EXPECT_EQ(g.pictures.requests, paths);
  // The host has one frame, so these ticks never move the pictures out of their span, and the
  // request count has to stay at 87.
  g.ticks(5);
  EXPECT_EQ(g.pictures.requests.size(), paths.size());
}

TEST(BackgroundPicture, EveryClassRequestsItsOwnFileOnceWithItsCaseKept) {
  for (const game::PictureRow& row : game::pictureCatalogue()) {
    SCOPED_TRACE(std::string(row.symbol));
    // A new Game per row keeps the request list and the trace to one class, which lets the checks
    // below compare whole lists instead of searching them.
    Game g;
    g.host(1, {rt::instance("pays1", std::string(row.symbol), 1, 1)});
    g.start("Host");
    const std::string path = "/tarnelle/images/fonds/" + std::string(row.file);
    EXPECT_EQ(g.pictures.requests, std::vector<std::string>{path});
    // The trace and the picture service record the request separately. Comparing both catches a
    // fetch that is traced but not made, or made but not traced.
    EXPECT_EQ(g.trace.containing("fetch "), (std::vector<std::string>{"fetch " + path}));
    rt::Clip* pic = g.root().child("pays1");
    ASSERT_NE(pic, nullptr);
    auto* b = pic->behaviour<game::BackgroundPictureClip>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->request(), path);
    // The loader the behaviour holds and the picture the clip shows must be the same object, not
    // two that look alike; whatever arrives in the loader is then what the clip has.
    EXPECT_EQ(pic->picture(), b->loader());
    // A clip of one frame: nothing more, however long it stands.
    g.ticks(30);
    EXPECT_EQ(g.pictures.requests.size(), 1u);
  }
}

// The two names begin with the same word and differ in its capitals, MaisonJackie and
// maisonjackienuit. Folding the path to either case would break one of the two, and on a server
// that tells case apart the file would not be found.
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
  // The span covers frames 1 to 3, both ends included, which leaves 4 and 5 without the picture.
  // Tests can thus move inside the span, leave it and come back, while the button stays available
  // throughout.
  g.host(5, {rt::instance("pays1", "Symbole170_375", 1, 3), rt::button("suivant", 1, 5, 10, 10, ">")});
  return g;
}

TEST(BackgroundPicture, OneRequestWhileTheParentMovesWithinTheSpanAndANewOneOnReentry) {
  Game g = spanHost();
  g.start("Host");
  const std::string path = "/tarnelle/images/fonds/boulangerie1.jpg";
  // Kept so that its address can be compared later: the same pointer after a move means the
  // instance was carried over and not rebuilt. It is not used once the span has been left, since
  // the clip it points to is gone by then.
  rt::Clip* first = g.root().child("pays1");
  g.ticks(2);  // the host plays on through frames 2 and 3
  EXPECT_EQ(g.root().frame(), 3);
  EXPECT_EQ(g.root().child("pays1"), first);
  // A jump backwards that stays inside the span, from 3 to 1, must count as no change for the
  // picture: still one request.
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
  // Stops the host on frame 1, so that the move to frame 2 checked below can come from the tap
  // alone.
  g.root().stop();
  g.root().child("suivant")->on(rt::Event::Tap, "next", [](rt::Clip& b) { b.parent()->nextFrame(); });
  rt::Clip* pic = g.root().child("pays1");
  // The picture object exists as soon as the clip is shown, while its image stays null until the
  // file arrives. Code that reads the image has to test both.
  ASSERT_NE(pic->picture(), nullptr);
  EXPECT_EQ(pic->picture()->image(), nullptr);  // not arrived yet
  ASSERT_TRUE(g.stage->tap("suivant"));
  EXPECT_EQ(g.root().frame(), 2);
  // Delivery is held back until this call, which is what lets the tap above happen while the file
  // is still outstanding. The tap moved the host from 1 to 2, inside the span, so pic still points
  // to the living clip that receives the image.
  g.pictures.arrive();
  ASSERT_NE(pic->picture()->image(), nullptr);
  EXPECT_EQ(pic->picture()->image()->width, 550);
  EXPECT_EQ(g.pictures.requests.size(), 1u);
}

TEST(BackgroundPicture, AFailedPictureLeavesTheClipEmptyAndChangesNothingElse) {
  // Plays the same scenario with and without the failure and returns the full trace and the final
  // frame. Comparing the two results whole shows that the failure adds, drops or delays nothing,
  // without listing what the trace should hold.
  auto run = [](bool fail) {
    Game g;
    g.host(5, {rt::instance("pays1", "Symbole123_946", 1, 3), rt::instance("pays2", "Symbole170_375", 1, 5),
               rt::button("suivant", 1, 5, 10, 10, ">")});
    // Marked before the start, because the first request goes out when the host is shown.
    if (fail) g.pictures.failing.insert("/tarnelle/images/fonds/mainbriquet.png");
    g.start("Host");
    g.pictures.arrive();
    rt::Clip* failed = g.root().child("pays1");
    // One check for both runs: the image must be missing when the load fails and present when it
    // does not.
    EXPECT_EQ(failed->picture()->image() == nullptr, fail);
    EXPECT_TRUE(failed->children().empty());
    EXPECT_NE(g.root().child("pays2")->picture()->image(), nullptr);
    // From frame 1 of 5, seven ticks go 2, 3, 4, 5, 1, 2, 3. The picture's span is left at 4 and
    // entered again at 1, so the comparison also covers a second attempt at the file that failed.
    g.ticks(7);  // plays round past its last frame and back into the span
    g.pictures.arrive();
    return std::make_pair(g.trace.full, g.root().frame());
  };
  auto ok = run(false), failed = run(true);
  EXPECT_EQ(failed, ok);
  // Matches the whole line including its T0 stamp, so a later fetch under another stamp is not
  // counted. It also makes sure the traces that compared equal do contain the request in question.
  EXPECT_EQ(std::count(ok.first.begin(), ok.first.end(), "T0 fetch /tarnelle/images/fonds/mainbriquet.png"), 1);
}

TEST(BackgroundPicture, WithoutAPictureServiceTheRequestIsStillTraced) {
  Game g;
  // Has to be set before the start, when the clip makes its request. Without the service the clip
  // has no picture object at all, unlike a failed load, where the object exists and its image is
  // null.
  g.withPictures = false;
  g.host(1, {rt::instance("pays1", "Symbole111_815", 1, 1)});
  g.start("Host");
  EXPECT_EQ(g.trace.containing("fetch "), (std::vector<std::string>{"fetch /tarnelle/images/fonds/versfunerarium.jpg"}));
  EXPECT_EQ(g.root().child("pays1")->picture(), nullptr);
}

// Requests are made per instance and not merged by file: two classes naming one path, shown on the
// same frame, give two fetches.
TEST(BackgroundPicture, TwoClassesOfOneFileEachFetchIt) {
  Game g;
  g.host(1, {rt::instance("pays1", "CopiedeSymbole161_806", 1, 1), rt::instance("pays2", "Copiedemusi6_159", 1, 1)});
  g.start("Host");
  EXPECT_EQ(g.pictures.count("/tarnelle/images/fonds/devantChambreFred.jpg"), 2u);
}

// --- on the game timeline

struct Frames {
  // Frame numbers in this struct count from the start of the scene, not of the whole timeline;
  // def.absolute converts them where placements are examined.
  const char* scene;
  std::vector<int> frames;
};

// Both ends are included, so range(1, 24) gives 24 numbers; with a greater than b the result is
// empty.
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

TEST(TimelineBackdrops, EveryPlaceHasOnePictureWithANameOfItsOwn) {
  // Reads the timeline's definition and starts no game, so it covers placements as written, before
  // anything runs.
  const rt::SymbolDef& def = *game::library().find(game::kGameTimelineSymbol);
  std::set<std::string> names;
  for (const rt::Placement& p : def.children)
    if (game::findPicture(p.symbol)) {
      // The second value of insert is false when the name was already there, so this fails on the
      // later of two pictures with the same name.
      EXPECT_TRUE(names.insert(p.name).second) << p.name;
      // Drops the four letters of the prefix, so pays101 gives 101, the lowest number accepted
      // below.
      int n = std::stoi(p.name.substr(4));
      EXPECT_TRUE(p.name.rfind("pays", 0) == 0 && n >= 101 && n <= 326) << p.name;
    }
  for (const Frames& s : placesOfTheGame())
    for (int f : s.frames) {
      // The spans of the placements are numbered along the whole timeline, so the scene's own
      // frame has to be converted before it is compared with them.
      int a = def.absolute(s.scene, f);
      int pictures = 0;
      // Counts direct children of the timeline only. A picture inside a clip standing on the frame
      // does not count, which is why crime 20 gives one here although entering it makes two
      // requests for the same file.
      for (const rt::Placement& p : def.children)
        if (game::findPicture(p.symbol) && p.first <= a && a <= p.last) ++pictures;
      EXPECT_EQ(pictures, 1) << s.scene << " " << f;
    }
}

TEST(Backdrops, InEveryClipThePicturesOfAFrameAreDrawnBeneathEverythingElseOnIt) {
  for (const auto& [name, def] : game::library().all())
    for (int f = 1; f <= def.totalFrames(); ++f) {
      // Starts afresh for each frame, because what stands beneath a picture depends on which spans
      // cover that frame.
      bool others = false;
      for (const rt::Placement& p : def.children) {
        if (f < p.first || f > p.last) continue;
        bool picture = game::findPicture(p.symbol) != nullptr;
        // The placements are walked from the bottom up, so a picture met after anything else would
        // cover it. Picture then button passes, button then picture fails, and two pictures in a
        // row pass as long as nothing else came before them.
        EXPECT_FALSE(picture && others) << name << " frame " << f << ": " << p.name << " is drawn over what stands before it";
        others = others || !picture;
      }
    }
}

// Checks on the running game what the tests above read from the definitions. One game visits the
// frames in turn, so each place is entered from the one before, with whatever that one left
// behind.
TEST(TimelineBackdrops, EachPlaceShowsItsPictureFirstWhenEntered) {
  Game g;
  g.start();
  for (const Frames& s : placesOfTheGame())
    for (int f : s.frames) {
      g.root().gotoAndStop(f, s.scene);
      // If the jump landed elsewhere, the child examined below would belong to another place, so
      // scene and frame are settled first.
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
    // Left out in most rows, where it defaults to one; crime 20 sets it to 2.
    std::size_t requests = 1;
  };
  // The crime scene that stands on crime 20 shows the bank once more over the place's own.
  const Row rows[] = {{"boulangerie", 13, "boulangerie1.jpg"}, {"crime", 60, "versfunerarium.jpg"},
                      {"crime", 59, "grillecimetiere.jpg"},    {"crime", 20, "lauraberge.jpg", 2},
                      {"boulangerie", 5, "devantChambreFred.jpg"}, {"chercherTom", 6, "portemanoira.jpg"}};
  for (const Row& r : rows) {
    Game g;
    g.start();
    // Drops what the opening of the game requested, so the count holds just what this jump causes.
    g.pictures.requests.clear();
    g.root().gotoAndStop(r.frame, r.scene);
    EXPECT_EQ(g.pictures.count("/tarnelle/images/fonds/" + std::string(r.file)), r.requests) << r.scene << " " << r.frame;
  }
}

TEST(TimelineBackdrops, StreetsOfOneSpanFetchOnceAndAgainAfterLeaving) {
  Game g;
  g.start();
  const std::string village = "/tarnelle/images/fonds/village1.jpg";
  // The jumps cover frames 8 to 12 and one step back, all within one span, so the six of them
  // share a single fetch. Frame 7 lies outside it, and returning from there to 8 brings the
  // second.
  for (int f : {8, 9, 10, 11, 12, 11}) g.root().gotoAndStop(f, "boulangerie");
  EXPECT_EQ(g.pictures.count(village), 1u);
  g.root().gotoAndStop(7, "boulangerie");
  g.root().gotoAndStop(8, "boulangerie");
  EXPECT_EQ(g.pictures.count(village), 2u);
}

TEST(HostBackdrops, TheIntroFilmShowsItsVillageOnceBeneathEverythingItDraws) {
  Game g;
  g.start();
  // Cleared before the jump, so the single intro1.jpg expected below has to come from entering the
  // frame and not from the start of the game.
  g.pictures.requests.clear();
  g.root().gotoAndStop(1, "hunter");
  rt::Clip* film = g.find("Symbole247_16");
  ASSERT_NE(film, nullptr);
  rt::Clip* village = film->child("villagepays1");
  ASSERT_NE(village, nullptr);
  // The first child is the one drawn lowest, so this keeps the village beneath the rest of the
  // film.
  EXPECT_EQ(film->children().front(), village);
  EXPECT_EQ(g.pictures.count("/tarnelle/images/fonds/intro1.jpg"), 1u);
  // The root was stopped by the jump, but the film inside it runs on its own frames. The unchanged
  // pointer and the count of one show that the village is neither rebuilt nor fetched again during
  // those 60 ticks.
  g.ticks(60);  // the film plays on over its one picture
  EXPECT_EQ(film->child("villagepays1"), village);
  EXPECT_EQ(g.pictures.count("/tarnelle/images/fonds/intro1.jpg"), 1u);
}

}  // namespace
