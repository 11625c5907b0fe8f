// The names of countries that places are read with (gedcom_places.h).
#pragma once

#include <cstddef>

namespace installation::countries {

// A name of a country, folded as FoldPlaceName folds, and its key.
struct Name {
  const char* folded;
  const char* key;
};
// Sorted by the folded name.
extern const Name kNames[];
extern const std::size_t kNameCount;

}  // namespace installation::countries
