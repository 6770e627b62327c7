#include "platform/forms/Timers.h"

#include <algorithm>
#include <vector>

#include "platform/backend/Backend.h"

namespace {

struct Timer {
  TTimerId id;
  std::uint64_t due;
  std::function<void()> action;
};

std::vector<Timer> Pending;
TTimerId LastId = 0;

std::uint64_t Now() {
  return backend::Current().TicksMs();
}

}  // namespace

TTimerId StartTimer(std::uint32_t delayMs, std::function<void()> action) {
  if (++LastId == 0) ++LastId;
  Pending.push_back({LastId, Now() + delayMs, std::move(action)});
  return LastId;
}

void StopTimer(TTimerId id) {
  std::erase_if(Pending, [id](const Timer& timer) { return timer.id == id; });
}

int MsUntilNextTimer() {
  if (Pending.empty()) return -1;
  const auto next = std::min_element(Pending.begin(), Pending.end(),
                                     [](const Timer& a, const Timer& b) { return a.due < b.due; });
  const std::uint64_t now = Now();
  return next->due <= now ? 0
                          : static_cast<int>(std::min<std::uint64_t>(next->due - now, 1u << 30));
}

void RunDueTimers() {
  const std::uint64_t now = Now();
  // Timers that the actions start wait for the next round.
  const TTimerId newest = LastId;
  for (;;) {
    const auto due = std::find_if(
        Pending.begin(), Pending.end(),
        [now, newest](const Timer& timer) { return timer.due <= now && timer.id <= newest; });
    if (due == Pending.end()) return;
    // The action may start or stop timers.
    const std::function<void()> action = std::move(due->action);
    Pending.erase(due);
    action();
  }
}
