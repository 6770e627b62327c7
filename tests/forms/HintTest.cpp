/*
 * Plays short pointer and keyboard scripts on forms over the headless backend and checks which
 * tooltip window results. Time passes through the scripts' own t steps, which lets the half-second
 * rest and the two and a half seconds of showing be tested to the millisecond. The backend is
 * shared by the cases and is not reset here, so the last tooltip it knows may belong to an earlier
 * form; window ids noted before a script tell old from new. Placing, measuring and splitting a
 * hint are tested by direct calls, without a form.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "controls/FancyButton.h"
#include "platform/forms/Application.h"
#include "platform/forms/Hint.h"
#include "platform/forms/HintWindow.h"
#include "tests/forms/PointerTesting.h"

namespace {

using backend::WindowRole;

// A form at (100, 100) with hinted controls: a at (10,10)-(110,50), c at (10,60)-(110,100),
// q (ShowHint false) at (120,10)-(190,50), e (empty hint) at (120,60)-(190,100), and l, whose
// hint is all long hint, at (10,110)-(110,140).
class HintedForm {
 public:
  HintedForm() : form(std::make_unique<TForm>(nullptr)) {
    form->SetPlace(100, 100);
    form->SetClientWidth(200);
    form->SetClientHeight(150);
    Add({10, 10, 110, 50}, "Install the program|Copies the files", true);
    Add({10, 60, 110, 100}, "Read me", true);
    Add({120, 10, 190, 50}, "Not shown", false);
    Add({120, 60, 190, 100}, "", true);
    Add({10, 110, 110, 140}, "|Only a long hint", true);
    // Shown last, so that the window opens with all five controls in place.
    form->Show();
  }

  // The text's box if a tooltip shows, else "none".
  std::string Tooltip() const {
    const auto* tip = Machine().LastWindow(WindowRole::Tooltip);
    // An id not above the one noted at construction belongs to an earlier case's tooltip, which
    // must not count for this form.
    if (!tip || tip->destroyed || tip->id <= before) return "none";
    // The backend's window record is matched by width, not by text, so the hints used here must
    // differ in width. A hint added to the form needs an entry here too, or it is reported as
    // "other".
    for (const char* text : {"Install the program", "Read me", "Not shown"})
      if (HintBoxSize(text, 1024).width == tip->width) return text;
    return "other";
  }

  std::unique_ptr<TForm> form;
  // Taken while the members are initialised, before the constructor's body shows the form. It is 0
  // when the backend has had no tooltip yet.
  std::uint32_t before =
      Machine().LastWindow(WindowRole::Tooltip) ? Machine().LastWindow(WindowRole::Tooltip)->id : 0;

 private:
  // The bounds are given as corners and turned into a size: {10, 10, 110, 50} becomes a box of 100
  // by 40 at (10, 10).
  void Add(TRect bounds, const std::string& hint, bool show) {
    auto* box = new TPaintBox(form.get());
    box->SetParent(form.get());
    box->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    box->Hint = hint;
    box->SetShowHint(show);
  }
};

// The name goes into the failure trace, the script to Play, and the tooltip is compared with what
// Tooltip() returns.
struct Case {
  const char* name;
  const char* script;
  const char* tooltip;
};

// Limits are tested from both sides: 499 against 500 ms for the rest, 2499 against 2500 for the
// showing. In "t 300; m 21,21; t 300" 600 ms pass, but only 300 since the last movement, so
// nothing shows. The rest and the showing are separate t steps because Play runs the due timers
// once, after the whole of a step.
const Case kCases[] = {
    {"not before the pointer has rested half a second", "m 20,20; t 499", "none"},
    {"after it has, the short hint", "m 20,20; t 500", "Install the program"},
    {"a movement before starts the rest anew", "m 20,20; t 300; m 21,21; t 300", "none"},
    {"... and the hint shows half a second after it", "m 20,20; t 300; m 21,21; t 500",
     "Install the program"},
    {"moving within the control keeps it", "m 20,20; t 500; m 100,45; t 100",
     "Install the program"},
    {"leaving the control hides it", "m 20,20; t 500; m 5,5", "none"},
    {"a press hides it", "m 20,20; t 500; d 20,20", "none"},
    {"a right press too", "m 20,20; t 500; r 20,20", "none"},
    {"it shows for two and a half seconds", "m 20,20; t 500; t 2499", "Install the program"},
    {"then it goes", "m 20,20; t 500; t 2500", "none"},
    {"and stays away while the pointer stays on the control",
     "m 20,20; t 500; t 2500; m 30,30; t 1000", "none"},
    {"until the pointer comes back onto it", "m 20,20; t 500; t 2500; m 5,5; m 20,20; t 500",
     "Install the program"},
    {"after a press, resting again shows it", "m 20,20; t 500; d 20,20; u 20,20; m 21,21; t 500",
     "Install the program"},
    {"the window losing the focus hides it", "m 20,20; t 500; f", "none"},
    {"the pointer leaving the window hides it", "m 20,20; t 500; l -5,20", "none"},
    {"moving to another hinted control shows its hint after its own rest",
     "m 20,20; t 500; m 20,70; t 499", "none"},
    {"... of half a second", "m 20,20; t 500; m 20,70; t 500", "Read me"},
    {"a control whose ShowHint is false shows none", "m 130,20; t 1000", "none"},
    {"an empty hint shows none", "m 130,70; t 1000", "none"},
    {"a hint with only a long part shows none", "m 20,120; t 1000", "none"},
    {"over the form itself, none", "m 5,5; t 1000", "none"},
};

TEST(Hint, TheTooltipShowsAfterARestAndGoesOnLeavingPressingAndAfterAWhile) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // A new form for each case starts with no hint up and notes the latest tooltip id afresh.
    HintedForm hinted;
    Play(*hinted.form, c.script);
    EXPECT_EQ(hinted.Tooltip(), c.tooltip);
  }
}

TEST(Hint, TheControlsOwnInputIsUnchangedByTheHint) {
  auto form = std::make_unique<TForm>(nullptr);
  form->SetClientWidth(200);
  form->SetClientHeight(100);
  auto* button = new TFancyButton(form.get());
  button->SetParent(form.get());
  button->Hint = "Hi";
  button->SetShowHint(true);
  int enters = 0, exits = 0;
  button->SetOnMouseEnter([&enters](TObject*) { ++enters; });
  button->SetOnMouseExit([&exits](TObject*) { ++exits; });
  form->Show();
  // The script takes the hint through its whole life, shown after 500 ms and gone after 2500 more,
  // with movements between. The button keeps its default bounds, so the points must lie within
  // those.
  Play(*form, "m 20,20; t 500; m 21,21; t 2500; m 22,22");
  // One enter and no exit over three movements: a tooltip coming or going must not look to the
  // button like the pointer leaving it.
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(exits, 0);
}

TEST(Hint, TheTooltipIsAPaleYellowFramedBoxUnderThePointersShape) {
  auto form = std::make_unique<TForm>(nullptr);
  form->SetPlace(100, 100);
  form->SetClientWidth(200);
  form->SetClientHeight(100);
  auto* button = new TFancyButton(form.get());
  button->SetParent(form.get());
  button->Hint = "Install";
  button->SetShowHint(true);
  form->Show();
  Play(*form, "m 20,30; t 500");

  const auto* tip = Machine().LastWindow(WindowRole::Tooltip);
  ASSERT_NE(tip, nullptr);
  ASSERT_TRUE(tip->shown);
  EXPECT_EQ(tip->owner, form->WindowId());
  EXPECT_EQ(tip->left, 100 + 20);
  // Window places are in screen coordinates: the form's top 100, the pointer's 30 and the shape's
  // 26 give 156.
  EXPECT_EQ(tip->top, 100 + 30 + 26);  // the hand reaches 26 pixels below its hot spot
  const backend::Size box = HintBoxSize("Install", 1024);
  EXPECT_EQ(tip->width, box.width);
  EXPECT_EQ(tip->height, box.height);
  // Two opposite corners stand for the black frame, and the pixel one step inside it for the pale
  // yellow ground.
  EXPECT_EQ(tip->PixelAt(0, 0), 0x000000u);
  EXPECT_EQ(tip->PixelAt(tip->width - 1, tip->height - 1), 0x000000u);
  EXPECT_EQ(tip->PixelAt(1, 1), 0xFFFFE1u);
  int dark = 0;
  // Starting two pixels in from each side keeps the black frame out of the count; the ground,
  // 0xFFFFE1, is too light to be counted.
  for (int y = 2; y < tip->height - 2; ++y)
    for (int x = 2; x < tip->width - 2; ++x) dark += tip->PixelAt(x, y) < 0x808080;
  EXPECT_GT(dark, 20);  // the text

  // Copied before the expose, because tip points at the live record whose count then rises.
  const int presents = tip->presents;
  backend::Event expose;
  expose.kind = backend::EventKind::Expose;
  expose.window = tip->id;
  Application.Dispatch(expose);
  EXPECT_EQ(tip->presents, presents + 1);
}

// The keyboard focus shows the focused button's hint as the pointer's rest would, below the
// button's bottom-left corner, where no pointer's shape covers it.
TEST(Hint, TheKeyboardFocusShowsTheFocusedButtonsHintAfterTheSamePause) {
  // Each Tab restarts the pause, so the second button's hint also needs its own 500 ms. In the
  // last row the pointer has already brought up the first hint, and the Tab must replace it with
  // the second button's.
  const struct {
    const char* script;
    const char* hint;  // the tooltip's text, or "none"
  } cases[] = {
      {"k tab; t 499", "none"},
      {"k tab; t 500", "Install"},
      {"k tab; t 500; k tab; t 499", "none"},
      {"k tab; t 500; k tab; t 500", "Read me"},
      {"k tab; t 500; k enter", "none"},
      {"k tab; t 500; t 2500", "none"},
      {"m 20,20; t 500; k tab; t 500", "Read me"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    auto form = std::make_unique<TForm>(nullptr);
    form->SetPlace(100, 100);
    form->SetClientWidth(200);
    form->SetClientHeight(100);
    // The two buttons touch: tops at 10 and 50 and a height of 40 put their bottoms at 50 and 90,
    // the numbers used for the tooltip's top below.
    for (const auto& [top, hint] : {std::pair{10, "Install"}, {50, "Read me"}}) {
      auto* button = new TFancyButton(form.get());
      button->SetParent(form.get());
      button->SetBounds(10, top, 100, 40);
      button->Hint = hint;
      button->SetShowHint(true);
    }
    form->Show();
    const auto* before = Machine().LastWindow(WindowRole::Tooltip);
    const std::uint32_t last = before ? before->id : 0;
    Play(*form, c.script);
    const auto* tip = Machine().LastWindow(WindowRole::Tooltip);
    const bool shown = tip && tip->id > last && !tip->destroyed;
    if (std::string(c.hint) == "none") {
      EXPECT_FALSE(shown);
      // With no tooltip expected there is nothing to measure, and tip may be null.
      continue;
    }
    ASSERT_TRUE(shown);
    EXPECT_EQ(tip->width, HintBoxSize(c.hint, 1024).width);
    EXPECT_EQ(tip->left, 100 + 10);
    // With the form at 100, the tops are 150 for the first button and 190 for the second.
    EXPECT_EQ(tip->top, 100 + (std::string(c.hint) == "Install" ? 50 : 90));
  }
}

TEST(Hint, TheBoxIsMovedOntoTheScreen) {
  const backend::Size screen{800, 600};
  const backend::Size box{120, 17};
  EXPECT_EQ(PlaceOnScreen({10, 20}, box, screen).X, 10);
  EXPECT_EQ(PlaceOnScreen({10, 20}, box, screen).Y, 20);
  // A box reaching past the right or bottom edge is moved back just far enough: 800 - 120 = 680
  // and 600 - 17 = 583.
  EXPECT_EQ(PlaceOnScreen({700, 590}, box, screen).X, 680);
  EXPECT_EQ(PlaceOnScreen({700, 590}, box, screen).Y, 583);
  EXPECT_EQ(PlaceOnScreen({-5, -9}, box, screen).X, 0);
  EXPECT_EQ(PlaceOnScreen({-5, -9}, box, screen).Y, 0);
  // A box of 900 cannot fit into 800, so its left edge is kept at 0 rather than at -100. The
  // largest int as the point also shows that adding the width to it must not overflow.
  EXPECT_EQ(PlaceOnScreen({2147483647, 0}, {900, 17}, screen).X, 0);  // wider than the screen
  EXPECT_EQ(HintBoxSize(std::string(3000, 'W'), 800).width, 800);
}

// Only the first bar divides, so later ones stay in the long part, and a hint that begins with a
// bar has an empty short part.
TEST(Hint, TheShortHintIsThePartBeforeTheFirstBar) {
  EXPECT_EQ(GetShortHint("Install|Copies the files|more"), "Install");
  EXPECT_EQ(GetShortHint("No bar"), "No bar");
  EXPECT_EQ(GetShortHint("|Long"), "");
  EXPECT_EQ(GetShortHint(""), "");
}

}  // namespace
