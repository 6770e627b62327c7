/*
 * Answers D-Bus method calls for a test from a thread of its own. The constructor prepares the bus
 * before it starts the thread; from then until the join only that thread uses the connection and
 * the unanswered messages, so these need no lock. The recorded calls are shared with the test,
 * under the mutex.
 */
#include "tests/support/linux/TestProgman.h"

#include <stdexcept>

namespace {
// In microseconds: an idle thread looks at the stop flag about every 20 ms.
constexpr std::uint64_t kPollUsec = 20'000;
}

TestProgman::TestProgman(Answer Reply) : FReply(Reply) {
  if (sd_bus_open_user(&FBus) < 0 ||
      sd_bus_add_object(FBus, nullptr, "/org/discmenu/DDE/PROGMAN", OnMessage, this) < 0 ||
      sd_bus_request_name(FBus, "org.discmenu.DDE.PROGMAN", 0) < 0) {
    sd_bus_close_unref(FBus);
    throw std::runtime_error("the stand-in Program Manager cannot serve");
  }
  FThread = std::thread(&TestProgman::Serve, this);
}

TestProgman::~TestProgman() {
  FStop = true;
  FThread.join();
  for (sd_bus_message* message : FUnanswered) sd_bus_message_unref(message);
  sd_bus_close_unref(FBus);
}

std::vector<TestProgman::Call> TestProgman::Calls() const {
  const std::lock_guard<std::mutex> lock(FMutex);
  return FCalls;
}

void TestProgman::Serve() {
  while (!FStop) {
    // A positive result means work was done, so more may be queued and it is too early to wait.
    if (sd_bus_process(FBus, nullptr) > 0) continue;
    sd_bus_wait(FBus, kPollUsec);
  }
}

int TestProgman::OnMessage(sd_bus_message* message, void* userdata, sd_bus_error* /*error*/) {
  auto& self = *static_cast<TestProgman*>(userdata);
  if (!sd_bus_message_is_method_call(message, "org.discmenu.DDE.Conversation", "Execute")) return 0;
  const void* data = nullptr;
  std::size_t size = 0;
  if (sd_bus_message_read_array(message, 'y', &data, &size) < 0) return 0;
  {
    const std::lock_guard<std::mutex> lock(self.FMutex);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    self.FCalls.push_back({sd_bus_message_get_sender(message), {bytes, bytes + size}});
  }
  switch (self.FReply) {
    case Answer::Accept:
      return sd_bus_reply_method_return(message, "b", 1);
    case Answer::Refuse:
      return sd_bus_reply_method_return(message, "b", 0);
    case Answer::Fail:
      return sd_bus_reply_method_errorf(message, SD_BUS_ERROR_FAILED, "refused by the test");
    case Answer::Never:
      // The reference keeps the call after the handler ends; 1 marks it as handled, so the bus
      // library sends no error reply either.
      self.FUnanswered.push_back(sd_bus_message_ref(message));
      return 1;
  }
  return 0;
}
