/*
 * Builds the main window in two stages. The constructor makes the panel and two empty images and
 * hooks up the create and close handlers; FormCreate then reads the configuration and passes one
 * layout object through the steps that size the window, each adding to what the one before it
 * left. Those steps must keep their order, since the logo is placed by the banner and the buttons
 * by the logo.
 */
#include "launcher/MainWindow.h"

#include "launcher/ConfigWords.h"
#include "launcher/DatedLookups.h"
#include "launcher/ProgramFolder.h"
#include "platform/system/IniFile.h"
#include "platform/system/Sound.h"
#include "resources/MainWindowLayout.h"

TMainWindow* MainWindow = nullptr;

namespace {

TImage* MakeImage(TMainWindow& owner, TWinControl& parent, int left, int top) {
  auto* image = new TImage(&owner);
  image->SetBounds(left, top, 0, 0);
  image->AutoSize = true;
  image->SetParent(&parent);
  return image;
}

}  // namespace

TMainWindow::TMainWindow(TComponent* AOwner) : TForm(AOwner) {
  SetBounds(MainWindowLayout::Left, MainWindowLayout::Top, MainWindowLayout::ClientWidth,
            MainWindowLayout::ClientHeight);
  SetCaption(MainWindowLayout::Caption);
  Position = poScreenCenter;
  Color = clSilver;
  Panel1 = new TPanel(this);
  Panel1->SetBevelInner(bvRaised);
  Panel1->SetColor(clSilver);
  Panel1->SetAlign(alClient);
  Panel1->SetParent(this);
  // The logo is made first, so the banner lies above it where they overlap.
  LogoBMP = MakeImage(*this, *Panel1, MainWindowLayout::LogoLeft, MainWindowLayout::LogoTop);
  BannerBMP = MakeImage(*this, *Panel1, MainWindowLayout::BannerLeft, MainWindowLayout::BannerTop);
  OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
  OnClose = [this](TObject* Sender, TCloseAction& Action) { FormClose(Sender, Action); };
}

void TMainWindow::FormCreate(TObject*) {
  FButtonList.clear();
  const auto ini = std::make_unique<TIniFile>(ProgramFolder() + kConfigName);
  SetCaption(ReadDatedString(*ini, kSettingsSection, key::Title.Name, ""));
  TLayoutArithmetic layout;
  SetFrame(*ini, layout);
  SetPanelColor(*ini);
  PlaceBanner(*ini, layout);
  PlaceLogo(*ini, layout);
  // Both names are stored before the buttons are made, so an error there still leaves FormClose
  // its sound.
  FSoundStart = ReadDatedString(*ini, kSettingsSection, key::SoundStart.Name, "");
  FSoundEnd = ReadDatedString(*ini, kSettingsSection, key::SoundEnd.Name, "");
  CreateButtons(*ini, layout);
  PlayProgramSound(FSoundStart, SND_ASYNC);
}

void TMainWindow::FormClose(TObject*, TCloseAction&) {
  // Synchronous, so closing waits until the sound has ended.
  PlayProgramSound(FSoundEnd, SND_SYNC);
}
