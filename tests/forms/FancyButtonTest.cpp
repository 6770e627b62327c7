/*
 * Drives TFancyButton with scripted pointer and keyboard input on the headless backend and checks
 * what comes out. TwoButtons builds a form with two stacked buttons whose handlers append to one
 * log; Play feeds the script to the form, and the tests then compare the log, the pixels shown,
 * the capture, the pointer shape and the number of presents. Most behaviour is a row in kCases,
 * run by one loop, while the later tests cover what a row cannot express, such as sizing, copying,
 * accessibility and destruction. The backend and the capture are shared by the tests, so a test
 * that changes a backend setting must put it back.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "controls/FancyButton.h"
#include "platform/forms/Application.h"
#include "platform/forms/Capture.h"
#include "platform/forms/FormAccessibility.h"
#include "tests/forms/PointerTesting.h"

namespace {

// Two buttons one above the other on a silver form: A at (10, 10), B right below it at
// (10, 50), both 120 by 40 (A's edges: x = 10..129, y = 10..49).
constexpr std::uint32_t kBackground = 0xC0C0C0;
// These six colours and the background are all different, so a single pixel tells which button's
// picture is on the screen, or that none is. A new colour must differ from them too.
constexpr std::uint32_t kNormalA = 0xFF0000, kOverA = 0x00FF00, kClickA = 0x0000FF;
constexpr std::uint32_t kNormalB = 0x800000, kOverB = 0x008000, kClickB = 0x000080;

// The fixture for most tests. The handlers keep a pointer to it for writing the log, so it must
// stay where it was built and not be moved.
class TwoButtons {
 public:
  // pictures: which of A's pictures have an image, of "NOC"; B has all three.
  explicit TwoButtons(const std::string& pictures) : form(std::make_unique<TForm>(nullptr)) {
    // 200 by 150 leaves free form around the buttons, which end at x = 129 and y = 89; scripts use
    // points such as (5,5) as being on neither.
    form->SetClientWidth(200);
    form->SetClientHeight(150);
    form->Color = clSilver;
    a = Make("A", 10, pictures, kNormalA, kOverA, kClickA);
    b = Make("B", 50, "NOC", kNormalB, kOverB, kClickB);
    // Shown last, with the buttons in place, so that a present count taken after the constructor
    // does not include the first showing.
    form->Show();
  }

  // Names the picture by one pixel in the middle of a 120 by 40 button: x = 10 + 60 = 70, y = Top
  // + 20. A picture too small to reach that point is not seen here; tests that use one read their
  // own points with ShownAt.
  char Shown(const TFancyButton* button) const {
    const std::uint32_t pixel = ShownAt(*form, 70, button->Top() + 20);
    // The first entry spells out std::pair because the element type is deduced from it; the braced
    // entries after it are converted to that type.
    for (const auto& [colour, letter] : {std::pair{kNormalA, 'N'},
                                         {kOverA, 'O'},
                                         {kClickA, 'C'},
                                         {kNormalB, 'N'},
                                         {kOverB, 'O'},
                                         {kClickB, 'C'},
                                         {kBackground, '-'}})
      if (pixel == colour) return letter;
    // No row expects this letter, so an unforeseen colour fails the comparison instead of passing
    // for some picture.
    return '?';
  }
  // The capture is asked of the whole program, not of this form, so "?" means that some third
  // control holds it. Only addresses are compared and nothing is read through them, which lets a
  // test call this after deleting a button.
  std::string CaptureHolder() const {
    const TControl* holder = GetCaptureControl();
    return holder == a ? "A" : holder == b ? "B" : holder ? "?" : "-";
  }
  // A running total for the window, of use only as a difference between two readings.
  int Presents() const { return Machine().FindWindow(form->WindowId())->presents; }

  // The buttons are made with this form as owner and parent, and the class deletes neither of
  // them; a and b merely point at them.
  std::unique_ptr<TForm> form;
  TFancyButton* a = nullptr;
  TFancyButton* b = nullptr;
  // Each entry starts with a space, as in " A.enter A.down", so expected texts start with one too,
  // and an empty text means that nothing fired.
  std::string log;

 private:
  // Gives the button its size through a normal picture even when the case wants none, so a button
  // without pictures still covers 120 by 40 and is hit at the same points.
  TFancyButton* Make(const std::string& name, int top, const std::string& pictures,
                     std::uint32_t normal, std::uint32_t over, std::uint32_t click) {
    auto* button = new TFancyButton(form.get());
    button->SetParent(form.get());
    button->SetLeft(10);
    button->SetTop(top);
    const TPicture shape = SolidPicture(120, 40, normal);
    button->SetBitmapNormal(&shape);
    // Must follow the picture: loading one sizes nothing, only writing true does, and with no
    // picture yet the button would keep its default size.
    button->SetAutoSize(true);
    // Taken away only now that the size is set; emptying the picture leaves the width and height
    // as they are.
    if (pictures.find('N') == std::string::npos) button->SetBitmapNormal(nullptr);
    if (pictures.find('O') != std::string::npos)
      *button->BitmapOver() = SolidPicture(120, 40, over);
    if (pictures.find('C') != std::string::npos)
      *button->BitmapClick() = SolidPicture(120, 40, click);
    // The name is captured by value because the handlers run long after the string passed to Make
    // is gone.
    const auto note = [this, name](const std::string& what) { log += " " + name + "." + what; };
    button->SetOnMouseEnter([note](TObject*) { note("enter"); });
    button->SetOnMouseExit([note](TObject*) { note("exit"); });
    button->OnClick = [note](TObject*) { note("click"); };
    button->OnDblClick = [note](TObject*) { note("dblclick"); };
    // A right press is logged as "rdown", and the second press of a double-click gets a 2, as in
    // "down2".
    button->OnMouseDown = [note](TObject*, TMouseButton which, TShiftState shift, int, int) {
      note(std::string(which == mbRight ? "r" : "") + "down" + (shift & ssDouble ? "2" : ""));
    };
    button->OnMouseUp = [note](TObject*, TMouseButton which, TShiftState, int, int) {
      note(std::string(which == mbRight ? "r" : "") + "up");
    };
    // No expected log holds "move" or "paint", so each comparison of the log also checks that
    // neither of these two handlers was called.
    button->OnMouseMove = [note](TObject*, TShiftState, int, int) { note("move"); };
    button->OnPaint = [note](TObject*) { note("paint"); };
    return button;
  }
};

// One row of the table. The fields after the script describe the state once the whole script has
// run, except events and draws, which add up over it.
struct Case {
  const char* name;
  const char* pictures;  // A's pictures with an image
  const char* script;    // see Play
  const char* events;    // in order, as fired
  const char* shown;     // what A and B show: N, O, C, or - for the form's background
  const char* capture;   // A, B or -
  // A name as CursorInForce returns it.
  const char* cursor;
  int draws;  // times the window's surface was shown anew; -1: not checked
  // The capture came by a key: the window holds no pointer grab for it.
  bool byKey = false;
};

// Draws follow the picture changes: press, out, back in shows over, click, normal, over, hence 4.
// Leaving and entering take separate movements, so B enters one movement after A's exit. The edge
// for leaving lies one row beyond the edge for clicking: at y = 50, which is A's top 10 plus its
// height 40, A stays hovered, yet a release there is no click, and only y = 51 makes it leave. The
// top edge has no such extra row, so moving up from B at y = 50 to 49 leaves at once.
const Case kCases[] = {
    {"moving onto a button enters it", "NOC", "m 20,20", " A.enter", "ON", "A", "hand", 1},
    {"moving within it changes nothing", "NOC", "m 20,20; m 60,30; m 129,49", " A.enter", "ON", "A",
     "hand", 1},
    {"moving off it leaves it, the shape stays until the next movement", "NOC", "m 20,20; m 5,5",
     " A.enter A.exit", "NN", "-", "hand", 2},
    {"the next movement over the form brings the arrow back", "NOC", "m 20,20; m 5,5; m 6,6",
     " A.enter A.exit", "NN", "-", "arrow", 2},
    {"a press shows the pressed picture and pointer", "NOC", "m 20,20; d 20,20", " A.enter A.down",
     "CN", "A", "pressed", 2},
    {"a click fires while pressed and returns to hovered", "NOC", "m 20,20; d 20,20; u 20,20",
     " A.enter A.down A.click A.up", "ON", "A", "hand", 3},
    {"press, out, release outside: no click", "NOC", "m 20,20; d 20,20; m 5,5; u 5,5",
     " A.enter A.down A.exit", "NN", "-", "arrow", 3},
    {"press, out, back in: the hover picture, not the pressed one", "NOC",
     "m 20,20; d 20,20; m 5,5; m 20,20", " A.enter A.down A.exit A.enter", "ON", "A", "hand", 4},
    {"press, out, in, release inside: a click", "NOC", "m 20,20; d 20,20; m 5,5; m 20,20; u 20,20",
     " A.enter A.down A.exit A.enter A.click A.up", "ON", "A", "hand", 4},
    {"release at x = Width: no click, still hovered", "NOC", "m 20,20; d 20,20; u 130,20",
     " A.enter A.down A.up", "ON", "A", "hand", 3},
    {"release at y = Height: no click, still hovered", "NOC", "m 20,20; d 20,20; u 20,50",
     " A.enter A.down A.up", "ON", "A", "hand", 3},
    {"release on the last column: a click", "NOC", "m 20,20; d 20,20; u 129,20",
     " A.enter A.down A.click A.up", "ON", "A", "hand", 3},
    {"release outside with no movement before: hovered until the next movement", "NOC",
     "m 20,20; d 20,20; u 5,5", " A.enter A.down A.up", "ON", "A", "hand", 3},
    {"... which makes it leave", "NOC", "m 20,20; d 20,20; u 5,5; m 5,6",
     " A.enter A.down A.up A.exit", "NN", "-", "hand", 4},
    {"a double-click clicks once; the second press is no press of its own", "NOC",
     "m 20,20; d 20,20; u 20,20; D 20,20", " A.enter A.down A.click A.up A.dblclick A.down2", "ON",
     "A", "hand", 3},
    {"... nor is its release a click", "NOC", "m 20,20; d 20,20; u 20,20; D 20,20; u 20,20",
     " A.enter A.down A.click A.up A.dblclick A.down2 A.up", "ON", "A", "hand", 3},
    {"a second press with no first one", "NOC", "m 20,20; D 20,20", " A.enter A.dblclick A.down2",
     "ON", "A", "hand", 1},
    {"stacked: on the lower one's first row the upper one stays hovered", "NOC",
     "m 20,40; m 20,49; m 20,50", " A.enter", "ON", "A", "hand", 1},
    {"stacked: at the next row it leaves, and the lower one does not enter yet", "NOC",
     "m 20,40; m 20,50; m 20,51", " A.enter A.exit", "NN", "-", "hand", 2},
    {"stacked: the lower one enters at the movement after that", "NOC",
     "m 20,40; m 20,50; m 20,51; m 20,52", " A.enter A.exit B.enter", "NO", "B", "hand", 3},
    {"stacked, moving up: the top row is tight", "NOC", "m 20,60; m 20,50; m 20,49; m 20,48",
     " B.enter B.exit A.enter", "ON", "A", "hand", 3},
    {"lost capture: the picture stays and no exit fires", "NOC", "m 20,20; f", " A.enter", "ON",
     "-", "hand", 1},
    {"lost capture: the next movement enters again", "NOC", "m 20,20; f; m 21,21",
     " A.enter A.enter", "ON", "A", "hand", 1},
    {"lost capture while pressed: the release still clicks", "NOC", "m 20,20; d 20,20; f; u 20,20",
     " A.enter A.down A.click A.up", "ON", "A", "hand", 3},
    {"a press at rest, with no movement first: pressed, no enter", "NOC", "d 20,20", " A.down",
     "CN", "A", "pressed", 1},
    {"a release with no press: no click", "NOC", "m 20,20; u 20,20", " A.enter A.up", "ON", "A",
     "hand", 1},
    {"leaving the window without a grab is a movement outside", "NOC", "m 20,20; l -3,20",
     " A.enter A.exit", "NN", "-", "hand", 2},
    {"a box that took the pointer over the button: its leaving there enters nothing", "NOC",
     "m 20,20; f; l 20,20; l 20,-5", " A.enter", "ON", "-", "hand", 1},
    {"the capture holder sees movements outside the window", "NOC", "m 20,20; m -50,-50",
     " A.enter A.exit", "NN", "-", "hand", 2},
    {"the right button fires down and up only", "NOC", "m 20,20; r 20,20; R 20,20",
     " A.enter A.rdown A.rup", "ON", "A", "hand", 1},
    {"the right button at rest takes no capture", "NOC", "r 20,20; R 20,20", " A.rdown A.rup", "NN",
     "-", "arrow", 0},
    {"only BitmapNormal: nothing is redrawn, shapes and events as usual", "N", "m 20,20; d 20,20",
     " A.enter A.down", "NN", "A", "pressed", 0},
    {"only BitmapNormal: click and leave", "N", "m 20,20; d 20,20; u 20,20; m 5,5",
     " A.enter A.down A.click A.up A.exit", "NN", "-", "hand", 0},
    {"no pictures: nothing is ever drawn", "", "m 20,20; d 20,20; u 20,20",
     " A.enter A.down A.click A.up", "-N", "A", "hand", 0},
    {"BitmapClick empty: pressing shows the hover picture", "NO", "m 20,20; d 20,20",
     " A.enter A.down", "ON", "A", "pressed", 1},
    {"BitmapNormal empty: leaving leaves the hover picture on the screen", "OC", "m 20,20; m 5,5",
     " A.enter A.exit", "ON", "-", "hand", -1},
    {"BitmapNormal empty, then repainted: the form shows", "OC", "m 20,20; m 5,5; e",
     " A.enter A.exit", "-N", "-", "hand", -1},
    // The keyboard focus: the hovered state, without the pointer's shapes.
    {"Tab lights the first button as the pointer would", "NOC", "k tab", " A.enter", "ON", "A",
     "arrow", 1, true},
    {"Tab again: the next, and the first leaves", "NOC", "k tab; k tab", " A.enter A.exit B.enter",
     "NO", "B", "arrow", 3, true},
    {"Tab wraps", "NOC", "k tab; k tab; k tab", " A.enter A.exit B.enter B.exit A.enter", "ON", "A",
     "arrow", 5, true},
    {"Shift+Tab first: the last button", "NOC", "k S-tab", " B.enter", "NO", "B", "arrow", 1, true},
    {"the arrows move the same way, wrapping back", "NOC", "k down; k up; k right; k left; k left",
     " A.enter A.exit B.enter B.exit A.enter A.exit B.enter B.exit A.enter", "ON", "A", "arrow", -1,
     true},
    {"Enter shows the pressed picture while it is down", "NOC", "k tab; k enter", " A.enter", "CN",
     "A", "arrow", 2, true},
    {"... and clicks at its release, then hovered", "NOC", "k tab; k enter; k enter; K enter",
     " A.enter A.click", "ON", "A", "arrow", 3, true},
    {"Space presses as Enter does", "NOC", "k tab; k space; K space", " A.enter A.click", "ON", "A",
     "arrow", 3, true},
    {"a release without its press clicks nothing (a box took the press)", "NOC", "k tab; K enter",
     " A.enter", "ON", "A", "arrow", 1, true},
    {"Enter with nothing lit does nothing", "NOC", "k enter; K enter", "", "NN", "-", "arrow", 0},
    {"Escape does nothing", "NOC", "k tab; k escape; K escape", " A.enter", "ON", "A", "arrow", 1,
     true},
    {"Tab away while Enter is down: no click", "NOC", "k tab; k enter; k tab; K enter",
     " A.enter A.exit B.enter", "NO", "B", "arrow", -1, true},
    {"the pointer moving off takes the focus away, and the key's press with it", "NOC",
     "k tab; k enter; m 5,5; K enter", " A.enter A.exit", "NN", "-", "arrow", -1},
    {"the pointer moving onto another button takes the focus there", "NOC",
     "k tab; m 20,60; m 20,61", " A.enter A.exit B.enter", "NO", "B", "hand", -1},
    {"the pointer over the lit button: no second enter", "NOC", "k tab; m 20,20", " A.enter", "ON",
     "A", "arrow", 1, true},
    {"a lost window focus leaves the keyboard's button lit", "NOC", "k tab; f", " A.enter", "ON",
     "A", "arrow", 1, true},
    {"Tab goes on from the button the pointer came to", "NOC", "m 20,20; k tab",
     " A.enter A.exit B.enter", "NO", "B", "hand", -1, true},
    {"... also after the pointer left it", "NOC", "m 20,20; m 5,5; k tab",
     " A.enter A.exit B.enter", "NO", "B", "hand", -1, true},
};

TEST(FancyButton, StateMachine) {
  for (const Case& c : kCases) {
    // Adds the row's name to a failure message, since all rows share the same checks.
    SCOPED_TRACE(c.name);
    // New buttons for each row, so no hover, press or key state carries over. The capture is
    // program-wide: a row may end with A holding it, and the destruction of its buttons has to
    // release it before the next row.
    TwoButtons buttons(c.pictures);
    const int before = buttons.Presents();
    Play(*buttons.form, c.script);
    EXPECT_EQ(buttons.log, c.events);
    // Braces around two characters make a two-letter text, such as "ON"; parentheses would choose
    // the constructor that takes a count and a character.
    const std::string shown{buttons.Shown(buttons.a), buttons.Shown(buttons.b)};
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(buttons.CaptureHolder(), c.capture);
    // The holder's window holds the window system's grab.
    const bool held = std::string(c.capture) != "-" && !c.byKey;
    // Zero means no grab. After "m 20,20" this must be the form's window, but after "k tab" zero,
    // although A is the capture holder in both cases.
    EXPECT_EQ(Machine().captureWindow, held ? buttons.form->WindowId() : 0);
    EXPECT_EQ(CursorInForce(), c.cursor);
    if (c.draws >= 0) {
      EXPECT_EQ(buttons.Presents() - before, c.draws);
    }
  }
}

// The first part has one usable button at a time, the second a form with none.
TEST(FancyButton, TheKeysPassOverHiddenAndDisabledButtonsAndDoNothingWithoutButtons) {
  {
    TwoButtons buttons("NOC");
    buttons.a->SetVisible(false);
    // With A hidden, B is the only stop, so three key moves in both directions light it once and
    // never make it leave and enter again.
    Play(*buttons.form, "k tab; k tab; k S-tab");
    EXPECT_EQ(buttons.log, " B.enter");
    buttons.a->SetVisible(true);
    buttons.b->SetEnabled(false);
    Play(*buttons.form, "k tab");
    // The log is read only after the Tab, so this checks that B has left by then, not whether
    // disabling it or the key made it leave.
    EXPECT_EQ(buttons.log, " B.enter B.exit A.enter");
  }

  TForm bare(nullptr);
  bare.SetClientWidth(50);
  bare.SetClientHeight(50);
  bare.Show();
  // With no button to move to or press, the keys must find nothing and leave the capture empty.
  Play(bare, "k tab; k down; k enter; K enter");
  EXPECT_EQ(GetCaptureControl(), nullptr);
}

TEST(FancyButton, ScreenReadersLearnTheButtonsInTheirOrderAndPressOne) {
  TwoButtons buttons("NOC");
  // Only the part before the bar is expected as the name. B gets no hint, so its name has to come
  // from AccessibleName.
  buttons.a->Hint = "Read me|The long part";
  buttons.b->AccessibleName = "setup.bmp";
  Play(*buttons.form, "k tab");
  TFormAccessibility accessible(*buttons.form);
  ASSERT_EQ(accessible.ItemCount(), 2u);
  const backend::AccessibleItem first = accessible.Item(0), second = accessible.Item(1);
  EXPECT_EQ(first.name, "Read me");
  EXPECT_EQ(second.name, "setup.bmp");
  // The extra parentheses keep the macro from splitting its arguments at the commas inside the
  // braces.
  EXPECT_EQ((std::array{first.left, first.top, first.width, first.height}),
            (std::array{10, 10, 120, 40}));
  EXPECT_TRUE(first.focused && first.hot);
  EXPECT_FALSE(second.focused || second.hot);
  EXPECT_EQ(accessible.Item(2).name, "");  // past the end: nothing, and no crash

  backend::Event press;
  press.kind = backend::EventKind::AccessiblePress;
  press.window = buttons.form->WindowId();
  // Items count from 0 in the order the buttons were made, so 1 is B.
  press.item = 1;
  Application.Dispatch(press);
  // The press first moves the focus from A to B and then clicks, with no down or up event, and
  // leaves B hovered.
  EXPECT_EQ(buttons.log, " A.enter A.exit B.enter B.click");
  EXPECT_EQ(buttons.Shown(buttons.b), 'O');
  // Beyond the two items: the event must be ignored, leaving the log as it was.
  press.item = 7;
  Application.Dispatch(press);
  EXPECT_EQ(buttons.log, " A.enter A.exit B.enter B.click");
  // Taking the focus only moves it.
  press.kind = backend::EventKind::AccessibleFocus;
  press.item = 0;
  Application.Dispatch(press);
  EXPECT_EQ(buttons.log, " A.enter A.exit B.enter B.click B.exit A.enter");
}

TEST(FancyButton, AutoSizeTakesBitmapNormalsSizeOnlyWhenWrittenTrue) {
  TForm form(nullptr);
  form.SetClientWidth(300);
  form.SetClientHeight(200);
  form.Show();
  auto* button = new TFancyButton(&form);
  button->SetParent(&form);
  // The size a button has before anything sets it.
  EXPECT_EQ(button->Width(), 105);
  EXPECT_EQ(button->Height(), 105);
  EXPECT_FALSE(button->AutoSize());

  button->SetAutoSize(true);  // nothing to size by
  EXPECT_EQ(button->Width(), 105);
  EXPECT_EQ(button->Height(), 105);

  *button->BitmapNormal() = SolidPicture(120, 40, kNormalA);
  EXPECT_EQ(button->Width(), 105);  // loading sizes nothing
  // Read after the picture is loaded, so that the difference covers only the resizing.
  const int presents = Machine().FindWindow(form.WindowId())->presents;
  // The setter must act even when the value does not change: true was written above with no
  // picture to size by, and this second write is what takes 105 by 105 to 120 by 40.
  button->SetAutoSize(true);  // also when it was true already
  EXPECT_EQ(button->Width(), 120);
  EXPECT_EQ(button->Height(), 40);
  // Two size changes, each shown at once.
  EXPECT_EQ(Machine().FindWindow(form.WindowId())->presents - presents, 2);

  *button->BitmapNormal() = SolidPicture(60, 80, kNormalA);
  EXPECT_EQ(button->Width(), 120);
  // Turning it off keeps the last size and does not bring back 105.
  button->SetAutoSize(false);
  EXPECT_EQ(button->Width(), 120);
  EXPECT_FALSE(button->AutoSize());
}

TEST(FancyButton, WrittenPicturesAreCopiesAndNothingEmptiesThem) {
  TFancyButton button(nullptr);
  TPicture source = SolidPicture(30, 20, kOverA);
  button.SetBitmapOver(&source);
  // Overwrites the source with 70 by 10; a button that had kept a reference to it would now report
  // that size instead of 30 by 20.
  source = SolidPicture(70, 10, kOverB);
  EXPECT_EQ(button.BitmapOver()->Width(), 30);
  EXPECT_EQ(button.BitmapOver()->Height(), 20);
  EXPECT_NE(button.BitmapOver(), &source);

  button.SetBitmapOver(nullptr);
  // BitmapOver still returns a picture object after null was written, only one without an image,
  // so callers can go on assigning to it.
  EXPECT_FALSE(button.BitmapOver()->HasImage());
}

TEST(FancyButton, ALargerPictureIsCutAtTheButtonsEdges) {
  TwoButtons buttons("NOC");
  *buttons.a->BitmapOver() = SolidPicture(300, 100, kOverA);
  Play(*buttons.form, "m 20,20");
  // A's last pixel, then the first column to its right, then B's first row. Uncut, the 300 by 100
  // picture would run to x = 309 and y = 109 and cover both of the latter.
  EXPECT_EQ(ShownAt(*buttons.form, 129, 49), kOverA);
  EXPECT_EQ(ShownAt(*buttons.form, 130, 20), kBackground);
  EXPECT_EQ(ShownAt(*buttons.form, 20, 50), kNormalB);
}

TEST(FancyButton, AnExposeDrawsEachButtonsShownPictureAndNoBackgroundOfItsOwn) {
  TwoButtons buttons("NOC");
  *buttons.b->BitmapNormal() = SolidPicture(50, 20, kNormalB);  // smaller than the button
  Play(*buttons.form, "m 20,20; e");
  EXPECT_EQ(ShownAt(*buttons.form, 20, 20), kOverA);
  EXPECT_EQ(ShownAt(*buttons.form, 20, 55), kNormalB);
  // Inside B, which reaches x = 129 and y = 89, but outside its 50 by 20 picture, which ends at x
  // = 59 and y = 69; the form's colour must show there.
  EXPECT_EQ(ShownAt(*buttons.form, 100, 80), kBackground);
  EXPECT_EQ(buttons.log, " A.enter");  // OnPaint never fires
}

TEST(FancyButton, CursorsThatCannotBeMadeLeaveEmptyHandlesThatHideThePointer) {
  // Set before the buttons are made, so the refusal holds whenever they ask for their cursors.
  Machine().refuseCursors = true;
  TwoButtons buttons("NOC");
  Play(*buttons.form, "m 20,20; d 20,20");
  EXPECT_EQ(CursorInForce(), "hidden");
  // Two movements outside are needed: the first makes A leave but keeps its shape, and the second
  // brings the form's arrow back.
  Play(*buttons.form, "u 20,20; m 5,5; m 6,6");
  // Put back before the checks, because the backend serves the tests that follow as well.
  Machine().refuseCursors = false;
  EXPECT_EQ(buttons.log, " A.enter A.down A.click A.up A.exit");
  EXPECT_EQ(CursorInForce(), "arrow");
}

TEST(FancyButton, DestroyingTheButtonThatHoldsTheCaptureReleasesItAndItsShape) {
  TwoButtons buttons("NOC");
  Play(*buttons.form, "m 20,20");
  ASSERT_EQ(CursorInForce(), "hand");
  // From here buttons.a points at nothing valid, so Shown must not be called with it. The form has
  // to forget the button too, or it would delete it again at its own end.
  delete buttons.a;
  EXPECT_EQ(buttons.CaptureHolder(), "-");
  // The arrow has to be back at once, with no movement in between.
  EXPECT_EQ(CursorInForce(), "arrow");
  Play(*buttons.form, "m 20,20; m 20,60");
  // The destroyed button fires no exit, its old place enters nothing, and B enters at the first
  // movement over it, as no holder has to leave first.
  EXPECT_EQ(buttons.log, " A.enter B.enter");
}

}  // namespace
