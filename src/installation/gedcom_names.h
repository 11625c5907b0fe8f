// Names: a GEDCOM NAME and its parts read into the database's first, middle
// and last name, and those three fields written back as NAME and its parts so
// that a later import reads them into the same fields where GEDCOM can say so.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "installation/gedcom_parser.h"

namespace installation {

// A person's name as the database's name fields take it, still in UTF-8.
struct ImportedName {
  std::string first, middle, surname, suffix;
  std::string leftOut;  // one report line: what has no field and what gave way; empty for none
};

// NAME and its parts. The NAME text between slashes is the last name; SURN
// (its comma-separated pieces) only where NAME has none; SPFX joins the last
// name unless the NAME text holds it. GIVN (its pieces or else its words)
// decides the given names over the NAME text; the first piece or word is the
// first name, the rest the middle name. The prefix (NPFX) and nicknames
// (NICK, and text in double quotes) are no given names.
ImportedName ReadGedcomName(const GedcomRecord& record, const GedcomNode& name);

// The first and middle name of a GIVN value or of the given names of a NAME
// text: with a comma, the first piece and the others; without, the first word
// and the others.
std::pair<std::string, std::string> SplitGivenNames(std::string_view given);

// The text of given names without its nicknames in double quotes (straight or
// typographic), which go to `nicknames`; one blank stands where a nickname
// stood between words.
std::string WithoutNicknames(std::string_view given, std::vector<std::string>& nicknames);

// The slash stands only around the surname of a NAME text: a slash inside a
// name field is written there as this fraction slash, and read back as "/".
inline constexpr std::string_view kSlashInName = "\u2044";

// What the export writes for a person's name fields (UTF-8, without blanks at
// either end): the NAME value and its GIVN, SURN and NICK, each empty for
// none, and what an import of them would not give back, one text each.
struct ExportedName {
  std::string name, givn, surn, nick;
  std::vector<std::string> changes;
};
ExportedName GedcomNameOf(std::string_view first, std::string_view middle, std::string_view last);

}  // namespace installation
