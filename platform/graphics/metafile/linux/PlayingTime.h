#pragma once
// The end of a playing's time: the players look at the clock once every 256 records, so a
// playing stopped by time has played a whole number of such groups.
#include <chrono>
#include <cstddef>

class PlayingTime {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::size_t kRecordsBetweenLooks = 256;

  explicit PlayingTime(Clock::time_point until) : until_(until) {}
  // Counts one record more; whether the time is over before it plays.
  bool Over() { return ++records_ % kRecordsBetweenLooks == 0 && Clock::now() > until_; }

 private:
  Clock::time_point until_;
  std::size_t records_ = 0;
};
