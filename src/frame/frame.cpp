// Start-up, the main menu, the exit sequence and the jump dispatcher.
#include "frame/frame.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "frame/basic_text.h"
#include "frame/menu_prompt.h"
#include "frame/run_first.h"
#include "frame/text_items.h"
#include "platform/error_output.h"

namespace frame {

namespace {

// The error_code overload does not throw, and a path that cannot be examined gives false. The
// callers therefore treat an unreachable folder like a missing file and show the not-found
// message, where an exception would bypass the error handler's prompts.
bool Exists(const std::string& name) {
  std::error_code ec;
  return std::filesystem::exists(name, ec);
}

// One row ties a code typed at the exit prompt to the program that starts next. Dispatch walks the
// rows from the top and takes the first match. "GP", for example, reads the disk number from
// PROGINFO entry 46 and ends this program in favour of QZ7GRPPR.
struct JumpCode {
  // Compared whole with the upper-cased entry, so a code must be in capitals and at most two
  // characters long, the length the exit prompt reads.
  const char* code;
  int diskEntry;  // PROGINFO entry with the program's disk number
  const char* program;
};

// clang-format off
constexpr JumpCode kJumpCodes[] = {
    {"DE", 41, "QZ7DATAE"},
    {"TE", 42, "QZ7TEXTE"},
    {"SF", 44, "QZ7SPCFT"},
    {"PP", 45, "QZ7PEDPR"},
    {"GP", 46, "QZ7GRPPR"},
    {"AP", 47, "QZ7ADRPR"},
    {"TP", 48, "QZ7TXTPR"},
    {"DP", 49, "QZ7DESPR"},
    {"SS", 50, "QZ7SETUP"},
    {"DS", 51, "QZ7DATAS"},
    {"CD", 52, "QZ7DATAC"},
    {"CF", 53, "QZ7DATEF"},
};
// clang-format on

constexpr std::uint8_t kFullBlock = 219, kUpperHalf = 223, kLowerHalf = 220;
// Exactly 20 characters, the width DrawBanner gives the right panel; the left texts fill 22 and
// the middle ones 32. A longer text would no longer match these widths and could upset the columns
// of the solid blocks beside it.
constexpr const char* kBannerPanel3 = " Use this module to ";
constexpr const char* kBannerLeft5 = "  A Genealogy System  ";
constexpr const char* kBannerMiddle5 = "   Family history in print      ";
// Seven characters, which ShowHelpHint starts at column kCols - 7. Columns count from 1, so the
// text ends one column short of the right edge; the start follows the length if the wording
// changes.
constexpr std::string_view kHelpHint = "F1 Help";

}  // namespace

// Members are initialised in the order the header declares them, whatever the order written here.
// The console comes before the error handler, and both before the reader and the printer that are
// built from them, so moving a declaration in the header can hand a constructor an object that
// does not exist yet.
Frame::Frame(platform::Platform& platform, ModuleId module)
    : platform_(platform),
      texts_(TextsFor(module)),
      console_(platform, texts_),
      errors_(console_, config_, printedFlag_),
      textFiles_(console_, errors_, platform.files),
      printer_(console_, config_, errors_, textFiles_, printedFlag_),
      selection_(console_, config_, currentSelection_) {
  // The console and the name finder need each other. The finder is built last, from the console
  // and the PED file, so the link back can only be made here in the body. It points into this same
  // object, one reason why a Frame must not be copied.
  console_.nameFinder = &nameFinder_;
}


// Each reader fetches a raw record and decodes it in one go. Nothing is kept between calls, so a
// second read of the same number goes through the record file again.
PersonRecord Frame::ReadPerson(long n) { return DecodePerson(ped_.Read(n)); }
// Pointer fields use 0 for "no such person", so a number below 1 must not reach the file, where it
// would be a bad record number. A pointer of 0 gives a default record, while 5 is read as
// ReadPerson(5).
PersonRecord Frame::ReadPointedPerson(long n) { return n < 1 ? PersonRecord{} : ReadPerson(n); }
// Decoding needs the GRP maximum, which Configure takes from the DBI file, so this gives sensible
// results only once start-up has got that far.
GroupFileRecord Frame::ReadGroup(long n) { return DecodeGroupFile(grp_.Read(n), config_.grpMaximum_); }
// OpenDatabase opens the ADR file for the Group module alone, so only that module has an open file
// behind this call.
AddressRecord Frame::ReadAddress(long n) { return DecodeAddress(adr_.Read(n)); }

// PROGINFO.QZ7 and the DBI file: a lone CR ends a line there too.
std::vector<std::string> Frame::ReadTextFile(int number, int n) {
  // The number is looked up in the file-name table at the time of the call. Number 1 is ready
  // early in StartUp, number 2 only after Configure has worked out the base name.
  return textFiles_.Read(FileName(number), n, kConfigurationLineEnds);
}

// Goes round the loop only while PROGINFO.QZ7 is missing and the error handler returns for another
// try. Once the file has been read, Configure does the rest, because each later step depends on
// PROGINFO entries. ReEnter does not come back here, so the configuration is read once for each
// completed start-up.
void Frame::StartUp() {
  for (;;) {
    // 1-3: the screen, the constants, the file-name table.
    console_.Cls();
    // The cursor, blink and switch values hold until Configure reads the user's own from PROGINFO.
    // They must be set this early because the missing-file message below already waits for a key.
    console_.cursorChar = 95;
    console_.blinkCount = 5000;
    console_.upperCase = true;
    console_.pagingKeys = false;
    // Emptying the table first drops any name left by an earlier start-up that failed half way,
    // such as the DBI name in slot 2, which stays empty until Configure fills it.
    config_.fileNames_ = {};
    config_.fileNames_[1] = "PROGINFO.QZ7";
    config_.fileNames_[3] = "SCRN:";
    config_.fileNames_[4] = "LPT1:";
    config_.fileNames_[7] = "PTRCODE1.QZ7";
    // Configure replaces this name with the database's own .ARR file as soon as the base name is
    // known.
    config_.fileNames_[8] = "dbs.ARR";
    config_.fileNames_[9] = "PTRCODE2.QZ7";
    // A fresh start has printed nothing, so ExitSequence will not send the printer its exit reset
    // until a job sets this to "1".
    printedFlag_ = "0";
    textFiles_.Restart();
    currentSelection_ = 0;

    // 4: the configuration.
    if (!Exists(config_.fileNames_[1])) {
      errors_.Handle(Failure(FailureKind::FileNotFound, config_.fileNames_[1], 0, Step::ProginfoTest));
      continue;  // Enter: the whole start-up again
    }
    const std::vector<std::string> items = ReadTextFile(1, 120);
    // PROGINFO entries are numbered from 1 and the items from 0, so items[0] becomes entry 1 and
    // items[119] entry 120. The entry constants rely on this shift, and the loop relies on the
    // reader giving all 120 items.
    for (int i = 1; i <= 120; ++i) config_.proginfo_[static_cast<std::size_t>(i)] = items[static_cast<std::size_t>(i - 1)];
    break;
  }
  Configure();
}

// Turns the PROGINFO entries into working settings, then reads the DBI file and lets the database
// override some of them. The order matters: the base name gives the DBI path, the run-first test
// comes before the printer and database are touched, and the database files are opened last, when
// their names and record maxima are known.
void Frame::Configure() {
  // 5: the base name and the database's file names.
  config_.baseName_ = DatabaseBaseName(Proginfo(entry::kDrive), Proginfo(entry::kDirectory), Proginfo(entry::kDatabaseName));
  // Slot 2 must be filled before step 11, which tests for this file and then reads it by its
  // number in the table.
  config_.fileNames_[2] = config_.baseName_ + ".DBI";
  config_.pedName_ = config_.baseName_ + ".PED";
  config_.grpName_ = config_.baseName_ + ".GRP";
  config_.adrName_ = config_.baseName_ + ".ADR";
  config_.fileNames_[8] = config_.baseName_ + ".ARR";

  // 6: colours and the pause.
  console_.pauseLength = static_cast<int>(ProginfoNumber(entry::kPauseLength));
  // These are the suite's colours. A database with colours of its own replaces them in step 13,
  // once its DBI file has been read; messages before that point appear in these.
  console_.SetColours(static_cast<int>(ProginfoNumber(entry::kForeground)), static_cast<int>(ProginfoNumber(entry::kBackground)),
                      static_cast<int>(ProginfoNumber(entry::kBorder)));
  console_.Cls();

  // 7-8: the printer choice, the cursor.
  printer_.ChooseDefaultPrinter();
  // From here on the user's cursor and blink rate replace the fixed values StartUp began with.
  console_.cursorChar = static_cast<int>(ProginfoNumber(entry::kCursorChar));
  console_.blinkCount = static_cast<int>(ProginfoNumber(entry::kBlinkCount));

  // 9: the run-first test.
  if (RunFirstSum(platform_.clock.Date()) != ProginfoNumber(entry::kRunFirstStamp)) {
    // Today's date, reduced to a sum, does not match the stamp in PROGINFO. The message is shown
    // on a clean screen and held by the pause, since the program ends straight after it.
    console_.Cls();
    console_.Beep();
    console_.PrintLine("Modules Menu (MM) Module must be run first.");
    console_.Pause();
    // The screen message goes away with the program, so the reason is also handed to the platform,
    // together with the command that puts it right.
    platform_.SayLater(texts_.program + ": the Modules Menu has not run today: start QZ7MMENU (or run QZ7MMENU --stamp)");
    // Run catches only Failure and ReEntry, so this passes straight through it and no main menu
    // appears. The printer codes and the database files have not been touched at this point.
    throw ProgramEnd{"", true, kCouldNotRun};
  }

  // 10: the default printer's codes.
  printer_.StartUp();

  // 11-12: the database information.
  while (!Exists(config_.fileNames_[2])) {
    // When the handler returns, only this test is repeated, not the whole start-up as for a
    // missing PROGINFO. The loop ends when the file appears or when the handler throws.
    errors_.Handle(Failure(FailureKind::FileNotFound, config_.fileNames_[2], 0, Step::DbiTest));
  }
  const std::vector<std::string> items = ReadTextFile(2, 60);
  // The same shift as for PROGINFO: items[0] becomes DBI entry 1 and items[59] entry 60.
  for (int i = 1; i <= 60; ++i) config_.dbi_[static_cast<std::size_t>(i)] = items[static_cast<std::size_t>(i - 1)];
  // A setting of the database counts only when its own switch is exactly "Y"; with anything else
  // the suite-wide PROGINFO value stands. Style and date format are switched separately, so a
  // database can override one and keep the other.
  config_.style_ = Dbi(dbi::kOwnStyle) == "Y" ? Dbi(dbi::kStyle) : Proginfo(entry::kStyle);
  config_.dateFormat_ = Dbi(dbi::kOwnDateFormat) == "Y" ? Dbi(dbi::kDateFormat) : Proginfo(entry::kDateFormat);
  // Both maxima must be set before records are read: ReadGroup passes the GRP maximum to its
  // decoder.
  config_.pedMaximum_ = RecordMaximum(Dbi(dbi::kPedMaximum));
  config_.grpMaximum_ = RecordMaximum(Dbi(dbi::kGrpMaximum));
  // The options come from PROGINFO alone; unlike style and date format, the DBI file has no say in
  // them here.
  config_.options_ = Options::Parse(Proginfo(entry::kOptions));

  // 13: the database's own colours.
  if (Dbi(dbi::kOwnColours) == "Y") {
    // Replaces the colours of step 6 with the database's. The clear that follows starts the screen
    // afresh in them, as after the first change.
    console_.SetColours(static_cast<int>(ToWhole(Dbi(dbi::kForeground))), static_cast<int>(ToWhole(Dbi(dbi::kBackground))),
                        static_cast<int>(ToWhole(Dbi(dbi::kBorder))));
    console_.Cls();
  }

  // 14-15: printer defaults, the database files.
  printer_.ResetToDefaults();
  // Kept to the end because it needs the file names worked out above. ReEnter calls it again by
  // itself, without repeating the configuration.
  OpenDatabase();
}

// Opens what the module reads: Group uses PED, GRP and ADR, Descendant PED and GRP, and Pedigree
// PED alone. It runs at the end of start-up and at every return to the main menu, so features
// begin with freshly opened files even after the exit sequence has closed them.
void Frame::OpenDatabase() {
  if (!Exists(config_.pedName_)) errors_.Handle(Failure(FailureKind::FileNotFound, config_.pedName_, 0, Step::PedFileTest));
  // A PED file that cannot be opened as a regular file (a FIFO would hang
  // the first read) is reported as not found.
  try {
    ped_.Open(platform_.files, config_.pedName_, kPedLength);
  } catch (const Failure& failure) {
    // Stamping the failure with the PED test's step makes the handler treat it like the missing
    // file above, whatever step the open itself recorded.
    errors_.Handle(At(Step::PedFileTest, failure));
  }
  // A Failure from opening GRP or ADR is not caught here. It travels up to Run, which shows it and
  // starts another pass.
  if (texts_.id != ModuleId::Pedigree) grp_.Open(platform_.files, config_.grpName_, kGrpLength);
  if (texts_.id == ModuleId::Group) adr_.Open(platform_.files, config_.adrName_, kAdrLength);
}

// Brings the frame back to its menu state after an error, or after Esc at the exit prompt, without
// reading the configuration again. The printed flag is left alone on purpose of the exit: a job
// sent before the re-entry must still lead to the printer reset in ExitSequence.
void Frame::ReEnter() {
  // The feature's print job ends here: a failed printer is never the
  // destination of what comes next, the exit's reset included.
  printer_.EndJobAtReEntry();
  // Only after the job has ended, since the defaults are meant for the next job and not for the
  // one being closed.
  printer_.ResetToDefaults();
  // A feature may have been interrupted while these console switches were changed for one of its
  // prompts, so its own code to put them back may not have run.
  console_.upperCase = true;
  console_.pagingKeys = false;
  currentSelection_ = 0;
  // Needed in particular after Esc at the exit prompt, because ExitSequence closes all three files
  // before it asks.
  OpenDatabase();
}

// Each pass prepares the frame and enters the main menu, which is left only by an exception.
// Failure and ReEntry lead to another pass; ProgramEnd is not caught and is the normal way out to
// main().
void Frame::Run(Features& features) {
  // Becomes true only when StartUp has finished. A failure half way through start-up therefore
  // repeats all of it, instead of re-entering a menu whose configuration is incomplete.
  bool started = false;
  for (;;) {
    try {
      // The first pass starts up; every later pass is a re-entry to the main
      // menu with fresh files and default switches.
      if (!started) {
        StartUp();
        started = true;
      } else {
        ReEnter();
      }
      MainMenu(features);
    } catch (const Failure& failure) {
      // The handler can throw ReEntry itself, and an exception thrown inside a catch block is not
      // seen by the other catch blocks of the same try. Without this inner try it would leave Run
      // and end the program. Whether the handler returns or throws ReEntry, the next pass goes on;
      // ProgramEnd still passes through.
      try {
        errors_.Handle(failure);
      } catch (const ReEntry&) {
      }
    } catch (const ReEntry&) {
    }
  }
}

// Draws rows 2 to 7 in columns 2 to 79: a solid edge row, four rows of three text panels, and
// another edge row. Every row is 78 cells wide, and the edge rows are divided at the same columns
// as the panels.
void Frame::DrawBanner() {
  platform::Screen& screen = platform_.screen;
  console_.Normal();
  console_.Cls();
  // Draws one edge row of 24 + 32 + 22 = 78 cells. The 24 solid cells cover a block, the 22-column
  // left panel and a block; the 32 in half blocks lie over the middle panel, columns 26 to 57; the
  // last 22 cover a block, the 20-column right panel and a block. The panel widths below must
  // change together with these counts.
  auto blocks = [&](int row, std::uint8_t middle) {
    int col = 2;
    for (int i = 0; i < 24; ++i) screen.Put(row, col++, kFullBlock);
    for (int i = 0; i < 32; ++i) screen.Put(row, col++, middle);
    for (int i = 0; i < 22; ++i) screen.Put(row, col++, kFullBlock);
  };
  blocks(2, kUpperHalf);
  // With the fixed text around it, a date of ten characters fills the middle panel exactly: 19 +
  // 10 + 3 = 32.
  const std::string date = platform_.clock.Date();
  // clang-format off
  const std::string panels[4][3] = {
      {Spaces(22),          texts_.bannerTitle,                         kBannerPanel3},
      {texts_.bannerVersion, texts_.bannerName,                          texts_.bannerPanel4},
      {kBannerLeft5,        kBannerMiddle5,                              texts_.bannerPanel5},
      {Spaces(22),          "     Today's Date: " + date + "   ",       texts_.bannerPanel6},
  };
  // clang-format on
  for (int i = 0; i < 4; ++i) {
    // The four panels take rows 3 to 6, between the edge rows 2 and 7.
    const int row = 3 + i;
    // Print takes text, so the block character is made into a string of one character with its
    // closing zero. The cast is needed because 219 does not fit a signed char, and braces refuse a
    // narrowing conversion.
    const char block[2] = {static_cast<char>(kFullBlock), 0};
    console_.Locate(row, 2);
    console_.Print(block);
    // Reverse is on only for the outer panels and is switched off before each block, so that the
    // blocks and the middle panel keep the normal colours.
    console_.Reverse();
    console_.Print(Pad(panels[i][0], 22));
    console_.Normal();
    console_.Print(block);
    console_.Print(Pad(panels[i][1], 32));
    console_.Print(block);
    console_.Reverse();
    console_.Print(Pad(panels[i][2], 20));
    console_.Normal();
    console_.Print(block);
  }
  blocks(7, kLowerHalf);

  DrawMenuFrame(screen);
}

// Each turn of the outer loop draws the menu, waits for a valid key and runs one feature; when the
// feature returns, the menu is drawn again from nothing. There is no return: Esc goes through
// ExitSequence, and errors leave as exceptions for Run.
void Frame::MainMenu(Features& features) {
  for (;;) {
    // 0 means "in the main menu". It is set again on every turn because a feature that returns
    // normally leaves its own number behind.
    currentSelection_ = 0;
    DrawBanner();
    console_.PrintAt(9, 5, texts_.menuHeading + DatabaseName() + ")");
    int row = 11;
    for (const std::string& item : texts_.menuItems) console_.PrintAt(row++, 5, item);
    console_.PrintAt(row, 5, "Esc.....Exit Back to QZ7 Modules Menu");
    // The layout follows the number of items. Four items take rows 11 to 14, the Esc line row 15
    // and the prompt row 17; seven items move the Esc line to 18 and the prompt to 20.
    const int promptRow = row + 2;
    const int count = static_cast<int>(texts_.menuItems.size());
    // Row 25 holds either the last job's line or the help hint. The result is kept because the job
    // line has to give way to the hint at the first key.
    const bool jobLineShown = ShowJobLine();
    if (!jobLineShown) ShowHelpHint();
    long selection = 0;
    // True for the first key only, whether or not that key is on the menu. A wrong key goes round
    // the loop, and by then the job line has already been replaced.
    for (bool first = true;; first = false) {
      MenuPrompt(console_, promptRow);
      const std::string key = console_.ReadEntry(1, texts_.mainMenuHelp);
      if (first && jobLineShown) {
        // The cursor stays where the key left it, for what follows at the prompt.
        const int row = console_.Row(), col = console_.Col();
        console_.ClearRow(25);
        ShowHelpHint();
        console_.Locate(row, col);
      }
      // Tested before the key is read as a number. ExitSequence does not return, so the lines
      // below see only keys other than Esc.
      if (console_.Escaped()) ExitSequence(features);
      selection = ToWhole(key);
      // With four items, 1 to 4 leave the loop, while 0 and 5 beep and bring the prompt back
      // without drawing the whole menu again.
      if (selection >= 1 && selection <= count) break;
      console_.Beep();
    }
    console_.Cls();
    // Set before the feature runs, because other parts of the frame and the features themselves
    // ask for the current selection while it works.
    currentSelection_ = static_cast<int>(selection);
    features.Run(currentSelection_);
  }
}

// Fetches the line about the last print job and says whether row 25 now shows it. A false result,
// for no job or for a batch run, tells MainMenu to put the help hint there at once.
bool Frame::ShowJobLine() {
  const std::string line = printer_.TakeJobLine();
  if (line.empty()) return false;
  if (platform_.batch) {
    // Standard output may carry the screen device: the line goes to standard
    // error.
    platform_.Note(texts_.program + ": " + line);
    return false;
  }
  // Cut to the first 79 characters, so that a long destination name cannot run past column 79.
  console_.PrintAt(25, 1, Mid(line, 1, 79));
  return true;
}

// "F1 Help" at the right end of row 25, where no job line stands.
void Frame::ShowHelpHint() { console_.PrintAt(25, platform::kCols - static_cast<int>(kHelpHint.size()), kHelpHint); }

// The order is fixed by what each step needs: the printer reset while the printer is still open,
// the offer to save while the database files are, and then the closing of everything before the
// prompt. It ends by throwing, either ReEntry for Esc or ProgramEnd from Dispatch.
void Frame::ExitSequence(Features& features) {
  // Reset codes go out only when a job has been sent since start-up, so leaving without printing
  // does not disturb the printer.
  if (printedFlag_ == "1") printer_.ResetAtExit();
  // Descendant Print is left out: according to its help texts, it asks about the list before each
  // chart and writes it while the chart prints.
  if (texts_.id != ModuleId::Descendant) features.OfferListSave();
  console_.Cls();
  printer_.Close();
  ped_.Close();
  grp_.Close();
  // All three are closed whatever the module, including files it does not open, such as ADR in
  // Pedigree Print.
  adr_.Close();

  console_.Locate(25, 5);
  console_.Print("Press <Enter> to Exit or <Esc> to Return to " + texts_.code + " Module ");
  // Two characters are the whole entry, so the second letter acts without Enter. Upper lets "gp"
  // match the table's "GP".
  const std::string typed = Upper(console_.ReadEntry(2, HelpId::ExitPrompt));
  if (console_.Escaped()) {
    console_.PrintLine();
    // The files are closed by now, so going back is left to Run, whose next pass opens them again
    // in ReEnter.
    throw ReEntry{};
  }
  console_.Cls();
  Dispatch(typed);
}

// Looks the entry up in the jump table and ends the program with the name of the one to start. The
// match is exact: one letter, nothing at all or an unknown code falls through to the Modules Menu.
void Frame::Dispatch(const std::string& code) {
  for (const JumpCode& jump : kJumpCodes) {
    if (code != jump.code) continue;
    // The disk is asked for only after a code has matched. The prompt's answer is put in front of
    // the program name, so main() receives both as one piece.
    const std::string prefix = errors_.DiskPrompt(static_cast<int>(ProginfoNumber(jump.diskEntry)));
    throw ProgramEnd{prefix + jump.program, false};
  }
  throw ProgramEnd{"QZ7MMENU", false};
}

}  // namespace frame
