#pragma once
// One-shot timers of the user-interface thread. The message loop waits for input no longer
// than until the next one is due and runs each once its time has come, after the input that
// came first, as Windows delivers WM_TIMER when the queue is idle.
#include <cstdint>
#include <functional>

using TTimerId = unsigned;

// Runs the action once, delayMs from now by the backend's clock.
TTimerId StartTimer(std::uint32_t delayMs, std::function<void()> action);
// Forgets a timer that has not run; any id, 0 too, may be passed.
void StopTimer(TTimerId id);
// How long the message loop may wait for input: -1 without limit.
int MsUntilNextTimer();
void RunDueTimers();
