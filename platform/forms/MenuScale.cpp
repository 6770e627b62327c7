/*
 * Keeps one cached scale, filled on first use from the environment or else from the backend; a
 * change of desktop scale replaces it only when the environment did not supply it.
 */
#include "platform/forms/MenuScale.h"

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/backend/Backend.h"
#include "platform/backend/ScaleSetting.h"

namespace {

std::optional<TScale> Known;
bool OwnSetting = false;  // DISCMENU_SCALE gave the scale

TScale ReadMenuScale() {
  const char* own = std::getenv("DISCMENU_SCALE");
  OwnSetting = own && *own;
  if (OwnSetting) return {ReadScaleSetting("DISCMENU_SCALE", own, ScaleUnit::Times)};
  return {UsableScale(backend::Current().DesktopScale())};
}

}  // namespace

TScale MenuScale() {
  if (!Known) Known = ReadMenuScale();
  return *Known;
}

void DesktopScaleChanged(int per96) {
  // Reads the settings first if need be, since OwnSetting is not known before that.
  MenuScale();
  if (!OwnSetting) Known = TScale{UsableScale(per96)};
}

void ForgetMenuScale() {
  Known.reset();
}
