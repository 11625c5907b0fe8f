// The unseeded pseudo-random source: a 24-bit linear congruential generator.
#include "platform/random.h"

namespace platform {

double UnseededRandom::Next() {
  state_ = (state_ * 0x43FD43FDu + 0xC39EC3u) & 0xFFFFFFu;
  return static_cast<double>(state_) / static_cast<double>(0x1000000u);
}

}  // namespace platform
