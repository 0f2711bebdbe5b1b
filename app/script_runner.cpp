#include "app/script_runner.h"

#include <set>
#include <sstream>
#include <vector>

namespace app {

ScriptRunner::ScriptRunner(rt::Stage& stage, std::ostream& err, std::function<bool()> quitRequested)
    : stage_(stage), err_(err), quitRequested_(std::move(quitRequested)) {}

std::string ScriptRunner::where() const {
  rt::Clip* root = stage_.root();
  if (!root) return "nowhere";
  return root->scene() + " " + std::to_string(root->frame());
}

bool ScriptRunner::fail(const std::string& message) {
  err_ << "script line " << lineNo_ << ": " << message << " (game timeline at " << where() << ")\n";
  return false;
}

int ScriptRunner::run(std::istream& script) {
  std::string line;
  while (std::getline(script, line)) {
    ++lineNo_;
    bool ok = runLine(line);
    if (afterEachLine_) afterEachLine_();
    if (!ok) return 2;
    if (quitRequested_ && quitRequested_()) return 0;
  }
  return 0;
}

namespace {
bool readInt(std::istringstream& in, long long& v) { return static_cast<bool>(in >> v); }
}  // namespace

bool ScriptRunner::runLine(const std::string& line) {
  std::istringstream in(line);
  std::string cmd;
  if (!(in >> cmd) || cmd[0] == '#') return true;

  if (cmd == "tick") {
    long long n;
    if (!readInt(in, n) || n < 0) return fail("tick needs a number of ticks");
    for (long long i = 0; i < n; ++i) {
      stage_.tick();
      if (quitRequested_ && quitRequested_()) break;
    }
    return true;
  }
  if (cmd == "tap") {
    std::string name;
    if (!(in >> name)) return fail("tap needs an instance name");
    if (!stage_.tap(name)) return fail("no instance named " + name + " is shown");
    return true;
  }
  if (cmd == "await") {
    std::string name;
    long long max = 20000;
    if (!(in >> name)) return fail("await needs an instance name");
    if (in >> max, in.fail() && !in.eof()) return fail("await: bad tick count");
    for (long long i = 0; !stage_.findShown(name); ++i) {
      if (i >= max) return fail("no instance named " + name + " shown after " + std::to_string(max) + " ticks");
      stage_.tick();
      if (quitRequested_ && quitRequested_()) return true;
    }
    return true;
  }
  if (cmd == "press" || cmd == "move" || cmd == "release") {
    double x, y;
    if (!(in >> x >> y)) return fail(cmd + " needs stage coordinates X Y");
    rt::Point p{x, y};
    if (cmd == "press") stage_.press(p);
    else if (cmd == "move") stage_.move(p);
    else stage_.release(p);
    return true;
  }
  if (cmd == "goto") {
    std::string scene;
    long long frame;
    if (!(in >> scene) || !readInt(in, frame)) return fail("goto needs a scene and a frame");
    rt::Clip* root = stage_.root();
    if (!root || frame < 1 || frame > root->totalFrames() ||
        root->def()->absolute(scene, static_cast<int>(frame)) == 0)
      return fail("no frame " + std::to_string(frame) + " in scene " + scene);
    root->gotoAndStop(static_cast<int>(frame), scene);
    return true;
  }
  if (cmd == "wait-fetches") {
    long long ms;
    if (!readInt(in, ms) || ms < 0) return fail("wait-fetches needs milliseconds");
    if (waitFetches_) waitFetches_(static_cast<int>(ms));
    return true;
  }
  if (cmd == "controls") return controls();
  return fail("unknown command " + cmd);
}

bool ScriptRunner::controls() {
  std::vector<const rt::Clip*> shown;  // in drawing order: the last is the topmost
  stage_.forEach([&](rt::Clip& c) {
    if (!c.name().empty() && c.shown() && (c.handles(rt::Event::Tap) || c.handles(rt::Event::Press)))
      shown.push_back(&c);
  });
  std::string line = "controls";
  std::set<std::string> listed;
  for (auto it = shown.rbegin(); it != shown.rend(); ++it)
    if (listed.insert((*it)->name()).second) line += " " + (*it)->name();
  stage_.trace(line);
  return true;
}

}  // namespace app
