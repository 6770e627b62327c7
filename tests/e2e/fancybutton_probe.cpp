// Two picture buttons on a form at a fixed place, for the end-to-end test: A at (20, 20) and
// B right below it at (20, 60), both 120 by 40, each in one plain colour per state. Their
// events are written to standard output, one a line ("enter A", "click B", ...).
#include <cstdio>
#include <string>

#include "controls/FancyButton.h"
#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/graphics/Bitmap.h"

namespace {

TPicture Solid(std::uint32_t rgb) {
  PixelImage pixels(120, 40, PixelFormat::Rgb24);
  for (std::size_t i = 0; i < pixels.PixelCount(); ++i) pixels.Data()[i] = kOpaque | rgb;
  const TBitmap bitmap(std::move(pixels));
  TPicture picture;
  picture.SetGraphic(&bitmap);
  return picture;
}

void Report(const std::string& what, const std::string& name) {
  std::printf("%s %s\n", what.c_str(), name.c_str());
  std::fflush(stdout);
}

class TProbeForm : public TForm {
 public:
  explicit TProbeForm(TComponent* AOwner) : TForm(AOwner) {
    SetPlace(100, 100);
    SetClientWidth(300);
    SetClientHeight(200);
    SetCaption("Fancy button probe");
    Add("A", 20, 0xD02020, 0x20D020, 0x2020D0, "Install the program|Copies the files");
    Add("B", 60, 0x802020, 0x208020, 0x202080, "Read me");
  }

 private:
  void Add(const std::string& name, int top, std::uint32_t normal, std::uint32_t over,
           std::uint32_t click, const std::string& hint) {
    auto* button = new TFancyButton(this);
    button->SetParent(this);
    button->SetLeft(20);
    button->SetTop(top);
    *button->BitmapNormal() = Solid(normal);
    *button->BitmapOver() = Solid(over);
    *button->BitmapClick() = Solid(click);
    button->SetAutoSize(true);
    button->Hint = hint;
    button->SetShowHint(true);
    button->SetOnMouseEnter([name](TObject*) { Report("enter", name); });
    button->SetOnMouseExit([name](TObject*) { Report("exit", name); });
    button->OnClick = [name](TObject*) { Report("click", name); };
    button->OnDblClick = [name](TObject*) { Report("dblclick", name); };
    button->OnMouseDown = [name](TObject*, TMouseButton which, TShiftState shift, int, int) {
      Report(std::string(which == mbLeft ? "" : "r") + (shift & ssDouble ? "down2" : "down"), name);
    };
    button->OnMouseUp = [name](TObject*, TMouseButton which, TShiftState, int, int) {
      Report(which == mbLeft ? "up" : "rup", name);
    };
  }
};

}  // namespace

int main() {
  Application.Initialize();
  Application.Title = "FancyProbe";
  TProbeForm* form = nullptr;
  Application.CreateForm(form);
  Application.Run();
  return 0;
}
