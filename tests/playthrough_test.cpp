// The whole story played by the program from start-up to its end, by a player's taps and pointer
// moves alone: tests/scripts/playthrough.txt.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/shared/game_actions.h"
#include "game/shared/save_record.h"
#include "platform/record/file_record_store.h"
#include "tests/harness.h"
#include "tests/screen_check.h"
#include "tests/temp_dir.h"

namespace {

const std::string kScript = std::string(TARNELLE_SOURCE_DIR) + "/tests/scripts/playthrough.txt";

// The game timeline's frames as the trace gives them, runs of consecutive frames written a-b.
std::string route(const std::vector<std::string>& lines) {
  static const std::regex frame(R"(T\d+ frame (\S+) (\d+))");
  std::string out, scene;
  int first = 0, last = 0;
  auto flush = [&] {
    if (scene.empty()) return;
    if (!out.empty()) out += ", ";
    out += scene + " " + std::to_string(first) + (first == last ? "" : "-" + std::to_string(last));
  };
  for (const std::string& l : lines) {
    std::smatch m;
    if (!std::regex_match(l, m, frame)) continue;
    const int f = std::stoi(m[2]);
    if (m[1] == scene && f == last + 1) {
      last = f;
      continue;
    }
    flush();
    scene = m[1];
    first = last = f;
  }
  flush();
  return out;
}

TEST(Playthrough, TheProgramPlaysTheWholeStoryByTapsAloneToTheStorePageAndQuit) {
  testing_support::TempDir saves("playthrough");
  const std::string cmd = std::string(TARNELLE_BINARY) + " --headless --save-dir " + saves.path().string() +
                          " --script " + kScript + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  std::array<char, 65536> buf;
  while (std::size_t n = fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
  const int rc = pclose(p);
  ASSERT_TRUE(WIFEXITED(rc));
  ASSERT_EQ(WEXITSTATUS(rc), 0) << out.substr(out.size() > 3000 ? out.size() - 3000 : 0);

  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2].substr(lines[lines.size() - 2].find(' ') + 1),
            "open https://example.org/tarnelle/store");
  EXPECT_EQ(lines.back().substr(lines.back().find(' ') + 1), "quit");

  // Every frame as a player reaches it: the opening, the title, the prologue, the village and
  // the bakery, the crime chapter (the plank's crossing and back, the crime scene, the bar, the
  // funeral home), the night at the manor and its last frame.
  EXPECT_EQ(route(lines),
            "ouverture 1-845, intro 1-2, hunter 1-7, hunter 22-133, boulangerie 1-3, boulangerie 7-97, crime 1, "
            "crime 13-15, crime 14, crime 16-25, crime 28-33, crime 36-37, crime 40-51, crime 55-56, crime 59-63, "
            "chercherTom 1-20, chercherTom 40");

  std::size_t frames = 0, taps = 0;
  for (const std::string& l : lines) frames += l.find(" frame ") != std::string::npos;
  std::ifstream script(kScript);
  for (std::string l; std::getline(script, l);) taps += l.rfind("tap ", 0) == 0;
  const std::string ticks = lines.back().substr(1, lines.back().find(' ') - 1);
  std::cout << "the whole story: " << frames << " frames of the game timeline, " << taps << " taps, " << ticks
            << " ticks\n";
}

// The same script in the test's own game, the screen looked at after every line of it.
TEST(Playthrough, NoStopOfTheWholeStoryShowsControlsOverEachOther) {
  harness::WebPagesSet pages;  // reset however the test ends
  harness::StartedGame g;
  g.runScriptFile("playthrough.txt");
  EXPECT_EQ(g.system.opened(), (std::vector<std::string>{"https://example.org/store"}));
  EXPECT_TRUE(g.system.quitRequested());
}

// A save on every stop the whole story passes, through the options panel where it stands (the
// title's own save on the title), each loaded into a fresh game on its own file store.
TEST(Playthrough, ASaveOnEveryStopOfTheStoryLoadsBackToThatFrameWithItsChildStartedOver) {
  struct Saved {
    game::TimelinePosition at;
    rt::Record record;
  };
  std::vector<Saved> saves;
  {
    testing_support::TempDir folder("playthrough-saves");
    platform::FileRecordStore store(folder.path());
    harness::Game g;
    g.records = &store;
    g.start();
    std::ostringstream err;
    app::ScriptRunner runner(*g.stage, err, [&] { return g.system.quitRequested(); });
    std::ifstream script(kScript);
    std::string line;
    game::TimelinePosition last;
    while (std::getline(script, line) && !g.system.quitRequested()) {
      std::istringstream one(line);
      ASSERT_EQ(runner.run(one), 0) << err.str();
      const rt::Clip& root = g.root();
      const game::TimelinePosition here{root.frame(), root.scene()};
      if (root.playing() || here == last || !game::isSavablePosition(*root.def(), here)) continue;
      last = here;
      const std::size_t mark = g.trace.mark();
      ASSERT_TRUE(g.stage->tap("save1")) << here.scene << " " << here.frame;
      ASSERT_TRUE(g.trace.has("save " + here.scene + " " + std::to_string(here.frame)))
          << here.scene << " " << here.frame << ": " << (g.trace.since(mark).empty() ? "" : g.trace.since(mark)[0]);
      saves.push_back({here, *store.read("saveMonJeu")});
    }
  }
  ASSERT_GE(saves.size(), 100u);  // the title, the prologue, the village, the crime chapter, the manor
  std::cout << saves.size() << " stops saved and loaded\n";

  std::size_t startedOver = 0;  // children checked that stand on the frame loaded
  for (const Saved& s : saves) {
    SCOPED_TRACE(s.at.scene + " " + std::to_string(s.at.frame));
    testing_support::TempDir folder("playthrough-load");
    platform::FileRecordStore store(folder.path());
    ASSERT_TRUE(store.write("saveMonJeu", s.record));
    harness::Game g;
    g.records = &store;
    g.start();
    ASSERT_TRUE(g.await("charge1", 2000));
    ASSERT_TRUE(g.stage->tap("charge1"));
    EXPECT_EQ(g.root().scene(), s.at.scene);
    EXPECT_EQ(g.root().frame(), s.at.frame);
    EXPECT_FALSE(g.root().playing());
    for (const rt::Clip* c : g.root().children())
      if (c->totalFrames() > 1) {
        EXPECT_EQ(c->frame(), 1) << c->symbol() << " has not started over";
        ++startedOver;
      }
  }
  EXPECT_GT(startedOver, saves.size());  // the panel on each, a conversation or a puzzle on many
}

}  // namespace
