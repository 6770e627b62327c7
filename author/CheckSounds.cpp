// Sounds: a file that is no wave the menu can play plays the default chime.
#include "author/Check.h"
#include "author/KnownKeys.h"
#include "author/Names.h"
#include "platform/backend/headless/WaveLength.h"

namespace {

// Takes any value and passes over those that are no sound, so the caller can hand it every setting
// and button value unfiltered.
void CheckSound(const TDisc& Disc, const TReadValue& V, const std::vector<TDay>& Days,
                TDayFindings& Findings) {
  if (!IsSoundKey(V.Key) || V.Value.empty()) return;
  const TResolvedName name = ResolveName(Disc.Folder, V.Value);
  if (name.Match == TNameMatch::Missing || name.Folder) return;  // the names' check says so
  const auto wave = backend::headless::ReadWaveLength(name.Path);
  // Two failures remain after this line: no result means the file could not be read as a wave,
  // while a result with zero frames is a wave that holds no sound. The message below tells them
  // apart.
  if (wave && wave->frames > 0) return;
  Findings.Add(TSeverity::Warning, V.Line,
               "'" + V.Value + "' (" + V.Key + ") " +
                   (wave ? "holds no sound" : "is no wave file the menu can play") +
                   ": the default chime plays instead",
               Days);
}

}  // namespace

void CheckSounds(const TDisc& Disc, TReport& Report) {
  TDayFindings findings;
  for (const TDayGroup& group : Disc.Groups) {
    for (const TReadValue& v : group.Reading->Settings) CheckSound(Disc, v, group.Days, findings);
    for (const TButtonReading& button : group.Reading->Buttons)
      for (const TReadValue& v : button.Values) CheckSound(Disc, v, group.Days, findings);
  }
  findings.AddTo(Report);
}
