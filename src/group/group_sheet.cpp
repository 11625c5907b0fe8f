// The family group sheet pages: one table of 80 lines for the full form and
// the worksheet, one for the data-only form, whose data fall on the same
// lines and columns.
#include "group/group_sheet.h"

#include <iterator>

#include "frame/basic_text.h"
#include "frame/frame.h"

namespace group {

namespace {

// What an item stands for on the page. The layout tables carry these kinds, and Page turns each
// into text when a copy is written, so both tables can be built at compile time without knowing
// the family. A new kind needs a case in Page's call operator, or it falls through to the closing
// nullopt and yields no text.
enum class Kind {
  Poll, Compressed,
  Text, Bar, Rule, Title, NumberLabel, FirstCaption, LastCaption,
  First, Middle, Last, EventLabel, Date, Place, Father, Mother, OtherSpouse,
  ChildSex, ChildStar, ChildFirst, ChildMiddle, ChildBirth, ChildPlace1, ChildPlace3, ChildMarriage, ChildSpouse,
  ChildDeath,
  NoteLead, Note, Sources, OtherMarriages, Explanations, Preparer, WorksheetEnd, DateLabel, PrintDate,
};

// The shapes a horizontal frame line can take. The shape decides where junctions stand, so it must
// suit the rows above and below: Top3 opens the three-column caption rows, NameCloser ends their
// inner bars, and FullSeparator has no junctions because the rows around it have no inner bars.
enum class Line { Top3, CaptionSeparator, NameCloser, FullSeparator, FullBottom, ChildrenTop, ChildrenSeparator,
                  ChildrenBottom, CommentsTop };
// Unscoped on purpose of use: an Event passes straight into the int field b through Of(), and Page
// casts it back.
enum Event { Born, Christened, Married, Died, Buried };

// One entry of a layout row. It must stay an aggregate of constant values, since the tables are
// constexpr; a and b mean whatever the kind makes of them, and text is read for Kind::Text alone,
// where it must not be null.
struct Item {
  Kind kind = Kind::Text;
  int a = 0;  // box, child row, comments row, preparer line or frame line
  int b = 0;  // event, other spouse
  const char* text = nullptr;
};

using Row = frame::LayoutLine<Item, 20>;

// The Poll and Compressed items yield no text from Page; they sit in column 1, ahead of the
// printed items of their row.
constexpr Item kPoll{Kind::Poll};
constexpr Item kCompressed{Kind::Compressed};
constexpr Item kBar{Kind::Bar};
constexpr Item T(const char* text) { return {Kind::Text, 0, 0, text}; }
// Stores the scoped Line value in a; Page casts it back before calling FrameLine, so the two casts
// must stay in step.
constexpr Item Frame(Line line) { return {Kind::Rule, static_cast<int>(line)}; }
constexpr Item Of(Kind kind, int a = 0, int b = 0) { return {kind, a, b}; }

// Full form: the frame line of a box or table at column 4.
constexpr Row FrameRow(int line, Line kind, bool poll = false) {
  // With poll set, a poll item precedes the frame line. The tables ask for it at box and table
  // edges, while event and child rows bring their own.
  if (poll) return {line, {{1, kPoll}, {4, Frame(kind)}}};
  return {line, {{4, Frame(kind)}}};
}
// The bars at 4, 45, 82 and 131 must match the junctions that FrameLine makes from widths 40, 36
// and 48: 4 + 1 + 40 = 45, 45 + 1 + 36 = 82, 82 + 1 + 48 = 131. Moving one means changing the
// other. The outer captions depend on who is husband and wife, so Page supplies them.
constexpr Row CaptionRow(int line, int box) {
  return {line, {{4, kBar}, {12, Of(Kind::FirstCaption, box)}, {45, kBar}, {56, T("Middle Name")}, {82, kBar},
                 {93, Of(Kind::LastCaption, box)}, {131, kBar}}};
}
constexpr Row NameRow(int line, int box) {
  return {line, {{4, kBar}, {12, Of(Kind::First, box)}, {45, kBar}, {56, Of(Kind::Middle, box)}, {82, kBar},
                 {93, Of(Kind::Last, box)}, {131, kBar}}};
}
// The label starts at column 6 and is 12 characters wide, ending at 17, which leaves column 18
// free before the date at 19. A longer label would run into the date.
constexpr Row EventRow(int line, int box, Event event) {
  return {line, {{1, kPoll}, {4, kBar}, {6, Of(Kind::EventLabel, box, event)}, {19, Of(Kind::Date, box, event)},
                 {45, T("Place: ")}, {56, Of(Kind::Place, box, event)}, {131, kBar}}};
}
constexpr Row ParentsRow(int line, int box) {
  return {line, {{4, kBar}, {5, T(" Father:")}, {19, Of(Kind::Father, box)}, {68, T("Mother:")},
                 {83, Of(Kind::Mother, box)}, {131, kBar}}};
}
constexpr Row OtherSpousesRow(int line, int box) {
  return {line, {{4, kBar}, {5, T(" Other spouses:  1.")}, {30, Of(Kind::OtherSpouse, box, 1)}, {73, T("2. ")},
                 {80, Of(Kind::OtherSpouse, box, 2)}, {131, kBar}}};
}
// Child row r (1 to 20) of the table; the bars are the box's, blanks on the data-only form.
constexpr Row ChildRow(int line, int r) {
  return {line, {{1, kPoll}, {4, kBar}, {5, Of(Kind::ChildSex, r)}, {6, kBar}, {7, Of(Kind::ChildStar, r)},
                 {8, Of(Kind::ChildFirst, r)}, {21, Of(Kind::ChildMiddle, r)}, {32, kBar},
                 {33, Of(Kind::ChildBirth, r)}, {43, kBar}, {45, Of(Kind::ChildPlace1, r)},
                 {64, Of(Kind::ChildPlace3, r)}, {79, kBar}, {80, Of(Kind::ChildMarriage, r)}, {90, kBar},
                 {92, Of(Kind::ChildSpouse, r)}, {120, kBar}, {121, Of(Kind::ChildDeath, r)}, {131, kBar}}};
}
constexpr Row CommentsRow(int line, int k) {
  return {line, {{4, kBar}, {5, Of(Kind::Sources, k)}, {60, Of(Kind::OtherMarriages, k)},
                 {101, Of(Kind::Explanations, k)}, {131, kBar}}};
}
constexpr Row PreparerRow(int line, int k) {
  return {line, {{20, Of(Kind::Preparer, k)}, {60, Of(Kind::Preparer, k + 4)}}};
}
// The lead and the note are separate items because Page suppresses them differently: without a
// note the lead becomes an empty string and the note yields nullopt.
constexpr Row NoteRow(int line) { return {line, {{1, Of(Kind::NoteLead)}, {7, Of(Kind::Note)}}}; }
constexpr Row PreparedByRow(int line) {
  return {line, {{1, T("   Prepared by: ")}, {20, Of(Kind::Preparer, 1)}, {60, Of(Kind::Preparer, 5)},
                 {60, Of(Kind::WorksheetEnd)}, {107, Of(Kind::DateLabel)}, {122, Of(Kind::PrintDate)}}};
}

// Data-only form: the same data with blanks for every frame character and label.
constexpr Row DataNameRow(int line, int box) {
  return {line, {{12, Of(Kind::First, box)}, {56, Of(Kind::Middle, box)}, {93, Of(Kind::Last, box)}}};
}
constexpr Row DataEventRow(int line, int box, Event event) {
  // The blanks are as wide as what they replace: 12 for the event label and 7 for "Place: ". Date
  // and place keep columns 19 and 56 of EventRow.
  return {line, {{1, kPoll}, {4, T(" ")}, {6, T("            ")}, {19, Of(Kind::Date, box, event)},
                 {45, T("       ")}, {56, Of(Kind::Place, box, event)}, {131, T(" ")}}};
}
// Stands where the full form has a separator next to an event row, so the line holds one blank
// instead of a frame.
constexpr Row SingleBlank(int line) { return {line, {{1, T(" ")}}}; }
constexpr Row DataParentsRow(int line, int box) {
  return {line, {{19, Of(Kind::Father, box)}, {83, Of(Kind::Mother, box)}}};
}
constexpr Row DataOtherSpousesRow(int line, int box) {
  return {line, {{27, Of(Kind::OtherSpouse, box, 1)}, {83, Of(Kind::OtherSpouse, box, 2)}}};
}
constexpr Row DataCommentsRow(int line, int k) {
  return {line, {{5, Of(Kind::Sources, k)}, {60, Of(Kind::OtherMarriages, k)}, {101, Of(Kind::Explanations, k)}}};
}

// clang-format off
constexpr Row kFullForm[] = {
    { 1, {}},
    { 2, {}},
    { 3, {{  1, Of(Kind::Title)}}},
    { 4, {}},
    { 5, {{  1, kCompressed}, {1, kPoll}, {4, Frame(Line::Top3)}}},
    CaptionRow( 6, 1),
    FrameRow( 7, Line::CaptionSeparator),
    NameRow( 8, 1),
    FrameRow( 9, Line::NameCloser),
    EventRow(10, 1, Born),
    FrameRow(11, Line::FullSeparator),
    EventRow(12, 1, Christened),
    FrameRow(13, Line::FullSeparator),
    EventRow(14, 1, Married),
    FrameRow(15, Line::FullSeparator),
    EventRow(16, 1, Died),
    FrameRow(17, Line::FullSeparator),
    EventRow(18, 1, Buried),
    FrameRow(19, Line::FullSeparator),
    ParentsRow(20, 1),
    FrameRow(21, Line::FullSeparator),
    OtherSpousesRow(22, 1),
    FrameRow(23, Line::FullBottom, true),
    FrameRow(24, Line::Top3, true),
    CaptionRow(25, 2),
    FrameRow(26, Line::CaptionSeparator),
    NameRow(27, 2),
    FrameRow(28, Line::NameCloser),
    EventRow(29, 2, Born),
    FrameRow(30, Line::FullSeparator),
    EventRow(31, 2, Christened),
    FrameRow(32, Line::FullSeparator),
    EventRow(33, 2, Died),
    FrameRow(34, Line::FullSeparator),
    EventRow(35, 2, Buried),
    FrameRow(36, Line::FullSeparator),
    ParentsRow(37, 2),
    FrameRow(38, Line::FullSeparator),
    OtherSpousesRow(39, 2),
    FrameRow(40, Line::FullBottom, true),
    FrameRow(41, Line::ChildrenTop, true),
    {42, {{  4, kBar}, {  5, T("S")}, {  6, kBar}, {  7, T(" Children")}, { 32, kBar}, { 33, T("Birthdate ")},
          { 43, kBar}, { 44, T(" Place of Birth")}, { 79, kBar}, { 80, T("Married   ")}, { 90, kBar},
          { 91, T(" To Whom")}, {120, kBar}, {121, T("Died      ")}, {131, kBar}}},
    FrameRow(43, Line::ChildrenSeparator),
    ChildRow(44,  1), ChildRow(45,  2), ChildRow(46,  3), ChildRow(47,  4), ChildRow(48,  5),
    ChildRow(49,  6), ChildRow(50,  7), ChildRow(51,  8), ChildRow(52,  9), ChildRow(53, 10),
    ChildRow(54, 11), ChildRow(55, 12), ChildRow(56, 13), ChildRow(57, 14), ChildRow(58, 15),
    ChildRow(59, 16), ChildRow(60, 17), ChildRow(61, 18), ChildRow(62, 19), ChildRow(63, 20),
    FrameRow(64, Line::ChildrenBottom),
    NoteRow(65),
    FrameRow(66, Line::CommentsTop, true),
    {67, {{  4, kBar}, {  5, T("Sources:")}, { 60, T("Other Marriages:")}, {101, T("Necessary Explanations:")},
          {131, kBar}}},
    FrameRow(68, Line::FullSeparator),
    CommentsRow(69, 1), CommentsRow(70, 2), CommentsRow(71, 3),
    CommentsRow(72, 4), CommentsRow(73, 5), CommentsRow(74, 6),
    FrameRow(75, Line::FullBottom, true),
    {76, {}},
    PreparedByRow(77),
    PreparerRow(78, 2),
    PreparerRow(79, 3),
    PreparerRow(80, 4),
};

constexpr Row kDataOnly[] = {
    { 1, {{  1, kPoll}}},
    { 2, {}},
    { 3, {}},
    { 4, {{107, Of(Kind::NumberLabel)}}},
    { 5, {}},
    { 6, {}},
    { 7, {}},
    DataNameRow( 8, 1),
    SingleBlank( 9), DataEventRow(10, 1, Born),
    SingleBlank(11), DataEventRow(12, 1, Christened),
    SingleBlank(13), DataEventRow(14, 1, Married),
    SingleBlank(15), DataEventRow(16, 1, Died),
    SingleBlank(17), DataEventRow(18, 1, Buried),
    {19, {}},
    DataParentsRow(20, 1),
    {21, {}},
    DataOtherSpousesRow(22, 1),
    {23, {}}, {24, {}}, {25, {}}, {26, {}},
    DataNameRow(27, 2),
    SingleBlank(28), DataEventRow(29, 2, Born),
    SingleBlank(30), DataEventRow(31, 2, Christened),
    SingleBlank(32), DataEventRow(33, 2, Died),
    SingleBlank(34), DataEventRow(35, 2, Buried),
    {36, {}},
    DataParentsRow(37, 2),
    {38, {}},
    DataOtherSpousesRow(39, 2),
    {40, {}}, {41, {}}, {42, {}}, {43, {}},
    ChildRow(44,  1), ChildRow(45,  2), ChildRow(46,  3), ChildRow(47,  4), ChildRow(48,  5),
    ChildRow(49,  6), ChildRow(50,  7), ChildRow(51,  8), ChildRow(52,  9), ChildRow(53, 10),
    ChildRow(54, 11), ChildRow(55, 12), ChildRow(56, 13), ChildRow(57, 14), ChildRow(58, 15),
    ChildRow(59, 16), ChildRow(60, 17), ChildRow(61, 18), ChildRow(62, 19), ChildRow(63, 20),
    {64, {}},
    NoteRow(65),
    {66, {}}, {67, {}}, {68, {}},
    DataCommentsRow(69, 1), DataCommentsRow(70, 2), DataCommentsRow(71, 3),
    DataCommentsRow(72, 4), DataCommentsRow(73, 5), DataCommentsRow(74, 6),
    {75, {}}, {76, {}},
    {77, {{ 20, Of(Kind::Preparer, 1)}, { 60, Of(Kind::Preparer, 5)}, {107, Of(Kind::DateLabel)},
          {122, Of(Kind::PrintDate)}}},
    PreparerRow(78, 2),
    PreparerRow(79, 3),
    PreparerRow(80, 4),
};
// clang-format on

static_assert(frame::LayoutInOrder(kFullForm) && std::size(kFullForm) == 80);
// Checked at compile time, so an entry added to or dropped from either table stops the build
// instead of giving a page of another length.
static_assert(frame::LayoutInOrder(kDataOnly) && std::size(kDataOnly) == 80);

// Widths of the children table's columns between its bars.
constexpr int kChildColumns[] = {1, 25, 10, 35, 10, 29, 10};

// Builds a line from its column widths, putting the junction between columns but not before the
// first. Widths 40, 36 and 48 give 124 fill characters, two junctions and two ends, 128 in all,
// which spans columns 4 to 131. A single width of 126 gives the same length and never uses the
// junction.
std::string Segments(std::initializer_list<int> widths, char left, char fill, char junction, char right) {
  std::string line(1, left);
  bool first = true;
  for (const int width : widths) {
    if (!first) line += junction;
    first = false;
    line.append(static_cast<std::size_t>(width), fill);
  }
  return line + right;
}

// Maps a shape to its characters and widths. Each result is 128 characters long, so that a line
// begun at column 4 ends under the right bar at 131.
std::string FrameLine(Line kind, const frame::BoxCharacters& b) {
  // Does for the kChildColumns array what Segments does for a braced list. The seven widths add up
  // to 120; six junctions and two ends bring the line to 128.
  const auto children = [&](char left, char fill, char junction, char right) {
    std::string line(1, left);
    for (std::size_t i = 0; i < std::size(kChildColumns); ++i) {
      if (i > 0) line += junction;
      line.append(static_cast<std::size_t>(kChildColumns[i]), fill);
    }
    return line + right;
  };
  switch (kind) {
    case Line::Top3: return Segments({40, 36, 48}, b.topLeft, b.rule, b.topTee, b.topRight);
    case Line::CaptionSeparator: return Segments({40, 36, 48}, b.leftTee, b.horizontal, b.cross, b.rightTee);
    case Line::NameCloser: return Segments({40, 36, 48}, b.leftTee, b.horizontal, b.bottomTee, b.rightTee);
    case Line::FullSeparator: return Segments({126}, b.leftTee, b.horizontal, b.horizontal, b.rightTee);
    case Line::FullBottom: return Segments({126}, b.bottomLeft, b.horizontal, b.horizontal, b.bottomRight);
    case Line::ChildrenTop: return children(b.topLeft, b.rule, b.topTee, b.topRight);
    case Line::ChildrenSeparator: return children(b.leftTee, b.horizontal, b.cross, b.rightTee);
    case Line::ChildrenBottom: return children(b.bottomLeft, b.horizontal, b.bottomTee, b.bottomRight);
    case Line::CommentsTop: return Segments({126}, b.topLeft, b.rule, b.rule, b.topRight);
  }
  return {};
}

// Resolves the items of one copy.
class Page {
 public:
  // Keeps references to the set, box, frame and printer, so these must outlive the page; only the
  // date is held by value. The child slots are worked out once here, so the set must not change
  // while the page is in use.
  Page(const FamilySet& set, SheetForm form, const frame::BoxCharacters& box, const frame::Frame& frame,
       std::string date, const frame::Printer& printer)
      : set_(set), form_(form), box_(box), frame_(frame), date_(std::move(date)), printer_(printer),
        children_(PrintedChildren(set)) {}

  // Gives the text for one item. The result nullopt means the item has no text on this form, which
  // is distinct from an empty or blank string: absent data still give a string.
  std::optional<std::string> operator()(const Item& item) const {
    const bool worksheet = form_ == SheetForm::Worksheet;
    switch (item.kind) {
      case Kind::Poll:
      case Kind::Compressed: return std::nullopt;
      case Kind::Text: return std::string(item.text);
      case Kind::Bar: return std::string(1, box_.vertical);
      case Kind::Rule: return FrameLine(static_cast<Line>(item.a), box_);
      case Kind::Title:
        // The spaced heading stands between two printer codes, and the number label follows the
        // second, so the order of the parts matters.
        return printer_.Code(10) + frame::Spaces(14) + "F A M I L Y    G R O U P    S H E E T  " + printer_.Code(11) +
               Label();
      case Kind::NumberLabel: return Label();
      case Kind::FirstCaption: return Wife(item.a) ? "Wife's First Name" : "Husband's First Name";
      case Kind::LastCaption: return Wife(item.a) ? "Last (maiden) Name " : "Last Name ";
      case Kind::First: return Box(item.a).firstName;
      case Kind::Middle: return Box(item.a).middleName;
      case Kind::Last: return Box(item.a).lastName;
      case Kind::EventLabel: return EventLabel(static_cast<Event>(item.b));
      case Kind::Date: return EventDate(item.a, static_cast<Event>(item.b));
      case Kind::Place: return EventPlace(item.a, static_cast<Event>(item.b));
      case Kind::Father: return set_.fatherName[Index(item.a)];
      case Kind::Mother: return set_.motherName[Index(item.a)];
      // Box 1 reads the main person's other spouses and box 2 the spouse's. The item's b counts
      // from 1, hence the - 1.
      case Kind::OtherSpouse:
        return item.a == 1 ? set_.mainOtherSpouses.at(static_cast<std::size_t>(item.b - 1))
                           : set_.spouseOtherSpouses.at(static_cast<std::size_t>(item.b - 1));
      case Kind::ChildSex: return Child(item.a, &PersonSlot::sex);
      case Kind::ChildStar: return Child(item.a, &PersonSlot::starMark);
      case Kind::ChildFirst: return Child(item.a, &PersonSlot::firstName);
      case Kind::ChildMiddle: return Child(item.a, &PersonSlot::middleName);
      case Kind::ChildBirth: return Child(item.a, &PersonSlot::birthDate);
      case Kind::ChildPlace1: return Child(item.a, &PersonSlot::birthPlace1);
      case Kind::ChildPlace3: return Child(item.a, &PersonSlot::birthPlace3);
      // Not done through Child(), since marriageDate is indexed and a pointer to a string member
      // can't name one element. A child's row shows the first marriage, whatever selectedPointer
      // says about the parents.
      case Kind::ChildMarriage: {
        const int slot = ChildSlot(item.a);
        return slot == 0 ? std::string() : set_.Slot(slot).marriageDate[0];
      }
      case Kind::ChildSpouse: return Child(item.a, &PersonSlot::childSpouseName);
      case Kind::ChildDeath: return Child(item.a, &PersonSlot::deathDate);
      // The same test as for Note below; if the two differed, the lead could print without its
      // note.
      case Kind::NoteLead: return !worksheet && NoteShown(set_) ? " " : "";
      case Kind::Note:
        if (worksheet || !NoteShown(set_)) return std::nullopt;
        return set_.otherSpouseNote;
      case Kind::Sources: return Comments(item.a).sources;
      case Kind::OtherMarriages: return Comments(item.a).otherMarriages;
      case Kind::Explanations: return Comments(item.a).explanations;
      // Preparer items count from 1, so item 5 reads element 4; at() throws if a table names a
      // line that doesn't exist.
      case Kind::Preparer: return set_.extras.preparerLines.at(static_cast<std::size_t>(item.a - 1));
      case Kind::WorksheetEnd:
        if (!worksheet) return std::nullopt;
        return " ";
      case Kind::DateLabel:
        if (worksheet) return std::nullopt;
        return "Date Printed: ";
      case Kind::PrintDate:
        if (worksheet) return std::nullopt;
        return date_;
    }
    return std::nullopt;
  }

 private:
  // Turns a box number into the index of the parents' name arrays: box 1 gives 0, any other gives
  // 1.
  static std::size_t Index(int box) { return box == 1 ? 0 : 1; }
  const PersonSlot& Box(int box) const { return set_.Slot(box == 1 ? kMainSlot : kSpouseSlot); }
  // Box 1 has the main person's role, box 2 the other.
  bool Wife(int box) const { return box == 1 ? set_.mainIsWife : !set_.mainIsWife; }
  // Returns a blank rather than an empty string when the form is a worksheet or the set has no
  // label. Title and NumberLabel both go through here, so they agree.
  std::string Label() const {
    if (form_ == SheetForm::Worksheet || set_.numberLabel.empty()) return " ";
    return set_.numberLabel;
  }
  // The labels are padded to 12 characters each, so the texts may differ by style without shifting
  // the columns.
  std::string EventLabel(Event event) const {
    switch (event) {
      case Born: return "Born:       ";
      case Christened: {
        const std::string& style = frame_.Style();
        // The style picks between two names for the same field; EventDate and EventPlace read the
        // christening data in both cases.
        return style == "LDS" || style == "CHR" ? "Christened: " : "Rel. Date:  ";
      }
      case Married: return "Married:    ";
      case Died: return "Died:       ";
      case Buried: return "Buried:     ";
    }
    return {};
  }
  std::string EventDate(int box, Event event) const {
    const PersonSlot& p = Box(box);
    switch (event) {
      case Born: return p.birthDate;
      case Christened: return p.christeningDate;
      case Married: {
        // A pointer outside 1 to 3 falls back to the first marriage, which also keeps the index
        // below in range: 2 reads marriageDate[1], while 0 or 4 reads marriageDate[0].
        const int pointer = set_.selectedPointer >= 1 && set_.selectedPointer <= 3 ? set_.selectedPointer : 1;
        return p.marriageDate[static_cast<std::size_t>(pointer - 1)];
      }
      case Died: return p.deathDate;
      case Buried: return p.burialDate;
    }
    return {};
  }
  // Joins the three stored parts of a place through PlaceText. Unlike the other events, a marriage
  // place does not come from the box's own person.
  std::string EventPlace(int box, Event event) const {
    const PersonSlot& p = Box(box);
    switch (event) {
      case Born: return PlaceText(p.birthPlace1, p.birthPlace2, p.birthPlace3);
      case Christened: return PlaceText(p.christeningPlace1, p.christeningPlace2, p.christeningPlace3);
      case Married: {
        // The place may be taken from the spouse's record even though the Married row stands in
        // box 1. Any value of marriagePlaceSource other than kSpouseSlot means the main person.
        const PersonSlot& source = set_.Slot(set_.marriagePlaceSource == kSpouseSlot ? kSpouseSlot : kMainSlot);
        return PlaceText(source.marriagePlace1, source.marriagePlace2, source.marriagePlace3);
      }
      case Died: return PlaceText(p.deathPlace1, p.deathPlace2, p.deathPlace3);
      case Buried: return PlaceText(p.burialPlace1, p.burialPlace2, p.burialPlace3);
    }
    return {};
  }
  // Translates a printed child row, counted from 1, into a slot of the set. Slot 0 marks a row
  // with no child and must be tested before set_.Slot() is called, as Child() and the
  // ChildMarriage case do.
  int ChildSlot(int row) const { return children_.at(static_cast<std::size_t>(row - 1)); }
  // Reads one string field, named by a member pointer, from the child on this row. A row without a
  // child gives an empty string, so its bars still print.
  std::string Child(int row, std::string PersonSlot::*text) const {
    const int slot = ChildSlot(row);
    return slot == 0 ? std::string() : set_.Slot(slot).*text;
  }
  // The group:: qualifier is needed because the layout function CommentsRow in the unnamed
  // namespace has the same name as the type.
  const group::CommentsRow& Comments(int k) const {
    return set_.extras.commentsRows.at(static_cast<std::size_t>(k - 1));
  }

  const FamilySet& set_;
  SheetForm form_;
  const frame::BoxCharacters& box_;
  const frame::Frame& frame_;
  std::string date_;
  const frame::Printer& printer_;
  std::array<int, kChildCount> children_;
};

}  // namespace

// Writes one copy and returns the writer's result. The worksheet shares kFullForm with the full
// form, and Page makes the differences between them; the data-only form has its own table.
bool GroupSheet::PrintCopy(const FamilySet& set, SheetForm form) {
  frame::Printer& printer = frame_.printer();
  const bool dataOnly = form == SheetForm::DataOnly;
  // Must be declared before page, which keeps a reference to it. The blank box turns the bars in
  // the shared child rows into blanks.
  const frame::BoxCharacters box = dataOnly ? BlankBox() : printer.Box();
  // The date is read once, before writing starts, so it stays the same for the whole copy.
  const Page page(set, form, box, frame_, frame_.platform().clock.Date(), printer);
  SheetWriter writer(printer, frame_.console());
  return dataOnly ? writer.Write(kDataOnly, page) : writer.Write(kFullForm, page);
}

}  // namespace group
