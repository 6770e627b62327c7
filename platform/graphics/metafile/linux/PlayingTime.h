#pragma once
// The end of a playing's time: the players look at the clock once every 256 records, so a
// playing stopped by time has played a whole number of such groups. A playing no one wants
// any more (abandoned) stops before the next record.
#include <atomic>
#include <chrono>
#include <cstddef>

class PlayingTime {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::size_t kRecordsBetweenLooks = 256;

  explicit PlayingTime(Clock::time_point until, const std::atomic<bool>* abandoned = nullptr)
      : until_(until), abandoned_(abandoned) {}
  // Counts one record more; whether the time is over before it plays.
  bool Over() {
    if (abandoned_ && abandoned_->load(std::memory_order_relaxed)) return true;
    return ++records_ % kRecordsBetweenLooks == 0 && Clock::now() > until_;
  }

 private:
  Clock::time_point until_;
  const std::atomic<bool>* abandoned_;
  std::size_t records_ = 0;
};
