// The pedigree table: No. 1 and his or her ancestors in Ahnentafel numbers,
// filled from the PED file one four-generation block at a time.
#pragma once

#include <array>
#include <string>

#include "frame/records.h"

namespace frame {
class Frame;
}

namespace pedigree {

inline const std::string kAbortMarker = "EXIT";
inline const std::string kUnknownName = ".................";  // 17 periods

// The main-menu items, which select the name widths.
enum Feature { kDisplay = 1, kRoots = 2, kFourGeneration = 3, kSixGeneration = 4 };

struct Ancestor {
  std::string name;
  std::string birthDate;
  std::string birthPlace;
  std::string marriageDate;
  std::string deathDate;
  std::string deathPlace;
};

class PedigreeTable {
 public:
  explicit PedigreeTable(frame::Frame& frame) : frame_(frame) {}

  // Fills the block slot table for root R.
  void BuildSlotTable(long root);
  // Loads the person in slot s (1 to 7) and the PED numbers of slots 2s and
  // 2s+1. `ruleKey` is '1', '2', '4', '6' or 'x' (no marriage-date choice).
  void LoadBlockPerson(int slot, char ruleKey);
  // The block of root R: slot table, then slots 1 to 7, stopping at an abort.
  void LoadBlock(long root);
  // The name of `record` (PED number n) composed and cut to `width`, with the
  // PED-number prefix where the table's feature is a chart.
  std::string ComposeName(long n, const frame::PersonRecord& record, int width) const;
  // The marriage date shown for `record`, the person in slot s, by rule key
  // '1', '2', '4' or '6'. Uses the PED numbers already in the table; reads
  // nothing.
  std::string PickMarriageDate(int slot, char ruleKey, const frame::PersonRecord& record) const;

  // The name width of the table's feature for a person in slot s (1 = the
  // block root).
  int NameWidth(int slot = 1) const;

  bool Aborted() const { return people[1].name == kAbortMarker; }

  std::array<long, 129> ped{};      // PED numbers of ancestors 0 to 128
  std::array<Ancestor, 65> people;  // texts of ancestors 0 to 64
  std::array<long, 16> slots{};     // slot 1 to 15 -> ancestor number
  int phase = 0;                    // 0, or the root (8 to 15) of a later chart block
  int feature = kDisplay;           // what the table is loaded for: widths and prefix

 private:
  frame::Frame& frame_;
};

}  // namespace pedigree
