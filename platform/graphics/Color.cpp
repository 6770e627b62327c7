#include "platform/graphics/Color.h"

#include "platform/system/Exception.h"
#include "platform/system/StrToInt.h"

TColor StringToColor(const std::string& text) {
  if (text.starts_with('$')) {
    if (const auto value = TryStrToInt(text)) return *value;
  }
  throw EConvertError("'" + text + "' is not a valid integer value");
}
