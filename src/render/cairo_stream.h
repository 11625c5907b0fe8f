// Cairo's output streams (PDF, PNG) into a function that takes the bytes.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <string_view>

namespace render {

// The closure of WriteToStream: the first failure of `sink` is kept in
// `error`, and cairo is told to stop writing.
struct CairoStream {
  const std::function<void(std::string_view)>& sink;
  std::string error;
};

// Cairo's write function for a CairoStream closure.
cairo_status_t WriteToStream(void* closure, const unsigned char* data, unsigned int length);

}  // namespace render
