// The name finder: matching and sorting, the window and its keys, and the
// PED-number entry that opens it, which must leave typed numbers as they were.
#include "frame/name_finder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "frame/console.h"
#include "frame/frame.h"
#include "frame/name_index.h"
#include "support/module_fixture.h"

namespace frame {
namespace {

class NameFinderTest : public testing_support::ModuleFixture {
 protected:
  NameFinderTest() : ModuleFixture(ModuleId::Pedigree) {
    Person(1, "John", "Henry", "Smith", "01-02-1870", "03-04-1940");
    Person(2, "Mary", "", "Smith");
    Person(3, "Anna", "", "Smithson");
    Person(4, "Jos\x82", "", "Garc\xa1" "a", "1901", "");  // José García in code page 437
    Person(5, "Hans", "", "Strau\xe1");                     // Strauß
    Person(6, "Peter", "", "Van Der Berg");
    Person(7, "Ghost", "", "Smith");
    inst.NotInUse(7);
    Person(8, "Sean", "", "O'Brien");
    Person(9, "john", "", "SMITH");
    Person(10, "Baby", "", "");
    Person(11, "Beyond", "", "Smith");
    inst.dbi[18] = "10";  // record 11 lies beyond the PED maximum
  }
  void Person(long n, const std::string& first, const std::string& middle, const std::string& last,
              const std::string& born = "", const std::string& died = "") {
    PersonRecord& p = inst.Person(n, first, middle, last);
    p.birthDate = born;
    p.deathDate = died;
  }
  std::vector<long> Peds(const NameIndex& index, const std::string& search) {
    std::vector<std::uint32_t> found;
    index.Match(search, found);
    std::vector<long> peds;
    for (const std::uint32_t at : found) peds.push_back(index.Ped(at));
    return peds;
  }
  Console& console() { return frame.console(); }
};

TEST_F(NameFinderTest, MatchingAndOrder) {
  StartUp();
  const NameIndex index = NameIndex::Read(frame.PedFile(), frame.PedMaximum());
  const struct {
    const char* search;
    std::vector<long> peds;
  } cases[] = {
      // Sorted by last, first and middle name, then PED number; 7 is not in
      // use and 11 beyond the PED maximum.
      {"", {10, 4, 8, 9, 1, 2, 3, 5, 6}},
      {"smith", {9, 1, 2, 3}},
      {"SMI jo", {9, 1}},             // prefixes, any case
      {"henry smith", {1}},           // any order, the middle name counts
      {"mith", {}},                   // only the start of a word
      {"jose", {4}},                  // accents ignored in the name
      {"GARC\xa1" "A", {4}},          // and in the search
      {"strauss", {5}},               // ß as ss
      {"strau\xe1", {5}},
      {"berg van", {6}},              // a name with blanks is several words
      {"vanderberg", {}},
      {"obrien", {8}},                // the apostrophe is no word break
      {"o'b", {8}},
      {"  baby  ", {10}},             // blanks around the search do not count
      {"ghost", {}},
      {"beyond", {}},
      {"smith zz", {}},               // every word must match
  };
  for (const auto& c : cases) EXPECT_EQ(Peds(index, c.search), c.peds) << '"' << c.search << '"';
  ASSERT_EQ(index.Size(), 9u);
  const struct {
    long ped;
    const char* name;
  } names[] = {{1, "SMITH, John Henry"}, {9, "SMITH, john"}, {10, "Baby"}, {4, "GARC\xa1" "A, Jos\x82"},
               {8, "O'BRIEN, Sean"}};
  std::vector<std::uint32_t> all;
  index.Match("", all);
  std::map<long, std::string> byPed;
  for (const std::uint32_t at : all) byPed[index.Ped(at)] = index.Name(at);
  for (const auto& n : names) EXPECT_EQ(byPed[n.ped], n.name);
}

TEST_F(NameFinderTest, AMaximumBeyondTheFileListsWhatTheFileHolds) {
  inst.dbi[18] = "40";
  StartUp();
  const NameIndex index = NameIndex::Read(frame.PedFile(), frame.PedMaximum());
  EXPECT_EQ(Peds(index, "smith"), (std::vector<long>{11, 9, 1, 2, 3}));
}

TEST_F(NameFinderTest, FoldingTable) {
  EXPECT_EQ(FoldName("\x80\x81\x82\x83\x84\x85\x86\x87\x88\x89\x8a\x8b\x8c\x8d\x8e\x8f\x90"), "cueaaaaceeeiiiaae");
  EXPECT_EQ(FoldName("\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9a\xa0\xa1\xa2\xa3\xa4\xa5\xe1"), "aeaeooouuyouaiounnss");
  EXPECT_EQ(FoldName("Anne-Marie  St. Clair"), "anne marie st clair");
  EXPECT_TRUE(IsNameLetter(0x82));
  EXPECT_FALSE(IsNameLetter('7'));
  EXPECT_FALSE(IsNameLetter('-'));
  EXPECT_EQ(CapitalName("m\x81ller \x82t\xa1"), "M\x9aLLER \x90T\xa1");
}

// A screen full of text in several colours, with a prompt on row 12.
void FillScreen(Console& console, platform::Screen& screen) {
  for (int row = 1; row <= 24; ++row) {
    screen.SetColours(row % 16, row % 8);
    for (int col = 1; col <= 80; ++col) screen.Put(row, col, static_cast<std::uint8_t>('A' + (row + col) % 26));
  }
  console.Normal();
  console.PrintAt(12, 10, "Enter the NUMBER ");
}

struct EntryResult {
  std::string entry, lastKey;
  int beeps;
  std::size_t keysLeft;
  std::string screen;
  std::vector<platform::Cell> cells;
  int row, col;
  bool operator==(const EntryResult&) const = default;
};

EntryResult Entry(testing_support::TestPlatform& tp, Console& console, const std::string& keys, EntryMode mode) {
  FillScreen(console, tp.screen);
  const int beeps = tp.beeper.Count();
  tp.keyboard.Type(keys);
  EntryResult r;
  r.entry = console.ReadEntry(6, HelpId::DescendantRoot, mode);
  r.lastKey = console.LastKey();
  r.beeps = tp.beeper.Count() - beeps;
  r.keysLeft = tp.keyboard.Remaining();
  r.screen = tp.Dump();
  for (int row = 1; row <= 25; ++row) {
    for (int col = 1; col <= 80; ++col) r.cells.push_back(tp.screen.At(row, col));
  }
  r.row = tp.screen.Row();
  r.col = tp.screen.Col();
  while (!tp.keyboard.Empty()) tp.keyboard.TakeKey();
  return r;
}

TEST_F(NameFinderTest, TypedNumbersAndCommandsBehaveAsBefore) {
  StartUp();
  const long reads = frame.PedFile().reads;
  const char* scripts[] = {
      "12{Enter}", "123456", "1234567{Enter}", "0{Enter}", "-3{Enter}", "1.5{Enter}", "W{Enter}", "w{Enter}",
      "a{Enter}", "1ab{Enter}", "-ab{Enter}", "12{Esc}", "{Esc}", "{Bksp}1{Enter}", "12{Bksp}3{Enter}",
      "{F2}{Up}5{Enter}", "1{F3}2{Enter}", "a{F3}{Enter}", "{Enter}",
  };
  for (const char* keys : scripts) {
    const EntryResult plain = Entry(tp, console(), keys, EntryMode::Plain);
    const EntryResult ped = Entry(tp, console(), keys, EntryMode::PedNumber);
    EXPECT_EQ(ped.entry, plain.entry) << keys;
    EXPECT_TRUE(ped == plain) << keys << "\nplain:\n" << plain.screen << "\nPED-number entry:\n" << ped.screen;
  }
  EXPECT_EQ(frame.PedFile().reads, reads) << "the finder never opened";
}

TEST_F(NameFinderTest, EnterTakesTheHighlightedPersonAsIfTyped) {
  StartUp();
  std::vector<std::string> screens;
  tp.keyboard.onKey = [&](const std::string&) { screens.push_back(tp.Dump()); };
  // "smith" lists 9, 1, 2, 3: Down chooses 1 as if "1" and Enter had been typed.
  const EntryResult chosen = Entry(tp, console(), "sm{Down}{Enter}", EntryMode::PedNumber);
  tp.keyboard.onKey = nullptr;
  const EntryResult typed = Entry(tp, console(), "1{Enter}", EntryMode::Plain);
  EXPECT_EQ(chosen.entry, "1");
  EXPECT_TRUE(chosen == typed) << chosen.screen << typed.screen;
  EXPECT_EQ(console().LastKey(), "\r");

  // The window before Enter: the search as typed, the rows, the count and keys.
  ASSERT_EQ(screens.size(), 4u);
  const std::string& window = screens[3];
  EXPECT_NE(window.find("Find a person"), std::string::npos) << window;
  EXPECT_NE(window.find("Search: sm"), std::string::npos) << window;
  EXPECT_NE(window.find("     9  SMITH, john   "), std::string::npos) << window;
  EXPECT_NE(window.find("     1  SMITH, John Henry" + std::string(22 + 2, ' ') + "01-02-1870  03-04-1940"),
            std::string::npos)
      << window;
  EXPECT_NE(window.find("4 people match"), std::string::npos) << window;
  EXPECT_NE(window.find("Up/Down/PgUp/PgDn: move   Enter: choose   Esc: back"), std::string::npos);
  EXPECT_NE(window.find("╔══"), std::string::npos) << window;
}

TEST_F(NameFinderTest, TheWindowAndItsHighlight) {
  StartUp();
  platform::Screen seen;
  tp.keyboard.onKey = [&](const std::string& key) {
    if (key == "\r") seen = tp.screen;
  };
  tp.keyboard.Type("{F3}{Down}{Down}{Enter}");
  console().Locate(12, 10);
  EXPECT_EQ(console().ReadEntry(6, HelpId::DescendantRoot, EntryMode::PedNumber), "8");
  // Rows 2 to 24, columns 2 to 79; the list from row 6, the third row reversed.
  EXPECT_EQ(seen.At(2, 2).ch, 201);
  EXPECT_EQ(seen.At(24, 79).ch, 188);
  EXPECT_EQ(seen.At(13, 2).ch, 186);
  EXPECT_EQ(seen.RowText(6).substr(3, 12), "    10  Baby");
  EXPECT_EQ(seen.RowText(8).substr(3, 21), "     8  O'BRIEN, Sean");
  for (int col = 3; col <= 78; ++col) {
    EXPECT_EQ(seen.At(8, col).fg, 0) << col;
    EXPECT_EQ(seen.At(8, col).bg, 7) << col;
    EXPECT_EQ(seen.At(7, col).fg, 7) << col;
  }
  EXPECT_EQ(seen.RowText(22).substr(4, 14), "9 people match");
}

TEST_F(NameFinderTest, EscLeavesThePromptAsItWasWithNothingTyped) {
  StartUp();
  // Esc in the finder, then 5 typed: as if only 5 had been typed.
  const EntryResult back = Entry(tp, console(), "sm{Esc}5{Enter}", EntryMode::PedNumber);
  const EntryResult typed = Entry(tp, console(), "5{Enter}", EntryMode::Plain);
  EXPECT_TRUE(back == typed) << back.screen << typed.screen;
  const EntryResult f3 = Entry(tp, console(), "{F3}{Esc}5{Enter}", EntryMode::PedNumber);
  EXPECT_TRUE(f3 == typed) << f3.screen << typed.screen;
  // Esc at the prompt after the finder still leaves the prompt.
  const EntryResult out = Entry(tp, console(), "sm{Esc}{Esc}", EntryMode::PedNumber);
  EXPECT_EQ(out.entry, "");
  EXPECT_TRUE(console().Escaped());
}

TEST_F(NameFinderTest, KeysOfTheFinder) {
  StartUp();
  const struct {
    const char* keys;
    const char* entry;
    int beeps;
  } cases[] = {
      {"smX{Bksp}{Enter}", "9", 0},             // Backspace changes the list again
      {"zz{Enter}{Bksp}{Bksp}{Enter}", "10", 1},  // no match: Enter beeps; the empty search lists everyone
      {"{F3}{End}{Enter}", "6", 0},
      {"{F3}{End}{Down}{Home}{Up}{Enter}", "10", 0},
      {"{F3}{PgDn}{Enter}", "6", 0},            // nine people: a page down is the last
      {"{F3}{Bksp}{F2}{Tab}{Enter}", "10", 3},  // refused keys beep
      {"SM{Enter}", "9", 0},                    // no upper-case conversion is needed
      {"Jo{Bksp}{Bksp}Ga{Enter}", "4", 0},
      {"{F3}j s{Enter}", "9", 0},
  };
  for (const auto& c : cases) {
    const int beeps = tp.beeper.Count();
    tp.keyboard.Type(c.keys);
    console().Locate(12, 10);
    EXPECT_EQ(console().ReadEntry(6, HelpId::DescendantRoot, EntryMode::PedNumber), c.entry) << c.keys;
    EXPECT_EQ(tp.beeper.Count() - beeps, c.beeps) << c.keys;
    EXPECT_TRUE(tp.keyboard.Empty()) << c.keys;
  }
}

TEST_F(NameFinderTest, PagesThroughALongList) {
  for (long n = 12; n <= 51; ++n) inst.Person(n, "Kid" + std::to_string(100 + n), "", "Doe");
  inst.dbi[18] = "51";
  StartUp();
  platform::Screen seen;
  tp.keyboard.onKey = [&](const std::string& key) {
    if (key == "\r") seen = tp.screen;
  };
  tp.keyboard.Type("do{PgDn}{PgDn}{Down}{Enter}");
  console().Locate(12, 10);
  // Sixteen rows a page: the highlight moves 16, 16 and 1 to the 34th Doe.
  EXPECT_EQ(console().ReadEntry(6, HelpId::DescendantRoot, EntryMode::PedNumber), "45");
  EXPECT_EQ(seen.RowText(21).substr(3, 20), "    45  DOE, Kid145 ");
  EXPECT_EQ(seen.At(21, 10).bg, 7);
  EXPECT_EQ(seen.RowText(6).substr(3, 20), "    30  DOE, Kid130 ");
}

TEST_F(NameFinderTest, SelectionDialoguesTakeTheChosenNumbers) {
  StartUp();
  // Lowest: the second "sm", John Henry Smith (1); highest: Baby (10).
  tp.keyboard.Type("sm{Down}{Enter}" "ba{Enter}");
  EXPECT_EQ(frame.selection().RangeSelection(), std::make_pair(1L, 10L));
  // First: "jo" lists José García first (4); next: Sean O'Brien (8). At the
  // delete prompt "jo" is no search: nothing is deleted.
  tp.keyboard.Type("jo{Enter}" "ob{Enter}" "{Esc}" "2" "jo{Enter}" "{Esc}" "4{Enter}");
  EXPECT_EQ(frame.selection().VectorSelection(), std::vector<long>({4, 8}));
  EXPECT_TRUE(tp.keyboard.Empty());
}

TEST_F(NameFinderTest, ThePedFileIsReadOnceInARun) {
  StartUp();
  const long before = frame.PedFile().reads;
  tp.keyboard.Type("sm{Enter}");
  EXPECT_EQ(console().ReadEntry(6, HelpId::DescendantRoot, EntryMode::PedNumber), "9");
  const long reads = frame.PedFile().reads;
  EXPECT_EQ(reads - before, 10);
  tp.keyboard.Type("{F3}{Esc}{Esc}");
  console().ReadEntry(6, HelpId::DescendantRoot, EntryMode::PedNumber);
  EXPECT_EQ(frame.PedFile().reads, reads);
}

TEST_F(NameFinderTest, LettersTheCodePageLacksAreReadAsTheImportWritesThem) {
  Person(12, "Jan", "", "Zielinski");
  Person(13, "Anna", "", "ZYKOV");
  Person(14, "Nikos", "", "Papadopoulos");
  inst.dbi[18] = "14";
  StartUp();
  std::string window;
  tp.keyboard.onKey = [&](const std::string& key) {
    if (key == "\r" && window.empty()) window = tp.Dump();  // the window at the first Enter
  };
  const struct {
    const char* keys;
    const char* entry;
    const char* search;
    int beeps;
  } cases[] = {
      {"Zieli{U+0144}{Enter}", "12", "Search: Zielin ", 0},   // Zieliń
      {"{F3}{U+0417}{U+044B}{Enter}", "13", "Search: Zy ", 0},  // Зы
      // Παπαδόπουλ, with α and π as the code page has them: ου is "ou".
      {"{F3}{U+03A0}\xe0\xe3\xe0{U+03B4}{U+03CC}\xe3{U+03BF}{U+03C5}{U+03BB}{Enter}", "14", "Search: Papadopoul ", 0},
      {"{F3}{U+0278}{U+0144}{Bksp}zy{Enter}", "13", "Search: zy ", 1},  // a letter beyond the table beeps
      {"{F3}-{Enter}{Esc}5{Enter}", "5", "No one matches", 1},        // no letter: no one, never everyone
  };
  for (const auto& c : cases) {
    const int beeps = tp.beeper.Count();
    window.clear();
    tp.keyboard.Type(c.keys);
    console().Locate(12, 10);
    EXPECT_EQ(console().ReadEntry(6, HelpId::DescendantRoot, EntryMode::PedNumber), c.entry) << c.keys;
    EXPECT_NE(window.find(c.search), std::string::npos) << c.keys << "\n" << window;
    EXPECT_EQ(tp.beeper.Count() - beeps, c.beeps) << c.keys;
    EXPECT_TRUE(tp.keyboard.Empty()) << c.keys;
  }
  tp.keyboard.onKey = nullptr;
  // At any other prompt such a letter is no key, as a terminal gives none.
  const EntryResult plain = Entry(tp, console(), "1{U+0144}2{Enter}", EntryMode::Plain);
  const EntryResult typed = Entry(tp, console(), "12{Enter}", EntryMode::Plain);
  EXPECT_TRUE(plain == typed) << plain.screen << typed.screen;
}

TEST_F(NameFinderTest, TheCaptionRecordIsNoPerson) {
  inst.dbi[43] = "2";  // Mary Smith's record holds the facts sheet's headings
  StartUp();
  tp.keyboard.Type("sm{Enter}");
  console().Locate(12, 10);
  EXPECT_EQ(console().ReadEntry(6, HelpId::DescendantRoot, EntryMode::PedNumber), "9");
  const NameIndex& index = console().nameFinder->Index();
  EXPECT_EQ(Peds(index, "smith"), std::vector<long>({9, 1, 3}));
}

}  // namespace
}  // namespace frame
