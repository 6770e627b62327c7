/*
 * Works out the application's scale on first use and keeps it until it is forgotten.
 */
#include "platform/forms/MenuScale.h"

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/backend/Backend.h"
#include "platform/backend/ScaleSetting.h"

namespace {

std::optional<TScale> Known;

TScale ReadMenuScale() {
  const char* own = std::getenv("DISCMENU_SCALE");
  // A variable that is set but empty counts as not set, leaving the desktop's scale.
  if (own && *own) return {ReadScaleSetting("DISCMENU_SCALE", own, ScaleUnit::Times)};
  return {UsableScale(backend::Current().DesktopScale())};
}

}  // namespace

TScale MenuScale() {
  if (!Known) Known = ReadMenuScale();
  return *Known;
}

void ForgetMenuScale() {
  Known.reset();
}
