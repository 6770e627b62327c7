/*
 * Checks the scale text, passes it on through DISCMENU_SCALE and drops the remembered scale so the
 * new one counts; scales are in 96ths, 1.5 being 144.
 */
#include "author/PreviewScale.h"

#include <cstdlib>

#include "platform/backend/ScaleSetting.h"
#include "platform/forms/MenuScale.h"

std::string UsePreviewScale(const std::string& Text) {
  const auto per96 = ScaleNumber(Text, ScaleUnit::Times);
  if (!per96 || *per96 > kLargestScalePer96)
    return "--scale wants the times the menu is enlarged, from 1 to " +
           std::to_string(kLargestScalePer96 / 96) + " (such as 2 or 1.5), not '" + Text + "'";
  setenv("DISCMENU_SCALE", Text.c_str(), 1);
  ForgetMenuScale();
  return {};
}
