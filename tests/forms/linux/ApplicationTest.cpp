/*
 * Tests the application object's life: creating the main form, the error and message boxes, the
 * main loop and its end. Events are put into the headless backend's queue, and its onIdle hook
 * supplies further ones when a loop has run out of input, which is how a modal box gets answered
 * while the call that opened it has not returned. The fixture resets the backend before each test.
 * Results are read from the backend's window records, which can still be read after a window is
 * destroyed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/backend/headless/Headless.h"
#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/system/Exception.h"

namespace {

using backend::Event;
using backend::EventKind;
using backend::WindowRole;
using backend::headless::HeadlessBackend;

HeadlessBackend& Machine() {
  return backend::headless::Instance();
}

// The application constructs the form itself, so a test cannot pass it arguments. The static build
// function takes their place: it is set before Create and run from OnCreate, where it may also
// throw.
class TTestForm : public TForm {
 public:
  explicit TTestForm(TComponent* AOwner) : TForm(AOwner) {
    SetClientWidth(300);
    SetClientHeight(200);
    Position = poScreenCenter;
    OnCreate = [this](TObject*) {
      if (build) build(*this);
    };
  }
  static inline std::function<void(TTestForm&)> build;
  static inline int closes = 0;
};

class ApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Machine().Reset();
    Application.Title = "Installer";
    TTestForm::closes = 0;
    // Build functions may refer to a test's local variables, so none may be left for the next
    // test's form.
    TTestForm::build = nullptr;
  }

  // Creates the form as the main block does, its OnCreate running `build`.
  TTestForm* Create() {
    // Cleared first, so that a pointer to an earlier, destroyed form is not mistaken for the new
    // one.
    form = nullptr;
    Application.CreateForm(form);
    return form;
  }

  // Answers the next modal box with the given event once it is up.
  void AnswerBox(Event answer) {
    // Must be called before the box is opened, because opening it blocks until it is answered. The
    // hook waits for a dialog that is not destroyed, as the last one known may be an earlier box,
    // then sends one answer and removes itself.
    Machine().onIdle = [answer]() mutable {
      const auto* box = Machine().LastWindow(WindowRole::Dialog);
      if (!box || box->destroyed) return;
      answer.window = box->id;
      Machine().PushEvent(answer);
      Machine().onIdle = nullptr;
    };
  }

  // The request is queued before Run starts, so the loop finds it without waiting. Window 0 means
  // that it names no particular window.
  void CloseMainAndRun() {
    Event close;
    close.kind = EventKind::CloseRequest;
    close.window = 0;
    Machine().PushEvent(close);
    Application.Run();
  }

  TTestForm* form = nullptr;
};

TEST(ErrorBoxText, AppendsAFullStopOnlyAfterCharactersSortingAfterIt) {
  // The last character is compared with the full stop, 0x2E. "!" (0x21) and ")" (0x29) sort before
  // it and get none; "/" (0x2F), "7" (0x37) and 0xE9 sort after it and do. The last of these needs
  // an unsigned comparison, since as a signed char it would be negative. An empty message stays
  // empty.
  const struct {
    const char* message;
    const char* shown;
  } cases[] = {
      {"'$000white' is not a valid integer value", "'$000white' is not a valid integer value."},
      {"Unknown picture file extension (.gif)", "Unknown picture file extension (.gif)"},
      {"Ends with a stop.", "Ends with a stop."},
      {"Ends with a bang!", "Ends with a bang!"},
      {"Ends with a digit 7", "Ends with a digit 7."},
      {"Ends with a slash/", "Ends with a slash/."},
      {"Ends with \xE9", "Ends with \xE9."},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorBoxText(c.message), c.shown) << c.message;
}

// The caption is set before the throw, so finding it on the window at the end shows that the
// half-built form was kept and run.
TEST_F(ApplicationTest, AnErrorDuringOnCreateIsShownThenTheFormRunsAsFarAsBuilt) {
  TTestForm::build = [](TTestForm& f) {
    f.SetCaption("Half built");
    throw EConvertError("'$000white' is not a valid integer value");
  };
  Event enter;
  enter.kind = EventKind::KeyDown;
  enter.key = backend::Key::Enter;
  AnswerBox(enter);
  TTestForm* created = Create();

  const auto* box = Machine().LastWindow(WindowRole::Dialog);
  ASSERT_NE(box, nullptr);
  // The box carries the application's title, set in SetUp.
  EXPECT_EQ(box->caption, "Installer");
  EXPECT_TRUE(box->destroyed);
  EXPECT_EQ(form, created);
  EXPECT_EQ(Application.MainForm, created);
  EXPECT_FALSE(created->Showing());  // the box came before the form's first show

  Event close;
  close.kind = EventKind::CloseRequest;
  Machine().PushEvent(close);
  // The close is already queued, so reaching the idle hook would mean that Run did not act on it.
  Machine().onIdle = [] { FAIL() << "Run waited after the close"; };
  Application.Run();
  const auto* shown = Machine().LastWindow(WindowRole::Main);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->caption, "Half built");
}

// What a signal becomes: a close request that names no window.
Event EndRequest() {
  Event e;
  e.kind = EventKind::CloseRequest;
  e.window = 0;
  return e;
}

TEST_F(ApplicationTest, ARequestToEndDuringTheErrorBoxEndsItAndTheProgramBeforeTheFormShows) {
  TTestForm::build = [](TTestForm&) { throw EConvertError("'x' is not a valid integer value"); };
  // The hook first runs while the error box waits for input. The one request has to end the box
  // and still be in force when Run is called later.
  Machine().onIdle = [] {
    Machine().PushEvent(EndRequest());
    Machine().onIdle = nullptr;
  };
  // Noted before the form is created; finding the same record last afterwards shows that no main
  // window was opened.
  const auto* earlierWindow = Machine().LastWindow(WindowRole::Main);
  Create();
  // Create has returned and the box is over by now, so the count covers only the close made by
  // Run.
  form->OnClose = [](TObject*, TCloseAction&) { ++TTestForm::closes; };
  EXPECT_TRUE(Machine().LastWindow(WindowRole::Dialog)->destroyed);
  Machine().onIdle = [] { FAIL() << "Run waited after the request to end"; };
  Application.Run();
  EXPECT_EQ(TTestForm::closes, 1);
  EXPECT_EQ(Machine().LastWindow(WindowRole::Main), earlierWindow);  // never shown
  EXPECT_EQ(ExitCode, 0);
}

TEST_F(ApplicationTest, ARequestToEndDuringAMessageBoxEndsItThenClosesTheMainForm) {
  Create();
  form->OnClose = [](TObject*, TCloseAction&) { ++TTestForm::closes; };
  // The hook is entered twice, the second time from within the first: step 0 opens the box, whose
  // own loop goes idle and calls the hook as step 1. The step is raised before the box opens, so
  // the inner call does not open another.
  int step = 0;
  // The box comes from the handling of the main loop's input, as a button's click shows it.
  Machine().onIdle = [&] {
    switch (step++) {
      case 0: {
        EXPECT_EQ(Application.MessageBox("Text", "Message", MB_OK), IDOK);
        EXPECT_EQ(TTestForm::closes, 0);  // not while the box's caller runs
        // Gives the main loop an event to take once the hook returns. The request to end must then
        // take effect without a third idle call.
        Event expose;
        expose.kind = EventKind::Expose;
        expose.window = form->WindowId();
        Machine().PushEvent(expose);
        break;
      }
      case 1:  // the box is up
        Machine().PushEvent(EndRequest());
        break;
      default:
        FAIL() << "Run waited after the request to end";
    }
  };
  Application.Run();
  EXPECT_EQ(step, 2);
  EXPECT_EQ(TTestForm::closes, 1);
  EXPECT_TRUE(Machine().LastWindow(WindowRole::Dialog)->destroyed);
  EXPECT_TRUE(Machine().LastWindow(WindowRole::Main)->destroyed);
}

TEST_F(ApplicationTest, TheFormIsCentredAtItsFirstShowRoundedTowardsZeroAndNeverNegative) {
  // For 1024 by 768 the place is (1024 - 300) / 2 = 362 and (768 - 200) / 2 = 284; at 1025, 725 /
  // 2 is cut to 362. A width of 900 on 640 would give -130 and is held at 0. A negative side
  // counts as 0 in the centring, so -50 gives 320, not 345.
  const struct {
    backend::Size screen;
    int width, height, left, top;
  } cases[] = {
      {{1024, 768}, 300, 200, 362, 284},        {{1025, 769}, 300, 200, 362, 284},
      {{640, 480}, 900, 100, 0, 190},           {{640, 480}, 0, 0, 320, 240},
      {{640, 480}, -50, -2000000000, 320, 240}, {{640, 480}, 20000, 100, 0, 190},
  };
  for (const auto& c : cases) {
    // Set before the form is created, as its place is worked out from the screen size when it is
    // first shown.
    Machine().screen = c.screen;
    TTestForm::build = [&c](TTestForm& f) {
      f.SetClientWidth(c.width);
      f.SetClientHeight(c.height);
    };
    Create();
    // Run shows the form before it handles the close already queued, so there is a window to
    // measure.
    CloseMainAndRun();
    const auto* shown = Machine().LastWindow(WindowRole::Main);
    EXPECT_EQ(shown->left, c.left);
    EXPECT_EQ(shown->top, c.top);
    // An X window cannot be empty: below 1 it is shown as 1, and beyond the window
    // system's longest side at that side.
    EXPECT_EQ(shown->width, std::clamp(c.width, 1, backend::kLargestWindowSide));
    EXPECT_EQ(shown->height, std::clamp(c.height, 1, backend::kLargestWindowSide));
  }
}

TEST_F(ApplicationTest, ACloseRequestRunsOnCloseAndEndsTheApplicationAfterTheEvent) {
  Create();
  form->OnClose = [](TObject*, TCloseAction& action) {
    ++TTestForm::closes;
    // The action arrives as caHide, yet closing the main form ends the application instead of
    // merely hiding it.
    EXPECT_EQ(action, caHide);
  };
  Event expose;
  expose.kind = EventKind::Expose;
  // Queued ahead of the close, so the loop handles an ordinary event first.
  Machine().PushEvent(expose);
  CloseMainAndRun();
  EXPECT_EQ(TTestForm::closes, 1);
  EXPECT_EQ(Application.MainForm, nullptr);  // destroyed with the application's components
  const auto* shown = Machine().LastWindow(WindowRole::Main);
  EXPECT_TRUE(shown->destroyed);
}

struct BoxAnswer {
  const char* name;
  Event event;
};

// The window is left unset, since AnswerBox fills in the box's id once it is known.
Event Key(backend::Key key) {
  Event e;
  e.kind = EventKind::KeyDown;
  e.key = key;
  return e;
}

TEST_F(ApplicationTest, TheMessageBoxEndsOnEnterEscapeSpaceTheCloseButtonAndAClickOnOk) {
  Event close;
  close.kind = EventKind::CloseRequest;
  for (const Event& answer :
       {Key(backend::Key::Enter), Key(backend::Key::Escape), Key(backend::Key::Space), close}) {
    AnswerBox(answer);
    // The box has only an OK button, so Escape and the close button also return IDOK.
    EXPECT_EQ(Application.MessageBox("Text", "Caption", MB_OK | MB_ICONERROR), IDOK);
    EXPECT_TRUE(Machine().LastWindow(WindowRole::Dialog)->destroyed);
  }
}

TEST_F(ApplicationTest, TheMessageBoxStaysUpThroughTabTheArrowsAndKeyReleases) {
  Event up = Key(backend::Key::Enter);
  up.kind = EventKind::KeyUp;
  std::vector<Event> keys = {Key(backend::Key::Tab), Key(backend::Key::Down), up,
                             Key(backend::Key::Enter)};
  std::size_t given = 0;
  // Sends one key per idle call, so each is handled before the next is sent. If Tab, Down or the
  // release of Enter ended the box, given would stop short of 4.
  Machine().onIdle = [&] {
    const auto* box = Machine().LastWindow(WindowRole::Dialog);
    if (!box || box->destroyed || given == keys.size()) return;
    keys[given].window = box->id;
    Machine().PushEvent(keys[given++]);
  };
  EXPECT_EQ(Application.MessageBox("Text", "Caption", MB_OK), IDOK);
  // The hook refers to local variables and must not outlive them.
  Machine().onIdle = nullptr;
  EXPECT_EQ(given, keys.size());  // only the last one, Enter, ended it
}

// Finds the OK button by its pixels: the black frame of the default button.
std::pair<int, int> OkButtonCentre(const backend::headless::WindowState& box) {
  // Looks for the lower left corner of a black frame 75 pixels wide and 23 high: the pixel itself,
  // the one 74 to its right and the one 22 above must all be black. The centre is then 37 to the
  // right and 11 up. Searching from the bottom row upwards meets the button before the text above
  // it.
  for (int y = box.height - 1; y >= 0; --y)
    for (int x = 0; x < box.width; ++x)
      if (box.PixelAt(x, y) == 0 && box.PixelAt(x + 74, y) == 0 && box.PixelAt(x, y - 22) == 0)
        return {x + 37, y - 11};
  // The caller checks for a negative x to report that no button was found.
  return {-1, -1};
}

TEST_F(ApplicationTest, AClickOnOkEndsTheBoxAndAPressDraggedOffItDoesNot) {
  int step = 0;
  Machine().onIdle = [&step] {
    const auto* box = Machine().LastWindow(WindowRole::Dialog);
    if (!box || box->destroyed) return;
    const auto [x, y] = OkButtonCentre(*box);
    ASSERT_GE(x, 0) << "no OK button drawn";
    Event e;
    e.window = box->id;
    e.x = x;
    e.y = y;
    switch (step++) {
      case 0:  // press on OK, release beside the box: not a click
        e.kind = EventKind::MouseDown;
        break;
      case 1:
        e.kind = EventKind::MouseUp;
        // Only x is moved, to the left of the box, so the release misses the button that was
        // pressed.
        e.x = -5;
        break;
      case 2:
        e.kind = EventKind::MouseDown;
        break;
      case 3:
        e.kind = EventKind::MouseUp;
        break;
      default:
        FAIL() << "the box did not end on the click";
    }
    Machine().PushEvent(e);
  };
  Application.MessageBox("Text", "Message", MB_OK | MB_ICONERROR);
  // A count of 2 would mean that the dragged press had ended the box; 4 means that the full click
  // was needed.
  EXPECT_EQ(step, 4);
}

TEST_F(ApplicationTest, InputMadeOnTheMainWindowWhileTheBoxIsUpIsDiscardedButExposesRepaint) {
  Create();
  form->OnClose = [](TObject*, TCloseAction&) { ++TTestForm::closes; };
  form->Show();
  const auto* shown = Machine().LastWindow(WindowRole::Main);
  // Copied now, because shown points at the live record.
  const int presents = shown->presents;
  Machine().onIdle = [&] {
    const auto* box = Machine().LastWindow(WindowRole::Dialog);
    Event e;
    e.window = form->WindowId();
    e.kind = EventKind::CloseRequest;
    Machine().PushEvent(e);
    e.kind = EventKind::Expose;
    Machine().PushEvent(e);
    // Enter goes in last: the close request and the expose must be handled while the box is still
    // up.
    e.window = box->id;
    e.kind = EventKind::KeyDown;
    e.key = backend::Key::Enter;
    Machine().PushEvent(e);
    Machine().onIdle = nullptr;
  };
  Application.MessageBox("Text", "Message", MB_OK);
  EXPECT_EQ(TTestForm::closes, 0);
  EXPECT_GT(shown->presents, presents);
  // Runs the application to its end, so that the form made here is destroyed.
  CloseMainAndRun();
}

}  // namespace
