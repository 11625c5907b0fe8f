// A GEDCOM place form ("Town, County, State, Country", "Lieudit, Commune,
// Code_INSEE, Departement, Region, Pays"): which of the database's three place
// fields each part of a place goes to, by the name the form gives the part.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace installation {

enum class PlacePart { City, County, State, Country, None };

// The part a form word names, ignoring case, accents, blanks and underscores,
// in English, French, German, Dutch, Spanish and the Scandinavian languages;
// None for a word of no field (a postal code, a hamlet) or an unknown one.
PlacePart PartNamed(std::string_view word);

struct PlaceForm {
  std::vector<std::string> names;  // the form's parts as written
  std::vector<PlacePart> parts;    // what each names
  // Whether any part names a field: a form without one is not used.
  bool Usable() const;
};
PlaceForm ReadPlaceForm(std::string_view form);

}  // namespace installation
