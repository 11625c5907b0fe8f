// What a GEDCOM record holds that the database has no field for, counted for
// the summary of the import report: sources and citations, notes, media,
// repositories, events and facts of other kinds, associations, further names.
#pragma once

#include "installation/gedcom_parser.h"
#include "installation/gedcom_report.h"

namespace installation {

// Adds what `record` (a level-0 record the import reads) holds and no field
// takes to `counts`.
void CountNotKept(const GedcomRecord& record, NotKept& counts);

}  // namespace installation
