// The layout pass of FormCreate: the panel's frame and colour, the banner, the logo and the
// column of buttons, each step applied to the window in its turn, so that an error raised
// by a picture or the colour leaves the window as far as it was built.
#include "controls/Fancybtn.h"
#include "launcher/DatedLookups.h"
#include "launcher/MainWindow.h"
#include "launcher/ProgramFolder.h"
#include "platform/graphics/Color.h"
#include "platform/system/IniFile.h"
#include "platform/system/TextCase.h"
#include "platform/system/WindowsPath.h"

namespace {

const std::string kSettings = "Settings";

std::string ReadSetting(const TIniFile& Ini, const std::string& Key) {
  return ReadDatedString(Ini, kSettings, Key, "");
}

// Loads the picture when the name is not empty and names an existing file; true if so.
bool LoadPictureIfPresent(TPicture& Picture, const std::string& Name) {
  if (Name.empty() || !FileExists(ProgramFolder() + Name)) return false;
  Picture.LoadFromFile(ProgramFolder() + Name);
  return true;
}

// "Raised" is tried first, then "Lowered"; anything else draws no bevel.
TPanelBevel BevelOf(const std::string& Value) {
  if (SameText(Value, "Raised")) return bvRaised;
  if (SameText(Value, "Lowered")) return bvLowered;
  return bvNone;
}

}  // namespace

void TMainWindow::ApplyClientSize(const TLayoutArithmetic& Layout) {
  SetClientWidth(Layout.ClientWidth);
  SetClientHeight(Layout.ClientHeight);
}

void TMainWindow::SetFrame(const TIniFile& Ini, TLayoutArithmetic& Layout) {
  const bool frameLine = SameText(ReadSetting(Ini, "Border"), "On");
  Panel1->SetBorderStyle(frameLine ? bsSingle : bsNone);
  Layout.SetFrameLine(frameLine);
  Panel1->SetBevelWidth(ReadDatedInteger(Ini, kSettings, "BevelWidth", 1));
  Panel1->SetBorderWidth(ReadDatedInteger(Ini, kSettings, "BorderWidth", 0));
  const TPanelBevel outer = BevelOf(ReadSetting(Ini, "OutsideBevel"));
  if (outer != bvNone) Layout.AddBevel(Panel1->BevelWidth(), Panel1->BorderWidth());
  Panel1->SetBevelOuter(outer);
  const TPanelBevel inner = BevelOf(ReadSetting(Ini, "InsideBevel"));
  if (inner != bvNone) Layout.AddBevel(Panel1->BevelWidth(), Panel1->BorderWidth());
  Panel1->SetBevelInner(inner);
  Layout.SetInitialSize();
  ApplyClientSize(Layout);
}

void TMainWindow::SetPanelColor(const TIniFile& Ini) {
  std::string value = ReadSetting(Ini, "Color");
  if (value.empty()) return;
  if (value[0] == '$') value.erase(0, 1);
  if (value.size() < 8) value.insert(0, 8 - value.size(), '0');
  Panel1->SetColor(StringToColor("$" + value));
}

void TMainWindow::PlaceBanner(const TIniFile& Ini, TLayoutArithmetic& Layout) {
  BannerBMP->SetLeft(Layout.Inset);
  BannerBMP->SetTop(Layout.Inset);
  LoadPictureIfPresent(*BannerBMP->Picture(), ReadSetting(Ini, "Banner Graphic"));
  Layout.AddBanner(BannerBMP->Width(), BannerBMP->Height());
  ApplyClientSize(Layout);
}

void TMainWindow::PlaceLogo(const TIniFile& Ini, TLayoutArithmetic& Layout) {
  LogoBMP->SetLeft(BannerBMP->Left());
  LogoBMP->SetTop(Add32(BannerBMP->Top(), BannerBMP->Height()));
  LoadPictureIfPresent(*LogoBMP->Picture(), ReadSetting(Ini, "Graphic"));
  Layout.AddLogo(BannerBMP->Width(), LogoBMP->Width(), LogoBMP->Height());
  ApplyClientSize(Layout);
}

void TMainWindow::CreateButtons(const TIniFile& Ini, TLayoutArithmetic& Layout) {
  Layout.StartColumn(BannerBMP->Height());
  TFancyButton* previous = nullptr;
  for (unsigned n = 1; CreateButton(Ini, "Button" + std::to_string(n), Layout, previous); ++n) {
  }
}

bool TMainWindow::CreateButton(const TIniFile& Ini, const std::string& Section,
                               TLayoutArithmetic& Layout, TFancyButton*& Previous) {
  const std::string graphic = ReadDatedString(Ini, Section, "Graphic", "");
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
  LoadPictureIfPresent(*button->BitmapOver(), ReadDatedString(Ini, Section, "GraphicOver", ""));
  LoadPictureIfPresent(*button->BitmapClick(), ReadDatedString(Ini, Section, "GraphicClick", ""));
  button->SetAutoSize(true);
  button->SetLeft(Add32(LogoBMP->Left(), LogoBMP->Width()));
  button->SetTop(Previous ? Add32(Previous->Top(), Previous->Height()) : LogoBMP->Top());
  Previous = button;
  Layout.AddButton(BannerBMP->Left(), button->Left(), button->Width(), button->Height());
  ApplyClientSize(Layout);
  RecordButton(Ini, Section, record);
  return true;
}

void TMainWindow::RecordButton(const TIniFile& Ini, const std::string& Section, TButtonInfo& Info) {
  Info.Open = ReadDatedString(Ini, Section, "Open", "");
  Info.OpenAlt = ReadDatedString(Ini, Section, "OpenAlt", "");
  Info.Button->Hint = ReadDatedString(Ini, Section, "Hint", "");
  Info.Button->SetShowHint(true);
  Info.SoundClick = ReadDatedString(Ini, Section, "SoundClick", "");
  Info.SoundEnter = ReadDatedString(Ini, Section, "SoundEnter", "");
  Info.SoundExit = ReadDatedString(Ini, Section, "SoundExit", "");
  Info.Button->OnClick = [this](TObject* Sender) { RunClick(Sender); };
  Info.Button->SetOnMouseEnter([this](TObject* Sender) { MouseEnter(Sender); });
  Info.Button->SetOnMouseExit([this](TObject* Sender) { MouseExit(Sender); });
}
