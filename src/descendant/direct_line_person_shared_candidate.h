// Reading a person by a pointer taken from the data, which may name a record
// beyond the file: such a pointer reads as a record not in use.
#pragma once

#include "frame/records.h"

namespace frame {
class Frame;
}

namespace descendant {

frame::PersonRecord PersonOrEmpty(frame::Frame& frame, long n);

}  // namespace descendant
