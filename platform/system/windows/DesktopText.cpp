/*
 * Returns a copy of the text with its bytes unchanged.
 */
#include "platform/system/Text.h"

std::string DesktopText(std::string_view text) {
  return std::string(text);
}
