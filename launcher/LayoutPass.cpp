// The layout pass of FormCreate: the panel's frame and colour, the banner, the logo and the
// column of buttons, each step applied to the window in its turn, so that an error raised
// by a picture or the colour leaves the window as far as it was built.
#include "controls/FancyButton.h"
#include "launcher/ConfigWords.h"
#include "launcher/DatedLookups.h"
#include "launcher/MainWindow.h"
#include "launcher/ProgramFolder.h"
#include "platform/graphics/Color.h"
#include "platform/system/IniFile.h"
#include "platform/system/TextCase.h"
#include "platform/system/WindowsPath.h"

namespace {

std::string ReadSetting(const TIniFile& Ini, const TConfigKey& Key) {
  return ReadDatedString(Ini, kSettingsSection, Key.Name, "");
}

// Loads the picture when the name is not empty and names an existing file; true if so.
bool LoadPictureIfPresent(TPicture& Picture, const std::string& Name) {
  // An empty name would leave the folder's own path to test, so it is turned away first. A false
  // result leaves the picture as it was, which the callers here accept.
  if (Name.empty() || !FileExists(ProgramFolder() + Name)) return false;
  Picture.LoadFromFile(ProgramFolder() + Name);
  return true;
}

// "Raised" is tried first, then "Lowered"; anything else draws no bevel.
TPanelBevel BevelOf(const std::string& Value) {
  if (SameText(Value, word::Raised)) return bvRaised;
  if (SameText(Value, word::Lowered)) return bvLowered;
  return bvNone;
}

// All of a button's keys from one look at the file, where each key would take one: a button
// of nine keys looks at it once.
TButtonKeys ReadButtonKeys(const TIniFile& Ini, const std::string& Section) {
  std::vector<std::string> values =
      ReadDatedStrings(Ini, Section,
                       {key::Graphic.Name, key::GraphicOver.Name, key::GraphicClick.Name,
                        key::Hint.Name, key::Open.Name, key::OpenAlt.Name, key::SoundEnter.Name,
                        key::SoundExit.Name, key::SoundClick.Name});
  return {std::move(values[0]), std::move(values[1]), std::move(values[2]),
          std::move(values[3]), std::move(values[4]), std::move(values[5]),
          std::move(values[6]), std::move(values[7]), std::move(values[8])};
}

}  // namespace

void TMainWindow::ApplyClientSize(const TLayoutArithmetic& Layout) {
  SetClientWidth(Layout.ClientWidth);
  SetClientHeight(Layout.ClientHeight);
}

void TMainWindow::SetFrame(const TIniFile& Ini, TLayoutArithmetic& Layout) {
  const bool frameLine = SameText(ReadSetting(Ini, key::Border), word::On);
  Panel1->SetBorderStyle(frameLine ? bsSingle : bsNone);
  Layout.SetFrameLine(frameLine);
  Panel1->SetBevelWidth(
      ReadDatedInteger(Ini, kSettingsSection, key::BevelWidth.Name, kBevelWidthDefault));
  Panel1->SetBorderWidth(
      ReadDatedInteger(Ini, kSettingsSection, key::BorderWidth.Name, kBorderWidthDefault));
  const TPanelBevel outer = BevelOf(ReadSetting(Ini, key::OutsideBevel));
  if (outer != bvNone) Layout.AddBevel(Panel1->BevelWidth(), Panel1->BorderWidth());
  Panel1->SetBevelOuter(outer);
  const TPanelBevel inner = BevelOf(ReadSetting(Ini, key::InsideBevel));
  if (inner != bvNone) Layout.AddBevel(Panel1->BevelWidth(), Panel1->BorderWidth());
  Panel1->SetBevelInner(inner);
  Layout.SetInitialSize();
  ApplyClientSize(Layout);
}

// Brings the value to a $ and at least eight characters, so $FF goes in as $000000FF. An empty
// value keeps the colour the panel already has; one longer than eight is passed on whole.
void TMainWindow::SetPanelColor(const TIniFile& Ini) {
  std::string value = ReadSetting(Ini, key::Color);
  if (value.empty()) return;
  if (value[0] == '$') value.erase(0, 1);
  if (value.size() < 8) value.insert(0, 8 - value.size(), '0');
  Panel1->SetColor(StringToColor("$" + value));
}

void TMainWindow::PlaceBanner(const TIniFile& Ini, TLayoutArithmetic& Layout) {
  BannerBMP->SetLeft(Layout.Inset);
  BannerBMP->SetTop(Layout.Inset);
  LoadPictureIfPresent(*BannerBMP->Picture(), ReadSetting(Ini, key::BannerGraphic));
  Layout.AddBanner(BannerBMP->Width(), BannerBMP->Height());
  ApplyClientSize(Layout);
}

// Needs the banner in its final place and size: a banner with top 10 and height 60 puts the logo's
// top at 70.
void TMainWindow::PlaceLogo(const TIniFile& Ini, TLayoutArithmetic& Layout) {
  LogoBMP->SetLeft(BannerBMP->Left());
  LogoBMP->SetTop(Add32(BannerBMP->Top(), BannerBMP->Height()));
  LoadPictureIfPresent(*LogoBMP->Picture(), ReadSetting(Ini, key::Logo));
  Layout.AddLogo(BannerBMP->Width(), LogoBMP->Width(), LogoBMP->Height());
  ApplyClientSize(Layout);
}

// Sections count up from 1 and the first one that yields no button ends the loop, so with 1, 2 and
// 4 present the fourth is not reached.
void TMainWindow::CreateButtons(const TIniFile& Ini, TLayoutArithmetic& Layout) {
  Layout.StartColumn(BannerBMP->Height());
  TFancyButton* previous = nullptr;
  for (unsigned n = 1;
       CreateButton(Ini, kButtonSectionPrefix + std::to_string(n), Layout, previous); ++n) {
  }
}

bool TMainWindow::CreateButton(const TIniFile& Ini, const std::string& Section,
                               TLayoutArithmetic& Layout, TFancyButton*& Previous) {
  const TButtonKeys keys = ReadButtonKeys(Ini, Section);
  const std::string& graphic = keys.Graphic;
  if (graphic.empty() || !FileExists(ProgramFolder() + graphic)) return false;
  auto info = std::make_unique<TButtonInfo>();
  auto* button = new TFancyButton(this);
  info->Button = button;
  button->SetParent(Panel1);
  button->SetAutoSize(false);
  TButtonInfo& record = *info;
  FButtonList.push_back(std::move(info));

  button->BitmapNormal()->LoadFromFile(ProgramFolder() + graphic);
  // A screen reader calls a button without a hint by its picture's name.
  button->AccessibleName = graphic.substr(graphic.find_last_of("\\/") + 1);
  LoadPictureIfPresent(*button->BitmapOver(), keys.GraphicOver);
  LoadPictureIfPresent(*button->BitmapClick(), keys.GraphicClick);
  button->SetAutoSize(true);
  button->SetLeft(Add32(LogoBMP->Left(), LogoBMP->Width()));
  button->SetTop(Previous ? Add32(Previous->Top(), Previous->Height()) : LogoBMP->Top());
  Previous = button;
  Layout.AddButton(BannerBMP->Left(), button->Left(), button->Width(), button->Height());
  ApplyClientSize(Layout);
  RecordButton(keys, record);
  return true;
}

void TMainWindow::RecordButton(const TButtonKeys& Keys, TButtonInfo& Info) {
  Info.Open = Keys.Open;
  Info.OpenAlt = Keys.OpenAlt;
  Info.Button->Hint = Keys.Hint;
  Info.Button->SetShowHint(true);
  Info.SoundClick = Keys.SoundClick;
  Info.SoundEnter = Keys.SoundEnter;
  Info.SoundExit = Keys.SoundExit;
  Info.Button->OnClick = [this](TObject* Sender) { RunClick(Sender); };
  Info.Button->SetOnMouseEnter([this](TObject* Sender) { MouseEnter(Sender); });
  Info.Button->SetOnMouseExit([this](TObject* Sender) { MouseExit(Sender); });
}
