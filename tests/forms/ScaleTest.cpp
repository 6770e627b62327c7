// The menu at the desktop's scale: the window as many times larger, centred, its pictures
// enlarged in place, the pointer taken back to the menu's units, the hint and the program's
// own pointer shapes as many times larger.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/FancyButton.h"
#include "platform/forms/Application.h"
#include "platform/forms/HintWindow.h"
#include "platform/forms/Image.h"
#include "platform/forms/MenuScale.h"
#include "tests/forms/PointerTesting.h"
#include "tests/support/Environment.h"

namespace {

constexpr std::uint32_t kRed = 0xFF0000, kSilver = 0xC0C0C0;

// The desktop at a scale, and DISCMENU_SCALE as given, for the test's length.
class Desktop {
 public:
  explicit Desktop(int per96, const char* own = nullptr) {
    Machine().desktopScale = per96;
    SetEnvironmentValue("DISCMENU_SCALE", own);
    ForgetMenuScale();
  }
  ~Desktop() {
    Machine().desktopScale = 96;
    SetEnvironmentValue("DISCMENU_SCALE", nullptr);
    ForgetMenuScale();
  }
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;
};

// A centred form of 200 by 150 with a red button of 120 by 40 at (10, 10).
struct Menu {
  Menu() : form(std::make_unique<TForm>(nullptr)) {
    form->SetClientWidth(200);
    form->SetClientHeight(150);
    form->Position = poScreenCenter;
    button = new TFancyButton(form.get());
    button->SetParent(form.get());
    button->SetBounds(10, 10, 0, 0);
    const TPicture red = SolidPicture(120, 40, kRed);
    button->SetBitmapNormal(&red);
    button->SetAutoSize(true);
    button->Hint = "Read me";
    button->SetShowHint(true);
    button->OnClick = [this](TObject*) { ++clicks; };
    form->Show();
  }
  const backend::headless::WindowState& Window() const {
    return *Machine().FindWindow(form->WindowId());
  }

  std::unique_ptr<TForm> form;
  TFancyButton* button = nullptr;
  int clicks = 0;
};

// A drawing of 30 by 20 that can be made at any size and never is: it notes each size it is
// asked for, and whether the form's window was made by then.
class NotedDrawing : public TGraphic {
 public:
  struct Asked {
    int width, height;
    bool windowMade;
  };
  NotedDrawing(const TForm& form, std::vector<Asked>& asked) : form_(form), asked_(asked) {}
  int Width() const override { return 30; }
  int Height() const override { return 20; }
  std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<NotedDrawing>(*this); }
  void LoadFromBytes(std::vector<std::uint8_t>) override {}
  const PixelImage* DrawnPixels() const override { return PixelsAtSize(Width(), Height()); }
  std::size_t MemoryBytes() const override { return 0; }
  bool DrawnAtAnySize() const override { return true; }
  const PixelImage* PixelsAtSize(int width, int height) const override {
    asked_.push_back({width, height, form_.WindowHandle() != nullptr});
    return nullptr;
  }

 private:
  const TForm& form_;
  std::vector<Asked>& asked_;
};

TEST(MenuAtScale, TheFirstFramesDrawingsAreAskedForAtItsSizeBeforeTheWindowIsMade) {
  for (const int per96 : {96, 144}) {
    const Desktop desktop(per96);
    TForm form(nullptr);
    form.SetClientWidth(200);
    form.SetClientHeight(150);
    auto* image = new TImage(&form);
    image->SetParent(&form);
    image->SetBounds(5, 5, 30, 20);
    std::vector<NotedDrawing::Asked> asked;
    const NotedDrawing drawing(form, asked);
    image->Picture()->SetGraphic(&drawing);
    form.Show();
    // At 1.5 its edges at 7.5 and 52.5 across, 7.5 and 37.5 down: 8 to 53, 8 to 38.
    const int width = per96 == 96 ? 30 : 45, height = per96 == 96 ? 20 : 30;
    ASSERT_EQ(asked.size(), 2u) << per96;
    EXPECT_EQ(asked[0].width, width) << per96;
    EXPECT_EQ(asked[0].height, height) << per96;
    EXPECT_FALSE(asked[0].windowMade) << per96;
    EXPECT_EQ(asked[1].width, width) << per96;
    EXPECT_TRUE(asked[1].windowMade) << per96;
  }
}

TEST(MenuAtScale, TheWindowGrowsCentredAndItsButtonIsShownAndClickedWhereItGrew) {
  // 1.5: the button's edges at 15 and 195 across, 15 and 75 down.
  const struct {
    int per96, width, height, right, bottom;
  } cases[] = {{96, 200, 150, 130, 50}, {144, 300, 225, 195, 75}, {192, 400, 300, 260, 100}};
  for (const auto& c : cases) {
    const Desktop desktop(c.per96);
    Menu menu;
    const auto& window = menu.Window();
    EXPECT_EQ(window.width, c.width) << c.per96;
    EXPECT_EQ(window.height, c.height) << c.per96;
    EXPECT_EQ(window.left, (1024 - c.width) / 2) << c.per96;
    EXPECT_EQ(window.top, (768 - c.height) / 2) << c.per96;
    const int left = c.width / 20;  // the button's left and top edges: 10 in the menu's units
    EXPECT_EQ(window.PixelAt(left - 1, left), kSilver) << c.per96;
    EXPECT_EQ(window.PixelAt(left, left), kRed) << c.per96;
    EXPECT_EQ(window.PixelAt(c.right - 1, c.bottom - 1), kRed) << c.per96;
    EXPECT_EQ(window.PixelAt(c.right, c.bottom - 1), kSilver) << c.per96;
    // The last screen pixel of the button takes the click; the next one does not.
    const std::string edge = std::to_string(c.right - 1) + "," + std::to_string(c.bottom - 1);
    const std::string past = std::to_string(c.right) + "," + std::to_string(c.bottom - 1);
    Play(*menu.form, "m " + edge + ";d " + edge + ";u " + edge);
    Play(*menu.form, "d " + edge + ";m " + past + ";u " + past);
    EXPECT_EQ(menu.clicks, 1) << c.per96;
  }
}

TEST(MenuAtScale, TheProgramsOwnScaleComesBeforeTheDesktopsAndBadValuesCountAsOne) {
  const struct {
    int desktop;
    const char* own;
    int per96;
    bool said;
  } cases[] = {{192, nullptr, 192, false}, {192, "1.5", 144, false}, {96, "3", 288, false},
               {192, "1", 96, false},      {192, "0", 96, true},     {192, "-1", 96, true},
               {192, "x2", 96, true},      {96, "100", 768, true}};
  for (const auto& c : cases) {
    const Desktop desktop(c.desktop, c.own);
    testing::internal::CaptureStderr();
    EXPECT_EQ(MenuScale().per96, c.per96) << (c.own ? c.own : "unset");
    EXPECT_EQ(MenuScale().per96, c.per96);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.find("DISCMENU_SCALE=") != std::string::npos, c.said) << said;
    EXPECT_EQ(said.find('\n'), said.rfind('\n')) << "said once: " << said;
  }
}

TEST(MenuAtScale, TheHintAndThePointersShapeAreTwiceTheirSize) {
  const Desktop desktop(192);
  Menu menu;
  Play(*menu.form, "m 40,40;t 1000");
  const auto* tip = Machine().LastWindow(backend::WindowRole::Tooltip);
  ASSERT_NE(tip, nullptr);
  ASSERT_FALSE(tip->destroyed);
  const backend::Size box = HintBoxSize("Read me", 1024, TScale{192});
  EXPECT_EQ(tip->width, 2 * box.width);
  EXPECT_EQ(tip->height, 2 * HintBoxSize("Read me", 1024).height);
  EXPECT_EQ(tip->PixelAt(1, 1), 0x000000u);  // the frame line, two pixels wide
  const auto* shape =
      static_cast<const backend::headless::HeadlessCursor*>(Machine().cursorInForce);
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->shape.width, 64);
  EXPECT_EQ(shape->shape.height, 64);
  EXPECT_EQ(shape->shape.hotX % 2, 0);
}

TEST(MenuAtScale, OnAMonitorOfAnotherScaleTheMenuIsDrawnAtItsScaleWhereTheSystemPutsIt) {
  const struct {
    const char* own;
    int per96, width;
  } cases[] = {{nullptr, 192, 400}, {"1", 96, 200}};
  for (const auto& c : cases) {
    const Desktop desktop(96, c.own);
    Menu menu;
    Play(*menu.form, "m 40,40;t 1000");
    ASSERT_NE(Machine().LastWindow(backend::WindowRole::Tooltip), nullptr);
    backend::Event moved{backend::EventKind::ScaleChanged, menu.form->WindowId()};
    moved.scalePer96 = 192;
    moved.x = 30;
    moved.y = 40;
    Application.Dispatch(moved);
    const auto& window = menu.Window();
    EXPECT_EQ(window.width, c.width) << c.per96;
    EXPECT_EQ(window.height, c.width * 3 / 4) << c.per96;
    EXPECT_EQ(window.left, 30);
    EXPECT_EQ(window.top, 40);
    EXPECT_TRUE(Machine().LastWindow(backend::WindowRole::Tooltip)->destroyed);
    // The button's right edge, 130 in the menu's units; the click and the finger at the scale.
    const int right = 130 * c.per96 / 96;
    EXPECT_EQ(window.PixelAt(right - 1, 20), kRed) << c.per96;
    EXPECT_EQ(window.PixelAt(right, 20), kSilver) << c.per96;
    const std::string edge = std::to_string(right - 1) + ",20";
    Play(*menu.form, "m " + edge + ";d " + edge + ";u " + edge);
    EXPECT_EQ(menu.clicks, 1) << c.per96;
    const auto* shape =
        static_cast<const backend::headless::HeadlessCursor*>(Machine().cursorInForce);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->shape.width, 32 * c.per96 / 96);
  }
}

}  // namespace
