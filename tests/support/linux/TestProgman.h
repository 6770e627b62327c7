#pragma once
// A stand-in for Program Manager on the session bus, on a connection and a thread of its own:
// it owns org.discmenu.DDE.PROGMAN, answers every Execute at /org/discmenu/DDE/PROGMAN as it
// was told, and records who called and with which bytes.
#include <systemd/sd-bus.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class TestProgman {
 public:
  enum class Answer { Accept, Refuse, Fail, Never };
  struct Call {
    std::string Sender;
    std::vector<std::uint8_t> Data;
  };

  explicit TestProgman(Answer Reply);
  ~TestProgman();
  TestProgman(const TestProgman&) = delete;
  TestProgman& operator=(const TestProgman&) = delete;

  std::vector<Call> Calls() const;

 private:
  static int OnMessage(sd_bus_message* message, void* userdata, sd_bus_error* error);
  void Serve();

  Answer FReply;
  sd_bus* FBus = nullptr;
  std::vector<sd_bus_message*> FUnanswered;
  mutable std::mutex FMutex;
  std::vector<Call> FCalls;
  std::atomic<bool> FStop{false};
  std::thread FThread;
};
