// The short beep.
#pragma once

namespace platform {

// Lets callers sound a beep through an interface, with a silent implementation that just counts
// the calls.
class Beeper {
 public:
  virtual ~Beeper() = default;
  virtual void Beep() = 0;
};

class CountingBeeper : public Beeper {
 public:
  void Beep() override { ++count_; }
  int Count() const { return count_; }

 private:
  int count_ = 0;
};

}  // namespace platform
