// The ancestors of a chart's person, numbered, with pedigree collapse and
// loops.
#include "chart/ancestor_slots.h"

#include <algorithm>
#include <unordered_map>

#include "chart/layout_parts.h"

namespace chart::parts {

// Numbers a person's ancestors and turns the places filled into boxes. AncestorSlots fills a table
// indexed by place number, and AncestorBoxes takes the finished table, builds a tree of nodes from
// it, has TidyCentres space them and appends the boxes to the layout. Halving a place number gives
// the child's place; finding loops, linking nodes and counting generations all rest on that.
int GenerationOf(long number) {
  int generation = 0;
  while (number > 1) {
    number /= 2;
    ++generation;
  }
  return generation;
}

std::string LoopNote(const Person& person, long ped, const char* kin, long number) {
  return "A loop in the data: " + FullName(person) + " (PED " + std::to_string(ped) + ") is his or her own " + kin +
         "; the chart ends there" + (number > 0 ? ", at No. " + std::to_string(number) : std::string()) + ".";
}

std::string NoPersonNote(long ped) { return "PED " + std::to_string(ped) + " is not a person of the database."; }

std::vector<AncestorSlot> AncestorSlots(const Tree& tree, long root, int generations, std::vector<std::string>& notes,
                                        const std::unordered_map<long, long>& drawn) {
  // `generations` must be at least 1, or place 1 would lie outside the table. For 4 generations
  // there are 15 places and 16 slots, so that a number is its own index.
  const long places = (1L << generations) - 1;
  std::vector<AncestorSlot> slots(static_cast<std::size_t>(places + 1));
  std::unordered_map<long, long> first;  // PED number -> its first place
  auto place = [&](long number, long ped) {
    if (ped <= 0 || !tree.Find(ped)) return;
    AncestorSlot& slot = slots[static_cast<std::size_t>(number)];
    slot.ped = ped;
    const auto seen = first.find(ped);
    if (seen == first.end()) {
      // No. 1 is drawn in full even when `drawn` holds it. A person found there is not entered in
      // `first`, so a second meeting refers to the box elsewhere too.
      const auto elsewhere = drawn.find(ped);
      if (elsewhere != drawn.end() && number > 1) {
        slot.reference = true;
        slot.first = elsewhere->second;
      } else {
        first.emplace(ped, number);
      }
      return;
    }
    slot.reference = true;
    slot.first = seen->second;
    slots[static_cast<std::size_t>(seen->second)].referred = true;
    // Only a repeat on the way down to No. 1 is a loop. No. 1's person met at No. 5 is found by 5,
    // 2, 1; a person of No. 4 met at No. 6 is not on 3, 1 and stays a plain reference.
    for (long down = number / 2; down >= 1; down /= 2) {
      if (slots[static_cast<std::size_t>(down)].ped != ped) continue;
      const std::string note = LoopNote(*tree.Find(ped), ped, "ancestor", number);
      if (std::find(notes.begin(), notes.end(), note) == notes.end()) notes.push_back(note);
      break;
    }
  };
  place(1, root);
  // Rising numbers mean a slot is filled before its parents are looked up, and the lowest place is
  // the one drawn in full.
  for (long number = 1; 2 * number + 1 <= places; ++number) {
    const AncestorSlot& slot = slots[static_cast<std::size_t>(number)];
    // Stopping at a reference is what ends a loop.
    if (slot.ped == 0 || slot.reference) continue;
    place(2 * number, tree.Father(slot.ped));
    place(2 * number + 1, tree.Mother(slots[static_cast<std::size_t>(number)].ped));
  }
  return slots;
}

std::vector<int> AncestorBoxes(const Tree& tree, const std::vector<AncestorSlot>& slots, double (*breadthOf)(bool),
                               Rect (*place)(int, double, bool), Layout& layout, const TextMeasure& measure) {
  constexpr double kSeparation = 8;
  std::vector<TidyNode> nodes;
  std::vector<long> numbers;
  std::vector<int> node(slots.size(), -1);  // by place
  for (long number = 1; number < static_cast<long>(slots.size()); ++number) {
    const AncestorSlot& slot = slots[static_cast<std::size_t>(number)];
    if (slot.ped == 0) continue;
    node[static_cast<std::size_t>(number)] = static_cast<int>(nodes.size());
    nodes.push_back({breadthOf(slot.reference), {}});
    numbers.push_back(number);
    // The node of number / 2 exists already: a place is filled only through its child's slot,
    // which has a lower number.
    if (number > 1)
      nodes[static_cast<std::size_t>(node[static_cast<std::size_t>(number / 2)])].children.push_back(
          node[static_cast<std::size_t>(number)]);
  }
  std::vector<int> boxOf(slots.size(), -1);
  if (nodes.empty()) return boxOf;
  const std::vector<double> centres = TidyCentres(nodes, kSeparation);
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const long number = numbers[i];
    const AncestorSlot& slot = slots[static_cast<std::size_t>(number)];
    const Person& person = *tree.Find(slot.ped);
    Box box;
    box.rect = place(GenerationOf(number), centres[i], slot.reference);
    box.ped = slot.ped;
    box.generation = GenerationOf(number);
    box.sex = person.sex;
    box.reference = slot.reference;
    BoxFrame frame(box.rect);
    box.texts = FillFrame(frame,
                          slot.reference ? ReferenceLines(person, slot.first, kDateSize + 1)
                                         : PersonLines(person, slot.referred ? number : 0, kNameSize, kDateSize),
                          measure);
    // The index is taken before the push, and counts any boxes the layout held already.
    boxOf[static_cast<std::size_t>(number)] = static_cast<int>(layout.boxes.size());
    layout.boxes.push_back(std::move(box));
  }
  return boxOf;
}

}  // namespace chart::parts
