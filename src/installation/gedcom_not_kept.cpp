// Counting what no field takes.
#include "installation/gedcom_not_kept.h"

#include <algorithm>
#include <iterator>

namespace installation {

namespace {

// The events and facts of individuals and families that no field holds
// (those of a field, BIRT to BURI and MARR, are reported one by one when a
// second one says anything).
constexpr std::string_view kOtherEvents[] = {
    "ADOP", "ANUL", "BARM", "BASM", "BLES", "CAST", "CENS", "CHRA", "CONF", "CONL", "CREM", "DIV",  "DIVF",
    "DSCR", "EDUC", "EMIG", "ENGA", "EVEN", "FACT", "FCOM", "GRAD", "IDNO", "IMMI", "INIL", "MARB", "MARC",
    "MARL", "MARS", "NATI", "NATU", "NCHI", "NMR",  "OCCU", "ORDN", "PROB", "PROP", "RELI", "RETI", "SSN",
    "TITL", "WILL"};

bool OtherEvent(std::string_view tag) {
  return std::binary_search(std::begin(kOtherEvents), std::end(kOtherEvents), tag);
}

}  // namespace

void CountNotKept(const GedcomRecord& record, NotKept& counts) {
  const GedcomNode& root = record.Root();
  const std::string& kind = root.tag;
  if (kind == "SOUR") ++counts.sources;
  if (kind == "REPO") ++counts.repositories;
  if (kind == "NOTE" || kind == "SNOTE") ++counts.notes;
  if (kind == "OBJE") ++counts.media;
  if (kind != "INDI" && kind != "FAM") return;
  bool named = false;
  for (std::size_t i = 1; i < record.nodes.size(); ++i) {
    const GedcomNode& node = record.nodes[i];
    const std::string& tag = node.tag;
    if (tag == "SOUR") {
      ++counts.citations;
    } else if (tag == "NOTE" || tag == "SNOTE" || tag == "OBJE") {
      // One that points to a record of its own is counted with that record.
      if (!IsPointer(node.value)) ++(tag == "OBJE" ? counts.media : counts.notes);
    } else if (tag == "ASSO") {
      ++counts.associations;
    } else if (node.level == 1 && kind == "INDI" && tag == "NAME") {
      counts.secondNames += named;
      named = true;
    } else if (node.level == 1 && OtherEvent(tag)) {
      ++counts.events[tag];
    } else if (node.level == 1 && tag == "RESI" && !record.Child(node, "ADDR") && !record.Child(node, "PHON")) {
      ++counts.events[tag];  // a residence gives the address only
    }
  }
}

}  // namespace installation
