// The message box: a modal dialog of our own. While it is up the other
// windows are repainted when exposed, and input made on them is discarded. It is laid out in
// the menu's units and shown at the application's scale, as the menu is.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/forms/MenuScale.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/CanvasText.h"
#include "platform/graphics/linux/ErrorSign.h"
#include "platform/system/Text.h"

namespace {

constexpr TColor kFace = 0xC0C0C0;
constexpr TColor kHighlight = 0xFFFFFF;
constexpr TColor kShadow = 0x808080;
constexpr TColor kDarkShadow = 0x000000;
constexpr int kMargin = 12;
constexpr int kIconSize = 32;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kLineHeight = 13;

// Splits the text into lines no wider than maxWidth: at line breaks, then between words,
// and inside a word that alone is too wide.
std::vector<std::string> WrapText(const std::string& text, double maxWidth, TScale scale) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // With <=, empty text still gives one empty line, and a line break at the end gives an empty
  // last line.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string paragraph = text.substr(start, end - start);
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
    start = end + 1;
    std::string line;
    std::size_t i = 0;
    while (i < paragraph.size()) {
      std::size_t wordEnd = paragraph.find(' ', i);
      if (wordEnd == std::string::npos) wordEnd = paragraph.size();
      const std::string word = paragraph.substr(i, wordEnd - i);
      const std::string candidate = line.empty() ? word : line + " " + word;
      if (UiTextWidth(candidate, scale) <= maxWidth) {
        line = candidate;
        // Steps over one space. A further space makes an empty word, which keeps the gap inside a
        // line, while spaces that begin a line are dropped.
        i = wordEnd + 1;
        continue;
      }
      // The line is full: i stays put, so the same word is tried again on an empty line.
      if (!line.empty()) {
        lines.push_back(line);
        line.clear();
        continue;
      }
      // One word wider than a line: break it between characters (UTF-8 aware).
      std::size_t cut = i + 1;
      // Grows the piece by whole characters while it fits. At least one is taken however narrow
      // the line, so the outer loop moves on each time.
      while (cut < wordEnd) {
        std::size_t next = cut + 1;
        while (next < wordEnd && (static_cast<unsigned char>(paragraph[next]) & 0xC0) == 0x80)
          ++next;
        if (UiTextWidth(paragraph.substr(i, next - i), scale) > maxWidth) break;
        cut = next;
      }
      while (cut < wordEnd && (static_cast<unsigned char>(paragraph[cut]) & 0xC0) == 0x80) ++cut;
      lines.push_back(paragraph.substr(i, cut - i));
      // The rest of the word is measured afresh and may share its line with the words after it.
      i = cut;
    }
    // Also pushed when empty, which keeps blank lines between paragraphs.
    lines.push_back(line);
  }
  return lines;
}

// Edges one pixel wide at the scale of 1. The bottom and right are drawn last, so the top-right
// and bottom-left corners take bottomRight.
void DrawBevel(TCanvas& canvas, const TRect& r, TColor topLeft, TColor bottomRight) {
  canvas.FillRect({r.Left, r.Top, r.Right, r.Top + 1}, topLeft);
  canvas.FillRect({r.Left, r.Top, r.Left + 1, r.Bottom}, topLeft);
  canvas.FillRect({r.Left, r.Bottom - 1, r.Right, r.Bottom}, bottomRight);
  canvas.FillRect({r.Right - 1, r.Top, r.Right, r.Bottom}, bottomRight);
}

// Serves for one showing: Run measures, makes the window and handles events itself until done_ is
// set. The window goes with the object.
class MessageDialog {
 public:
  MessageDialog(const std::string& text, const std::string& caption, unsigned flags)
      : text_(DesktopText(text)), caption_(DesktopText(caption)), icon_((flags & 0xF0) != 0) {}

  void Run() {
    auto& machine = backend::Current();
    // The error box of a form being built comes before any window of the application: the
    // window system takes the application's name from it.
    machine.SetApplicationName(Application.Title);
    // Must be known before Layout, which measures the text at this scale.
    scale_ = MenuScale();
    Layout(machine.ScreenSize());
    backend::WindowParams params;
    params.caption = caption_;
    params.text = text_;
    params.role = backend::WindowRole::Dialog;
    const TForm* owner = Application.MainForm;
    // A main form that is not showing cannot own the box; 0 is passed instead.
    params.owner = owner && owner->Showing() ? owner->WindowId() : 0;
    params.width = static_cast<int>(scale_.ToScreen(width_));
    params.height = static_cast<int>(scale_.ToScreen(height_));
    params.left = left_;
    params.top = top_;
    params.scalePer96 = scale_.per96;
    window_ = machine.CreateWindow(params);
    // Without a window no event could set done_, so waiting would never end.
    if (!window_) return;
    Paint();
    window_->Show();
    while (!done_) {
      // WaitEvent may come back with nothing; the loop then just waits again.
      if (const auto event = machine.WaitEvent(-1)) Handle(*event);
    }
  }

 private:
  void Layout(backend::Size screen) {
    const int screenWidth = static_cast<int>(scale_.FromScreen(screen.width));
    // Half the screen less the margins, within limits: a screen 800 units wide gives 400 - 24 =
    // 376, one of 1920 gives 936, cut to 480.
    const double maxWidth = std::clamp(screenWidth / 2 - 2 * kMargin, 200, 480);
    lines_ = WrapText(text_, maxWidth, scale_);
    double widest = 0;
    for (const auto& line : lines_) widest = std::max(widest, UiTextWidth(line, scale_));

    textLeft_ = kMargin + (icon_ ? kIconSize + kMargin : 0);
    const int textHeight = static_cast<int>(lines_.size()) * kLineHeight;
    // The text is centred against the icon when it is the shorter: two lines take 26 units beside
    // an icon of 32, so textTop_ is 12 + 3 = 15 and height_ is 12 + 32 + 12 + 23 + 12 = 91.
    const int bodyHeight = std::max(textHeight, icon_ ? kIconSize : 0);
    textTop_ = kMargin + (bodyHeight - textHeight) / 2;
    // Rounded up so that the widest line is not cut. The least width is 75 + 24 + 60 = 159,
    // whatever the text.
    width_ = std::max(textLeft_ + static_cast<int>(std::ceil(widest)) + kMargin,
                      kButtonWidth + 2 * kMargin + 60);
    height_ = kMargin + bodyHeight + kMargin + kButtonHeight + kMargin;
    // Both sums have the same parity, so the halves stay exactly kButtonWidth apart: a width of
    // 160 gives 42 and 117.
    button_ = {(width_ - kButtonWidth) / 2, height_ - kMargin - kButtonHeight,
               (width_ + kButtonWidth) / 2, height_ - kMargin};
    // Centred in screen pixels, unlike the sizes above. A box larger than the screen starts at 0,
    // so its top-left corner stays in view.
    left_ =
        static_cast<int>(std::max<std::int64_t>((screen.width - scale_.ToScreen(width_)) / 2, 0));
    top_ =
        static_cast<int>(std::max<std::int64_t>((screen.height - scale_.ToScreen(height_)) / 2, 0));
  }

  void Paint() {
    const backend::PixelBuffer buffer = window_->Surface();
    // No pixels to draw on: this paint is skipped, and a later Expose tries again.
    if (!buffer.pixels) return;
    {
      TCanvas canvas(buffer, scale_);
      canvas.FillRect({0, 0, width_, height_}, kFace);
      if (icon_) DrawErrorSign(canvas, kMargin, kMargin, kIconSize);
      // The baseline lies 10 units below the top of each line of 13.
      for (std::size_t i = 0; i < lines_.size(); ++i)
        DrawUiText(canvas, textLeft_, textTop_ + static_cast<double>(i) * kLineHeight + 10,
                   lines_[i], clBlack);
      PaintButton(canvas);
    }
    window_->Present();
  }

  void PaintButton(TCanvas& canvas) {
    const TRect& r = button_;
    // The default button: a black frame around the usual raised face.
    DrawBevel(canvas, r, kDarkShadow, kDarkShadow);
    const TRect face{r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
    if (pressed_) {
      DrawBevel(canvas, face, kShadow, kShadow);
    } else {
      DrawBevel(canvas, face, kHighlight, kDarkShadow);
      DrawBevel(canvas, {face.Left + 1, face.Top + 1, face.Right - 1, face.Bottom - 1}, kFace,
                kShadow);
    }
    // The label moves right and down by one unit with the press.
    const int shift = pressed_ ? 1 : 0;
    DrawUiText(canvas, r.Left + (r.Width() - UiTextWidth("OK", scale_)) / 2 + shift,
               r.Top + r.Height() / 2 + 4 + shift, "OK", clBlack);
  }

  // At a place in the window's pixels.
  bool OnButton(int px, int py) const {
    // Events come in pixels while button_ is in units, so the place is converted before it is
    // compared.
    const std::int64_t x = scale_.FromScreen(px), y = scale_.FromScreen(py);
    return x >= button_.Left && x < button_.Right && y >= button_.Top && y < button_.Bottom;
  }

  void Handle(const backend::Event& event) {
    // The program is asked to end: the box goes, and the main form closes after it.
    if (event.kind == backend::EventKind::CloseRequest && event.window == 0) {
      // This loop has already taken the request, so it is posted anew for the application to act
      // on.
      Application.PostCloseRequest();
      done_ = true;
      return;
    }
    // Events of other windows end here, so their clicks and keys never reach the switch below.
    if (event.window != window_->Id()) {
      Application.RepaintExposed(event);
      return;
    }
    switch (event.kind) {
      case backend::EventKind::Expose:
        Paint();
        break;
      case backend::EventKind::CloseRequest:
        done_ = true;
        break;
      case backend::EventKind::KeyDown:
        // OK is the only answer, so Escape closes the box just as Enter and Space do.
        if (event.key == backend::Key::Enter || event.key == backend::Key::Escape ||
            event.key == backend::Key::Space)
          done_ = true;
        break;
      case backend::EventKind::MouseDown:
        if (event.button == backend::MouseButton::Left && OnButton(event.x, event.y)) {
          pressed_ = tracking_ = true;
          Paint();
        }
        break;
      case backend::EventKind::MouseMove:
        // While the button is held, pressed_ follows the pointer on and off OK; it is repainted
        // only when that changes.
        if (tracking_ && pressed_ != OnButton(event.x, event.y)) {
          pressed_ = !pressed_;
          Paint();
        }
        break;
      case backend::EventKind::MouseUp:
        if (event.button != backend::MouseButton::Left || !tracking_) break;
        tracking_ = false;
        // Letting go off the button cancels the press, and the box stays.
        done_ = OnButton(event.x, event.y);
        pressed_ = false;
        if (!done_) Paint();
        break;
      default:
        break;
    }
  }

  std::string text_;
  std::string caption_;
  bool icon_;
  TScale scale_;
  std::vector<std::string> lines_;
  // The sizes and the text's place are in the menu's units; left_ and top_ are in screen pixels.
  int width_ = 0, height_ = 0, left_ = 0, top_ = 0, textLeft_ = 0, textTop_ = 0;
  TRect button_;
  bool pressed_ = false;
  // The left button went down on OK and has not come up yet; pressed_ may be false meanwhile, with
  // the pointer elsewhere.
  bool tracking_ = false;
  bool done_ = false;
  std::unique_ptr<backend::Window> window_;
};

}  // namespace

int TApplication::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
  // The temporary dies at the end of this statement, so the window is gone before the caller goes
  // on.
  MessageDialog(text, caption, flags).Run();
  return IDOK;
}
