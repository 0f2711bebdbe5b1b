// The runtime's pointer beyond taps (drags, a press whose release never comes, positions in a
// clip), a clip's bounds on the stage, and text fields set by code.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "runtime/number_text.h"
#include "runtime/stage.h"
#include "tests/harness.h"

namespace {

TEST(NumberToText, WholeNumbersWithoutDecimalsOthersWithTheFewestDigitsThatReadBack) {
  struct Row {
    double value;
    const char* text;
  } rows[] = {
      {0, "0"},
      {-0.0, "0"},
      {199, "199"},
      {-12, "-12"},
      {0.5, "0.5"},
      {37.25, "37.25"},
      {0.1 + 0.2, "0.30000000000000004"},
      {1.0 / 3, "0.3333333333333333"},
      {123456789012, "123456789012"},
      {1e21, "1e+21"},
      {1.5e21, "1.5e+21"},
      {1e20, "100000000000000000000"},
      {0.000001, "0.000001"},
      {0.0000001, "1e-7"},
      {1.25e-7, "1.25e-7"},
      {std::numeric_limits<double>::infinity(), "Infinity"},
      {-std::numeric_limits<double>::infinity(), "-Infinity"},
      {std::nan(""), "NaN"},
  };
  for (const Row& r : rows) EXPECT_EQ(rt::numberToText(r.value), r.text) << r.text;
}

// Root: a box at (100, 50) holding a button at (10, 20) of 40 x 30 and a text field; a second
// box with a drawn shape above its origin; a plain button.
struct Pointers {
  rt::Library lib;
  rt::BehaviourRegistry reg;
  harness::TraceLog trace;
  std::unique_ptr<rt::Stage> stage;

  Pointers() {
    rt::Placement field = rt::instance("field", "", 1, 1, 0, 60);
    field.kind = rt::Kind::Text;
    field.w = 80;
    field.h = 20;
    field.label = "drawn";
    lib.add(rt::clipSymbol("Root", 1,
                           {rt::instance("box", "Box", 1, 1, 100, 50), rt::instance("above", "Above", 1, 1, 300, 200),
                            rt::button("plain", 1, 1, 0, 300, "Plain", 60, 30)}));
    lib.add(rt::clipSymbol("Box", 1, {rt::button("btn", 1, 1, 10, 20, "Btn", 40, 30), field}));
    lib.add(rt::clipSymbol("Above", 1, {rt::shape("art", 1, 1, -20, -50, 40, 50)}));
    rt::Services s;
    s.trace = &trace;
    stage = std::make_unique<rt::Stage>(lib, reg, s);
    stage->start("Root");
  }
  rt::Clip& box() { return *stage->root()->child("box"); }
  rt::Clip& btn() { return *box().child("btn"); }
};

TEST(Pointer, PositionsInAClipAndBoundsOnTheStage) {
  Pointers w;
  w.stage->move({130, 95});
  EXPECT_DOUBLE_EQ(w.box().localPointer().x, 30);
  EXPECT_DOUBLE_EQ(w.box().localPointer().y, 45);
  EXPECT_DOUBLE_EQ(w.btn().localPointer().x, 20);

  auto box = w.box().stageBounds();
  ASSERT_TRUE(box);
  EXPECT_DOUBLE_EQ(box->x, 100);  // the text field at x 0 reaches further left than the button
  EXPECT_DOUBLE_EQ(box->y, 70);
  EXPECT_DOUBLE_EQ(box->w, 80);
  EXPECT_DOUBLE_EQ(box->h, 60);  // from the button's top to the field's foot
  auto above = w.stage->root()->child("above")->stageBounds();
  ASSERT_TRUE(above);
  EXPECT_DOUBLE_EQ(above->x, 280);
  EXPECT_DOUBLE_EQ(above->y, 150);
  w.btn().setVisible(false);  // what is hidden takes no room
  EXPECT_DOUBLE_EQ(w.box().stageBounds()->y, 110);
  w.box().setVisible(false);
  EXPECT_FALSE(w.box().stageBounds());
}

TEST(Pointer, OneDragAtATimeAndStoppingItFromAnyClip) {
  Pointers w;
  rt::Clip& plain = *w.stage->root()->child("plain");
  w.stage->press({115, 75});
  w.btn().startDrag();
  plain.startDrag();  // takes the place of the first
  w.stage->move({115, 95});
  EXPECT_DOUBLE_EQ(w.btn().y(), 20);
  EXPECT_DOUBLE_EQ(plain.y(), 320);
  w.btn().stopDrag();  // a release over another clip still ends the drag
  EXPECT_EQ(w.stage->dragged(), nullptr);
  w.stage->move({115, 200});
  EXPECT_DOUBLE_EQ(plain.y(), 320);
}

TEST(Pointer, APressWhoseReleaseNeverComesEndsAsAReleaseOverNothing) {
  Pointers w;
  int releases = 0, taps = 0, clipReleases = 0;
  w.btn().on(rt::Event::Tap, "t", [&](rt::Clip&) { ++taps; });
  w.btn().on(rt::Event::Release, "r", [&](rt::Clip&) { ++clipReleases; });
  w.btn().on(rt::Event::Press, "p", [&](rt::Clip& b) {
    b.startDrag();
    w.stage->on(rt::Event::Release, "drop", b, [&](rt::Clip&) { ++releases; });
  });
  w.stage->pointerLost();  // nothing held: nothing happens
  EXPECT_EQ(releases, 0);

  w.stage->press({115, 75});
  EXPECT_TRUE(w.stage->pressHeld());
  w.stage->move({125, 85});
  w.stage->pointerLost();
  EXPECT_FALSE(w.stage->pressHeld());
  EXPECT_EQ(releases, 1);
  EXPECT_EQ(clipReleases, 0);
  EXPECT_EQ(taps, 0);
  EXPECT_EQ(w.stage->dragged(), nullptr);
  w.stage->move({300, 300});
  EXPECT_DOUBLE_EQ(w.btn().x(), 20);  // left where the drag ended
  // The release that then comes finds nothing pressed: no tap.
  w.stage->release({125, 85});
  EXPECT_EQ(taps, 0);
  EXPECT_EQ(releases, 2);  // the stage handler is still there: its owner took it off nowhere
}

TEST(TextField, CodeThatSetsATextIsTracedWithTheFieldsHolderAndName) {
  Pointers w;
  rt::Clip& field = *w.box().child("field");
  EXPECT_EQ(field.text(), "drawn");  // the drawn text is not code's
  EXPECT_TRUE(w.trace.starting("text ").empty());
  field.setText("12.5");
  field.setText("");
  EXPECT_EQ(w.trace.starting("text "), (std::vector<std::string>{"text Box field 12.5", "text Box field "}));
  EXPECT_EQ(field.text(), "");
}

}  // namespace
