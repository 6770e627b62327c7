#pragma once
#include <memory>
#include <string>
#include <vector>

#include "launcher/ButtonInfo.h"
#include "platform/forms/Form.h"

class TMainWindow : public TForm {
 public:
  explicit TMainWindow(TComponent* AOwner);

  void FormCreate(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);

  const std::vector<std::unique_ptr<TButtonInfo>>& ButtonList() const { return FButtonList; }
  const std::string& SoundStart() const { return FSoundStart; }
  const std::string& SoundEnd() const { return FSoundEnd; }

 private:
  std::vector<std::unique_ptr<TButtonInfo>> FButtonList;
  std::string FSoundStart;
  std::string FSoundEnd;
};

extern TMainWindow* MainWindow;
