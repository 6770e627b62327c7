/*
 * Passes the index unchanged to Windows through the win32 forwarder.
 */
#include "platform/system/SystemMetrics.h"

#include "platform/system/windows/Win32.h"

int GetSystemMetrics(int nIndex) {
  return win32::GetSystemMetrics(nIndex);
}
