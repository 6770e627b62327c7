// Text the two programs show otherwise: the Linux program shows a value that is UTF-8 as
// UTF-8, the Windows program hands its bytes to the system, which reads them in the
// machine's ANSI code page.
#include "author/Check.h"
#include "author/Windows1252.h"
#include "launcher/Actions.h"
#include "launcher/ConfigWords.h"
#include "platform/system/Text.h"
#include "platform/system/TextCase.h"

namespace {

bool HasHighBytes(const std::string& Value) {
  for (const unsigned char c : Value)
    if (c >= 0x80) return true;
  return false;
}

// Each byte on its own, as the ANSI code page reads it.
std::string BytesAsAnsi(const std::string& Value) {
  std::string shown;
  for (const char c : Value) shown += WholeAnsiToUtf8(std::string(1, c));
  return shown;
}

void CheckShown(const TReadValue& Value, const std::string& Text, const std::string& What,
                const std::vector<TDay>& Days, TDayFindings& Findings) {
  if (!HasHighBytes(Text) || WholeAnsiToUtf8(Text) != Text) return;
  Findings.Add(
      TSeverity::Warning, Value.Line,
      "'" + Text + "' (" + What + ") is UTF-8: the Windows program shows it as '" +
          BytesAsAnsi(Text) + "', the bytes in the Windows-1252 code page" +
          (Utf8ToWindows1252(Text)
               ? "; save discmenu.cfg in Windows-1252 for both programs to show '" + Text + "'"
               : "; Windows-1252 lacks some of its characters: both programs show it alike "
                 "only on a Windows whose code page has them, with the file saved in that "
                 "code page"),
      Days);
}

// The text an action shows, when it shows one.
void CheckAction(const TReadValue& Value, const std::vector<TDay>& Days, TDayFindings& Findings) {
  std::string rest = Value.Value, word;
  SplitFirstWord(rest, ' ', word);
  if (SameText(word, "#MessageBox")) CheckShown(Value, rest, Value.Key, Days, Findings);
}

}  // namespace

void CheckText(const TDisc& Disc, TReport& Report) {
  TDayFindings findings;
  for (const TDayGroup& group : Disc.Groups) {
    const TMenuReading& reading = *group.Reading;
    const TReadValue& title = reading.Setting(key::Title.Name);
    CheckShown(title, title.Value, key::Title.Name, group.Days, findings);
    for (const TButtonReading& button : reading.Buttons) {
      const TReadValue& hint = button.Get(key::Hint.Name);
      CheckShown(hint, hint.Value, key::Hint.Name, group.Days, findings);
      CheckAction(button.Get(key::Open.Name), group.Days, findings);
      CheckAction(button.Get(key::OpenAlt.Name), group.Days, findings);
    }
    for (const TInstallReading& install : reading.Installs)
      for (const TReadValue& v : install.Values)
        if (v.Key != key::File.Name)
          CheckShown(v, v.Value, v.Key + " of [" + install.Section + "]", group.Days, findings);
  }
  findings.AddTo(Report);
}
