// Persons read by pointers from the data.
#include "descendant/direct_line_person_shared_candidate.h"

#include "frame/frame.h"

namespace descendant {

frame::PersonRecord PersonOrEmpty(frame::Frame& frame, long n) {
  if (n < 1 || n > frame.PedMaximum() || n > frame.PedFile().Count()) return {};
  return frame.ReadPerson(n);
}

}  // namespace descendant
