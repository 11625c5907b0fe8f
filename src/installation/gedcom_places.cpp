// Places onto the three place fields, and the file's home country.
#include "installation/gedcom_places.h"

#include <algorithm>
#include <cstring>

#include "installation/gedcom_countries_table.h"
#include "installation/gedcom_letters.h"
#include "installation/gedcom_letters_table.h"

namespace installation {

namespace {

// The lower case of the capitals of the Latin, Greek and Cyrillic blocks
// that names of countries use; other characters stay as they are.
char32_t Lower(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 0x20;
  if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB) || (c >= 0x410 && c <= 0x42F))
    return c + 0x20;
  // Latin Extended-A pairs its capitals and small letters, the capital first.
  if (((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) && c % 2 == 0) return c + 1;
  if (((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) && c % 2 == 1) return c + 1;
  if (c == 0x178) return 0xFF;
  return c;
}

// The base letter of a letter with a mark ("é" gives "e"), through the letter table.
char32_t Base(char32_t c) {
  for (int depth = 0; depth < 3; ++depth) {
    const auto* end = letters::kCompositions + letters::kCompositionCount;
    const auto* it = std::find_if(letters::kCompositions, end, [c](const letters::Composition& e) { return e.composed == c; });
    if (it == end) break;
    c = it->base;
  }
  return c;
}

std::vector<std::string> Split(std::string_view text, char at) {
  std::vector<std::string> parts;
  for (;;) {
    const auto end = text.find(at);
    parts.push_back(Trim(text.substr(0, end)));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return parts;
}

}  // namespace

// 1038 as "1,038".
std::string Thousands(long n) {
  std::string digits = std::to_string(n);
  for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3)
    digits.insert(static_cast<std::size_t>(at), ",");
  return digits;
}

std::string FoldPlaceName(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  auto ascii = [&out](char32_t c) {
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) out.push_back(static_cast<char>(c));
  };
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t begin = i;
    char32_t c = NextUtf8(text, i);
    if (c < 0x80) {
      ascii(Lower(c));
      continue;
    }
    // A broken sequence (U+FFFD for one byte) is left out.
    if (c == 0xFFFD && i - begin == 1) continue;
    if (c < 0xC0 || c == 0xD7 || c == 0xF7 || (c >= 0x2000 && c <= 0x206F) || (c >= 0x300 && c <= 0x36F)) continue;
    c = Lower(Base(c));
    if (c < 0x80) {
      ascii(c);
    } else {
      AppendUtf8(out, c);
    }
  }
  return out;
}

std::string CountryKey(std::string_view name) {
  const std::string folded = FoldPlaceName(name);
  const auto* end = countries::kNames + countries::kNameCount;
  const auto* it = std::lower_bound(countries::kNames, end, folded,
                                    [](const countries::Name& entry, const std::string& key) { return entry.folded < key; });
  return it != end && it->folded == folded ? std::string(it->key) : std::string();
}

HomeCountry FindHomeCountry(std::string_view gedcom) {
  // Each last part as written: how many places name it, with and without other parts.
  struct Seen {
    long withOthers = 0, alone = 0;
    std::size_t first = 0;  // where the file first names it
  };
  std::unordered_map<std::string_view, Seen> seen;
  constexpr std::string_view kTag = "PLAC ";
  for (std::size_t at = gedcom.find(kTag); at != std::string_view::npos; at = gedcom.find(kTag, at + kTag.size())) {
    // A PLAC line: a level number, the tag and a value.
    std::size_t j = at;
    if (j == 0 || gedcom[j - 1] != ' ') continue;
    while (j > 0 && gedcom[j - 1] == ' ') --j;
    const std::size_t digitsEnd = j;
    while (j > 0 && gedcom[j - 1] >= '0' && gedcom[j - 1] <= '9') --j;
    if (j == digitsEnd) continue;
    while (j > 0 && (gedcom[j - 1] == ' ' || gedcom[j - 1] == '\t')) --j;
    if (j > 0 && gedcom[j - 1] != '\n' && gedcom[j - 1] != '\r') continue;
    const std::size_t begin = at + kTag.size();
    const std::size_t end = std::min(gedcom.find_first_of("\r\n", begin), gedcom.size());
    // The last part that is not empty, and whether another is.
    std::string_view value = gedcom.substr(begin, end - begin), last;
    bool others = false;
    while (!value.empty() || last.empty()) {
      const auto comma = value.rfind(',');
      std::string_view part = comma == std::string_view::npos ? value : value.substr(comma + 1);
      while (!part.empty() && (part.front() == ' ' || part.front() == '\t')) part.remove_prefix(1);
      while (!part.empty() && (part.back() == ' ' || part.back() == '\t')) part.remove_suffix(1);
      if (!part.empty()) {
        if (!last.empty()) {
          others = true;
          break;
        }
        last = part;
      }
      if (comma == std::string_view::npos) break;
      value = value.substr(0, comma);
    }
    if (last.empty()) continue;
    Seen& entry = seen[last];
    if (entry.withOthers + entry.alone == 0) entry.first = at;
    ++(others ? entry.withOthers : entry.alone);
  }
  // By country, or by the folded name of a part that is no country.
  struct Tally {
    long count = 0;
    std::size_t first = std::string_view::npos;
    std::string_view spelling;  // found most often; of two as often, the first
    long spellingCount = 0;
    std::size_t spellingFirst = 0;
  };
  std::unordered_map<std::string, Tally> tallies;
  for (const auto& [name, entry] : seen) {
    std::string key = CountryKey(name);
    // A lone town says nothing of a country; a lone country does.
    const long count = entry.withOthers + (key.empty() ? 0 : entry.alone);
    if (count == 0) continue;
    if (key.empty()) key = "~" + FoldPlaceName(name);
    Tally& tally = tallies[key];
    tally.count += count;
    tally.first = std::min(tally.first, entry.first);
    if (count > tally.spellingCount || (count == tally.spellingCount && entry.first < tally.spellingFirst))
      tally.spelling = name, tally.spellingCount = count, tally.spellingFirst = entry.first;
  }
  const std::pair<const std::string, Tally>* best = nullptr;
  // Of two named as often, the first in the file.
  for (const auto& entry : tallies)
    if (!best || entry.second.count > best->second.count ||
        (entry.second.count == best->second.count && entry.second.first < best->second.first))
      best = &entry;
  if (!best || best->first.starts_with('~')) return {};
  return {best->first, std::string(best->second.spelling)};
}

void PlaceMapper::SetFileForm(std::string_view form) { fileForm_ = Trim(form); }

bool PlaceMapper::IsHome(std::string_view country) {
  if (home_.key.empty() || country.empty()) return false;
  // Places of a file name few countries, mostly the same one again.
  if (country != lastCountry_) lastCountry_ = country, lastHome_ = CountryKey(country) == home_.key;
  return lastHome_;
}

std::string PlaceMapper::Third(const std::string* state, const std::string* country, bool lowerParts) {
  if (country && !IsHome(*country)) return *country;
  if (country && (state || lowerParts)) {
    ++homeLeftOut_;
    return state ? *state : std::string();
  }
  if (country) return *country;  // the home country is all the place says
  return state ? *state : std::string();
}

PlaceFields PlaceMapper::Map(std::string_view place, std::string_view ownForm, PlaceSource source,
                             const GedcomPlace& where, std::string_view what) {
  PlaceFields fields;
  if (source == PlaceSource::AddressParts) {
    std::vector<std::string> parts = Split(place, '\n');
    parts.resize(3);
    for (const std::string& part : parts)
      if (!part.empty()) fields.text += (fields.text.empty() ? "" : ", ") + part;
    report_.Add(Finding::Places, where,
                std::string(what) + " " + Quoted(fields.text) + " taken from the address (no PLAC)");
    fields.city = parts[0];
    fields.state = Third(parts[1].empty() ? nullptr : &parts[1], parts[2].empty() ? nullptr : &parts[2],
                         !parts[0].empty());
    return fields;
  }
  std::string address;
  if (source == PlaceSource::AddressText) {
    // The lines of the address after the first (the street), as the parts of a place.
    std::vector<std::string> lines = Split(place, '\n');
    std::erase(lines, std::string());
    if (lines.size() > 1) lines.erase(lines.begin());
    for (const std::string& line : lines) address += (address.empty() ? "" : ", ") + line;
    if (address.empty()) return fields;
    report_.Add(Finding::Places, where,
                std::string(what) + " " + Quoted(address) + " taken from the address (no PLAC)");
    place = address;
  }
  std::vector<std::string> parts = Split(place, ',');
  const std::string whole = Trim(place);
  fields.text = whole;
  if (whole.empty()) return fields;
  // The start of a report line about a part: made only when one is reported.
  auto prefix = [&] { return std::string(what) + " " + Quoted(whole) + ": "; };
  const std::string own = Trim(ownForm);
  if (const PlaceForm* form = source == PlaceSource::Plac ? FormOf(own.empty() ? fileForm_ : own, where) : nullptr) {
    const std::string* named[4] = {nullptr, nullptr, nullptr, nullptr};  // the first part given of each kind
    for (std::size_t i = 0; i < parts.size(); ++i) {
      if (parts[i].empty()) continue;
      if (i >= form->parts.size()) {
        report_.Add(Finding::Places, where, prefix() + "part " + Quoted(parts[i]) + " left out (beyond the place form)");
        continue;
      }
      const PlacePart part = form->parts[i];
      if (part != PlacePart::None && !named[static_cast<int>(part)]) named[static_cast<int>(part)] = &parts[i];
    }
    if (named[0]) fields.city = *named[0];
    if (named[1]) fields.county = *named[1];
    fields.state = Third(named[2], named[3], named[0] || named[1]);
    return fields;
  }
  // Empty parts at either end say nothing.
  const auto firstGiven = std::find_if(parts.begin(), parts.end(), [](const std::string& p) { return !p.empty(); });
  parts.erase(parts.begin(), firstGiven);
  while (parts.size() > 1 && parts.back().empty()) parts.pop_back();
  // A place that is only a country names it in the last part.
  if (parts.size() == 1) {
    (CountryKey(parts[0]).empty() ? fields.city : fields.state) = parts[0];
    return fields;
  }
  if (IsHome(parts.back())) {
    ++homeLeftOut_;
    parts.pop_back();
    while (parts.size() > 1 && parts.back().empty()) parts.pop_back();
  }
  fields.city = parts[0];
  if (parts.size() >= 3) fields.county = parts[1];
  if (parts.size() >= 2) fields.state = parts.back();
  for (std::size_t i = 2; i + 1 < parts.size(); ++i)
    if (!parts[i].empty())
      report_.Add(Finding::Places, where, prefix() + "part " + Quoted(parts[i]) + " left out (three parts fit)");
  return fields;
}

const PlaceForm* PlaceMapper::FormOf(const std::string& text, const GedcomPlace& where) {
  if (text.empty()) return nullptr;
  auto [it, isNew] = forms_.try_emplace(text);
  PlaceForm& form = it->second;
  if (!isNew) return form.Usable() ? &form : nullptr;
  form = ReadPlaceForm(text);
  const std::string line = "place form " + Quoted(text) + ": ";
  if (!form.Usable()) {
    report_.Add(Finding::Places, where,
                line + "no part is a town, county, state or country; places are split by their commas");
    return nullptr;
  }
  std::vector<std::string> leftOut;
  for (std::size_t i = 0; i < form.parts.size(); ++i)
    if (form.parts[i] == PlacePart::None && !form.names[i].empty()) leftOut.push_back(Quoted(form.names[i]));
  if (!leftOut.empty()) {
    report_.Add(Finding::Places, where,
                line + "the part" + (leftOut.size() > 1 ? "s " : " ") + Listed(leftOut) +
                    " of every place left out (no field)");
  }
  auto named = [&](PlacePart kind) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < form.parts.size(); ++i)
      if (form.parts[i] == kind) names.push_back(Quoted(form.names[i]));
    return names;
  };
  // Parts of one kind share a field: a later one is kept only where the earlier are empty.
  for (const PlacePart kind : {PlacePart::City, PlacePart::County, PlacePart::State, PlacePart::Country}) {
    const std::vector<std::string> sharing = named(kind);
    for (std::size_t k = 1; k < sharing.size(); ++k) {
      const std::vector<std::string> earlier(sharing.begin(), sharing.begin() + static_cast<std::ptrdiff_t>(k));
      report_.Add(Finding::Places, where,
                  line + "the part " + sharing[k] + " is kept only where " + Listed(earlier) +
                      (k > 1 ? " are" : " is") + " empty");
    }
  }
  // A state beside a country: the state is kept in the home country, the country abroad.
  const std::vector<std::string> states = named(PlacePart::State), countries = named(PlacePart::Country);
  if (!states.empty() && !countries.empty())
    report_.Add(Finding::Places, where,
                line + "the part " + states.front() + " is kept only where " + countries.front() +
                    " is empty or the file's home country");
  return &form;
}

void PlaceMapper::Finish() {
  if (homeLeftOut_ == 0) return;
  report_.Add(Finding::Places, {},
              home_.name + " left out of " + Thousands(homeLeftOut_) + (homeLeftOut_ == 1 ? " place" : " places") +
                  ": the file's home country");
}

}  // namespace installation
