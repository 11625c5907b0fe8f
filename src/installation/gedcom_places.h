// GEDCOM places onto the database's three place fields (city, county, state
// or country): by the file's place form or the place's own, else by the
// commas; the file's home country left out, a country abroad kept.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "installation/gedcom_place_form.h"
#include "installation/gedcom_report.h"

namespace installation {

// A name in the form in which names of places are compared: lower-case
// letters and digits, the marks taken off the letters that have them.
std::string FoldPlaceName(std::string_view name);

// The country a name means, in any case and with or without accents, by the
// table of gedcom_countries_table.cpp (made by scripts/country-table from
// ICU's names of regions in many languages, their three-letter codes and a
// few names of our own, such as "England" and "Prussia"): a key shared by
// every name of one country ("USA", "United States" and "Vereinigte Staaten"
// give "US"). Empty for a name that is no country.
std::string CountryKey(std::string_view name);

// The file's home country: the country that most of its places name as
// their last part, and its spelling found most often. Empty when the last
// part most places name is no country.
struct HomeCountry {
  std::string key, name;
};
// From the PLAC lines of a GEDCOM text.
HomeCountry FindHomeCountry(std::string_view gedcom);

// The texts for the three place fields, in UTF-8, not yet cut to their widths.
struct PlaceFields {
  std::string city, county, state;
  std::string text;  // the place as read, for the report
};

// Where a place comes from: a PLAC value, or an address in place of one.
enum class PlaceSource : std::uint8_t {
  Plac,
  AddressParts,  // the address's CITY, STAE and CTRY, joined by line breaks
  AddressText,   // the address's text
};

// A count as the report gives it: 1038 as "1,038".
std::string Thousands(long n);

class PlaceMapper {
 public:
  explicit PlaceMapper(ImportReport& report) : report_(report) {}

  void SetHomeCountry(HomeCountry home) { home_ = std::move(home); }
  // The file's place form, from its header.
  void SetFileForm(std::string_view form);

  // The fields of a place; `ownForm` is the place's own FORM (which wins over
  // the file's). What is left out is reported at `where` (the PLAC line), the
  // place named by `what` ("birth place").
  PlaceFields Map(std::string_view place, std::string_view ownForm, PlaceSource source, const GedcomPlace& where,
                  std::string_view what);

  // The one report line of the home country left out, when any was.
  void Finish();

 private:
  const PlaceForm* FormOf(const std::string& text, const GedcomPlace& where);
  bool IsHome(std::string_view country);
  // The third field of a place whose parts are named: a country abroad, else the state.
  std::string Third(const std::string* state, const std::string* country, bool lowerParts);

  ImportReport& report_;
  HomeCountry home_;
  std::string fileForm_;
  std::unordered_map<std::string, PlaceForm> forms_;
  std::string lastCountry_;    // the last name IsHome looked up, and what it found
  bool lastHome_ = false;
  long homeLeftOut_ = 0;  // places the home country was left out of, each mapped once
};

}  // namespace installation
