// The system clock and the test clock.
#include "platform/clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>

namespace platform {

namespace {
// Supplies date and time text, from the system's local time or from a counter held in memory. Both
// system readings break down the current time afresh, so a date and a time fetched separately can
// fall on either side of midnight.
std::tm LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return tm;
}
}  // namespace

std::string SystemClock::Date() {
  const std::tm tm = LocalNow();
  char text[48];
  // tm_mon counts from 0 and tm_year from 1900, so 11 and 126 print as 12 and 2026.
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", tm.tm_mon + 1, tm.tm_mday, tm.tm_year + 1900);
  return text;
}

std::string SystemClock::Time() {
  const std::tm tm = LocalNow();
  char text[48];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
  return text;
}

void SystemClock::Nap() { std::this_thread::sleep_for(std::chrono::milliseconds(50)); }

FakeClock::FakeClock(std::string date, int secondsOfDay) : date_(std::move(date)), seconds_(secondsOfDay) {}

std::string FakeClock::Time() {
  // Wraps at midnight: 86400 reads as 00:00:00 again, and 45296 as 12:34:56.
  const int s = seconds_ % 86400;
  ++seconds_;
  char text[48];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
  return text;
}

}  // namespace platform
