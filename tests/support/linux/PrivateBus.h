#pragma once
// A session bus of the test's own: a dbus-daemon on a socket in a fresh folder that starts
// only the services of the given folder, so that nothing installed on the machine answers.
// While it lives, DBUS_SESSION_BUS_ADDRESS names it; the services it started lose their bus
// when it ends.
#include <sys/types.h>

#include <string>

#include "tests/support/TempFolder.h"

class PrivateBus {
 public:
  explicit PrivateBus(const std::string& ServiceFolder = {});
  ~PrivateBus();
  PrivateBus(const PrivateBus&) = delete;
  PrivateBus& operator=(const PrivateBus&) = delete;

 private:
  TempFolder FFolder;
  pid_t FPid = -1;
};
