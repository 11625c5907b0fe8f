// The help texts of every prompt, and the README's guide made from them.
#include "frame/help_texts.h"

#include <stdexcept>

namespace frame {

namespace {

// clang-format off
constexpr HelpText kTexts[] = {
    {HelpId::GroupMainMenu, "GroupMainMenu", HelpPlace::Group,
     "Group Print Module Main Menu",
     "The main menu of Group Print. Type the digit of an item:\n"
     "1  show a nuclear family on the screen: a parent, the spouse and children.\n"
     "2  show the Fruits tree: a parent on the trunk, the children in the crown.\n"
     "3  print a family facts sheet.\n"
     "4  print a family group sheet (with an LDS ordinance sheet for an LDS\n"
     "   database).\n"
     "Esc  leave: the question about saving the last family's PED numbers in the\n"
     "     .ARR file, then the exit prompt.\n"
     "A menu takes one key and acts on it at once: no Enter is needed. A key\n"
     "that is not on the menu beeps.\n"
     "Every prompt that asks for a PED number (a person's record number in the\n"
     "database's PED file) also takes a name: type two letters of it, or press\n"
     "F3, and choose the person in the name finder.\n"
     "Row 25 says where the last print job went, until the next key.\n"
     "Esc always means back: from any prompt of an item to the menu before it.\n"},
    {HelpId::DescendantMainMenu, "DescendantMainMenu", HelpPlace::Descendant,
     "Descendant Print Module Main Menu",
     "The main menu of Descendant Print. Type the digit of an item:\n"
     "1  show an extended family: a person, the spouses, children and their\n"
     "   spouses.\n"
     "2  show the mathematical calculations of a family's posterity.\n"
     "3  print a side by side descendant chart.\n"
     "4  print a birthday list of the descendants.\n"
     "5  print a 12 generation descendant chart.\n"
     "6  print a 4 generation descendant chart.\n"
     "7  print a direct line descendant chart.\n"
     "Esc  leave for the exit prompt.\n"
     "A menu takes one key and acts on it at once: no Enter is needed. A key\n"
     "that is not on the menu beeps.\n"
     "Items 3 to 7 may save the PED numbers of the descendants they print in the\n"
     ".ARR file, a list for other programs of the suite (see the question before\n"
     "each chart). Row 25 says where the last print job went, until the next\n"
     "key.\n"
     "Esc always means back: from any prompt of an item to the menu before it.\n"},
    {HelpId::PedigreeMainMenu, "PedigreeMainMenu", HelpPlace::Pedigree,
     "Pedigree Print Module Main Menu",
     "The main menu of Pedigree Print. Type the digit of an item:\n"
     "1  show a pedigree on the screen: a person and three generations back.\n"
     "2  show the Roots tree: a person on the trunk and the ancestors in the\n"
     "   roots.\n"
     "3  print a 4 generation pedigree chart.\n"
     "4  print a 6 generation pedigree chart.\n"
     "Esc  leave: the question about saving the last chart's PED numbers in the\n"
     "     .ARR file, then the exit prompt.\n"
     "A menu takes one key and acts on it at once: no Enter is needed. A key\n"
     "that is not on the menu beeps.\n"
     "Every prompt that asks for a PED number (a person's record number in the\n"
     "database's PED file) also takes a name: type two letters of it, or press\n"
     "F3, and choose the person in the name finder.\n"
     "Row 25 says where the last print job went, until the next key.\n"
     "Esc always means back: from any prompt of an item to the menu before it.\n"},
    {HelpId::ExitPrompt, "ExitPrompt", HelpPlace::EveryModule,
     "Press <Enter> to Exit or <Esc> to Return to .. Module",
     "The module is about to end.\n"
     "Enter  end the module and start the Modules Menu.\n"
     "Esc    go back to this module's main menu (the printer switches return to\n"
     "       their defaults).\n"
     "A two-letter code starts that module at once instead of the Modules Menu:\n"
     "GP Group Print, DP Descendant Print, PP Pedigree Print. The second letter\n"
     "ends the entry, no Enter is needed; one letter and Enter, or another code,\n"
     "start the Modules Menu.\n"
     "The database files are closed; after a print job the printer has had its\n"
     "reset codes.\n"},
    {HelpId::DiskPrompt, "DiskPrompt", HelpPlace::EveryModule,
     "Insert Disk #n, Press <Enter>",
     "The program about to start lies on another disk of the installation, and\n"
     "PROGINFO.QZ7 (the suite's configuration, in the installation folder) asks\n"
     "for it. The disk is found by its marker file: DISK2.QZ7 in the folder\n"
     "that PROGINFO entry 6 names for disk 2, DISK3.QZ7 or DISK4.QZ7 in the\n"
     "current folder.\n"
     "Enter  look for the marker again: when it is there the program starts;\n"
     "       when not, this prompt comes back.\n"
     "Esc is not taken here. PROGINFO.QZ7 says whether disk 2 is asked for.\n"},
    {HelpId::PrinterSetup, "PrinterSetup", HelpPlace::EveryModule,
     "Printer setup menu",
     "Every print job starts here. The list shows the switches as they stand;\n"
     "type the digit of a switch to turn it on or off (the list is drawn again):\n"
     "1  compressed print.     2, 3  the printer's two other print modes.\n"
     "4  88 lines a page instead of 66.\n"
     "5  print to the next free print file (PRINTGRP.n, PRINTDES.n or\n"
     "   PRINTPED.n, n from 1 to 999) in the database's folder.\n"
     "6  printer 2 on LPT2: instead of printer 1 on LPT1: (its own printer\n"
     "   codes, PTRCODE2.QZ7 instead of PTRCODE1.QZ7).\n"
     "7  page eject after 85 lines instead of 63.\n"
     "8  print to the screen instead (Group Print: 9 is the box drawing mode).\n"
     "Enter  leave the setup as it stands and begin the print job.\n"
     "Esc and other keys beep: the setup takes only the digits and Enter.\n"
     "LPT1: and LPT2: are set by QZ7_LPT1 and QZ7_LPT2 in the environment; left\n"
     "unset, each job becomes a PDF file in print/ (see the README, Printers).\n"
     "Each kind of sheet or chart sets its own lines, eject and compressed print\n"
     "before this menu; the other switches stay as you left them, until the\n"
     "exit prompt's Esc or an error message puts them back to their defaults.\n"},
    {HelpId::PrinterSetupRefused, "PrinterSetupRefused", HelpPlace::EveryModule,
     "1 & 3 cannot both be selected / 66 lines cannot mix with ...",
     "The switches of the printer setup do not go together, so the job cannot\n"
     "begin yet:\n"
     "- compressed print (switch 1) and the print mode of switch 3 exclude each\n"
     "  other on this printer: turn one of them off;\n"
     "- 66 lines a page (switch 4 off) cannot have a page eject after 85 lines\n"
     "  (switch 7 on): turn switch 4 on or switch 7 off.\n"
     "Enter  back to the switch list, to change a switch.\n"},
    {HelpId::PrintFilesFull, "PrintFilesFull", HelpPlace::EveryModule,
     "PRINTxxx.1 TO PRINTxxx.999 ALL EXIST, DELETE SOME",
     "Switch 5 of the printer setup prints to the next free print file in the\n"
     "database's folder, PRINTGRP.n, PRINTDES.n or PRINTPED.n, and all 999\n"
     "numbers are taken. Nothing has been printed.\n"
     "Enter  back to the main menu.\n"
     "Delete or move print files you no longer need (qz7-print makes a PDF or a\n"
     "text file of one before you do), then print again.\n"},
    {HelpId::Copies, "Copies", HelpPlace::EveryModule,
     "How many copies? / Number of COPIES?",
     "How many copies of each sheet or chart to print: 1 to 32.\n"
     "Enter alone  one copy.\n"
     "A number and Enter  that many; above 1, the next question asks you to\n"
     "                    confirm. In Group Print a second digit ends the entry\n"
     "                    at once, without Enter.\n"
     "Esc  back, without printing.\n"
     "A number outside 1 to 32 beeps and the question comes again.\n"
     "The question comes for one sheet or chart only: a range or a vector prints\n"
     "one copy of each (a Pedigree Print vector, the count of the last single\n"
     "chart). PROGINFO.QZ7 can leave the question out: then one copy is printed.\n"},
    {HelpId::CopiesConfirm, "CopiesConfirm", HelpPlace::EveryModule,
     "Entered OK? / Are you sure? (Press <Enter> for Yes, N for No)",
     "You asked for more than one copy of each sheet or chart.\n"
     "Enter  yes: print that many.\n"
     "N      no: Group Print goes back without printing; Pedigree Print asks for\n"
     "       the count again.\n"
     "Esc    back, without printing.\n"
     "Any other key beeps.\n"},
    {HelpId::SelectionMenu, "SelectionMenu", HelpPlace::EveryModule,
     "MULTIPLE ... SELECTION MENU",
     "For whom to print:\n"
     "1 or Enter  one person: you are asked for the PED number (or the name).\n"
     "2  a range of consecutive PED numbers, at most 32: one sheet or chart\n"
     "   each.\n"
     "3  a vector: a list of up to 50 PED numbers that you type one by one, in\n"
     "   any order; it can be edited, sorted and checked before printing.\n"
     "Esc  back to the menu before: Group Print's Group Sheet Print Menu, or the\n"
     "     main menu of Descendant Print and Pedigree Print.\n"
     "A menu takes one key and acts on it at once: no Enter is needed. A key\n"
     "that is not on the menu beeps.\n"},
    {HelpId::RangeLowest, "RangeLowest", HelpPlace::EveryModule,
     "Enter the lowest ... PED number in the range",
     "The first PED number of the range: a number from 1 to the highest PED\n"
     "record of the database, and Enter. A range prints up to 32 sheets or\n"
     "charts, one for each PED number from this one to the highest you give\n"
     "next.\n"
     "Esc  no range: Group Print and Descendant Print go on for one person and\n"
     "     ask for the PED number; Pedigree Print goes back to the selection\n"
     "     menu.\n"
     "Zero, a negative number or one above the database's last record gives its\n"
     "message and the prompt again.\n"},
    {HelpId::RangeHighest, "RangeHighest", HelpPlace::EveryModule,
     "Enter the highest ... PED number in the range",
     "The last PED number of the range, and Enter: at least the lowest you gave,\n"
     "and at most 31 above it (a range prints up to 32 sheets or charts).\n"
     "Esc  the range from the beginning: the lowest number again.\n"
     "A number out of these bounds gives its message and the prompt again.\n"
     "Printing begins once the number is taken, one copy of each sheet or chart\n"
     "(Pedigree Print has asked about the spouse before the range).\n"},
    {HelpId::VectorFirst, "VectorFirst", HelpPlace::EveryModule,
     "Enter the first ... PED number in the vector",
     "The vector is a list of up to 50 PED numbers, printed in the order of the\n"
     "list. Type the first number and Enter; the next prompt takes the others.\n"
     "Esc  no vector: Group Print and Descendant Print go on for one person and\n"
     "     ask for the PED number; Pedigree Print goes back to the selection\n"
     "     menu.\n"
     "A PED number may also be found by name: two letters of it, or F3.\n"},
    {HelpId::VectorNext, "VectorNext", HelpPlace::EveryModule,
     "Enter the NEXT PED record number in the vector",
     "The next PED number of the vector, and Enter; the vector so far is listed\n"
     "after each one. The vector holds at most 50 numbers.\n"
     "Esc  stop adding: the vector menu, to delete, sort, clear or begin.\n"
     "A PED number may also be found by name: two letters of it, or F3.\n"},
    {HelpId::VectorDelete, "VectorDelete", HelpPlace::EveryModule,
     "Enter the record number TO BE DELETED",
     "A number of the vector to take out, and Enter: its first occurrence goes,\n"
     "the others keep their order, and the vector is listed again. A number not\n"
     "in the vector changes nothing.\n"
     "Esc  back to the vector menu.\n"},
    {HelpId::VectorMenu, "VectorMenu", HelpPlace::EveryModule,
     "Vector menu: <-----Enter Your Selection",
     "The vector stands listed above the menu.\n"
     "1  add more numbers at its end.\n"
     "2  delete numbers from it.\n"
     "3  sort it in PED number order.\n"
     "4  begin printing, one sheet or chart for each number (you confirm first).\n"
     "Esc  clear the vector without printing (you confirm first), then start a\n"
     "     new one; Esc at its first prompt leaves.\n"
     "A menu takes one key and acts on it at once: no Enter is needed. Another\n"
     "key is not taken: the prompt waits again.\n"},
    {HelpId::VectorEmpty, "VectorEmpty", HelpPlace::EveryModule,
     "Vector empty. Press <Enter>",
     "The vector holds no number, so there is nothing to delete or sort.\n"
     "Enter (or any key)  the vector dialogue from its start, for a first\n"
     "                    number.\n"},
    {HelpId::VectorDiscard, "VectorDiscard", HelpPlace::EveryModule,
     "Are you sure? (after Esc at the vector menu)",
     "Esc at the vector menu clears the vector without printing.\n"
     "N      no: back to the vector menu, the vector kept.\n"
     "Enter  yes, as any other key: the vector is cleared and a new one begins;\n"
     "       Esc at its first prompt leaves the vector dialogue.\n"},
    {HelpId::VectorBegin, "VectorBegin", HelpPlace::EveryModule,
     "Are you sure? (Press <Enter> for Yes, N for No)",
     "Item 4 of the vector menu: print for every number of the vector, in its\n"
     "order.\n"
     "Enter  yes: printing begins.\n"
     "N      no: back to the vector menu.\n"
     "Any other key beeps.\n"},
    {HelpId::SaveList, "SaveList", HelpPlace::EveryModule,
     "Save <database>.ARR ? (<Enter>=No, Y=Yes)",
     "The module is leaving. It can save the PED numbers of the last family\n"
     "(Group Print) or of the last chart (Pedigree Print) as a record-number\n"
     "list:\n"
     "<database>.ARR in the database's folder, next to its PED, GRP and ADR\n"
     "files.\n"
     "Array ( n ) on row 25 is how many numbers the list would hold. Other\n"
     "programs of the suite read the list, to work on the same people.\n"
     "Enter  do not save; an .ARR file of before stays as it was.\n"
     "Y      save: the new list replaces the old one whole.\n"
     "Any other key beeps. The exit prompt comes next.\n"},
    {HelpId::SaveDescendants, "SaveDescendants", HelpPlace::Descendant,
     "Save Descendant PED numbers into .ARR File? <Enter>=No, Y=Yes",
     "After the printer setup of items 3 to 7: whether to save the PED numbers\n"
     "of the descendants the charts find as a record-number list,\n"
     "<database>.ARR in the database's folder (next to its PED and GRP files),\n"
     "for other programs of the suite. The list is written while the chart\n"
     "prints and replaces the old one.\n"
     "Enter  do not save.\n"
     "Y      save.\n"
     "Esc    back to the main menu, without printing.\n"
     "Any other key beeps.\n"
     "PROGINFO entry 99 set to Y (always) or N (never) answers this for you.\n"},
    {HelpId::NoProginfo, "NoProginfo", HelpPlace::EveryModule,
     "If Disk #1 is not inserted, reinsert and press <Enter>",
     "PROGINFO.QZ7, the suite's configuration, is not in the current folder, so\n"
     "the module cannot start. A module starts from the installation folder, the\n"
     "one that holds PROGINFO.QZ7, PTRCODE1.QZ7, PTRCODE2.QZ7 and the database.\n"
     "Enter  look again (when you have put the file back).\n"
     "Esc    end the program; standard error then names the folder it looked in.\n"
     "Start the module again from the installation folder, or from the Modules\n"
     "Menu there (see the README, Set-up).\n"},
    {HelpId::NoDbi, "NoDbi", HelpPlace::EveryModule,
     "<database>.DBI not found, insert correct disk and press <Enter>",
     "The database's information file (<database>.DBI, beside its PED file) is\n"
     "not where PROGINFO.QZ7 says the database is.\n"
     "Enter  look again (when you have put the file back).\n"
     "Esc    leave for the Modules Menu.\n"
     "Check the database name and folder in PROGINFO.QZ7, or make the\n"
     "installation again (qz7-import --install or qz7-sample).\n"},
    {HelpId::FileNotReadable, "FileNotReadable", HelpPlace::EveryModule,
     "... Not Readable, See Appendix for Assistance",
     "A text file of the installation (PROGINFO.QZ7, the database's DBI file, or\n"
     "a printer-code file PTRCODE1.QZ7 or PTRCODE2.QZ7) holds fewer entries than\n"
     "the module needs, or cannot be read.\n"
     "Enter  leave for the Modules Menu.\n"
     "Put back the installation's own file, for example from a new installation\n"
     "made by qz7-sample or qz7-import --install.\n"},
    {HelpId::NoPedFile, "NoPedFile", HelpPlace::EveryModule,
     "* <database>.PED NOT FOUND *  Press <Enter>",
     "The PED file, the database's file of persons, is not in the folder that\n"
     "PROGINFO.QZ7 names for the database.\n"
     "Enter  leave for the Modules Menu.\n"
     "Standard error names the folder once the screen is closed. Check the\n"
     "database name in PROGINFO.QZ7, or put the database's files (PED, GRP, ADR,\n"
     "DBI) back in place.\n"},
    {HelpId::CheckPrinter, "CheckPrinter", HelpPlace::EveryModule,
     "CHECK PRINTER, Press <Enter>",
     "The printer could not be opened or did not take the printer codes: on\n"
     "LPT1: or LPT2: the device, file or print command of QZ7_LPT1 or QZ7_LPT2\n"
     "(see the README, Printers); unset, the folder print/ for the PDF files.\n"
     "Enter  try again, once the printer is mended (any key but Esc does).\n"
     "Esc    give the job up and go back to the main menu.\n"
     "Standard error says what failed once the screen is closed.\n"},
    {HelpId::OutOfDiskSpace, "OutOfDiskSpace", HelpPlace::EveryModule,
     "OUT OF DISK SPACE, Press <Enter>",
     "The disk is full: a print file or the .ARR list could not be written\n"
     "whole.\n"
     "A list that failed keeps its old contents.\n"
     "Enter  back to the main menu.\n"
     "Make room on the disk (old print files PRINTxxx.n are often the most),\n"
     "then print again.\n"},
    {HelpId::BadRecordNumber, "BadRecordNumber", HelpPlace::EveryModule,
     "TRYING TO LOAD BAD RECORD NUMBER",
     "A record number points outside its file: a pointer in a PED or GRP record\n"
     "names a record that the database does not hold, or the record counts of\n"
     "the DBI file are wrong. In Descendant Print the number in the message is\n"
     "where it was read.\n"
     "Enter  back to the main menu.\n"
     "Mend the pointer with the data entry program, or import the database again\n"
     "from a GEDCOM file (qz7-import).\n"},
    {HelpId::PrinterFault, "PrinterFault", HelpPlace::EveryModule,
     "CHECK PRINTER (the printer failed while printing)",
     "The printer failed while the job printed: the device or file of the port\n"
     "refused the rest, or the print command ended with an error. What was\n"
     "printed before stays printed.\n"
     "Enter  back to the main menu.\n"
     "Standard error names the port, and a print command's exit status and last\n"
     "message, once the screen is closed. Mend the printer or QZ7_LPT1/QZ7_LPT2\n"
     "(see the README, Printers) and print again.\n"},
    {HelpId::DriveDoor, "DriveDoor", HelpPlace::EveryModule,
     "CHECK DRIVE DOOR, Press <Enter>",
     "A drive or device was not ready: a file of the database or a print file\n"
     "could not be reached.\n"
     "Enter  back to the main menu.\n"
     "Check that the disk or the network folder of the installation is there,\n"
     "then try again.\n"},
    {HelpId::UnexpectedError, "UnexpectedError", HelpPlace::EveryModule,
     "***** UNEXPECTED ERROR n has occurred in line n",
     "A fault the module has no special message for, for example a printer-code\n"
     "file that is missing. The first number is the kind of fault, the second\n"
     "where it happened.\n"
     "Enter  leave for the Modules Menu.\n"
     "Standard error says more once the screen is closed; the README's section\n"
     "When a program cannot start lists the usual causes.\n"},
    {HelpId::ScreenWait, "ScreenWait", HelpPlace::EveryModule,
     "Press <Enter> (after a print to the screen)",
     "Switch 8 of the printer setup sends the job to the screen, and this page\n"
     "of it is done. Read it, then:\n"
     "Enter  go on: the next page, copy or person, or back to the menu once the\n"
     "       job is done.\n"},
    {HelpId::NameFinder, "NameFinder", HelpPlace::EveryModule,
     "Find a person",
     "The name finder lists everyone whose last, first or middle name begins as\n"
     "you type; more words narrow the list; case and accents do not matter.\n"
     "Letters  add to the search (Backspace takes one back).\n"
     "Up, Down, PgUp, PgDn, Home, End  move the highlight.\n"
     "Enter  take the highlighted person's PED number as if you had typed it and\n"
     "       pressed Enter.\n"
     "Esc    back to the prompt as it was, nothing typed.\n"
     "The list comes from the database's PED file, read when the finder first\n"
     "opens. qz7-find lists the same matches on the command line.\n"},
    {HelpId::FamilyDisplayPerson, "FamilyDisplayPerson", HelpPlace::Group,
     "Enter the PED record number to be displayed as Parent",
     "The PED number of the parent whose family to show, and Enter. The spouses\n"
     "come from the parent's PED record, the children from the parent's GRP\n"
     "record (the family record).\n"
     "Esc  back to the main menu.\n"
     "Two letters of a name, or F3, open the name finder instead.\n"
     "Zero beeps; a number above the database's last record gives its message.\n"},
    {HelpId::FamilySheetPerson, "FamilySheetPerson", HelpPlace::Group,
     "Enter the PED record number to print as Husb (or Wife)",
     "The PED number of the husband or wife whose family to print, and Enter.\n"
     "The spouses come from that person's PED record, the children from the GRP\n"
     "record (the family record).\n"
     "Esc  back to the main menu.\n"
     "Two letters of a name, or F3, open the name finder instead.\n"
     "Zero beeps; a number above the database's last record gives its message.\n"},
    {HelpId::GrpPointerZero, "GrpPointerZero", HelpPlace::Group,
     "GRP rec is 0, check PED rec n GRP pointer.",
     "The person's PED record holds 0 as its GRP pointer: the database links no\n"
     "family record to this person, so no children can be found through it.\n"
     "Enter  go on without the family: the sheet or display has no children.\n"
     "Esc    back to the PED number prompt.\n"
     "To mend it, give the person a family record in the data entry program, or\n"
     "import the tree again: qz7-import links every person to the family where\n"
     "he or she is a spouse.\n"},
    {HelpId::SpousePointerZero, "SpousePointerZero", HelpPlace::Group,
     "***** Spouse #1 PED rec is 0, check PED rec n spouse pointer.",
     "The person's PED record names no first spouse (its spouse #1 pointer is\n"
     "0), so no spouse of this person is looked at.\n"
     "Enter  go on without a spouse.\n"
     "Esc    back to the PED number prompt.\n"
     "If the person had a spouse, enter the marriage in the data entry program,\n"
     "or import the tree again with the marriage in it.\n"},
    {HelpId::SpouseGrpPointerZero, "SpouseGrpPointerZero", HelpPlace::Group,
     "Spouse's GRP rec is 0, check PED rec n GRP pointer.",
     "The spouse's PED record (the number in the message) holds 0 as its GRP\n"
     "pointer, so the children cannot be read through the spouse's family\n"
     "record.\n"
     "It often happens in a tree where only one parent's record points to the\n"
     "family; the sheet prints all the same, without those children.\n"
     "Enter  go on.\n"
     "Esc    back to the PED number prompt.\n"
     "To mend it, set the spouse's GRP pointer in the data entry program, or\n"
     "import the tree again with qz7-import.\n"},
    {HelpId::SpouseNotFound, "SpouseNotFound", HelpPlace::Group,
     "***** Can't find Spouse PED rec n ...",
     "A spouse pointer names a PED record that is not in use: the spouse has\n"
     "been deleted, or the pointer is wrong.\n"
     "Enter  go on without that spouse.\n"
     "Esc    back to the PED number prompt.\n"
     "Mend the spouse pointer of the person in the data entry program, or import\n"
     "the tree again.\n"},
    {HelpId::ChildrenToDisplay, "ChildrenToDisplay", HelpPlace::Group,
     "Which parent PED record points to the children to be displayed?",
     "The person had more than one spouse. The children shown are those of the\n"
     "person's own GRP record (family record); the parent you name here decides\n"
     "which of them are marked: a child that the spouse's family record does\n"
     "not list shows NOT a child of selected spouse. Type the PED number of the\n"
     "person or of one of the spouses on the screen, and Enter.\n"
     "Esc  back to the PED number prompt.\n"
     "Another number beeps and asks again.\n"},
    {HelpId::ChildrenToPrint, "ChildrenToPrint", HelpPlace::Group,
     "Which PED record points to the children to be printed? (Husb or Wife?)",
     "The husband's and the wife's GRP records may list different children. Type\n"
     "the PED number of the one whose list the sheet should print (one of the\n"
     "two numbers on the screen), and Enter.\n"
     "Esc  back to the spouse question.\n"
     "Another number beeps and asks again.\n"},
    {HelpId::WhichSpouse, "WhichSpouse", HelpPlace::Group,
     "Which spouse PED record do you want to be ... on this sheet?",
     "The person had more than one spouse: the screen lists them with their PED\n"
     "numbers. Type the PED number of the spouse for this sheet, and Enter; the\n"
     "next question asks whose child list the sheet prints.\n"
     "Esc  back to the PED number prompt.\n"
     "A number not in the list beeps and asks again.\n"
     "PROGINFO entries 95 (the spouse) and 96 (whose children) set to a fixed\n"
     "choice answer these questions for you.\n"},
    {HelpId::FamilyDisplayWait, "FamilyDisplayWait", HelpPlace::Group,
     "..., Press <Enter> (a family on the screen)",
     "The family stands on the screen: the parent, the spouse, and the children\n"
     "with their spouses. A child marked NOT a child of selected spouse comes\n"
     "from another marriage.\n"
     "Enter  back to the PED number prompt, for another family.\n"},
    {HelpId::SheetPrintMenu, "SheetPrintMenu", HelpPlace::Group,
     "Group Sheet Print Menu",
     "Which form to print for each family:\n"
     "1  the sheet: the form filled in with the family's data.\n"
     "2  the worksheet: the same form with blank lines to fill in by hand.\n"
     "3  the data only, without the form's lines and labels, in the places the\n"
     "   form has them: for printing onto a printed form.\n"
     "Esc  back to the main menu.\n"
     "A menu takes one key and acts on it at once: no Enter is needed. A key\n"
     "that is not on the menu beeps.\n"
     "The printer setup came before this menu. For the sheet and the data only,\n"
     "next come the sheet's number and the selection of families, then for one\n"
     "family the copies and its PED number; the worksheet asks for the copies\n"
     "only.\n"},
    {HelpId::SheetNumbers, "SheetNumbers", HelpPlace::Group,
     "<Enter>=Print Husb/Wife PED #, U=Print User #, N=No #",
     "Which number the sheet prints in its corner:\n"
     "Enter  the husband's or wife's PED number (the database's record number).\n"
     "U      the user number, the person's own reference number in the PED\n"
     "       record.\n"
     "N      no number.\n"
     "Esc    back to the Group Sheet Print Menu.\n"
     "PROGINFO entry 94 set to H, U or N answers this for you.\n"},
    {HelpId::LdsContinue, "LdsContinue", HelpPlace::Group,
     "Press <Enter> to continue printing LDS Ordinance Sheet, else Press <Esc>",
     "The LDS ordinance sheet of this family follows its group sheet: a list of\n"
     "the baptism, endowment and sealing dates and temples of the family.\n"
     "Enter  print it.\n"
     "Esc    leave it out.\n"
     "PROGINFO entry 93 set to Y (always) or N (never) answers this for you.\n"},
    {HelpId::FruitsStart, "FruitsStart", HelpPlace::Group,
     "Press <Enter> to prompt for number, <G> for Generic",
     "The Fruits tree: a parent on the trunk and the children in the crown.\n"
     "Enter  asks for the PED number of the parent on the trunk.\n"
     "G      a generic tree with made-up names, to change yourself.\n"
     "Esc    back to the main menu.\n"
     "A digit 1 to 9 is taken at once as that PED number, without the prompt;\n"
     "another key beeps and asks for the PED number.\n"},
    {HelpId::FruitsTrunk, "FruitsTrunk", HelpPlace::Group,
     "Enter the PED NUMBER of the name on the tree trunk",
     "The PED number of the parent whose children fill the crown, and Enter.\n"
     "Two letters of a name, or F3, open the name finder instead.\n"
     "Esc  back to the Fruits tree's first prompt.\n"},
    {HelpId::FruitsWait, "FruitsWait", HelpPlace::Group,
     "The Fruits tree (waiting for Enter)",
     "The tree stands on the screen.\n"
     "Enter  go on, to change the names and leaves or draw another tree.\n"},
    {HelpId::FruitsChange, "FruitsChange", HelpPlace::Group,
     "<----Enter N or a Number from 1-20 to Change a Name",
     "The names of the tree stand listed above; change them before it is drawn.\n"
     "1 to 20   a new name for that child (1 to 9 with Enter).\n"
     "TN        a new name for the trunk.\n"
     "LF, LC    the leaves' character, or how many leaves.\n"
     "SL/RL, ST/RT, CS/RS, SA  suppress or restore the leaves or the trunk's\n"
     "                         name, put the spouse on the trunk, or suppress\n"
     "                         all names (as the lines above the prompt offer).\n"
     "A code of two characters acts at once, without Enter.\n"
     "Enter alone  draw the tree with the names as shown.\n"
     "Esc          back, for another set of Fruits.\n"
     "The changes are for this picture only: the database is never changed.\n"
     "A code that does not apply beeps.\n"},
    {HelpId::FruitsName, "FruitsName", HelpPlace::Group,
     "Enter new name for ... (max 22 chars) / new leaf character",
     "Type the new text and Enter: a name of up to 22 characters, or up to two\n"
     "characters for the leaves. The tree shows it when it is drawn again; the\n"
     "database is not changed.\n"
     "Esc  keep the text as it was.\n"
     "An empty entry beeps and asks again.\n"},
    {HelpId::FruitsLeaves, "FruitsLeaves", HelpPlace::Group,
     "How Many Leaves? (M=Med, F=Few, L=Lots)",
     "How thickly the leaves cover the crown:\n"
     "F  few.    M  medium.    L  lots.\n"
     "Esc  keep the count as it was.\n"},
    {HelpId::DescendantRoot, "DescendantRoot", HelpPlace::Descendant,
     "Enter the PED number of the ancestor",
     "The PED number of the person whose descendants to show or print (the\n"
     "ancestor), and Enter. Two letters of a name, or F3, open the name finder.\n"
     "Esc  back to the main menu.\n"
     "Zero or a negative number beeps and asks again; one above the database's\n"
     "last record gives its message and the prompt again.\n"
     "In a range or vector this prompt is not shown: each number of the list is\n"
     "the ancestor in turn.\n"},
    {HelpId::DescendantEnd, "DescendantEnd", HelpPlace::Descendant,
     "Enter the PED number of the last descendant",
     "A direct line runs from the ancestor down to one descendant: type the PED\n"
     "number of the last person of the line, and Enter. Two letters of a name,\n"
     "or F3, open the name finder.\n"
     "Esc is not taken here: like an empty entry or zero it beeps and asks\n"
     "again. A number above the database's last record gives its message.\n"},
    {HelpId::ExtendedFamily, "ExtendedFamily", HelpPlace::Descendant,
     "An extended family on the screen",
     "The family of the person stands on the screen, in up to three pages: the\n"
     "spouses and children, the grandchildren, and more grandchildren.\n"
     "PgUp, PgDn            the page before or after.\n"
     "Ctrl-PgUp, Ctrl-PgDn  the first or the last page.\n"
     "(Shift-F2, Shift-F4, Ctrl-F2 and Ctrl-F4 do the same.)\n"
     "Esc  back to the PED number prompt, for another person.\n"
     "A page that does not exist beeps, and so does any other key.\n"},
    {HelpId::PosterityMenu, "PosterityMenu", HelpPlace::Descendant,
     "Mathematical Calculations Menu",
     "The figures of a family's posterity: how many descendants a couple may\n"
     "have after a number of generations. Type the digit of a figure to change\n"
     "it; the result is worked out again.\n"
     "1 to 4  change that figure: the generations, the children a descendant,\n"
     "        the years a generation, the percent who have no children.\n"
     "Esc     back to the main menu.\n"
     "A menu takes one key and acts on it at once: no Enter is needed. A key\n"
     "that is not on the menu beeps.\n"
     "An overflow shows . . . OVERFLOW . . . on row 25: the result is too large.\n"},
    {HelpId::PosterityFigure, "PosterityFigure", HelpPlace::Descendant,
     "A figure of the calculation",
     "Type the new value, up to 99, and Enter; the figures and the result are\n"
     "worked out again. Only the percent may be 0: another 0 beeps and asks\n"
     "again.\n"
     "Esc  keep the figure as it was.\n"},
    {HelpId::ChartBegin, "ChartBegin", HelpPlace::Descendant,
     "Press <Enter> to begin or <Esc> to Exit",
     "The chart's options are set.\n"
     "Enter  begin: the chart is printed to the destination of the printer\n"
     "       setup.\n"
     "Esc    back, without printing.\n"
     "Any other key also begins the chart: F1 only opens this help.\n"
     "While it prints, Esc stops the chart.\n"},
    {HelpId::BirthdayMenu, "BirthdayMenu", HelpPlace::Descendant,
     "Birthday List Routine for Number n",
     "The birthday list prints the descendants of the ancestor with their birth\n"
     "and death dates, chosen by age and by month of birthday. The limits stand\n"
     "above the menu.\n"
     "1  the ages to list (0 to 9999), from today's date.\n"
     "2  the months of the birthdays to list (1 to 12).\n"
     "3  begin: whether to include the deceased, then the list.\n"
     "Esc  back to the main menu.\n"
     "A menu takes one key and acts on it at once: no Enter is needed. A key\n"
     "that is not on the menu beeps.\n"},
    {HelpId::BirthdayLimit, "BirthdayLimit", HelpPlace::Descendant,
     "ENTER LOWER / HIGH AGE LIMIT, LOWEST / HIGHEST MONTH",
     "A limit of the list, and Enter: ages from 0 to 9999 (from today's date;\n"
     "a fourth digit ends the entry without Enter), months from 1 to 12 (0 is\n"
     "taken too). The highest limit may not be below the lowest.\n"
     "Esc  at the lowest limit: back to the birthday list menu, the limits as\n"
     "     they were; at the highest: back to the lowest limit.\n"
     "A number out of bounds beeps and asks again.\n"},
    {HelpId::BirthdayDeceased, "BirthdayDeceased", HelpPlace::Descendant,
     "Press <Enter> to EXclude deceased, D to INclude",
     "Whether the list takes people who have died.\n"
     "Enter  only the living.\n"
     "D      the deceased too (the next question says how their age is counted).\n"
     "Esc    back to the birthday list menu.\n"},
    {HelpId::BirthdayAge, "BirthdayAge", HelpPlace::Descendant,
     "<Enter> for age at death, B for years since birth",
     "How the age of a deceased person is counted on the list.\n"
     "Enter  the age at death.\n"
     "B      the years since birth, as if the person were living.\n"
     "Esc    back to the deceased question.\n"},
    {HelpId::BirthdayBegin, "BirthdayBegin", HelpPlace::Descendant,
     "Press <Enter> to begin, or Press <Esc> to Exit",
     "The birthday list is ready to print.\n"
     "Enter  print it.\n"
     "Esc    back to the birthday list menu.\n"},
    {HelpId::FourGenerationSpouses, "FourGenerationSpouses", HelpPlace::Descendant,
     "Include Spouses? ( <Enter>=No, Y=Yes )",
     "Whether the 4 generation descendant chart names the spouse beside each\n"
     "descendant.\n"
     "Enter  no spouses.\n"
     "Y      with spouses.\n"
     "Esc    back, without printing.\n"},
    {HelpId::FourGenerationSpacing, "FourGenerationSpacing", HelpPlace::Descendant,
     "Double Space?    ( <Enter>=No, Y=Yes )",
     "Whether the chart leaves an empty line between its lines.\n"
     "Enter  single spacing.\n"
     "Y      double spacing: easier to read, twice the pages.\n"
     "Esc    back, without printing.\n"},
    {HelpId::SideBySideNumbers, "SideBySideNumbers", HelpPlace::Descendant,
     "Press <Enter> to Include / Not Include Record Nos.",
     "Whether the side by side chart prints each person's PED number beside the\n"
     "name. Enter takes what the prompt offers first; the other key (N or Y, as\n"
     "the prompt says) the other way. Any other key beeps.\n"
     "PROGINFO entry 88 set to N makes leaving the numbers out the first offer.\n"
     "Esc  no chart for this ancestor, back to the main menu (in a range or\n"
     "     vector, the next ancestor's chart follows).\n"},
    {HelpId::SideBySideStart, "SideBySideStart", HelpPlace::Descendant,
     "Press <Enter> to Start Chart or <Esc>",
     "Enter  start the side by side chart.\n"
     "Esc    back to the record numbers question.\n"
     "Any other key also starts it: F1 only opens this help.\n"
     "While it prints, Esc stops the chart.\n"},
    {HelpId::DirectLineError, "DirectLineError", HelpPlace::Descendant,
     "Error encountered, Press <Enter>",
     "The children of the ancestor could not be read: the ancestor's GRP pointer\n"
     "is 0 or names a family record that cannot be read.\n"
     "Enter  back to the ancestor prompt.\n"
     "Mend the person's GRP pointer in the data entry program, or import the\n"
     "tree again (qz7-import).\n"},
    {HelpId::DirectLineBegin, "DirectLineBegin", HelpPlace::Descendant,
     "Press <Enter> to begin, <S> to include Source or <Esc> to Exit",
     "The direct line is chosen.\n"
     "Enter  the chart without the source line.\n"
     "S      with the source line.\n"
     "Esc    back to the ancestor prompt, the line kept: naming the same\n"
     "       ancestor again takes it up where it stood.\n"
     "Any other key beeps. The next question chooses full entries or numbers.\n"},
    {HelpId::DirectLineNumbers, "DirectLineNumbers", HelpPlace::Descendant,
     "Press <Enter> to continue, <R> for numbers only or <Esc> to Exit",
     "Enter  the chart with the full entries of each person: number, names,\n"
     "       birth and death dates.\n"
     "R      the PED numbers only: each generation as the row of its children's\n"
     "       numbers, printed compressed.\n"
     "Esc    back to the first question (the sources).\n"
     "Any other key beeps.\n"},
    {HelpId::DirectLineNextChild, "DirectLineNextChild", HelpPlace::Descendant,
     "Select next child (B to backup, <Esc> to exit)",
     "The line is built from the ancestor down, one child a generation. The\n"
     "children of the person reached so far are listed: type the number of the\n"
     "one the line goes on with, and Enter. The descendant you named to end the\n"
     "line with, once listed, ends the building: the chart is printed.\n"
     "B and Enter  back up one generation, to choose another child there.\n"
     "Esc          stop building: what is ready can be printed.\n"
     "Another number, or Enter alone, beeps and asks again.\n"},
    {HelpId::DirectLineNoChildren, "DirectLineNoChildren", HelpPlace::Descendant,
     "n has no children, Press <B> to Backup, <Esc> to Exit",
     "The person reached has no children in the database, so the line cannot go\n"
     "further down.\n"
     "B    back up one generation, to choose another child.\n"
     "Esc  stop building: what is ready can be printed.\n"
     "Any other key beeps.\n"},
    {HelpId::DirectLineNotFound, "DirectLineNotFound", HelpPlace::Descendant,
     "***** Pedigree record n not found. Press Enter",
     "A child list of a GRP record names a PED record that is not in use: the\n"
     "person has been deleted, or the list is wrong.\n"
     "Enter  stop building: back to the ancestor prompt. The line is kept as it\n"
     "       was, and naming the same ancestor again takes it up there.\n"
     "Mend the child list in the data entry program, or import the tree again.\n"},
    {HelpId::DirectLineReady, "DirectLineReady", HelpPlace::Descendant,
     "Press P to print what's ready, <Esc> to Exit",
     "The line built so far stands on the screen.\n"
     "P    print it as it stands.\n"
     "Esc  back to the ancestor prompt, without printing; the line is kept, and\n"
     "     naming the same ancestor again takes it up where it stood.\n"
     "Any other key beeps.\n"},
    {HelpId::PedigreeFirst, "PedigreeFirst", HelpPlace::Pedigree,
     "Enter the NUMBER of the first name you wish to see",
     "The PED number of the person whose pedigree to show, and Enter: the\n"
     "person, the parents and grandparents, and the PED numbers of the\n"
     "great-grandparents.\n"
     "Two letters of a name, or F3, open the name finder.\n"
     "Esc  back to the main menu.\n"},
    {HelpId::PedigreeNext, "PedigreeNext", HelpPlace::Pedigree,
     "Enter next number, P to print, or Press <Esc> to Return to PP Menu",
     "The pedigree stands on the screen.\n"
     "A number and Enter  the pedigree of that person (for example a\n"
     "                    great-grandparent's number from the right edge).\n"
     "P and Enter         print a chart of this pedigree (the next prompt asks\n"
     "                    which kind).\n"
     "Esc                 back to the main menu.\n"
     "Two letters of a name, or F3, open the name finder.\n"},
    {HelpId::PedigreePrintChart, "PedigreePrintChart", HelpPlace::Pedigree,
     "Press <Enter> to print 6 generation chart, 4 for 4 gen.",
     "Which chart of the pedigree on the screen to print.\n"
     "Enter  the chart the prompt names first (6 generations, or 4 when PROGINFO\n"
     "       asks for the 4 generation chart from the display).\n"
     "4 or 6 that chart.\n"
     "Esc    back to the main menu.\n"
     "Any other key also takes the first chart: F1 only opens this help.\n"
     "The chart's printer setup and questions follow; after the chart comes the\n"
     "chart selection menu, for more charts.\n"},
    {HelpId::RootsStart, "RootsStart", HelpPlace::Pedigree,
     "Press <Enter> to prompt for number, <G> for Generic",
     "The Roots tree: a person on the trunk and the ancestors in the roots.\n"
     "Enter  asks for the PED number of the person on the trunk.\n"
     "G      a generic tree with made-up names, to change yourself.\n"
     "Esc    back to the main menu.\n"
     "A digit 1 to 9 is taken at once as that PED number, without the prompt;\n"
     "another key beeps and asks for the PED number.\n"},
    {HelpId::RootsTrunk, "RootsTrunk", HelpPlace::Pedigree,
     "Enter the PED NUMBER of the name on the tree trunk",
     "The PED number of the person whose ancestors fill the roots, and Enter.\n"
     "Two letters of a name, or F3, open the name finder.\n"
     "Esc  back to the Roots tree's first prompt.\n"},
    {HelpId::RootsChange, "RootsChange", HelpPlace::Pedigree,
     "<-----Press a Number from 1-7 to Change a Name",
     "The names of the tree stand listed above; change them before it is drawn.\n"
     "1 to 7  a new name for that place (the next prompt takes it).\n"
     "S or R  suppress the name on the trunk, or restore it.\n"
     "A       suppress all names: the roots alone.\n"
     "Enter   draw the tree with the names as shown.\n"
     "Esc     back, for another set of Roots.\n"
     "A menu takes one key and acts on it at once: no Enter is needed. A key\n"
     "that is not on the menu beeps.\n"
     "The changes are for this picture only: the database is never changed.\n"},
    {HelpId::RootsName, "RootsName", HelpPlace::Pedigree,
     "Enter new name for n (max 22 chars)",
     "Type the new name, up to 22 characters, and Enter. Lower-case letters stay\n"
     "as you type them. The database is not changed.\n"
     "Esc  keep the name as it was.\n"},
    {HelpId::RootsWait, "RootsWait", HelpPlace::Pedigree,
     "The Roots tree (waiting for Enter)",
     "The tree stands on the screen.\n"
     "Enter  go on, to change the names or draw another tree.\n"},
    {HelpId::ChartFirstPerson, "ChartFirstPerson", HelpPlace::Pedigree,
     "Enter the NUMBER of the record you wish to print as No. 1",
     "The PED number of the person at the left of the chart (No. 1), and Enter;\n"
     "the chart takes the parents, grandparents and further back.\n"
     "W    a worksheet: the chart form with empty boxes, to fill in by hand.\n"
     "Two letters of a name, or F3, open the name finder.\n"
     "Esc  back to the chart selection menu.\n"
     "Zero, a negative number or one above the database's last record gives its\n"
     "message and the prompt again.\n"},
    {HelpId::ChartSpouse, "ChartSpouse", HelpPlace::Pedigree,
     "Do you want SPOUSE OF NUMBER 1 printed? (<Enter>=Yes, N=No)",
     "Whether the chart names the spouse of No. 1 under the person.\n"
     "Enter  yes.\n"
     "N      no.\n"
     "Esc    back to the chart selection menu.\n"
     "Any other key is not taken: the question comes again.\n"
     "It comes after each choice in the chart selection menu, before the range\n"
     "or vector and before the copies; Enter at the copies question then takes\n"
     "one copy. PROGINFO entry 98 set to Y or N answers it for you.\n"},
    {HelpId::ModulesMenu, "ModulesMenu", HelpPlace::ModulesMenu,
     "QZ7 Modules Menu",
     "The Modules Menu starts the print modules. Type a module's code and Enter:\n"
     "GP  Group Print: family groups, the Fruits tree, group and facts sheets.\n"
     "DP  Descendant Print: extended families, descendant charts, birthday\n"
     "    lists.\n"
     "PP  Pedigree Print: pedigrees, the Roots tree, pedigree charts.\n"
     "Esc ends the Modules Menu. Backspace takes a letter back; an unknown code\n"
     "beeps.\n"
     "The Modules Menu keeps the run-first stamp in PROGINFO.QZ7 up to date: the\n"
     "modules start only on a day it has run. It must run in the installation\n"
     "folder, the one that holds PROGINFO.QZ7 and the database.\n"},
};
// clang-format on

struct PlaceHeading {
  // The value PromptGuide compares with each help text's own place to decide whether the text
  // belongs under this heading.
  HelpPlace place;
  // The title alone, without Markdown signs or a line end; PromptGuide adds both.
  const char* heading;
};

// The order of these rows is the order of the guide's sections. A new HelpPlace value needs a row
// here as well, since PromptGuide starts from this list: texts with a place that has no row would
// be left out of the guide without an error, although HelpFor would still find them. A place
// listed twice would print its section twice.
constexpr PlaceHeading kPlaces[] = {
    {HelpPlace::EveryModule, "Every module"},
    {HelpPlace::Group, "Group Print"},
    {HelpPlace::Descendant, "Descendant Print"},
    {HelpPlace::Pedigree, "Pedigree Print"},
    {HelpPlace::ModulesMenu, "The Modules Menu"},
};

// A second-level Markdown title, so that the third-level place headings fall under it. It ends
// with one newline, and PromptGuide adds another to make the empty line before the introduction.
constexpr const char* kGuideHeading = "## What the prompts mean\n";
// Adjacent string literals join into one text, so each piece has to bring its own newline. The
// last one matters too: the first place heading begins with a newline, and the two together make
// the empty line between them. As the text itself says, a test compares the README with this
// table, so a changed wording, prompt or heading here has to be carried over to the README as
// well.
constexpr const char* kGuideIntro =
    "F1 at any prompt, menu or waiting message of the three modules and the Modules Menu opens a window\n"
    "over the screen: what the prompt asks, the keys it takes, what comes next. PgUp and PgDn page a longer\n"
    "text; Esc or F1 closes it, the screen is as it was and the prompt goes on as if F1 had never been\n"
    "pressed. At the name finder, F1 shows the finder's own help. While a job prints, F1 is ignored as\n"
    "every other key but Esc is. These are the same texts, by where the prompt stands (the test\n"
    "`PromptGuide.ReadmeHoldsTheTable` checks this section against the programs' table).\n";

}  // namespace

// A view of the table, not a copy. The table is a constant that lasts as long as the program, so
// the span and the pointers in its rows may be kept. The length comes from the array itself and
// follows when a row is added. The rows come in table order, which is not grouped by place.
std::span<const HelpText> HelpTexts() { return kTexts; }

// Finds the text for one prompt by its id and returns a reference into the constant table, so the
// caller may keep it and must not free it. The search compares ids and does not use them as
// positions; rows can therefore be moved or inserted without touching the enumeration. If two rows
// carried the same id, the first would be used and the second would appear only in the guide.
const HelpText& HelpFor(HelpId id) {
  for (const HelpText& text : kTexts)
    if (text.id == id) return text;
  // Reached only when an id has no row, which is a mistake in the program and not something a user
  // can cause or mend. It is deliberately a different type from Failure: the handlers in
  // Frame::Run do not take it, so it is not shown as an ordinary error message followed by the
  // main menu. Adding an id means adding its row in the same change.
  throw std::logic_error("a help id without a text");
}

// Builds the README's section from the same table the help windows use. Three loops are nested:
// the places in their fixed order, within each place its texts in table order, and within each
// text its lines. Every block starts with a newline and ends with one, and that is what puts
// exactly one empty line between blocks; changing one of these newlines shifts the spacing of the
// whole guide. The text is built anew at each call.
std::string PromptGuide() {
  // The first operand has to be a std::string, because two character pointers cannot be added. The
  // rest of the line then appends to that string.
  std::string guide = std::string(kGuideHeading) + "\n" + kGuideIntro;
  // Goes by the headings and not by the help texts, so the sections keep their order wherever the
  // texts stand in the table.
  for (const PlaceHeading& place : kPlaces) {
    // The text before always ends with a newline, so the leading one here makes an empty line. For
    // Group the result is an empty line and then "### Group Print". The heading is written even if
    // no text belongs to the place.
    guide += "\n### " + std::string(place.heading) + "\n";
    // The whole table is searched once for each heading, because the rows of a place need not
    // stand together. SaveDescendants, for instance, belongs to Descendant Print but stands among
    // the rows for every module; this scan still puts it in the right section. Within a section
    // the order is that of the table, so moving a row also moves its entry in the README.
    for (const HelpText& text : kTexts) {
      if (text.place != place.place) continue;
      // The backquotes make Markdown show the prompt literally. Without them "<Enter>" could be
      // taken for an HTML tag, and the stars in "* <database>.PED NOT FOUND *" for formatting. A
      // prompt must not contain a backquote itself, as it would end the quoted part early. The
      // empty line after it is required for the indented text below to count as a code block and
      // not as a continuation of the paragraph.
      guide += "\n`" + std::string(text.prompt) + "`\n\n";
      // The lines are taken from the front by shrinking this view. No text is copied for that, and
      // the constant in the table stays as it is.
      std::string_view lines = text.text;
      // The texts end with a newline. Once the last line has been removed the view is empty and
      // the loop stops, so that final newline does not add an empty line to the guide. A text with
      // nothing in it would print its prompt and no lines.
      while (!lines.empty()) {
        // The position of the next line end, counted from the start of what is left. For a rest
        // that begins with "order." and a newline it is 6: the line is the six characters 0 to 5,
        // and seven are removed afterwards. It is npos when the rest holds no newline.
        const std::size_t end = lines.find('\n');
        // Leaves the newline out. When none was found, the length is npos, which substr cuts down
        // to what remains, so a last line without a newline is still taken whole.
        const std::string_view line = lines.substr(0, end);
        // Four spaces make a Markdown code block, which keeps the line breaks and the columns of
        // keys and meanings as the help window has them; as a paragraph, the lines would run
        // together. An empty line gets no spaces, so the README has no trailing blanks, and it
        // does not end the block as long as indented lines follow. The line is made a std::string
        // first because the plus operator here needs one.
        guide += line.empty() ? "\n" : "    " + std::string(line) + "\n";
        // Needed for a text whose last line has no newline. The line has been written by now, but
        // end is npos, and npos + 1 wraps round to 0. The next statement would then remove
        // nothing, and the loop would write the same line for ever.
        if (end == std::string_view::npos) break;
        // Takes away the line and its newline. The newline was found inside the view, so end + 1
        // is at most its length, which remove_prefix requires; when it equals the length, the view
        // becomes empty and the loop ends. Two newlines in a row leave one at the front, which the
        // next turn sees as an empty line.
        lines.remove_prefix(end + 1);
      }
    }
  }
  // Ends with the newline of the last written line and no empty line after it. Since the README is
  // compared with this text, spaces and line ends count as much as the words.
  return guide;
}

}  // namespace frame
