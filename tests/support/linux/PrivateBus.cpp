/*
 * Starts a dbus-daemon for one test and points the session bus address at it. The constructor
 * writes a configuration, spawns the daemon with a pipe on descriptor 3 and reads the address from
 * there, so it returns only once the bus listens. The destructor takes the variable away, then
 * stops the daemon and reaps it; the folder, a member, goes last.
 */
#include "tests/support/linux/PrivateBus.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace {

void WriteConfig(const std::string& file, const std::string& socket,
                 const std::string& serviceFolder) {
  std::ofstream config(file);
  config << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
            " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
            "<busconfig>\n"
            "  <type>session</type>\n"
            "  <listen>unix:path="
         << socket << "</listen>\n  <auth>EXTERNAL</auth>\n";
  // An empty folder name leaves the line out, and the bus then has no services to start.
  if (!serviceFolder.empty()) config << "  <servicedir>" << serviceFolder << "</servicedir>\n";
  config << "  <policy context=\"default\">\n"
            "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
            "    <allow eavesdrop=\"true\"/>\n"
            "    <allow own=\"*\"/>\n"
            "  </policy>\n"
            "</busconfig>\n";
}

// The daemon writes its address once it listens; reading it waits for that moment.
std::string ReadLine(int fd) {
  std::string line;
  char c;
  while (read(fd, &c, 1) == 1 && c != '\n') line += c;
  return line;
}

}  // namespace

PrivateBus::PrivateBus(const std::string& ServiceFolder) {
  const std::string config = (FFolder.Path() / "bus.conf").string();
  WriteConfig(config, (FFolder.Path() / "bus").string(), ServiceFolder);
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The copy on descriptor 3 does not inherit close-on-exec, so it alone of the pipe reaches the
  // daemon.
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 3);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const std::string configArgument = "--config-file=" + config;
  std::vector<char*> argv{const_cast<char*>("dbus-daemon"),
                          const_cast<char*>(configArgument.c_str()), const_cast<char*>("--nofork"),
                          const_cast<char*>("--print-address=3"), nullptr};
  const int spawned = posix_spawnp(&FPid, "dbus-daemon", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // With this end left open here, a daemon that dies without an address would never give the read
  // an end of file.
  close(pipeFds[1]);
  const std::string address = spawned == 0 ? ReadLine(pipeFds[0]) : std::string();
  close(pipeFds[0]);
  if (address.empty()) {
    // No destructor runs for a constructor that throws, so the child is ended and reaped here.
    if (spawned == 0) {
      kill(FPid, SIGTERM);
      waitpid(FPid, nullptr, 0);
    }
    throw std::runtime_error("dbus-daemon did not start");
  }
  setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
}

PrivateBus::~PrivateBus() {
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
  kill(FPid, SIGTERM);
  waitpid(FPid, nullptr, 0);
}
