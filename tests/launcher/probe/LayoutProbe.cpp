// The launcher's window built on the headless backend from the configuration in this
// program's own folder, as the main block builds it. The tests copy this program into a
// disc folder of their own; it prints what the window holds, one "key value" line each, and
// leaves the shown window's pixels in window.ppm beside itself.
#include <cstdio>
#include <fstream>
#include <string>

#include "controls/FancyButton.h"
#include "launcher/MainWindow.h"
#include "launcher/ProgramFolder.h"
#include "platform/backend/headless/Headless.h"
#include "platform/backend/headless/HeadlessAudio.h"
#include "platform/forms/Application.h"

namespace {

using backend::WindowRole;
using backend::headless::WindowState;

backend::headless::HeadlessBackend& Machine() {
  return backend::headless::Instance();
}

void Line(const std::string& key, const std::string& value) {
  std::printf("%s %s\n", key.c_str(), value.c_str());
}

std::string Bounds(const TControl& c) {
  return std::to_string(c.Left()) + " " + std::to_string(c.Top()) + " " +
         std::to_string(c.Width()) + " " + std::to_string(c.Height());
}

std::string PictureSize(const TPicture& p) {
  if (!p.HasImage()) return "none";
  return std::to_string(p.Width()) + "x" + std::to_string(p.Height());
}

std::string Hex(std::int32_t value) {
  char text[9];
  std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(value));
  return text;
}

// The sounds played so far, named as the configuration names them.
void PrintPlayed(const std::string& key) {
  const std::string folder = ProgramFolder();
  std::string list;
  for (const auto& sound : backend::headless::AudioDevice().played) {
    std::string name = sound.path;
    if (name.starts_with(folder)) name.erase(0, folder.size());
    list += name + (sound.waitedFor ? ":sync " : ":async ");
  }
  Line(key, list);
}

// Answers the error box with Enter once it is up, keeping what it said.
void AnswerErrorBox() {
  Machine().onIdle = [] {
    const WindowState* box = Machine().LastWindow(WindowRole::Dialog);
    if (!box || box->destroyed) return;
    Line("box.caption", box->caption);
    Line("box.text", box->text);
    backend::Event enter;
    enter.kind = backend::EventKind::KeyDown;
    enter.key = backend::Key::Enter;
    enter.window = box->id;
    Machine().PushEvent(enter);
    Machine().onIdle = nullptr;
  };
}

void PrintWindow(const TMainWindow& w) {
  Line("caption", w.Caption());
  Line("client", std::to_string(w.ClientWidth()) + " " + std::to_string(w.ClientHeight()));
  const TPanel& p = *w.Panel1;
  Line("panel", Bounds(p));
  Line("panel.client", std::to_string(p.ClientWidth()) + " " + std::to_string(p.ClientHeight()));
  Line("panel.frame", std::to_string(p.BorderStyle()) + " " + std::to_string(p.BevelWidth()) + " " +
                          std::to_string(p.BorderWidth()) + " " + std::to_string(p.BevelOuter()) +
                          " " + std::to_string(p.BevelInner()));
  Line("panel.color", Hex(p.Color()));
  Line("banner", Bounds(*w.BannerBMP));
  Line("logo", Bounds(*w.LogoBMP));
  Line("sound.start", w.SoundStart());
  Line("sound.end", w.SoundEnd());
  Line("buttons", std::to_string(w.ButtonList().size()));
  int n = 0;
  for (const auto& info : w.ButtonList()) {
    const TFancyButton& b = *info->Button;
    const std::string key = "button" + std::to_string(++n);
    Line(key, Bounds(b));
    Line(key + ".parent", b.Parent() == w.Panel1 ? "Panel1" : "other");
    Line(key + ".pictures", PictureSize(*b.BitmapNormal()) + " " + PictureSize(*b.BitmapOver()) +
                                " " + PictureSize(*b.BitmapClick()));
    Line(key + ".hint", b.Hint + "|" +
                            (b.ParentShowHint() ? "parent"
                             : b.ShowHint()     ? "on"
                                                : "off"));
    Line(key + ".actions", info->Open + "|" + info->OpenAlt);
    Line(key + ".sounds", info->SoundClick + "|" + info->SoundEnter + "|" + info->SoundExit);
    Line(key + ".bound", std::string(b.OnClick ? "click" : "-") +
                             (b.OnMouseEnter() ? " enter" : " -") +
                             (b.OnMouseExit() ? " exit" : " -"));
  }
}

void WritePixels(const WindowState& window) {
  std::ofstream out(ProgramFolder() + "window.ppm", std::ios::binary);
  out << "P6\n" << window.width << " " << window.height << "\n255\n";
  for (int y = 0; y < window.height; ++y)
    for (int x = 0; x < window.width; ++x) {
      const std::uint32_t pixel = window.PixelAt(x, y);
      const char rgb[3] = {char(pixel >> 16), char(pixel >> 8), char(pixel)};
      out.write(rgb, 3);
    }
}

}  // namespace

int main() {
  AnswerErrorBox();
  Application.Initialize();
  Application.Title = "Installer";
  Application.CreateForm(MainWindow);
  PrintWindow(*MainWindow);
  PrintPlayed("played.created");
  // Shown by the message loop, then closed at once as a window manager would close it.
  backend::Event close;
  close.kind = backend::EventKind::CloseRequest;
  Machine().PushEvent(close);
  Application.Run();
  const WindowState* shown = Machine().LastWindow(WindowRole::Main);
  if (!shown) return 1;
  Line("window", std::to_string(shown->left) + " " + std::to_string(shown->top) + " " +
                     std::to_string(shown->width) + " " + std::to_string(shown->height));
  PrintPlayed("played.closed");
  WritePixels(*shown);
  return 0;
}
