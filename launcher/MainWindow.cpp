#include "launcher/MainWindow.h"

#include "launcher/DatedLookups.h"
#include "launcher/ProgramFolder.h"
#include "platform/system/IniFile.h"
#include "platform/system/Sound.h"
#include "resources/MainWindowLayout.h"

TMainWindow* MainWindow = nullptr;

namespace {
const std::string kSettings = "Settings";
}

TMainWindow::TMainWindow(TComponent* AOwner) : TForm(AOwner) {
  SetPlace(MainWindowLayout::Left, MainWindowLayout::Top);
  SetClientWidth(MainWindowLayout::ClientWidth);
  SetClientHeight(MainWindowLayout::ClientHeight);
  SetCaption(MainWindowLayout::Caption);
  Position = poScreenCenter;
  Color = clSilver;
  OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
  OnClose = [this](TObject* Sender, TCloseAction& Action) { FormClose(Sender, Action); };
}

void TMainWindow::FormCreate(TObject*) {
  FButtonList.clear();
  const auto ini = std::make_unique<TIniFile>(ProgramFolder() + "discmenu.cfg");
  SetCaption(ReadDatedString(*ini, kSettings, "Title", ""));
  FSoundStart = ReadDatedString(*ini, kSettings, "Sound Start", "");
  FSoundEnd = ReadDatedString(*ini, kSettings, "Sound End", "");
  PlayProgramSound(FSoundStart, SND_ASYNC);
}

void TMainWindow::FormClose(TObject*, TCloseAction&) {
  PlayProgramSound(FSoundEnd, SND_SYNC);
}
