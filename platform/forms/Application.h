#pragma once
// The application object: its title, its forms, the message loop and the error box for
// errors raised while a form is built.
#include <string>
#include <vector>

#include "platform/backend/Backend.h"
#include "platform/forms/Component.h"

class TForm;

// Message box flags and results, as the Windows call takes and gives them.
constexpr unsigned MB_OK = 0x00000000;
constexpr unsigned MB_ICONERROR = 0x00000010;
constexpr int IDOK = 1;

class TApplication : public TComponent {
 public:
  TApplication() : TComponent(nullptr) {}
  // The forms still open go first, while the list they take themselves off is still there.
  ~TApplication() override { DestroyComponents(); }

  // Starts the machine's layer: from here on a request to end the program is noticed.
  void Initialize();
  // Creates the form, sets the reference before its OnCreate runs, and reports an error
  // raised by OnCreate in the error box; the form then stays as far as it was built. The
  // window system is connected to first (ConnectDisplay).
  template <class T>
  void CreateForm(T*& reference) {
    ConnectDisplay();
    reference = new T(this);
    if (!MainForm) MainForm = reference;
    reference->DoCreate();
  }
  // Shows the main form and handles messages until Terminate; then destroys the forms. A
  // request to end that came while the form was built ends the program before it shows.
  void Run();
  void Terminate() { FTerminated = true; }
  // A request from outside to end the program (a signal) that came while a modal box ran:
  // the main form closes once the box has returned, or before it shows.
  void PostCloseRequest() { FClosePosted = true; }
  bool Terminated() const { return FTerminated; }
  // A modal box over the active form; returns IDOK.
  int MessageBox(const std::string& text, const std::string& caption, unsigned flags);
  // Shows the message of an error raised while a form was built.
  void ShowException(const std::string& message);

  std::string Title;
  TForm* MainForm = nullptr;

  // For TForm.
  void AddForm(TForm* form) { FForms.push_back(form); }
  void RemoveForm(TForm* form);
  // Sends an event to the form whose window it is for; events of closed windows are dropped.
  void Dispatch(const backend::Event& event);
  TForm* FindForm(std::uint32_t windowId) const;
  // Draws every shown form anew whose window the event says was exposed.
  void RepaintExposed(const backend::Event& event);

 private:
  void ConnectDisplay();
  void ClosePostedRequest();

  bool FTerminated = false;
  bool FClosePosted = false;
  std::vector<TForm*> FForms;
};

extern TApplication Application;

// The status the program ends with, as the main block returns it: 0 unless the main form
// could not be shown.
extern int ExitCode;

// The error box's text: the message, with a full stop when its last character sorts after ".".
std::string ErrorBoxText(const std::string& message);
