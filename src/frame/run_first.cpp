// The run-first stamp.
#include "frame/run_first.h"

namespace frame {

long RunFirstSum(const std::string& date) {
  long sum = 0;
  for (const char c : date) sum += static_cast<unsigned char>(c);
  return sum;
}

}  // namespace frame
