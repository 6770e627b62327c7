/*
 * Keeps the pending one-shot timers in an unsorted list, each with the clock time at which it
 * falls due. The message loop asks how long it may wait, then has the due ones run. Nothing here
 * locks, so every call belongs on the one thread.
 */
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

// Never destroyed: controls that outlive main stop their timers when they go.
std::vector<Timer>& Pending() {
  static auto* const pending = new std::vector<Timer>;
  return *pending;
}

TTimerId LastId = 0;

std::uint64_t Now() {
  return backend::Current().TicksMs();
}

}  // namespace

TTimerId StartTimer(std::uint32_t delayMs, std::function<void()> action) {
  // When the counter wraps it steps over 0, so no timer gets that id.
  if (++LastId == 0) ++LastId;
  Pending().push_back({LastId, Now() + delayMs, std::move(action)});
  return LastId;
}

void StopTimer(TTimerId id) {
  std::erase_if(Pending(), [id](const Timer& timer) { return timer.id == id; });
}

int MsUntilNextTimer() {
  const std::vector<Timer>& pending = Pending();
  if (pending.empty()) return -1;
  const auto next = std::min_element(pending.begin(), pending.end(),
                                     [](const Timer& a, const Timer& b) { return a.due < b.due; });
  const std::uint64_t now = Now();
  // An overdue timer gives 0, not a negative wait; the cap keeps a far one within an int.
  return next->due <= now ? 0
                          : static_cast<int>(std::min<std::uint64_t>(next->due - now, 1u << 30));
}

void RunDueTimers() {
  const std::uint64_t now = Now();
  // Timers that the actions start wait for the next round.
  const TTimerId newest = LastId;
  std::vector<Timer>& pending = Pending();
  for (;;) {
    const auto due = std::find_if(
        pending.begin(), pending.end(),
        [now, newest](const Timer& timer) { return timer.due <= now && timer.id <= newest; });
    if (due == pending.end()) return;
    // The action may start or stop timers.
    const std::function<void()> action = std::move(due->action);
    // Erased before the call: a timer started by the action could move the list's elements and
    // leave due dangling.
    pending.erase(due);
    action();
  }
}
