/*
 * Checks how controls on a form are painted, placed, cut at their edges and given pointer events.
 * Boxes builds a form whose paint boxes write what happens to them into one shared log, so a test
 * can compare the order of events as text. The boxes are added first, then the form is shown, then
 * the log is cleared if the first painting does not matter, and then a script is played. Pixels
 * are read in form coordinates, while logged positions count from the box's own corner.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/forms/Application.h"
#include "platform/forms/Capture.h"
#include "platform/forms/PaintBox.h"
#include "tests/forms/PointerTesting.h"

namespace {

// A form with paint boxes that note their pointer events and paint themselves in a colour.
class Boxes {
 public:
  Boxes() : form(std::make_unique<TForm>(nullptr)) {
    form->SetClientWidth(200);
    form->SetClientHeight(100);
  }

  // The form is the owner whatever the parent is, so the returned pointer is not the caller's to
  // delete. Bounds are edges with the right and bottom ones outside: {10, 10, 60, 60} gives a box
  // of 50 by 50 whose last pixel is (59,59).
  TPaintBox* Add(const std::string& name, TWinControl* parent, TRect bounds, std::uint32_t rgb) {
    auto* box = new TPaintBox(form.get());
    box->SetParent(parent);
    box->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    // Each handler keeps its own copy of the name but reaches the log through this, so a Boxes
    // object has to stay in place while its form can still send events.
    const auto note = [this, name](const std::string& what) { log += " " + name + "." + what; };
    box->OnMouseDown = [note](TObject*, TMouseButton, TShiftState shift, int x, int y) {
      note("down" + std::string(shift & ssDouble ? "2" : "") + "@" + std::to_string(x) + "," +
           std::to_string(y));
    };
    box->OnMouseUp = [note](TObject*, TMouseButton, TShiftState, int, int) { note("up"); };
    box->OnMouseMove = [note](TObject*, TShiftState, int x, int y) {
      note("move@" + std::to_string(x) + "," + std::to_string(y));
    };
    box->OnClick = [note](TObject*) { note("click"); };
    box->OnDblClick = [note](TObject*) { note("dblclick"); };
    box->OnPaint = [box, rgb, note](TObject*) {
      note("paint");
      // TColor keeps red in the lowest byte.
      const auto color = static_cast<TColor>((rgb & 0xFF) << 16 | (rgb & 0xFF00) | rgb >> 16);
      // The rectangle reaches far beyond the box, so the edge checks in the tests show the canvas
      // cutting the drawing, not a fill that happens to fit.
      box->Canvas().FillRect({-1000, -1000, 1000, 1000}, color);
    };
    return box;
  }

  std::unique_ptr<TForm> form;
  std::string log;
};

constexpr std::uint32_t kSilver = 0xC0C0C0;

TEST(Control, APaintBoxIs105By105AndVisibleAndEnabled) {
  TPaintBox box(nullptr);
  EXPECT_EQ(box.Width(), 105);
  EXPECT_EQ(box.Height(), 105);
  EXPECT_TRUE(box.Visible());
  EXPECT_TRUE(box.Enabled());
  EXPECT_EQ(box.Parent(), nullptr);
}

TEST(Control, LaterControlsPaintAboveEarlierOnesCutAtTheirEdges) {
  Boxes boxes;
  boxes.Add("a", boxes.form.get(), {10, 10, 60, 60}, 0xFF0000);
  boxes.Add("b", boxes.form.get(), {40, 40, 90, 90}, 0x0000FF);
  boxes.form->Show();
  EXPECT_EQ(boxes.log, " a.paint b.paint");
  EXPECT_EQ(ShownAt(*boxes.form, 20, 20), 0xFF0000u);
  EXPECT_EQ(ShownAt(*boxes.form, 50, 50), 0x0000FFu);
  EXPECT_EQ(ShownAt(*boxes.form, 89, 89), 0x0000FFu);
  EXPECT_EQ(ShownAt(*boxes.form, 90, 89), kSilver);
  EXPECT_EQ(ShownAt(*boxes.form, 9, 10), kSilver);

  boxes.log.clear();
  Play(*boxes.form, "e");
  EXPECT_EQ(boxes.log, " a.paint b.paint");
}

TEST(Control, AControlOnAnotherIsPlacedAndCutByItToo) {
  Boxes boxes;
  TForm& form = *boxes.form;
  // A holder of controls that paints nothing itself, as a panel without bevels would.
  auto* holder = new TWinControl(&form);
  holder->SetParent(&form);
  holder->SetBounds(50, 20, 40, 40);
  // The inner box starts at (50+10, 20+10) = (60,30) on the form and would run to (150,120), but
  // the holder ends at (90,60). So (89,59) is its last pixel to be seen.
  boxes.Add("inner", holder, {10, 10, 100, 100}, 0x00FF00);
  form.Show();
  EXPECT_EQ(ShownAt(form, 60, 30), 0x00FF00u);
  EXPECT_EQ(ShownAt(form, 89, 59), 0x00FF00u);
  EXPECT_EQ(ShownAt(form, 90, 40), kSilver);
  EXPECT_EQ(ShownAt(form, 59, 29), kSilver);
  boxes.log.clear();
  Play(form, "d 60,30; u 60,30");
  EXPECT_EQ(boxes.log, " inner.down@0,0 inner.click inner.up");
}

TEST(Control, ShowingAndHidingAndMovingAControlShowItsPlaceAnewAtOnce) {
  Boxes boxes;
  TPaintBox* box = boxes.Add("a", boxes.form.get(), {10, 10, 30, 30}, 0xFF0000);
  boxes.form->Show();
  // No input is played between a change and its check, so each setter has to renew the screen by
  // itself, both where the box was and where it now is.
  box->SetVisible(false);
  EXPECT_EQ(ShownAt(*boxes.form, 15, 15), kSilver);
  box->SetVisible(true);
  EXPECT_EQ(ShownAt(*boxes.form, 15, 15), 0xFF0000u);
  box->SetLeft(100);
  EXPECT_EQ(ShownAt(*boxes.form, 15, 15), kSilver);
  EXPECT_EQ(ShownAt(*boxes.form, 105, 15), 0xFF0000u);
}

// One row of the table: the name labels a failure, and events is the whole log expected after the
// script.
struct DeliveryCase {
  const char* name;
  const char* script;
  const char* events;
};

// Box a at (10,10)-(60,60), box b above it at (40,40)-(90,90), box h hidden at (0,0)-(200,100)
// under both, box x disabled on top at (150,10)-(190,50) over box u.
const DeliveryCase kDelivery[] = {
    {"a movement goes to the box under the pointer", "m 20,20", " a.move@10,10"},
    {"where two lie, the later one", "m 50,50", " b.move@10,10"},
    {"the right and bottom edges are outside", "m 60,20; m 20,60; m 59,20", " a.move@49,10"},
    {"the left and top edges are inside", "m 10,10", " a.move@0,0"},
    {"hidden and disabled controls are passed over", "m 160,20", " u.move@20,20"},
    {"over nothing, the form takes it", "m 120,80", ""},
    {"a left press takes the capture; then movements reach it anywhere",
     "d 20,20; m 70,70; m -500,900; u -500,900", " a.down@10,10 a.move@60,60 a.move@-510,890 a.up"},
    {"a release inside clicks", "d 20,20; u 59,59", " a.down@10,10 a.click a.up"},
    {"a release on the right edge does not", "d 20,20; u 60,20", " a.down@10,10 a.up"},
    {"a release on the bottom edge does not", "d 20,20; u 20,60", " a.down@10,10 a.up"},
    {"after the release the capture is gone", "d 20,20; u 59,59; m 50,50",
     " a.down@10,10 a.click a.up b.move@10,10"},
    {"the click flag survives a lost capture", "d 20,20; f; u 20,20", " a.down@10,10 a.click a.up"},
    {"the click flag goes with the release, wherever it lands",
     "d 20,20; u 100,20; d 50,50; "
     "u 50,50; u 20,20",
     " a.down@10,10 a.up b.down@10,10 b.click b.up a.up"},
    {"the second press of a double-click: dblclick and down, no click flag",
     "d 20,20; u 20,20; D 20,20; u 20,20",
     " a.down@10,10 a.click a.up a.dblclick a.down2@10,10 a.up"},
    {"the second press takes the capture", "D 20,20; m 80,80",
     " a.dblclick a.down2@10,10 a.move@70,70"},
    {"the right button takes no capture", "r 20,20; m 50,50; R 50,50",
     " a.down@10,10 b.move@10,10 b.up"},
    {"the right button's double press is a press", "r 20,20; R 20,20; D 20,20",
     " a.down@10,10 a.up a.dblclick a.down2@10,10"},
};

// In the capture row the press at (20,20) gives a the capture, so the movement to (-500,900) still
// reaches it, counted from its corner as (-500-10, 900-10) = (-510,890). The release out there
// logs up without a click.
TEST(Control, PointerInputReachesTheCaptureHolderOrTheTopmostVisibleEnabledControl) {
  for (const DeliveryCase& c : kDelivery) {
    SCOPED_TRACE(c.name);
    Boxes boxes;
    TForm& form = *boxes.form;
    // The order of these calls is the stacking order. b has to come after a to win at (50,50), and
    // x after u, or the row at (160,20) would not show that a disabled control is passed over.
    boxes.Add("h", &form, {0, 0, 200, 100}, 0)->SetVisible(false);
    boxes.Add("a", &form, {10, 10, 60, 60}, 0xFF0000);
    boxes.Add("b", &form, {40, 40, 90, 90}, 0x0000FF);
    boxes.Add("u", &form, {140, 0, 200, 60}, 0x00FF00);
    boxes.Add("x", &form, {150, 10, 190, 50}, 0x00FFFF)->SetEnabled(false);
    form.Show();
    boxes.log.clear();
    Play(form, c.script);
    EXPECT_EQ(boxes.log, c.events);
  }
  // Some rows, the last one included, end with a still holding the capture. Their forms are gone
  // by now, so this also checks that destroying the holder gives the capture up.
  EXPECT_EQ(GetCaptureControl(), nullptr);
}

TEST(Control, ARightDoubleClickFiresNoDblClick) {
  Boxes boxes;
  boxes.Add("a", boxes.form.get(), {10, 10, 60, 60}, 0xFF0000);
  boxes.form->Show();
  boxes.log.clear();
  // Built by hand to pair the right button with clicks = 2. A left press like this logs dblclick
  // before down2; here down2 has to stand alone.
  backend::Event second;
  second.kind = backend::EventKind::MouseDown;
  second.button = backend::MouseButton::Right;
  second.clicks = 2;
  second.x = second.y = 20;
  second.window = boxes.form->WindowId();
  Application.Dispatch(second);
  EXPECT_EQ(boxes.log, " a.down2@10,10");
}

TEST(Control, ShowHintFollowsTheParentUntilItIsSet) {
  TForm form(nullptr);
  auto* box = new TPaintBox(&form);
  box->SetParent(&form);
  EXPECT_TRUE(box->ParentShowHint());
  EXPECT_FALSE(box->ShowHint());
  form.SetShowHint(true);
  EXPECT_TRUE(box->ShowHint());
  box->SetShowHint(false);
  EXPECT_FALSE(box->ParentShowHint());
  EXPECT_FALSE(box->ShowHint());
  box->SetParentShowHint(true);
  EXPECT_TRUE(box->ShowHint());
}

TEST(Control, AFormDestroysTheControlsOnIt) {
  auto form = std::make_unique<TForm>(nullptr);
  int destroyed = 0;
  // One control has the form as its parent only, the other as parent and owner. A count of exactly
  // 2 means that the first is not left behind and the second is not destroyed twice.
  struct Noting : TPaintBox {
    Noting(TComponent* owner, int& counter) : TPaintBox(owner), count(counter) {}
    ~Noting() override { ++count; }
    int& count;
  };
  (new Noting(nullptr, destroyed))->SetParent(form.get());
  (new Noting(form.get(), destroyed))->SetParent(form.get());
  form.reset();
  EXPECT_EQ(destroyed, 2);
}

}  // namespace
