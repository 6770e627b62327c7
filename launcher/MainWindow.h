#pragma once
#include <memory>
#include <string>
#include <vector>

#include "launcher/ButtonInfo.h"
#include "launcher/LayoutArithmetic.h"
#include "platform/forms/Form.h"
#include "platform/forms/Image.h"
#include "platform/forms/Panel.h"

class TIniFile;

class TMainWindow : public TForm {
 public:
  explicit TMainWindow(TComponent* AOwner);

  TPanel* Panel1;
  TImage* LogoBMP;
  TImage* BannerBMP;

  void FormCreate(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void RunClick(TObject* Sender);
  void MouseEnter(TObject* Sender);
  void MouseExit(TObject* Sender);

  const std::vector<std::unique_ptr<TButtonInfo>>& ButtonList() const { return FButtonList; }
  const std::string& SoundStart() const { return FSoundStart; }
  const std::string& SoundEnd() const { return FSoundEnd; }

 private:
  // The steps of the layout pass, in the order FormCreate takes them.
  void SetFrame(const TIniFile& Ini, TLayoutArithmetic& Layout);
  void SetPanelColor(const TIniFile& Ini);
  void PlaceBanner(const TIniFile& Ini, TLayoutArithmetic& Layout);
  void PlaceLogo(const TIniFile& Ini, TLayoutArithmetic& Layout);
  void CreateButtons(const TIniFile& Ini, TLayoutArithmetic& Layout);
  // Makes the button of the section and grows the window for it; false when the section's
  // "Graphic" names no existing file, which ends the buttons.
  bool CreateButton(const TIniFile& Ini, const std::string& Section, TLayoutArithmetic& Layout,
                    TFancyButton*& Previous);
  void RecordButton(const TButtonKeys& Keys, TButtonInfo& Info);
  void ApplyClientSize(const TLayoutArithmetic& Layout);
  TButtonInfo* FindButtonInfo(TObject* Sender) const;

  std::vector<std::unique_ptr<TButtonInfo>> FButtonList;
  std::string FSoundStart;
  std::string FSoundEnd;
};

extern TMainWindow* MainWindow;
