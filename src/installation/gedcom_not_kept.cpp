// Counting what no field takes.
#include "installation/gedcom_not_kept.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>

namespace installation {

namespace {

// A tag of up to four letters as a number, for quick comparisons; 0 for a longer one.
constexpr std::uint32_t Key(std::string_view tag) {
  if (tag.size() > 4) return 0;
  std::uint32_t key = 0;
  for (const char c : tag) key = key << 8 | static_cast<unsigned char>(c);
  return key;
}

// The events and facts of individuals and families that no field holds
// (those of a field, BIRT to BURI and MARR, are reported one by one when a
// second one says anything), by their keys, in order.
constexpr auto kOtherEvents = [] {
  constexpr std::string_view tags[] = {
      "ADOP", "ANUL", "BARM", "BASM", "BLES", "CAST", "CENS", "CHRA", "CONF", "CONL", "CREM", "DIV",  "DIVF", "DSCR",
      "EDUC", "EMIG", "ENGA", "EVEN", "FACT", "FCOM", "GRAD", "IDNO", "IMMI", "INIL", "MARB", "MARC", "MARL", "MARS",
      "NATI", "NATU", "NCHI", "NMR",  "OCCU", "ORDN", "PROB", "PROP", "RELI", "RETI", "SSN",  "TITL", "WILL"};
  std::array<std::uint32_t, std::size(tags)> keys{};
  for (std::size_t k = 0; k < keys.size(); ++k) keys[k] = Key(tags[k]);
  std::sort(keys.begin(), keys.end());
  return keys;
}();

}  // namespace

void CountNotKept(const GedcomRecord& record, NotKept& counts) {
  const GedcomNode& root = record.Root();
  const std::uint32_t kind = Key(root.tag);
  if (kind == Key("SOUR")) ++counts.sources;
  if (kind == Key("REPO")) ++counts.repositories;
  if (kind == Key("NOTE") || root.tag == "SNOTE") ++counts.notes;
  if (kind == Key("OBJE")) ++counts.media;
  const bool person = kind == Key("INDI");
  if (!person && kind != Key("FAM")) return;
  bool named = false;
  for (std::size_t i = 1; i < record.nodes.size(); ++i) {
    const GedcomNode& node = record.nodes[i];
    const std::uint32_t tag = Key(node.tag);
    if (tag == Key("SOUR")) {
      ++counts.citations;
    } else if (tag == Key("NOTE") || tag == Key("OBJE") || node.tag == "SNOTE") {
      // One that points to a record of its own is counted with that record.
      if (!IsPointer(node.value)) ++(tag == Key("OBJE") ? counts.media : counts.notes);
    } else if (tag == Key("ASSO")) {
      ++counts.associations;
    } else if (node.level != 1) {
      // Only a record's own events and names count.
    } else if (person && tag == Key("NAME")) {
      counts.secondNames += named;
      named = true;
    } else if (tag != 0 && std::binary_search(kOtherEvents.begin(), kOtherEvents.end(), tag)) {
      ++counts.events[node.tag];
    } else if (tag == Key("RESI") && !record.Child(node, "ADDR") && !record.Child(node, "PHON")) {
      ++counts.events[node.tag];  // a residence gives the address only
    }
  }
}

}  // namespace installation
