// A uniform pseudo-random source that is never seeded, so every run repeats.
#pragma once

#include <cstdint>

namespace platform {

class Random {
 public:
  virtual ~Random() = default;
  // A number in [0, 1).
  virtual double Next() = 0;
};

class UnseededRandom : public Random {
 public:
  double Next() override;

 private:
  std::uint32_t state_ = 0x50000u;
};

}  // namespace platform
