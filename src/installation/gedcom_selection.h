// Which people of a GEDCOM file the import takes: every one, or, for a file
// that holds more than a database or when asked (--around, --generations),
// the people nearest one person, breadth first over parents, children and
// spouses.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "installation/gedcom_import.h"

namespace installation {

struct PeopleChoice {
  bool all = true;           // every person; `chosen` is then empty
  std::vector<bool> chosen;  // by INDI record, in the order of the file
  long inFile = 0, taken = 0;
  std::string summary;       // who was chosen around, and how many were left out
};

// Whether the import must choose: `--around` is given, or the file's INDI
// records (`indiRecords`, as counted) are more than a database holds.
bool MustChoose(const ImportOptions& options, std::size_t indiRecords);

// The people nearest `options.around` (or the file's home person: the
// header's _HOME or _ROOT pointer, else the first INDI), found from a pass of
// their own over the text's records: up to `options.maxPeople`, each family
// reached taken whole where it fits, and within `options.generations` steps
// where that is given. std::invalid_argument when `options.around` names no
// INDI record of the file.
PeopleChoice ChoosePeople(std::string_view text, const ImportOptions& options);

}  // namespace installation
