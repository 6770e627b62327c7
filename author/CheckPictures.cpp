// Pictures and the colour: what fails to load, with the error box the menu shows for it,
// and metafiles whose size comes out far from their drawing's.
#include <cmath>
#include <cstring>
#include <map>

#include "author/Check.h"
#include "author/Names.h"
#include "platform/forms/Application.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Picture.h"
#include "platform/system/Exception.h"
#include "platform/system/TextCase.h"

namespace {

struct TLoaded {
  std::optional<std::string> Error;  // the error box's text
  int Width = 0, Height = 0;
};

// One load of each picture file.
const TLoaded& Load(const std::string& Path) {
  static std::map<std::string, TLoaded> loaded;
  const auto found = loaded.find(Path);
  if (found != loaded.end()) return found->second;
  TLoaded result;
  try {
    TPicture picture;
    picture.LoadFromFile(Path);
    result.Width = picture.Width();
    result.Height = picture.Height();
  } catch (const std::exception& error) {
    result.Error = ErrorBoxText(error.what());
  }
  return loaded.emplace(Path, result).first->second;
}

// The colour as the menu converts it; the error box's text when it cannot be.
std::optional<std::string> ColorError(std::string Value) {
  if (Value[0] == '$') Value.erase(0, 1);
  if (Value.size() < 8) Value.insert(0, 8 - Value.size(), '0');
  try {
    StringToColor("$" + Value);
  } catch (const std::exception& error) {
    return ErrorBoxText(error.what());
  }
  return std::nullopt;
}

struct TStep {
  const TReadValue* Value;
  std::optional<std::string> Error;
};

// The loads and the conversion the menu makes, in its order, up to the buttons' end.
std::vector<TStep> StepsOf(const TDisc& Disc, const TMenuReading& Reading) {
  std::vector<TStep> steps;
  const auto picture = [&](const TReadValue& v) {
    if (v.Value.empty()) return;
    const TResolvedName name = ResolveName(Disc.Folder, v.Value);
    if (name.Match == TNameMatch::Missing || name.Folder) return;
    steps.push_back({&v, Load(Disc.Path(v.Value)).Error});
  };
  const TReadValue& color = Reading.Setting(key::Color.Name);
  if (!color.Value.empty()) steps.push_back({&color, ColorError(color.Value)});
  picture(Reading.Setting(key::BannerGraphic.Name));
  picture(Reading.Setting(key::Logo.Name));
  for (const TButtonReading& button : Reading.Buttons)
    for (const TConfigKey& each : {key::Graphic, key::GraphicOver, key::GraphicClick})
      picture(button.Get(each.Name));
  return steps;
}

std::int32_t ReadS32(const unsigned char* p) {
  std::int32_t value;
  std::memcpy(&value, p, 4);
  return value;
}

// An enhanced metafile's frame, in millimetres, and the dots per inch of the device it
// records; nothing when it is no such file.
struct TEmfFrame {
  double Width = 0, Height = 0, Dpi = 0;
};

std::optional<TEmfFrame> ReadEmfFrame(const std::string& Path) {
  FILE* file = std::fopen(Path.c_str(), "rb");
  if (!file) return std::nullopt;
  unsigned char header[88];
  const std::size_t got = std::fread(header, 1, sizeof header, file);
  std::fclose(file);
  if (got < sizeof header || ReadS32(header) != 1) return std::nullopt;
  const std::int32_t pixels = ReadS32(header + 72), millimetres = ReadS32(header + 80);
  if (pixels <= 0 || millimetres <= 0) return std::nullopt;
  return TEmfFrame{(double(ReadS32(header + 32)) - ReadS32(header + 24)) / 100,
                   (double(ReadS32(header + 36)) - ReadS32(header + 28)) / 100,
                   pixels * 25.4 / millimetres};
}

// The drawing's size is its frame on a screen of 96 dots per inch, as drawing programs
// measure it; the menu shows it at the resolution it records instead. Only a picture that
// no common screen shows whole is reported: once the drawing has been scaled by the factor
// given, it shows at the size it was drawn at and the report goes, however large the
// resolution recorded.
constexpr double kScreenDpi = 96;
constexpr double kTolerance = 0.05;
constexpr int kCommonWidth = 1366, kCommonHeight = 768;

void CheckMetafile(const TDisc& Disc, const TReadValue& Value, const std::vector<TDay>& Days,
                   TDayFindings& Findings) {
  if (!SameText(PictureFileExtension(Value.Value), "emf")) return;
  const std::optional<TEmfFrame> frame = ReadEmfFrame(ResolveName(Disc.Folder, Value.Value).Path);
  if (!frame || frame->Width <= 0 || frame->Height <= 0) return;
  const TLoaded& loaded = Load(Disc.Path(Value.Value));
  const double drawnWidth = frame->Width * kScreenDpi / 25.4;
  const double drawnHeight = frame->Height * kScreenDpi / 25.4;
  const double factor = drawnWidth / loaded.Width;
  if (std::abs(factor - 1) <= kTolerance && std::abs(drawnHeight / loaded.Height - 1) <= kTolerance)
    return;
  if (loaded.Width <= kCommonWidth && loaded.Height <= kCommonHeight) return;
  char text[640];
  std::snprintf(text, sizeof text,
                "'%s' shows at %d by %d pixels, about %.1f times its drawing's %.0f by %.0f, as "
                "it records a %.0f dpi device, not a screen: scale the drawing by %.4f before "
                "exporting it, or export it as a bitmap of the size wanted",
                Value.Value.c_str(), loaded.Width, loaded.Height, 1 / factor, drawnWidth,
                drawnHeight, frame->Dpi, factor);
  Findings.Add(TSeverity::Warning, Value.Line, text, Days);
}

}  // namespace

void CheckPictures(const TDisc& Disc, const std::vector<TBuiltMenu>& Built, TReport& Report) {
  TDayFindings findings;
  for (std::size_t g = 0; g < Disc.Groups.size(); ++g) {
    const TDayGroup& group = Disc.Groups[g];
    bool stopped = false;
    for (const TStep& step : StepsOf(Disc, *group.Reading)) {
      const TReadValue& v = *step.Value;
      const std::string what =
          v.Key == "Color" ? "the colour '" + v.Value + "'" : "'" + v.Value + "' (" + v.Key + ")";
      if (!step.Error) {
        if (!stopped && v.Key != "Color") CheckMetafile(Disc, v, group.Days, findings);
        continue;
      }
      if (stopped) {
        findings.Add(TSeverity::Error, v.Line,
                     what + " cannot be loaded (\"" + *step.Error +
                         "\"); an earlier error stops the window before it",
                     group.Days);
        continue;
      }
      stopped = true;
      const std::string shown = Built[g].ErrorBox.value_or(*step.Error);
      findings.Add(TSeverity::Error, v.Line,
                   what + (v.Key == "Color" ? " is not hexadecimal" : " cannot be loaded") +
                       ": the menu shows the error box \"" + shown +
                       "\" and opens as far as it was built",
                   group.Days);
    }
  }
  findings.AddTo(Report);
}
