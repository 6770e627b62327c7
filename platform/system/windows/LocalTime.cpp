/*
 * Copies the local time from the win32 forwarder field by field.
 */
#include "platform/system/LocalTime.h"

#include "platform/system/windows/Win32.h"

LocalTime ReadLocalTime() {
  const win32::Time t = win32::GetLocalTime();
  return {t.year, t.month, t.day, t.hour, t.minute, t.second};
}
