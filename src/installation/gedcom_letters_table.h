// The letter tables behind gedcom_letters.cpp.
#pragma once

#include <cstddef>

namespace installation::letters {

// A precomposed letter and the base letter and combining mark it is made of.
struct Composition {
  char32_t base, mark, composed;
};
// A plain stand-in, in ASCII, for a character that transliteration leaves.
struct StandIn {
  char32_t code;
  const char* text;
};

extern const Composition kCompositions[];
extern const std::size_t kCompositionCount;
extern const StandIn kStandIns[];
extern const std::size_t kStandInCount;

}  // namespace installation::letters
