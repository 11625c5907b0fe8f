// The pedigree table: the block slot table, the block load, the marriage date
// choice and the composed names.
#include "pedigree/pedigree_table.h"

#include "frame/basic_text.h"
#include "frame/frame.h"

namespace pedigree {

namespace {

// The marriage-date rule key of slots 1 to 7.
constexpr char kRuleKeys[8] = {' ', '1', '2', 'x', '4', 'x', '6', 'x'};

// Position (1 based) of the last non-blank among positions `from` down to 2
// of `text`; 1 when there is none.
std::size_t LastNonBlank(const std::string& text, std::size_t from) {
  for (std::size_t position = from; position >= 2; --position) {
    if (text[position - 1] != ' ') return position;
  }
  return 1;
}

}  // namespace

void PedigreeTable::BuildSlotTable(long root) {
  slots[1] = root;
  for (std::size_t s = 1; s <= 7; ++s) {
    slots[2 * s] = 2 * slots[s];
    slots[2 * s + 1] = 2 * slots[s] + 1;
  }
}

void PedigreeTable::LoadBlockPerson(int slot, char ruleKey) {
  frame::Console& console = frame_.console();
  if (console.EscPressed()) {
    people[1].name = kAbortMarker;
    return;
  }
  const auto s = static_cast<std::size_t>(slot);
  const auto a = static_cast<std::size_t>(slots.at(s));
  Ancestor& person = people.at(a);
  const std::size_t father = static_cast<std::size_t>(slots.at(2 * s));
  const std::size_t mother = static_cast<std::size_t>(slots.at(2 * s + 1));

  person = Ancestor{kUnknownName, " ", " ", " ", " ", " "};
  ped.at(father) = 0;
  ped.at(mother) = 0;

  const long number = ped.at(a);
  if (number < 1 || number > frame_.PedMaximum()) return;

  const frame::PersonRecord record = frame_.ReadPerson(number);
  // A record not in use counts as not found: an unknown ancestor whose number
  // stays as stored.
  if (!record.inUse) return;
  const std::string marriageDate = ruleKey == 'x' ? record.marriageDate1 : PickMarriageDate(slot, ruleKey, record);
  console.Print(frame::NumberText(number));  // the progress sign

  person.name = ComposeName(number, record, NameWidth(slot));
  person.birthDate = record.birthDate;
  person.birthPlace = record.birthPlace3;
  person.marriageDate = marriageDate;
  person.deathDate = record.deathDate;
  person.deathPlace = record.deathPlace3;
  ped[father] = record.father;
  ped[mother] = record.mother;
}

void PedigreeTable::LoadBlock(long root) {
  BuildSlotTable(root);
  for (int slot = 1; slot <= 7; ++slot) {
    LoadBlockPerson(slot, kRuleKeys[slot]);
    if (Aborted()) return;
  }
}

std::string PedigreeTable::PickMarriageDate(int slot, char ruleKey, const frame::PersonRecord& record) const {
  const long s1 = record.spouse[0], s2 = record.spouse[1], s3 = record.spouse[2];
  if (s1 < 1 || s2 < 1) return record.marriageDate1;

  const long ancestor = slots.at(static_cast<std::size_t>(slot));
  // A later block's root who is a father (8, 10, 12, 14) is matched with the
  // mother beside him, as the fathers in slots 2, 4 and 6 are; only No. 1 and
  // the mothers among the roots take the last marriage.
  const bool fatherAsRoot = ruleKey == '1' && ancestor > 1 && ancestor % 2 == 0;
  if (ruleKey == '1' && !fatherAsRoot) return s3 > 0 ? record.marriageDate3 : record.marriageDate2;

  // The mother of the father's child is ancestor a + 1: her PED number came
  // from the child's record, loaded before the father in the same block.
  const long m = ped.at(static_cast<std::size_t>(ancestor) + 1);
  const long s3Known = s3 >= 1 ? s3 : 0;
  if (s1 == m) return record.marriageDate1;
  std::string date = record.marriageDate1;
  if (s2 == m) date = record.marriageDate2;
  // With m = 0 and no third spouse this matches too, and the (blank) third
  // marriage date is shown: the suite has always done so.
  if (s3Known == m) date = record.marriageDate3;
  return date;
}

int PedigreeTable::NameWidth(int slot) const {
  switch (feature) {
    case kRoots: return 22;
    case kFourGeneration: return 38;
    case kSixGeneration: return phase >= 8 && phase <= 15 && slot != 1 ? 17 : 22;
    default: return 17;
  }
}

std::string PedigreeTable::ComposeName(long n, const frame::PersonRecord& record, int nameWidth) const {
  using frame::Left;
  using frame::Pad;

  // The three parts, each cut after its last letter.
  std::string first = Pad(record.firstName, 12) + " ";
  std::size_t firstLength = LastNonBlank(first, 13);
  first = Left(first, firstLength) + " ";
  if (first == "  ") first = "? ";

  std::string middle = Pad(record.middleName, 10) + " ";
  middle = Left(middle, LastNonBlank(middle, 11)) + " ";
  if (middle == "  ") middle.clear();

  std::string last = Pad(record.lastName, 14) + " ";
  std::size_t lastLength = LastNonBlank(last, 15);
  last = Left(last, lastLength);

  std::string name = first + middle + last;
  const auto width = static_cast<std::size_t>(nameWidth);

  if (feature == kFourGeneration) {
    name = Pad(name, width);
  } else {
    if (name.size() < width) {
      name = Pad(name, width);
    } else if (name.size() > width) {
      name = first + last;
      if (name.size() < width) name = Pad(name, width);
    }
    // Shorten the first name: by two letters, then by one at a time.
    for (int attempt = 0; attempt < 4 && name.size() > width && first.size() > 2; ++attempt) {
      firstLength -= attempt == 0 ? 2 : 1;
      first = Left(first, firstLength) + " ";
      name = first + last;
    }
    // Shorten the last name. The first attempt trades its last letter for a
    // blank, so only the second makes the name shorter.
    for (int attempt = 0; attempt < 2 && name.size() > width && last.size() > 2; ++attempt) {
      --lastLength;
      last = Left(last, lastLength) + " ";
      name = first + last;
    }
    if (name.size() > width) name = Left(name, width);
  }

  if (frame_.PedNumOption() && (feature == kFourGeneration || feature == kSixGeneration)) {
    name = frame::PedNumberPrefix(n, name, width + 3);
  }
  return name;
}

}  // namespace pedigree
