// The facts sheet page: 80 lines (81 on the worksheet) of pictures between
// the frame lines.
#include "group/facts_sheet.h"

#include <iterator>
#include <optional>
#include <string_view>

#include "frame/basic_text.h"
#include "frame/frame.h"

namespace group {

namespace {

// Person line 1 and heading line 1: bar, relation, (star,) names, the three
// numbers, user field, bar. Lines 2 and 3: bar, seven 14-character cells, bar.
constexpr std::string_view kHeadingPicture =
    "   ! \\       \\ \\          \\ \\        \\ \\            \\ \\   \\ \\   \\ \\   \\        \\            \\"
    "                                     !";
// Same fields as the heading picture, except that a one-character field for the star takes the
// place of the blank between relation and first name, so the later columns stay under their
// headings.
constexpr std::string_view kPersonPicture =
    "   ! \\       \\!\\          \\ \\        \\ \\            \\ \\   \\ \\   \\ \\   \\        \\            \\"
    "                                     !";
// Seven cells of 14 with two blanks between them fill 98 + 12 = 110 of the 126 columns between the
// bars; 11 blanks before and 5 after make up the rest.
constexpr std::string_view kCellsPicture =
    "   !           \\            \\  \\            \\  \\            \\  \\            \\  \\            \\  "
    "\\            \\  \\            \\     !";
// 3 blanks, a bar, 126 columns and a bar make 131, the width that Bars and the separator also
// produce. A picture of another length would put its right bar out of line.
static_assert(kHeadingPicture.size() == 131 && kPersonPicture.size() == 131 && kCellsPicture.size() == 131);

// DBI entry naming what the PED user field holds.
constexpr int kUserFieldKind = 35;

// Poll and Compressed carry no text: Page answers them with an empty optional. The other kinds
// name what Page has to look up or build.
enum class Kind { Poll, Compressed, Text, Title, TopBorder, Heading, Separator, Person, Bottom, NoteLead, Note,
                  PrintDate };

// Person rows: 0 the main person, 1 the spouse, 2 to 21 the printed child rows 1 to 20.
struct Item {
  Kind kind = Kind::Text;
  int who = 0;
  int line = 0;  // 1 to 3
  // Read for Kind::Text only, and there it must be set, because Page makes a std::string from it
  // without a null test.
  const char* text = nullptr;
};

using Row = frame::LayoutLine<Item, 4>;

constexpr Item kPoll{Kind::Poll};
// Leaves `text` null, so Text items are written out in braces instead.
constexpr Item Of(Kind kind, int who = 0, int line = 0) { return {kind, who, line}; }

// With `poll` the row holds two items at column 1, and their order matters: the poll stands before
// the text of the line.
constexpr Row PersonRow(int line, int who, int personLine, bool poll = false) {
  if (poll) return {line, {{1, kPoll}, {1, Of(Kind::Person, who, personLine)}}};
  return {line, {{1, Of(Kind::Person, who, personLine)}}};
}
// Child row r (1 to 20) of the printed children: Esc is looked for before its first line.
constexpr Row ChildRow(int line, int r, int personLine) { return PersonRow(line, r + 1, personLine, personLine == 1); }

// clang-format off
constexpr Row kFactsSheet[] = {
    { 1, {{  1, kPoll}}},
    { 2, {}},
    { 3, {{  1, Of(Kind::Title)}}},
    { 4, {}},
    { 5, {{  1, {Kind::Compressed}}, {4, Of(Kind::TopBorder)}}},
    { 6, {{  1, kPoll}, {1, Of(Kind::Heading, 0, 1)}}},
    { 7, {{  1, Of(Kind::Heading, 0, 2)}}},
    { 8, {{  1, Of(Kind::Heading, 0, 3)}}},
    { 9, {{  1, kPoll}, {1, Of(Kind::Separator)}}},
    PersonRow(10, 0, 1), PersonRow(11, 0, 2), PersonRow(12, 0, 3),
    {13, {{  1, Of(Kind::Separator)}}},
    PersonRow(14, 1, 1), PersonRow(15, 1, 2), PersonRow(16, 1, 3),
    {17, {{  1, Of(Kind::Separator)}}},
    ChildRow(18,  1, 1), ChildRow(19,  1, 2), ChildRow(20,  1, 3),
    ChildRow(21,  2, 1), ChildRow(22,  2, 2), ChildRow(23,  2, 3),
    ChildRow(24,  3, 1), ChildRow(25,  3, 2), ChildRow(26,  3, 3),
    ChildRow(27,  4, 1), ChildRow(28,  4, 2), ChildRow(29,  4, 3),
    ChildRow(30,  5, 1), ChildRow(31,  5, 2), ChildRow(32,  5, 3),
    ChildRow(33,  6, 1), ChildRow(34,  6, 2), ChildRow(35,  6, 3),
    ChildRow(36,  7, 1), ChildRow(37,  7, 2), ChildRow(38,  7, 3),
    ChildRow(39,  8, 1), ChildRow(40,  8, 2), ChildRow(41,  8, 3),
    ChildRow(42,  9, 1), ChildRow(43,  9, 2), ChildRow(44,  9, 3),
    ChildRow(45, 10, 1), ChildRow(46, 10, 2), ChildRow(47, 10, 3),
    ChildRow(48, 11, 1), ChildRow(49, 11, 2), ChildRow(50, 11, 3),
    ChildRow(51, 12, 1), ChildRow(52, 12, 2), ChildRow(53, 12, 3),
    ChildRow(54, 13, 1), ChildRow(55, 13, 2), ChildRow(56, 13, 3),
    ChildRow(57, 14, 1), ChildRow(58, 14, 2), ChildRow(59, 14, 3),
    ChildRow(60, 15, 1), ChildRow(61, 15, 2), ChildRow(62, 15, 3),
    ChildRow(63, 16, 1), ChildRow(64, 16, 2), ChildRow(65, 16, 3),
    ChildRow(66, 17, 1), ChildRow(67, 17, 2), ChildRow(68, 17, 3),
    ChildRow(69, 18, 1), ChildRow(70, 18, 2), ChildRow(71, 18, 3),
    ChildRow(72, 19, 1), ChildRow(73, 19, 2), ChildRow(74, 19, 3),
    ChildRow(75, 20, 1), ChildRow(76, 20, 2), ChildRow(77, 20, 3),
    {78, {{  4, Of(Kind::Bottom)}}},
    {79, {{  1, Of(Kind::NoteLead)}, {7, Of(Kind::Note)}}},
    {80, {{107, {Kind::Text, 0, 0, "Date Printed: "}}, {122, Of(Kind::PrintDate)}}},
};

// The worksheet's last line.
constexpr Row kWorksheetEnd[] = {
    {81, {{  1, {Kind::Text, 0, 0, " "}}}},
};
// clang-format on

static_assert(frame::LayoutInOrder(kFactsSheet) && std::size(kFactsSheet) == 80);
static_assert(frame::LayoutInOrder(kWorksheetEnd, 81));

// The worksheet's blanks to fill in by hand.
FactsRow WorksheetRow(const std::string& relation) {
  FactsRow row;
  row.relation = relation;
  row.first = std::string(12, '_');
  row.middle = std::string(10, '_');
  row.last = std::string(14, '_');
  row.user = std::string(14, '_');
  row.ped = row.father = row.mother = std::string(5, '_');
  row.grp.fill(std::string(10, '_'));
  row.adr.fill(std::string(14, '_'));
  return row;
}

// Numbers go through left-aligned text fields, so the padding to 5 is what lines them up on the
// right: 42 becomes three blanks and "42".
std::string Number(long n) { return frame::PadLeft(frame::Str(n), 5); }

// The match is on the exact capital letter; any other entry, an empty one included, is printed as
// it stands.
std::string ChildRelation(const std::string& sex) {
  if (sex == "F") return "Daughter";
  if (sex == "M") return "Son";
  if (sex == "?") return "Child";
  return sex;
}

// Shared by headings and persons. The order, three pairs of date and field and then the relation
// date, must stay that of the default captions in Headings, or values land under the wrong
// caption.
void FillGroupCells(std::array<std::string, 7>& cells, const frame::GroupRecord& g) {
  cells = {g.grpDate1, g.grpField1, g.grpDate2, g.grpField2, g.grpDate3, g.grpField3, g.relDate};
}

void FillAddressCells(std::array<std::string, 7>& cells, const frame::AddressRecord& a) {
  cells = {a.fields[0], a.fields[1], a.fields[2], a.fields[3], a.fields[4], a.fields[5], a.phone};
}

// The texts of one copy. The constructor reads the person records through the sheet and keeps the
// finished rows; the call operator then picks the text for one layout item. It holds references to
// the set and the box, so both must outlive it.
class Page {
 public:
  Page(FactsSheet& sheet, frame::Frame& frame, const FamilySet& set, SheetForm form,
       const frame::BoxCharacters& box)
      : set_(set), form_(form), box_(box), frame_(frame), headings_(sheet.Headings()),
        date_(frame.platform().clock.Date()) {
    const bool worksheet = form == SheetForm::Worksheet;
    const std::string husband = "Father", wife = "Mother";
    const std::string& mainRelation = set.mainIsWife ? wife : husband;
    const std::string& spouseRelation = set.mainIsWife ? husband : wife;
    // No person is looked up here, and filled_ stays false throughout; the call operator therefore
    // tests for the worksheet before it looks at filled_.
    if (worksheet) {
      rows_[0] = WorksheetRow(mainRelation);
      rows_[1] = WorksheetRow(spouseRelation);
      for (int r = 1; r <= kChildCount; ++r) rows_[static_cast<std::size_t>(r + 1)] = WorksheetRow(std::string(8, '_'));
      return;
    }
    // familyPed counts from 0 and slots from 1, so pointer 2 takes familyPed[2], the number from
    // slot 3. Index 0 is the main person, which is why a pointer of 0 or beyond 3 falls back to 1.
    const int pointer = set.selectedPointer >= 1 && set.selectedPointer <= 3 ? set.selectedPointer : 1;
    rows_[0] = sheet.PersonRow(set.familyPed[0], mainRelation, "", false);
    rows_[1] = sheet.PersonRow(set.familyPed[static_cast<std::size_t>(pointer)], spouseRelation, "", false);
    const std::array<int, kChildCount> children = PrintedChildren(set);
    for (std::size_t r = 0; r < children.size(); ++r) {
      // PrintedChildren gives slot numbers in printing order, so a child's row on the page need
      // not follow its slot: if children[0] is 5, row 2 shows familyPed[4] with the star of slot
      // 5.
      const int slot = children[r];
      if (slot == 0) continue;  // a padding row
      const long ped = set.familyPed[static_cast<std::size_t>(slot - 1)];
      if (ped < 1) continue;  // an empty slot
      rows_[r + 2] = sheet.PersonRow(ped, "", set.Slot(slot).starMark, true);
      filled_[r + 2] = true;
    }
    // Set even without a spouse: PersonRow then returns the relation alone, and the sheet still
    // prints "Father" or "Mother" with empty cells.
    filled_[0] = filled_[1] = true;
  }

  std::optional<std::string> operator()(const Item& item) const {
    const bool worksheet = form_ == SheetForm::Worksheet;
    const bool dataOnly = form_ == SheetForm::DataOnly;
    switch (item.kind) {
      case Kind::Poll:
      case Kind::Compressed: return std::nullopt;
      case Kind::Text: return std::string(item.text);
      case Kind::Title: {
        const frame::Printer& printer = frame_.printer();
        // The worksheet never shows a number, and an empty label becomes one blank.
        const std::string label = worksheet || set_.numberLabel.empty() ? " " : set_.numberLabel;
        return printer.Code(10) + frame::Spaces(14) + "F A M I L Y    F A C T S    S H E E T  " + printer.Code(11) +
               label;
      }
      // Starts at column 4 by the layout, so its 128 characters end at column 131, under or over
      // the right bars. The separator starts at column 1 and brings its own three blanks.
      case Kind::TopBorder: return box_.topLeft + std::string(126, box_.rule) + box_.topRight;
      case Kind::Heading: return Lines(headings_, item.line, false);
      case Kind::Separator:
        if (dataOnly) return " ";
        return "   " + (box_.leftTee + std::string(126, box_.horizontal) + box_.rightTee);
      case Kind::Person: {
        const std::size_t who = static_cast<std::size_t>(item.who);
        // Padding rows and empty child slots have no cells, but the frame's sides must go on
        // through their three lines.
        if (!worksheet && !filled_[who]) return Bars();
        return Lines(rows_[who], item.line, true);
      }
      case Kind::Bottom: return box_.bottomLeft + std::string(126, box_.horizontal) + box_.bottomRight;
      // This item and the next test the same condition and must be changed together: the lead at
      // column 1 is a blank only when the note at column 7 is printed.
      case Kind::NoteLead: return !worksheet && NoteShown(set_) ? " " : "";
      case Kind::Note:
        if (worksheet || !NoteShown(set_)) return std::nullopt;
        return set_.otherSpouseNote;
      case Kind::PrintDate: return date_;
    }
    return std::nullopt;
  }

 private:
  // The inner parentheses are needed: `vertical` is a single character, and adding it straight to
  // the literal would move a pointer instead of joining text.
  std::string Bars() const { return "   " + (box_.vertical + frame::Spaces(126) + box_.vertical); }

  // The arguments must match the picture's fields in number and order: 10 for the heading, 11 for
  // a person because of the star, 9 for the cells. Any line other than 1 and 2 prints the address
  // cells.
  std::string Lines(const FactsRow& row, int line, bool person) const {
    const std::string bar(1, box_.vertical);
    if (line == 1) {
      if (!person) {
        return frame::Using(kHeadingPicture, bar, row.relation, row.first, row.middle, row.last, row.ped, row.father,
                            row.mother, row.user, bar);
      }
      return frame::Using(kPersonPicture, bar, row.relation, row.star, row.first, row.middle, row.last, row.ped,
                          row.father, row.mother, row.user, bar);
    }
    const std::array<std::string, 7>& cells = line == 2 ? row.grp : row.adr;
    return frame::Using(kCellsPicture, bar, cells[0], cells[1], cells[2], cells[3], cells[4], cells[5], cells[6], bar);
  }

  const FamilySet& set_;
  SheetForm form_;
  const frame::BoxCharacters& box_;
  frame::Frame& frame_;
  FactsRow headings_;
  std::string date_;
  std::array<FactsRow, kChildCount + 2> rows_;
  std::array<bool, kChildCount + 2> filled_{};
};

}  // namespace

// Starts from the default captions and replaces them in steps, as far as the caption record and
// its group and address records are found. Relation and the three number captions are never
// replaced.
FactsRow FactsSheet::Headings() {
  FactsRow row;
  row.relation = "Relation";
  row.first = "First Name";
  row.middle = "Middle";
  row.last = "Last";
  row.ped = " PED#";
  row.father = "Fath#";
  row.mother = "Moth#";
  const std::string& kind = frame_.Dbi(kUserFieldKind);
  row.user = kind == "LOGID" ? "Logical ID#" : kind == "TEXTF" ? "Text File Name" : "PED User Field ";
  row.grp = {"GRP Date 1", "GRP Field 1", "GRP Date 2", "GRP Field 2", "GRP Date 3", "GRP Field 3", "Rel. Date"};
  row.adr = {"ADR Field 1", "ADR Field 2", "ADR Field 3", "ADR Field 4", "ADR Field 5", "ADR Field 6", "Phone No."};

  // A caption number beyond the database names no record: the defaults stay.
  const long caption = frame::CaptionRecordNumber(frame_.Dbi(frame::dbi::kCaptionRecord), frame_.PedMaximum());
  if (caption == 0) return row;
  const frame::PersonRecord person = frame_.ReadPerson(caption);
  if (!person.inUse) return row;
  // Column headings: the names as stored, never with the PED-number prefix.
  row.first = person.firstName;
  row.middle = person.middleName;
  row.last = person.lastName;
  row.user = person.pedUserField;
  // Pointers 0 and 1 both count as no record. A group record not in use keeps the default
  // captions, and the address is still tried, unlike in PersonRow.
  if (person.grp > 1) {
    const frame::GroupFileRecord group = frame_.ReadGroup(person.grp);
    if (group.InUse()) FillGroupCells(row.grp, group.group);
  }
  if (person.adr > 1) {
    const frame::AddressRecord address = frame_.ReadAddress(person.adr);
    if (address.inUse) FillAddressCells(row.adr, address);
  }
  return row;
}

// Fills the row as far as the records go. With a number below 1 or a record not in use, only the
// given relation comes back, which for a child is empty; star and cells stay blank.
FactsRow FactsSheet::PersonRow(long ped, const std::string& relation, const std::string& star, bool child) {
  FactsRow row;
  row.relation = relation;
  if (ped < 1) return row;
  const frame::PersonRecord person = frame_.ReadPerson(ped);
  if (!person.inUse) return row;
  if (child) row.relation = ChildRelation(person.sex);
  row.star = star;
  // The prefixed name is made for a width of 12, that of the first-name field in the picture.
  row.first = frame_.PedNumOption() ? frame::PedNumberPrefix(person.ownPedNumber, person.firstName, 12)
                                    : person.firstName;
  row.middle = person.middleName;
  row.last = person.lastName;
  row.user = person.pedUserField;
  // Tested after the prefix is applied. A person whose first name is still empty gets no numbers
  // at all, not even his or her own.
  if (!row.first.empty()) {
    row.ped = Number(ped);
    row.father = Number(person.father);
    row.mother = Number(person.mother);
  }
  // A pointer of 0 or 1 skips the group and goes on to the address; a pointer of 7 to a record not
  // in use ends the row here.
  if (person.grp > 1) {
    const frame::GroupFileRecord group = frame_.ReadGroup(person.grp);
    if (!group.InUse()) return row;  // nor is the address read
    FillGroupCells(row.grp, group.group);
  }
  if (person.adr > 1) {
    const frame::AddressRecord address = frame_.ReadAddress(person.adr);
    if (address.inUse) FillAddressCells(row.adr, address);
  }
  return row;
}

bool FactsSheet::PrintCopy(const FamilySet& set, SheetForm form) {
  frame::Printer& printer = frame_.printer();
  // Kept in a local that lives until the last line is written, since Page only refers to it.
  const frame::BoxCharacters box = form == SheetForm::DataOnly ? BlankBox() : printer.Box();
  const Page page(*this, frame_, set, form, box);
  SheetWriter writer(printer, frame_.console());
  if (!writer.Write(kFactsSheet, page)) return false;
  return form != SheetForm::Worksheet || writer.Write(kWorksheetEnd, page);
}

}  // namespace group
