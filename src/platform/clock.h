// The clock: the date as "MM-DD-YYYY" and the time as "HH:MM:SS".
#pragma once

#include <string>

namespace platform {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::string Date() = 0;
  virtual std::string Time() = 0;
  // Lets time pass between two readings of a waiting loop, without busy waiting.
  virtual void Nap() = 0;
};

class SystemClock : public Clock {
 public:
  std::string Date() override;
  std::string Time() override;
  void Nap() override;
};

// A clock for tests: a fixed date, and a time whose seconds advance by one at
// every reading, so that waiting loops end without real waiting.
class FakeClock : public Clock {
 public:
  explicit FakeClock(std::string date = "12-22-2026", int secondsOfDay = 12 * 3600);
  std::string Date() override { return date_; }
  std::string Time() override;
  void Nap() override {}
  void SetDate(std::string date) { date_ = std::move(date); }
  void SetSeconds(int secondsOfDay) { seconds_ = secondsOfDay; }

 private:
  std::string date_;
  int seconds_;
};

}  // namespace platform
