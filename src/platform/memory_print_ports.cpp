// Printer ports in memory, for tests.
#include "platform/print_port.h"

namespace platform {

namespace {
class MemoryChannel : public PortChannel {
 public:
  MemoryChannel(MemoryPrintPorts& ports, std::string port) : ports_(ports), port_(std::move(port)) {}
  void Write(std::string_view bytes) override {
    ++ports_.writes;
    if (ports_.failOnWrite > 0 && ports_.writes == ports_.failOnWrite)
      throw IoError{ports_.writeFault, port_ + ": write failed"};
    ports_.output[port_] += bytes;
  }
  void Close() override {}

 private:
  MemoryPrintPorts& ports_;
  std::string port_;
};
}  // namespace

std::unique_ptr<PortChannel> MemoryPrintPorts::Open(const std::string& port) {
  ++opens;
  if (failOpens > 0) {
    --failOpens;
    throw IoError{IoFault::DeviceFault, port + ": cannot open"};
  }
  output[port];
  return std::make_unique<MemoryChannel>(*this, port);
}

}  // namespace platform
