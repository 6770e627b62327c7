/*
 * Turns ANSI bytes into UTF-8 by way of UTF-16.
 */
#include "platform/system/AnsiText.h"

#include "platform/system/windows/Win32.h"

namespace {

constexpr unsigned kCodePageUtf8 = 65001;

}  // namespace

unsigned AnsiCodePage() {
  return win32::GetACP();
}

std::string AnsiBytesToUtf8(std::string_view bytes) {
  // Code page 0 is CP_ACP, the system's own.
  return win32::WideToMultiByte(kCodePageUtf8, win32::MultiByteToWide(0, bytes));
}
