// Cairo's output streams into a function that takes the bytes.
#include "render/cairo_stream.h"

#include <exception>

namespace render {

cairo_status_t WriteToStream(void* closure, const unsigned char* data, unsigned int length) {
  auto* stream = static_cast<CairoStream*>(closure);
  if (!stream->error.empty()) return CAIRO_STATUS_WRITE_ERROR;
  try {
    stream->sink(std::string_view(reinterpret_cast<const char*>(data), length));
    return CAIRO_STATUS_SUCCESS;
  } catch (const std::exception& error) {
    stream->error = error.what();
  } catch (...) {
    stream->error = "the output failed";
  }
  return CAIRO_STATUS_WRITE_ERROR;
}

}  // namespace render
