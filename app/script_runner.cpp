/*
 * Reads a script line by line and drives the stage with it. run() counts the lines and feeds each
 * to runLine(), which splits it into words, checks the arguments and calls the stage. A failed
 * check goes through fail(), which writes the line number and the timeline's position and returns
 * false, so that run() stops with status 2. Answers to `where` and `controls` leave through the
 * stage's trace, errors through err_.
 */
#include "app/script_runner.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <set>
#include <string_view>
#include <vector>

#include "app/printable.h"

namespace app {

namespace {

// Splits at runs of blanks, so doubled or trailing blanks give no empty word; runLine() relies on
// that when it reads w[0][0]. A carriage return is a blank too, so CRLF line ends do no harm.
std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; };
  for (std::size_t i = 0; i < line.size();) {
    if (space(line[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < line.size() && !space(line[end])) ++end;
    out.push_back(line.substr(i, end - i));
    i = end;
  }
  return out;
}

// Digits only: no sign, no point, no exponent, no base prefix.
bool plainDecimal(std::string_view w) {
  return !w.empty() && w.find_first_not_of("0123456789") == std::string_view::npos;
}

// The value of a plain decimal; LLONG_MAX for one too long to hold, which no bound allows.
long long decimalValue(std::string_view w) {
  long long v = 0;
  auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
  return ec == std::errc() ? v : LLONG_MAX;
}

struct Bound {
  const char* what;
  long long low, high;
};

}  // namespace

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
    // The hook runs before the result is looked at, so it also follows a line that failed or asked
    // to quit.
    bool ok = runLine(line);
    if (afterEachLine_) afterEachLine_();
    if (!ok) return 2;
    if (quitRequested_ && quitRequested_()) return 0;
  }
  // getline() ends the loop at the end of the input and on a read error alike; bad() tells the
  // second apart.
  if (script.bad()) {
    err_ << "the script cannot be read after line " << lineNo_ << "\n";
    return 2;
  }
  return 0;
}

std::string ScriptRunner::whereIs(const std::string& name) const {
  const rt::Clip* c = stage_.findShown(name);
  if (!c) return "at " + name + " none";
  // Rounds to the nearest whole number, halves away from zero: 10.5 gives 11 and -0.5 gives -1.
  auto whole = [](double v) { return std::to_string(std::lround(v)); };
  rt::Point o = c->stageOrigin();
  rt::Rect box = c->stageBounds().value_or(rt::Rect{});
  return "at " + name + " " + whole(o.x) + " " + whole(o.y) + " " + whole(box.w) + " " + whole(box.h);
}

bool ScriptRunner::runLine(const std::string& line) {
  const std::vector<std::string> w = words(line);
  // A # starts a comment only as the first character of the first word: in "tick 5 # go" it is a
  // word too many, and the line fails.
  if (w.empty() || w[0][0] == '#') return true;
  const std::string& cmd = w[0];

  // Every argument is checked before anything runs: a line is done whole or not at all.
  auto arity = [&](std::size_t least, std::size_t most, const char* usage) {
    // w also holds the command, so there are w.size() - 1 arguments and the first surplus one is
    // w[most + 1]: for "tap a b" that is w[2], "b".
    if (w.size() - 1 >= least && w.size() - 1 <= most) return true;
    if (w.size() - 1 < least) return fail(cmd + " needs " + usage);
    return fail(cmd + " takes " + usage + ", not also \"" + printable(w[most + 1]) + "\"");
  };
  auto number = [&](const std::string& word, const Bound& b, long long& out) {
    // A minus sign only where the bound goes below zero.
    const bool negative = b.low < 0 && word.size() > 1 && word[0] == '-';
    const std::string_view digits = negative ? std::string_view(word).substr(1) : std::string_view(word);
    // LLONG_MIN marks a word that is no number and lies below every bound used here. For a stage
    // X, "-5" becomes -5; for `tick`, whose low bound is 0, the sign stays in the digits and "-5"
    // ends up as LLONG_MIN.
    out = plainDecimal(digits) ? (negative ? -decimalValue(digits) : decimalValue(digits)) : LLONG_MIN;
    if (out >= b.low && out <= b.high) return true;
    return fail(cmd + ": \"" + printable(word) + "\" is not " + b.what + " (a whole number from " +
                std::to_string(b.low) + " to " + std::to_string(b.high) + ")");
  };

  if (cmd == "tick") {
    long long n = 0;
    if (!arity(1, 1, "a number of ticks") || !number(w[1], {"a number of ticks", 0, kMaxTicks}, n)) return false;
    for (long long i = 0; i < n; ++i) {
      stage_.tick();
      if (quitRequested_ && quitRequested_()) break;
    }
    return true;
  }
  if (cmd == "tap") {
    if (!arity(1, 1, "an instance name")) return false;
    if (!stage_.tap(w[1])) return fail("no instance named " + printable(w[1]) + " is shown");
    return true;
  }
  if (cmd == "await") {
    long long max = kDefaultAwaitTicks;
    if (!arity(1, 2, "an instance name and at most a number of ticks")) return false;
    if (w.size() == 3 && !number(w[2], {"a number of ticks", 0, kMaxTicks}, max)) return false;
    // The look comes before the tick, so an instance already shown costs no tick and a maximum of
    // 0 only looks. With a maximum of 3 there are three ticks and four looks before the line
    // fails.
    for (long long i = 0; !stage_.findShown(w[1]); ++i) {
      if (i >= max)
        return fail("no instance named " + printable(w[1]) + " shown after " + std::to_string(max) + " ticks");
      stage_.tick();
      if (quitRequested_ && quitRequested_()) return true;
    }
    return true;
  }
  if (cmd == "press" || cmd == "move" || cmd == "release") {
    long long x = 0, y = 0;
    if (!arity(2, 2, "stage coordinates X Y") || !number(w[1], {"a stage X", kMinPointerX, kMaxPointerX}, x) ||
        !number(w[2], {"a stage Y", kMinPointerY, kMaxPointerY}, y))
      return false;
    rt::Point p{static_cast<double>(x), static_cast<double>(y)};
    if (cmd == "press") stage_.press(p);
    else if (cmd == "move") stage_.move(p);
    else stage_.release(p);
    return true;
  }
  if (cmd == "where") {
    if (!arity(1, 1, "an instance name")) return false;
    stage_.trace(whereIs(w[1]));
    return true;
  }
  if (cmd == "goto") {
    if (!arity(2, 2, "a scene and a frame")) return false;
    const std::string& scene = w[1];
    if (!plainDecimal(w[2])) return fail("goto: \"" + printable(w[2]) + "\" is not a frame number");
    const long long frame = decimalValue(w[2]);
    rt::Clip* root = stage_.root();
    // The upper limit depends on the timeline, so number() and a fixed Bound do not serve here.
    // The range is tested before the casts to int: a number too long to hold arrives as LLONG_MAX
    // and is refused, not narrowed.
    if (!root || frame < 1 || frame > root->totalFrames() ||
        root->def()->absolute(scene, static_cast<int>(frame)) == 0)
      return fail("no frame " + printable(w[2]) + " in scene " + printable(scene));
    root->gotoAndStop(static_cast<int>(frame), scene);
    return true;
  }
  if (cmd == "wait-fetches") {
    long long ms = 0;
    if (!arity(1, 1, "milliseconds") || !number(w[1], {"a number of milliseconds", 0, kMaxWaitMs}, ms))
      return false;
    if (waitFetches_) waitFetches_(static_cast<int>(ms));
    return true;
  }
  if (cmd == "controls") return controls();
  return fail("unknown command " + printable(cmd));
}

bool ScriptRunner::controls() {
  std::vector<const rt::Clip*> shown;  // in drawing order: the last is the topmost
  // A clip without a name is left out, since no script word could address it.
  stage_.forEach([&](rt::Clip& c) {
    if (!c.name().empty() && c.shown() && (c.handles(rt::Event::Tap) || c.handles(rt::Event::Press)))
      shown.push_back(&c);
  });
  std::string line = "controls";
  std::set<std::string> listed;
  // insert() reports whether the name is new, so a name shown twice is listed once, at its topmost
  // place: drawn as ok, menu, ok, the line is "controls ok menu".
  for (auto it = shown.rbegin(); it != shown.rend(); ++it)
    if (listed.insert((*it)->name()).second) line += " " + (*it)->name();
  stage_.trace(line);
  return true;
}

}  // namespace app
