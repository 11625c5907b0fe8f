// The ancestors of a chart's person by their numbers: No. 1 the person, the
// father and mother of No. k Nos. 2k and 2k+1. A person met again is a
// reference to the first place; a loop in the data ends where it closes.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "chart/chart_layout.h"

namespace chart::parts {

struct AncestorSlot {
  long ped = 0;            // 0 for a place nobody fills
  bool reference = false;  // met before: drawn as a reference to No. `first`
  long first = 0;
  bool referred = false;  // a reference names this place
};

// Places 1 to 2^generations - 1 (index 0 unused). Only the parents of people
// drawn in full are looked up; each loop found adds a note to `notes`. People
// of `drawn` (PED number to the number of their box) are drawn elsewhere in
// the chart: they become references to it.
std::vector<AncestorSlot> AncestorSlots(const Tree& tree, long root, int generations, std::vector<std::string>& notes,
                                        const std::unordered_map<long, long>& drawn = {});

// The generation of place `number`: 0 for No. 1, 1 for Nos. 2 and 3, ...
int GenerationOf(long number);

// The boxes of the places filled, placed as a layered tree with a row for
// each generation: `breadthOf(reference)` is a box's extent along its row,
// `place(generation, centre, reference)` its rectangle. Returns the index in
// layout.boxes of each place's box (-1 for none).
std::vector<int> AncestorBoxes(const Tree& tree, const std::vector<AncestorSlot>& slots, double (*breadthOf)(bool),
                               Rect (*place)(int, double, bool), Layout& layout, const TextMeasure& measure);

// The notes of a loop and of a chart's person who is not in the database.
// `kin` is "ancestor" or "descendant"; `number` the place where the loop
// closes (0 when the place has no number).
std::string LoopNote(const Person& person, long ped, const char* kin, long number);
std::string NoPersonNote(long ped);

}  // namespace chart::parts
