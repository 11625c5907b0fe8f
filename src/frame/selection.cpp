// The selection menu, the range and vector dialogues, and the writing of the
// record-number list (<base>.ARR).
#include "frame/selection.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "frame/basic_text.h"
#include "frame/configuration.h"
#include "frame/console.h"
#include "frame/failure.h"
#include "frame/module_texts.h"
#include "frame/menu_prompt.h"
#include "frame/selection_texts.h"

namespace frame {

namespace {

// Lets the user choose PED numbers singly, as a range or as a typed vector, and writes such
// numbers to the .ARR file. SelectionMenu resets the list and runs the chosen dialogue; the
// dialogues read numbers through Entry, check them with WithinPedRange, and fill the list when
// they are completed. The vector dialogue works on vector_ and copies it to the list at the end.
// SaveNumberList replaces the file and remembers how many records it wrote, which is where
// AppendNumberList continues, so a save comes before its appends. Wording and several small
// behaviours come from the module's texts.
constexpr std::size_t kVectorLimit = 50;
constexpr long kRangeSpan = 31;  // highest - lowest: at most 32 numbers
constexpr int kNumberLimit = 6;  // keys of a PED number entry
// Must equal the bytes AddRecord writes per number, since the append offset is computed from it.
constexpr int kRecordLength = 2;

// clang-format off
constexpr std::string_view kRangeEscLine    = "    Press <Esc> to Exit, or . . .";
constexpr std::string_view kMustBeGreater   = "***** MUST BE GREATER THAN OR EQUAL TO";
constexpr std::string_view kVectorEscLine   = "    Press <Esc> to exit, or . . .";
constexpr std::string_view kLimitMessage    = "You have reached the limit of the vector, Press <Esc> Now ";
constexpr std::string_view kNextEscLine     = "    Press <Esc> to stop, or . . .";
constexpr std::string_view kNextPrompt      = "    Enter the NEXT PED record number in the vector  ";
constexpr std::string_view kMenuAdd         = "    1.......To ADD ANOTHER RECORD to the vector";
constexpr std::string_view kMenuDelete      = "    2.......To DELETE A RECORD from the vector";
constexpr std::string_view kMenuSort        = "    3.......To SORT THE VECTOR in record number order";
constexpr std::string_view kMenuClear       = "    Esc.....To CLEAR the vector, NOT PRINT, and RETURN";
constexpr std::string_view kDeleteEmpty     = "Vector empty. Press <Enter> ";
constexpr std::string_view kDeleteEscLine   = "    Press <Esc> stop, or . . .";
constexpr std::string_view kDeletePrompt    = "    Enter the record number TO BE DELETED           ";
constexpr std::string_view kSortEmpty       = "    Vector empty. Press <Enter> ";
constexpr std::string_view kAreYouSure      = "    Are you sure? (Press <Enter> for Yes, N for No) ";
constexpr std::string_view kSaveQuestionEnd = ".ARR ? (<Enter>=No, Y=Yes) ";
constexpr std::string_view kSaveDescendants = "Save Descendant PED numbers into .ARR File? <Enter>=No, Y=Yes ";
// clang-format on

// The number as a 2-byte little-endian record.
void AddRecord(std::string& bytes, long number) {
  // The low byte goes first: 300 is 0x012C and is stored as 2C 01. Numbers up to 32767 fit the
  // signed 16-bit form.
  const auto value = static_cast<std::uint16_t>(static_cast<std::int16_t>(number));
  bytes.push_back(static_cast<char>(value & 0xFF));
  bytes.push_back(static_cast<char>(value >> 8));
}

}  // namespace

const SelectionTexts& Selection::Texts() const { return console_.texts().selection; }

std::string Selection::WithKindWord(const std::string& text) const {
  return WithKind(text, KindWord(currentSelection_));
}

// Writes the prompt, reads a PED number entry and ends the line. Empty after Esc.
std::optional<long> Selection::Entry(const std::string& prompt, HelpId help, EntryMode mode) {
  Console& console = console_;
  console.Print(prompt);
  const std::string text = console.ReadEntry(kNumberLimit, help, mode);
  console.PrintLine();
  if (console.Escaped()) return std::nullopt;
  return ToWhole(text);
}

// Only reports; the caller decides which question is asked again.
void Selection::Refuse(const std::string& message, bool emptyLineAfter) {
  Console& console = console_;
  console.Beep();
  console.PrintLine();
  console.PrintLine(message);
  if (emptyLineAfter) console.PrintLine();
}

// The zero-or-negative and cannot-exceed checks; false after the message.
bool Selection::WithinPedRange(long value) {
  // Checks the lower bound first, so a number gets at most one message. The upper bound comes from
  // the configuration and is itself allowed.
  const ModuleTexts& texts = console_.texts();
  if (value < 1) {
    Refuse(texts.zeroOrNegative, Texts().emptyLineAfterNumberMessage);
    return false;
  }
  if (value > config_.PedMaximum()) {
    Refuse(texts.cannotExceed + Str(config_.PedMaximum()), Texts().emptyLineAfterNumberMessage);
    return false;
  }
  return true;
}

// Returns only on a valid choice or Esc; other input beeps and asks again on row 16, leaving the
// menu above as drawn.
MenuChoice Selection::Menu() {
  Console& console = console_;
  const SelectionTexts& texts = Texts();
  console.Cls();
  console.PrintAt(9, 5, WithKindWord(texts.menuHeading));
  console.PrintAt(11, 5, WithKindWord(texts.item1));
  console.PrintAt(12, 5, WithKindWord(texts.item2));
  console.PrintAt(13, 5, WithKindWord(texts.item3));
  console.PrintAt(14, 5, texts.escLine);
  for (;;) {
    MenuPrompt(console, 16);
    const std::string key = console.ReadEntry(1, HelpId::SelectionMenu);
    if (console.Escaped()) return MenuChoice::Escape;
    // Enter alone means item 1. The last key is checked too, because an empty entry by itself does
    // not prove that Enter was pressed.
    if (key == "1" || (key.empty() && IsEnter(console.LastKey()))) return MenuChoice::Single;
    if (key == "2") return MenuChoice::Range;
    if (key == "3") return MenuChoice::Vector;
    console.Beep();
  }
}

// False only for Esc at the menu itself. A range or vector dialogue left with Esc still gives
// true, with listMode off, so callers look at the list to learn what was chosen.
bool Selection::SelectionMenu() {
  // Drops the previous choice before the menu is shown, so Esc or a single selection leaves no old
  // numbers behind.
  list = SelectionList{};
  switch (Menu()) {
    case MenuChoice::Escape: return false;
    case MenuChoice::Single: return true;
    case MenuChoice::Range: RangeSelection(); return true;
    case MenuChoice::Vector: VectorSelection(); return true;
  }
  return true;
}

// Returns the two bounds, both inclusive, or nothing after Esc at the lowest number. Esc at the
// highest number starts over with a cleared screen.
std::optional<std::pair<long, long>> Selection::RangeSelection() {
  Console& console = console_;
  const ModuleTexts& module = console_.texts();
  const SelectionTexts& texts = Texts();
  for (;;) {
    console.Cls();
    console.PrintLine(WithKindWord(texts.rangeHeading));
    console.PrintLine();
    console.PrintLine(WithKindWord(texts.rangeNote));
    console.PrintLine();
    std::optional<long> lowest;
    do {
      console.PrintLine(kRangeEscLine);
      lowest = Entry(texts.lowestPrompt, HelpId::RangeLowest);
      if (!lowest) {
        list.listMode = false;
        return std::nullopt;
      }
    } while (!WithinPedRange(*lowest));

    // A refused highest number is asked for again while the accepted lowest number stays.
    for (;;) {
      const std::optional<long> highest = Entry(texts.highestPrompt, HelpId::RangeHighest);
      if (!highest) break;  // the dialogue from the start
      if (*highest < 1) {
        Refuse(module.zeroOrNegative, texts.emptyLineAfterNumberMessage);
      } else if (*highest < *lowest) {
        // The order of these checks decides the message. With lowest 100 and a maximum of 120,
        // typing 90 meets this one, 140 is too many, and 125 exceeds the maximum. Equal bounds
        // pass and give one number.
        Refuse(std::string(kMustBeGreater) + NumberText(*lowest), true);
      } else if (*highest - *lowest > kRangeSpan) {
        Refuse(texts.tooMany, true);
      } else if (*highest > config_.PedMaximum()) {
        Refuse(module.cannotExceed + Str(config_.PedMaximum()), texts.emptyLineAfterNumberMessage);
      } else {
        // Pedigree Print runs the range itself; the others walk the list.
        if (module.id != ModuleId::Pedigree) {
          list.numbers.clear();
          for (long n = *lowest; n <= *highest; ++n) list.numbers.push_back(n);
          // first and last are positions in numbers, counted from 1, not PED numbers: the range 40
          // to 45 gives 1 and 6.
          list.first = 1;
          list.last = static_cast<int>(list.numbers.size());
          list.listMode = true;
        }
        return std::make_pair(*lowest, *highest);
      }
    }
  }
}

// Returns the finished vector and also stores it in the list. It ends only with Esc at the first
// number or a confirmed begin; clearing the vector from its menu comes back to the first number.
std::optional<std::vector<long>> Selection::VectorSelection() {
  Console& console = console_;
  const SelectionTexts& texts = Texts();
  for (;;) {
    vector_.clear();
    console.Cls();
    console.PrintLine(WithKindWord(texts.vectorHeading));
    console.PrintLine();
    console.PrintLine(kVectorEscLine);
    std::optional<long> first;
    do {
      first = Entry(texts.firstPrompt, HelpId::VectorFirst);
      if (!first) {
        list.listMode = false;
        return std::nullopt;
      }
    } while (!WithinPedRange(*first));
    // The first number is added without a listing; the vector is listed after each later number
    // and whenever the menu is drawn.
    vector_.push_back(*first);

    AddNumbers();
    if (VectorMenu() == VectorStep::Begin) {
      list.numbers = vector_;
      list.first = 1;
      list.last = static_cast<int>(vector_.size());
      list.listMode = true;
      return vector_;
    }
  }
}

// The next numbers of the vector, until Esc.
void Selection::AddNumbers() {
  Console& console = console_;
  for (;;) {
    // Worked out afresh on each pass, so the entry that brings the vector to 50 numbers is kept
    // and the next pass sees it full.
    const bool full = vector_.size() >= kVectorLimit;
    if (full && !Texts().vectorLimitMessage) {
      // No prompt for a 51st number: a beep and the vector menu.
      console.Beep();
      return;
    }
    if (full) {
      console.Beep();
      console.PrintLine();
      console.PrintLine(kLimitMessage);
    }
    console.PrintLine();
    console.PrintLine(kNextEscLine);
    // With the limit message in use, the prompt still appears on a full vector, as Esc is the way
    // out to the vector menu.
    const std::optional<long> value = Entry(std::string(kNextPrompt), HelpId::VectorNext);
    if (!value) return;
    // On a full vector a number in range is dropped silently, while one out of range still gets
    // its message. Duplicates are accepted.
    if (!WithinPedRange(*value) || full) continue;
    vector_.push_back(*value);
    ListVector();
  }
}

// Removes one occurrence of each number typed, until Esc.
void Selection::DeleteNumbers() {
  Console& console = console_;
  for (;;) {
    console.PrintLine();
    console.PrintLine(kDeleteEscLine);
    // A number of the vector, not a person to find.
    const std::optional<long> value = Entry(std::string(kDeletePrompt), HelpId::VectorDelete, EntryMode::Plain);
    if (!value) return;
    // Finds the first match, so deleting 7 from 7 3 7 leaves 3 7. A number that is not in the
    // vector changes nothing, which is why no range check is needed here.
    const auto found = std::find(vector_.begin(), vector_.end(), *value);
    if (found != vector_.end()) vector_.erase(found);
    ListVector();
  }
}

// Works directly on vector_ and returns Begin to use it or Restart to discard it. Adding,
// deleting, sorting and an answer of N lead back to a fresh listing and menu.
Selection::VectorStep Selection::VectorMenu() {
  Console& console = console_;
  for (;;) {
    ListVector();
    console.PrintLine();
    console.PrintLine(kMenuAdd);
    console.PrintLine(kMenuDelete);
    console.PrintLine(kMenuSort);
    console.PrintLine(Texts().beginLine);
    console.PrintLine(kMenuClear);
    console.PrintLine();
    // Remembered so that each repeated prompt lands on the same row instead of moving down the
    // screen.
    const int row = console.Row();
    std::string key;
    do {
      MenuPrompt(console, row);
      key = console.ReadEntry(1, HelpId::VectorMenu);
    } while (!console.Escaped() && (key.size() != 1 || key[0] < '1' || key[0] > '4'));
    // No line end here: the next text goes at the cursor on the prompt row;
    // the dialogues that begin with an empty line move on to the next row.

    if (console.Escaped()) {
      console.Print(kAreYouSure);
      const std::string answer = console.ReadEntry(1, HelpId::VectorDiscard);
      console.PrintLine();
      if (answer == "N" || answer == "n") continue;
      return VectorStep::Restart;
    }
    switch (key[0]) {
      case '1':
        AddNumbers();
        break;
      case '2':
        if (vector_.empty()) {
          console.Print(kDeleteEmpty);
          console.ReadEntry(1, HelpId::VectorEmpty);
          // An empty vector has nothing to delete, so after the key the dialogue starts again at
          // the first number. Sorting does the same.
          return VectorStep::Restart;
        }
        DeleteNumbers();
        break;
      case '3':
        if (vector_.empty()) {
          console.Print(kSortEmpty);
          console.ReadEntry(1, HelpId::VectorEmpty);
          return VectorStep::Restart;
        }
        // Ascending, with duplicates kept: 7 3 7 becomes 3 7 7.
        std::stable_sort(vector_.begin(), vector_.end());
        break;
      default:
        for (;;) {
          console.Print(kAreYouSure);
          const std::string answer = console.ReadEntry(1, HelpId::VectorBegin);
          console.PrintLine();
          // Leaves only the question loop; the break after it leaves the switch, and the menu is
          // drawn again.
          if (answer == "N" || answer == "n") break;
          if (answer.empty() && IsEnter(console.LastKey())) return VectorStep::Begin;
          console.Beep();
        }
        break;
    }
  }
}

// An empty line, then every entry with its blanks, wrapping at the screen edge.
void Selection::ListVector() {
  Console& console = console_;
  console.PrintLine();
  for (long number : vector_) console.Print(NumberText(number));
  console.PrintLine();
}

// Shows the count, then asks until the answer is a capital Y or a plain Enter; a small y beeps.
// The count ignores the keep filter, so fewer records may be written than it says.
void Selection::OfferSave(const std::vector<long>& numbers, const std::function<bool(long)>& keep) {
  Console& console = console_;
  // The count of the numbers above 0: Group Print passes all its slots.
  const long count = std::count_if(numbers.begin(), numbers.end(), [](long n) { return n > 0; });
  console.PrintAt(25, 40, "Array (" + NumberText(count) + ")");
  for (;;) {
    console.PrintAt(1, 1, "Save " + config_.Proginfo(entry::kDatabaseName) + std::string(kSaveQuestionEnd));
    const std::string answer = console.ReadEntry(1, HelpId::SaveList);
    console.PrintLine();
    if (answer == "Y") {
      SaveNumberList(numbers, keep);
      return;
    }
    if (answer.empty() && IsEnter(console.LastKey())) return;
    console.Beep();
  }
}

// Gives three answers: true to save, false not to, and nothing when Esc was pressed, which callers
// must tell apart from No.
std::optional<bool> Selection::AskSaveDescendants() {
  // N or Y in this PROGINFO entry settles the matter without a question; any other content leads
  // to the prompt.
  const std::string& setting = config_.Proginfo(99);
  if (setting == "N") return false;
  if (setting == "Y") return true;
  Console& console = console_;
  for (;;) {
    console.ClearRow(24);
    console.ClearRow(25);
    console.PrintAt(24, 1, kSaveDescendants);
    const std::string answer = console.ReadEntry(1, HelpId::SaveDescendants);
    if (console.Escaped()) return std::nullopt;
    if (answer == "Y") return true;
    if (answer.empty() && IsEnter(console.LastKey())) return false;
    console.Beep();
  }
}

// The number stands alone or after its counter, as the module's texts say. The flush follows each
// number because the save loops read no key in between.
void Selection::ShowProgress(long counter, long number) {
  const SelectionTexts& texts = Texts();
  std::string progress = NumberText(number);
  if (texts.progressCounter) progress = NumberText(counter) + progress;
  console_.PrintAt(25, texts.progressColumn, progress);
  console_.Flush();
}

// Writes the positive numbers that pass keep, in the order given; an empty keep passes them all.
// When nothing passes, the file is replaced by an empty one.
void Selection::SaveNumberList(const std::vector<long>& numbers, const std::function<bool(long)>& keep) {
  const SelectionTexts& texts = Texts();
  // With this setting, a list that is empty or starts with 0 or less leaves the file and the saved
  // count untouched.
  if (texts.saveNeedsFirstNumber && (numbers.empty() || numbers.front() <= 0)) return;
  Console& console = console_;
  // Taken before the message and the progress move the cursor to row 25, so it can be put back at
  // the end.
  const int row = console.Row();
  const int col = console.Col();
  const std::string& name = config_.FileName(8);
  console.PrintAt(25, 5, texts.savingHeading + name + texts.savingEnd);

  // The new list takes the old one's place only when it is complete.
  std::string records;
  long written = 0;
  for (long number : numbers) {
    if (number <= 0 || (keep && !keep(number))) continue;
    AddRecord(records, number);
    ++written;
    ShowProgress(written, number);
  }
  try {
    console_.platform().files.ReplaceAtomically(name, records);
  } catch (const platform::IoError& error) {
    throw FromIo(error);
  }
  // Set only after the replacement succeeded, so that a failed save does not shift the place of
  // later appends.
  savedRecords_ = written;

  if (texts.restoreCursorAfterSave) console.Locate(row, col);
  if (texts.clearScreenAfterSave) console.Cls();
}

// Adds the positive numbers without a keep filter and does not clear the screen, so it can be
// called repeatedly after one save.
void Selection::AppendNumberList(const std::vector<long>& numbers) {
  const SelectionTexts& texts = Texts();
  Console& console = console_;
  const int row = console.Row();
  const int col = console.Col();
  const std::string& name = config_.FileName(8);
  console.PrintAt(25, 5, texts.savingHeading + name);

  // The records follow those of the last save or append; a failed write
  // leaves the file as it was before this append.
  std::string records;
  // Progress continues from the saved count: after 3 saved records the first appended one shows as
  // 4.
  long counter = savedRecords_;
  for (long number : numbers) {
    if (number <= 0) continue;
    AddRecord(records, number);
    ShowProgress(++counter, number);
  }
  try {
    // The offset is in bytes: with 3 records saved, writing starts at byte 6.
    console_.platform().files.WriteAt(name, static_cast<std::uint64_t>(savedRecords_) * kRecordLength, records);
  } catch (const platform::IoError& error) {
    throw FromIo(error);
  }
  // Moves on only after a successful write, so an append repeated after a failure starts at the
  // same place.
  savedRecords_ = counter;

  if (texts.restoreCursorAfterSave) console.Locate(row, col);
}

}  // namespace frame
