// The help texts of F1: one text for every prompt, menu and waiting message
// of the three modules and the Modules Menu, keyed by the help id that each
// key-reading call names. The README's guide "What the prompts mean" is made
// from the same table.
#pragma once

#include <span>
#include <string>

namespace frame {

// One id a prompt. The prompt texts cannot be the key: "<-----Enter Your
// Selection" stands at every menu.
enum class HelpId {
  // Every module: the main menus, the exit, the printer setup, the copies.
  GroupMainMenu,
  DescendantMainMenu,
  PedigreeMainMenu,
  ExitPrompt,
  DiskPrompt,
  PrinterSetup,
  PrinterSetupRefused,
  PrintFilesFull,
  Copies,
  CopiesConfirm,
  // Every module: the record selection and the .ARR list.
  SelectionMenu,
  RangeLowest,
  RangeHighest,
  VectorFirst,
  VectorNext,
  VectorDelete,
  VectorMenu,
  VectorEmpty,
  VectorDiscard,
  VectorBegin,
  SaveList,
  SaveDescendants,
  // Every module: the messages of the error handler.
  NoProginfo,
  NoDbi,
  FileNotReadable,
  NoPedFile,
  CheckPrinter,
  OutOfDiskSpace,
  BadRecordNumber,
  PrinterFault,
  DriveDoor,
  UnexpectedError,
  // Every module: what waits after a print to the screen, the name finder.
  ScreenWait,
  NameFinder,
  // Group Print.
  FamilyDisplayPerson,
  FamilySheetPerson,
  GrpPointerZero,
  SpousePointerZero,
  SpouseGrpPointerZero,
  SpouseNotFound,
  ChildrenToDisplay,
  ChildrenToPrint,
  WhichSpouse,
  FamilyDisplayWait,
  SheetPrintMenu,
  SheetNumbers,
  LdsContinue,
  FruitsStart,
  FruitsTrunk,
  FruitsWait,
  FruitsChange,
  FruitsName,
  FruitsLeaves,
  // Descendant Print.
  DescendantRoot,
  DescendantEnd,
  ExtendedFamily,
  PosterityMenu,
  PosterityFigure,
  ChartBegin,
  BirthdayMenu,
  BirthdayLimit,
  BirthdayDeceased,
  BirthdayAge,
  BirthdayBegin,
  FourGenerationSpouses,
  FourGenerationSpacing,
  SideBySideNumbers,
  SideBySideStart,
  DirectLineError,
  DirectLineBegin,
  DirectLineNumbers,
  DirectLineNextChild,
  DirectLineNoChildren,
  DirectLineNotFound,
  DirectLineReady,
  // Pedigree Print.
  PedigreeFirst,
  PedigreeNext,
  PedigreePrintChart,
  RootsStart,
  RootsTrunk,
  RootsChange,
  RootsName,
  RootsWait,
  ChartFirstPerson,
  ChartSpouse,
  // The Modules Menu.
  ModulesMenu,
};

// Where a prompt stands, for the README's guide.
enum class HelpPlace { EveryModule, Group, Descendant, Pedigree, ModulesMenu };

struct HelpText {
  HelpId id;
  const char* name;    // the id's name as the code spells it
  HelpPlace place;
  const char* prompt;  // the prompt as the screen shows it, the window's title
  const char* text;    // lines of at most 74 characters, ended by '\n'
};

// Every text, in the order of the ids.
std::span<const HelpText> HelpTexts();
// The text of `id`; a help id without one is a fault of the program.
const HelpText& HelpFor(HelpId id);

// The README's section "What the prompts mean", from its heading to the
// line before the next section.
std::string PromptGuide();

}  // namespace frame
