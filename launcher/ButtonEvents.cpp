// What the buttons' events do: their sounds, and on a click the action or its fallback.
#include "controls/FancyButton.h"
#include "launcher/Actions.h"
#include "launcher/MainWindow.h"
#include "launcher/ProgramFolder.h"
#include "platform/system/Sound.h"

// Finds the record by the sender's address; the result is still owned by FButtonList, and null
// means no configured button sent the event.
TButtonInfo* TMainWindow::FindButtonInfo(TObject* Sender) const {
  for (const auto& info : FButtonList)
    if (info->Button == Sender) return info.get();
  return nullptr;
}

void TMainWindow::MouseEnter(TObject* Sender) {
  if (const TButtonInfo* info = FindButtonInfo(Sender))
    PlayProgramSound(info->SoundEnter, SND_ASYNC);
}

void TMainWindow::MouseExit(TObject* Sender) {
  if (const TButtonInfo* info = FindButtonInfo(Sender))
    PlayProgramSound(info->SoundExit, SND_ASYNC);
}

void TMainWindow::RunClick(TObject* Sender) {
  const TButtonInfo* info = FindButtonInfo(Sender);
  if (!info) return;
  // SND_SYNC holds the action back until the click sound has ended, while the enter and exit
  // sounds play on in the background.
  PlayProgramSound(info->SoundClick, SND_SYNC);
  if (info->Open.empty()) return;
  if (PerformAction(info->Open)) return;
  PerformAction(info->OpenAlt);
}
