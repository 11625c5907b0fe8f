// The descendant search that the Descendant Print features share: choosing
// the root, the family slot table with the group loads, and the generation
// search that hands each finished generation list to the feature's printer
// and to the record-number list.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/records.h"

namespace frame {
class Frame;
}  // namespace frame

namespace descendant {

// The main-menu items of the module.
enum MenuItem {
  kExtendedFamily = 1,
  kPosterity = 2,
  kSideBySide = 3,
  kBirthdayList = 4,
  kTwelveGeneration = 5,
  kFourGeneration = 6,
  kDirectLine = 7,
};

inline constexpr int kSlotCount = 25;       // slots 0 to 24
inline constexpr int kFirstSpouseSlot = 2;  // slots 2, 3, 4: spouses 1 to 3
inline constexpr int kFirstChildSlot = 5;   // slots 5 to 24: children 1 to 20
inline constexpr int kLastSlot = 24;
inline constexpr int kChildCount = 20;
inline constexpr int kListCount = 12;               // generation lists searched
inline constexpr std::size_t kListCapacity = 2000;  // people on one list

using ChildList = std::array<long, kChildCount>;  // entries 1 to 20 at [0] to [19]
using SpouseList = std::array<long, 3>;

// One slot of the family slot table. Names keep their field widths.
struct FamilySlot {
  long ped = 0;
  long grp = 0;
  std::string firstName = std::string(12, ' ');
  std::string middleName = std::string(10, ' ');
  std::string lastName = std::string(14, ' ');
  std::string sex = " ";
  SpouseList spouses{};  // the spouse pointers of the person in the slot
  ChildList children{};  // the child list of the group loaded for the slot

  // Names, sex, GRP pointer and spouse pointers taken from a person record.
  void TakePerson(const frame::PersonRecord& person);
};

// Which root prompt is shown.
enum class RootPrompt {
  Display,     // "... ancestor to DISPLAY"
  Search,      // "... ancestor to be SEARCHED"
  DirectLine,  // "... to be SEARCHED", then the end descendant
};

enum class RootStatus {
  Chosen,    // the root's record is in use and the slot table cleared
  Escaped,   // Esc at the root prompt
  NotFound,  // a selection entry whose record is not in use (message shown)
};

// How much of the root's family is loaded before the feature takes over.
enum class FamilyLoad {
  WithSpouses,  // spouses into slots 2 to 4, then the root's children
  NoSpouses,    // the root and its children only (4-generation chart)
};

// One finished generation list.
struct GenerationList {
  int number = 0;            // 1 to 12
  std::vector<long> people;  // list positions 1 to 2000 at [0] to [1999]
  std::string levelLabel;    // the label in force when the list is printed
  bool truncated = false;    // the list reached its capacity and was cut there
};

// What a feature gives the generation search.
class GenerationPrinter {
 public:
  virtual ~GenerationPrinter() = default;
  // The first list is ready and the output open (codes sent): the first
  // page heading of the root.
  virtual void Begin() = 0;
  // One list, in list order. False when Esc abandoned the printing.
  virtual bool PrintList(const GenerationList& list) = 0;
};

// How a generation search ended.
enum class SearchOutcome {
  Completed,  // every list printed, the page-eject code sent
  Abandoned,  // Esc while a list was printed: no page eject
};

struct SearchOptions {
  bool includeSpouses = false;  // the birthday list: each descendant's spouses after him or her
  bool saveNumbers = false;     // the lists go to the record-number list (<base>.ARR)
};

class DescendantSearch {
 public:
  explicit DescendantSearch(frame::Frame& frame);

  // The level label of list 1 to 12 while it is searched ("1" for the first).
  static std::string_view LevelLabel(int list);

  // Choosing the root. With `selectionEntry` (a running range or vector) no
  // prompt is shown. On Chosen the slot table is cleared and slot 0 holds
  // the number. A root whose record is not in use is reported; the prompt
  // asks again, a selection entry gives NotFound. The direct line chart's
  // prompt asks for the end descendant (`endDescendant`) before the table
  // is cleared and the root is read.
  RootStatus ChooseRoot(RootPrompt prompt, std::optional<long> selectionEntry = std::nullopt);
  // The direct line chart's end descendant: a number from 1 to the PED
  // maximum (empty entry and Esc count as 0 and are asked again).
  long AskEndDescendant();
  // The end descendant's record is in use; otherwise its message and pause.
  bool CheckEndDescendant(long number);

  // Slots 1 to 24 back to numbers 0 and blank names.
  void ClearSlots();
  // The root into slot 1, the spouses (unless NoSpouses) and the children of
  // the root's group. False when the root is abandoned (a spouse record not
  // in use).
  bool LoadRootFamily(FamilyLoad load);
  // The extended family display's two more levels: the children's records,
  // the spouses' groups and the children's groups. False when a group could
  // not be loaded (the display is abandoned).
  bool LoadExtendedFamily();

  // Reads GRP record g into the child list of slot k. Sets groupLoaded.
  bool LoadGroup(int slot, long grp);
  // Reads GRP record g with the progress trace and the group messages; the
  // child list when it is a group record. Sets groupLoaded.
  std::optional<ChildList> ReadChildList(long grp);

  // The generation search of the root in the slot table: the first list, then
  // up to eleven more, each saved (when asked) and printed as soon as it is
  // complete. Opens the output before the first list is printed.
  SearchOutcome SearchGenerations(const SearchOptions& options, GenerationPrinter& printer);

  // The slot table, the root's birth date and the spouse flags.
  std::array<FamilySlot, kSlotCount> slots{};
  long enteredRoot = 0;  // slot 0: the number as entered
  long endDescendant = 0;  // the direct line chart's, as entered
  std::string rootBirthDate = std::string(10, ' ');
  std::array<bool, 3> spousePresent{};
  bool groupLoaded = false;  // the result of the last group load
  bool groupError = false;   // the last group load was reported as an error

  // The lists of the last search, and the label in force.
  const std::vector<GenerationList>& Lists() const { return lists_; }
  const std::string& CurrentLevelLabel() const { return levelLabel_; }

  const FamilySlot& Root() const { return slots[1]; }

 private:
  // Appends to the list being built; false (and the user told once) when
  // the list is full.
  bool Append(GenerationList& list, long number);
  // The spouses of `person` that are in use, after him or her.
  bool AppendSpouses(GenerationList& list, const frame::PersonRecord& person);
  // A person whose record is in use, or empty.
  std::optional<frame::PersonRecord> PersonInUse(long number);
  // A child's own group is worth searching in the next generation.
  bool HasChildren(long grp);
  GenerationList FirstList(const SearchOptions& options, std::vector<long>& queue);
  GenerationList NextList(int number, const SearchOptions& options, const std::vector<long>& queue,
                          std::vector<long>& nextQueue);
  void SaveList(const GenerationList& list, bool first, const SearchOptions& options);
  void GroupMessage(long grp, std::string_view error);

  frame::Frame& frame_;
  frame::PersonRecord root_;
  std::vector<GenerationList> lists_;
  std::string levelLabel_;
  bool fullReported_ = false;
};

}  // namespace descendant
