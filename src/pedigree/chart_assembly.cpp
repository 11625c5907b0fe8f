// The chart load: templates, record-number prompt, nine blocks, the spouse of
// No. 1, the chart lines and the chart list.
#include "pedigree/chart_assembly.h"

#include "frame/basic_text.h"
#include "frame/frame.h"
#include "pedigree/pedigree_table.h"

namespace pedigree {

namespace {

const std::string kUnderscores17(17, '_');
// Strings with static storage, because ChartLines::Text returns a reference: a literal returned
// there would become a temporary that is gone before the caller reads it.
const std::string kBar = "|";
const std::string kSlash = "/";
const std::string kBackslash = "\\";
const std::string kNothing;

// The spouse lines of a No. 1 without a spouse.
Ancestor NoSpouse() {
  // Widths that fill the fields behind the two-character labels: 2 + 10 makes a date line of 12, 2
  // + 14 a place line of 16.
  const std::string date(10, '.'), place(14, '.');
  return Ancestor{std::string(18, '.'), date, place, date, date, place};
}

}  // namespace

// The reference points into the chart lines and shows whatever they hold when it is read. An index
// past 63 for a name or past 31 for a detail, or a negative one, throws std::out_of_range.
const std::string& ChartLines::Text(const ChartItem& item) const {
  const auto k = static_cast<std::size_t>(item.index);
  switch (item.kind) {
    case ItemKind::Name: return name.at(k);
    case ItemKind::Born: return born.at(k);
    case ItemKind::BirthPlace: return birthPlace.at(k);
    case ItemKind::Married: return married.at(k);
    case ItemKind::Died: return died.at(k);
    case ItemKind::DeathPlace: return deathPlace.at(k);
    case ItemKind::SpouseMarker: return spouseMarker;
    case ItemKind::Bar: return kBar;
    case ItemKind::Slash: return kSlash;
    case ItemKind::Backslash: return kBackslash;
    default: return kNothing;
  }
}

ChartAssembly::ChartAssembly(frame::Frame& frame, PedigreeTable& table) : frame_(frame), table_(table) {}

bool ChartAssembly::XPedNumOption() const { return frame_.config().options().xPedNum; }

// Must run before a chart is loaded, since FormatChartLines keeps the start of each template (the
// position number, "B:", "W:" and so on) and replaces only the rest.
void ChartAssembly::PrepareChartTemplates() {
  for (std::size_t k = 0; k < lines.name.size(); ++k) lines.name[k] = frame::Pad(std::to_string(k), 3) + kUnderscores17;
  lines.name[0] = "   " + kUnderscores17;
  for (std::size_t k = 0; k < lines.born.size(); ++k) {
    lines.born[k] = "B:__________";
    lines.birthPlace[k] = "W:______________";
    lines.married[k] = "M:__________";
    lines.died[k] = "D:__________";
    lines.deathPlace[k] = "W:______________";
  }
  // Blanks of the same widths as the detail templates (12 and 16) keep the columns of the page in
  // place.
  if (!spouseWanted) {
    lines.name[0] = frame::Spaces(21);
    lines.born[0] = lines.married[0] = lines.died[0] = frame::Spaces(12);
    lines.birthPlace[0] = lines.deathPlace[0] = frame::Spaces(16);
  }
}

// The record-number prompt of a single chart: a number from 1 to the PED
// maximum, or W for a worksheet. False after Esc.
bool ChartAssembly::AskRecordNumber() {
  frame::Console& console = frame_.console();
  const frame::ModuleTexts& texts = frame_.texts();
  console.Cls();
  console.PrintLine("    Press <Esc> to Exit, W to print a WORKSHEET, or . . . ");
  for (;;) {
    console.Print("    Enter the NUMBER of the record you wish to print as No. 1        ");
    const std::string entry = console.ReadEntry(6, frame::HelpId::ChartFirstPerson, frame::EntryMode::PedNumber);
    const bool escaped = console.Escaped();
    console.PrintLine();
    if (escaped) return false;
    // Tested before the entry is read as a number; -1 is what AssembleChartPedigree takes for a
    // worksheet.
    if (entry == "W") {
      recordNumber = -1;
      return true;
    }
    const long number = frame::ToWhole(entry);
    // Both limits are inclusive: with a maximum of 500, 501 and 0 are refused and asked for again,
    // while 1 and 500 are accepted.
    if (number > frame_.PedMaximum()) {
      console.Beep();
      console.PrintLine();
      console.PrintLine(texts.cannotExceed + frame::NumberText(frame_.PedMaximum()));
    } else if (number < 1) {
      console.Beep();
      console.PrintLine();
      console.PrintLine(texts.zeroOrNegative);
    } else {
      recordNumber = number;
      return true;
    }
  }
}

ChartOutcome ChartAssembly::AssembleChartPedigree(bool multiChart, long runNumber) {
  frame::Console& console = frame_.console();
  if (multiChart) {
    recordNumber = runNumber;
  } else if (!AskRecordNumber()) {
    // Leaving here keeps `chartList` and `listAvailable` as an earlier chart set them.
    table_.people[1].name = kAbortMarker;
    return ChartOutcome::Aborted;
  }

  console.Cls();
  console.Locate(25, 1);
  console.PrintLine("******* Loading 3 generations at a time, press <Esc> to abort pedigree *******");
  if (multiChart) console.Print("Record number =" + frame::NumberText(recordNumber) + ". . . ");
  console.PrintLine("Building Pedigree Chart Now . . .");
  console.PrintLine();
  console.PrintLine("Loading 1 . . .");
  table_.BuildSlotTable(1);

  // No record is read for a worksheet, so the chart lines stay as the templates made them.
  if (recordNumber == -1) {
    table_.people[1].name = kUnderscores17;
    return ChartOutcome::Worksheet;
  }

  // Generations 1 to 4, then the blocks of the eight great-grandparents.
  table_.ped[1] = recordNumber;
  table_.phase = 0;
  table_.LoadBlock(1);
  // Slots 8 to 15 are the roots of the eight later blocks; their numbers are set aside before
  // those blocks are loaded.
  for (std::size_t i = 0; i < savedPed_.size(); ++i) savedPed_[i] = table_.ped[8 + i];
  // The abort is looked at after each later block, so an Esc in the first
  // block still shows "Loading 8 . . ." before the load ends.
  for (long root = 8; root <= 15; ++root) {
    console.PrintLine();
    console.PrintLine("Loading" + frame::NumberText(root) + ". . .");
    table_.phase = static_cast<int>(root);
    table_.BuildSlotTable(root);
    // Puts the root's number back whatever the steps before left in its slot: root 11 takes
    // savedPed_[3].
    table_.ped[static_cast<std::size_t>(root)] = savedPed_[static_cast<std::size_t>(root - 8)];
    table_.LoadBlock(root);
    if (table_.Aborted()) break;
  }
  // Reset before the abort test, so that both ways out leave phase 0.
  table_.phase = 0;
  if (table_.Aborted()) return ChartOutcome::Aborted;

  // Has to come before FormatChartLines, which cuts entry 0 from the name and details set here.
  LoadSpouse();
  console.PrintLine();
  console.PrintLine();
  FormatChartLines(table_.feature);

  // The people on the chart, for the list offered at exit.
  const int last = table_.feature == kSixGeneration ? 63 : 15;
  chartList.clear();
  listAvailable = true;
  // Starts at 1, so the spouse in slot 0 is not listed; empty slots are skipped and a number found
  // twice is listed twice.
  for (int k = 1; k <= last; ++k) {
    const long number = table_.ped[static_cast<std::size_t>(k)];
    if (number > 0) chartList.push_back(number);
  }
  return ChartOutcome::Chart;
}

// Ancestor 0: the spouse of No. 1, blank when not wanted.
void ChartAssembly::LoadSpouse() {
  lines.name[0] = "    ";
  table_.ped[0] = 0;
  if (!spouseWanted) {
    lines.born[0] = lines.birthPlace[0] = lines.married[0] = lines.died[0] = lines.deathPlace[0] = "  ";
    lines.spouseMarker = "  ";
    table_.people[0] = Ancestor{frame::Spaces(17), frame::Spaces(10), frame::Spaces(14),
                                frame::Spaces(10), frame::Spaces(10), frame::Spaces(14)};
    return;
  }

  const frame::PersonRecord no1 = frame_.ReadPerson(table_.ped[1]);
  long spouse = 0;
  if (frame_.config().options().firstSpouseOnly) {
    spouse = no1.spouse[0];
  } else {
    // Takes the last filled of the three spouse fields: 12, 40, 0 gives 40, where firstSpouseOnly
    // gives 12. With that option an empty first field means no spouse, even if a later one is
    // filled.
    for (int s = 2; s >= 0 && spouse <= 0; --s) spouse = no1.spouse[static_cast<std::size_t>(s)];
  }
  if (spouse > 0) {
    LoadSpouseRecord(spouse);
    return;
  }
  table_.people[0] = NoSpouse();
}

void ChartAssembly::LoadSpouseRecord(long spouse) {
  // Checked before the read, so a number beyond the PED file ends the load with a Failure.
  if (spouse > frame_.PedMaximum()) {
    throw frame::Failure(frame::FailureKind::BadRecordNumber, "spouse of No. 1: record " + std::to_string(spouse));
  }
  const frame::PersonRecord record = frame_.ReadPerson(spouse);
  if (!record.inUse) {
    // A record not in use counts as not found: the chart shows no spouse.
    table_.people[0] = NoSpouse();
    return;
  }
  // Set only once the record is known to be in use; otherwise slot 0 keeps the 0 from LoadSpouse.
  table_.ped[0] = spouse;
  table_.phase = 0;
  table_.people[0] = Ancestor{table_.ComposeName(spouse, record, table_.NameWidth()), record.birthDate, record.birthPlace3,
                              record.marriageDate1, record.deathDate, record.deathPlace3};
}

void ChartAssembly::FormatChartLines(int feature) {
  const bool six = feature == kSixGeneration;
  // With XPEDNUM the position number is dropped and the name starts at the first column.
  const std::size_t prefix = XPedNumOption() ? 0 : 3;
  for (std::size_t k = 0; k < lines.name.size(); ++k) {
    // The width includes the prefix: with 3 characters of it, a name has 38 left on a chart of 41,
    // and 22 or 17 on the six-generation chart.
    const std::size_t width = six ? (k < 16 ? 25 : 20) : 41;
    lines.name[k] = frame::Left(frame::Left(lines.name[k], prefix) + table_.people[k].name, width);
  }
  // Keeps the two-character label and replaces the rest, so formatting again does not pile up
  // text: "B:__________" with "01/02/1850" becomes "B:01/02/1850", exactly 12.
  auto cut = [](std::string& line, const std::string& text, std::size_t width) {
    line = frame::Left(frame::Left(line, 2) + text, width);
  };
  // Details exist for indexes 0 to 31 only; people 32 to 63 get a name line alone.
  for (std::size_t k = 0; k < lines.born.size(); ++k) {
    const Ancestor& person = table_.people[k];
    cut(lines.born[k], person.birthDate, 12);
    cut(lines.birthPlace[k], person.birthPlace, 16);
    cut(lines.married[k], person.marriageDate, 12);
    cut(lines.died[k], person.deathDate, 12);
    cut(lines.deathPlace[k], person.deathPlace, 16);
  }
}

}  // namespace pedigree
