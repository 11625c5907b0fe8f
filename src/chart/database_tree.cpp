// The database's people and families as a chart's tree, read on demand.
#include "chart/database_tree.h"

#include <algorithm>

#include "frame/basic_text.h"
#include "frame/configuration.h"
#include "frame/failure.h"
#include "frame/records.h"
#include "frame/text_items.h"
#include "platform/cp437.h"

namespace chart {
namespace {

// A text field without the blanks around it, in UTF-8.
std::string Field(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  // An all-blank field ends here, so the search for the last non-blank below always finds one.
  if (first == std::string_view::npos) return {};
  const std::string_view trimmed = text.substr(first, text.find_last_not_of(' ') - first + 1);
  // Bytes below 0x80 are passed on unchanged; only a text with higher bytes goes through the
  // conversion.
  if (std::all_of(trimmed.begin(), trimmed.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return std::string(trimmed);
  return platform::Cp437ToUtf8(trimmed);
}

// The parts of a place that are filled, joined by ", ".
std::string Place(std::initializer_list<std::string_view> parts) {
  std::string place;
  for (const std::string_view part : parts) {
    const std::string text = Field(part);
    // Skipping empty parts before the comma is added turns "Salem", "", "Ohio" into "Salem, Ohio".
    if (text.empty()) continue;
    if (!place.empty()) place += ", ";
    place += text;
  }
  return place;
}

Sex SexOf(std::string_view letter) {
  const std::string text = Field(letter);
  if (text == "M" || text == "m") return Sex::Male;
  if (text == "F" || text == "f") return Sex::Female;
  return Sex::Unknown;
}

std::string ReadWhole(platform::Files& files, const std::string& path) {
  const auto file = files.OpenRead(path);
  std::string bytes(static_cast<std::size_t>(file->Size()), '\0');
  // Cuts the buffer to the bytes really read, should they be fewer than the size announced.
  bytes.resize(file->ReadAt(0, bytes.data(), bytes.size()));
  return bytes;
}

}  // namespace

// The .DBI and .PED files are required, and failing to open either ends in a DatabaseError; the
// .GRP file may be missing. The .DBI comes first because its maxima bound the record numbers
// accepted later.
DatabaseTree::DatabaseTree(platform::Files& files, const std::string& base) {
  const auto slash = base.rfind('/');
  // "data/smith" gives "smith"; a base without a slash is taken whole.
  name_ = base.substr(slash == std::string::npos ? 0 : slash + 1);
  std::vector<std::string> dbi;
  try {
    dbi = frame::ParseTextItems(ReadWhole(files, base + ".DBI"), frame::kConfigurationLineEnds);
  } catch (const platform::IoError& error) {
    throw DatabaseError(base + ".DBI cannot be read: " + error.what);
  }
  if (dbi.size() < static_cast<std::size_t>(frame::dbi::kGrpMaximum))
    throw DatabaseError(base + ".DBI is short: it gives no record maxima");
  // The item constants count from 1, hence the - 1 at each index.
  const long pedMaximum = frame::RecordMaximum(dbi[frame::dbi::kPedMaximum - 1]);
  grpMaximum_ = frame::RecordMaximum(dbi[frame::dbi::kGrpMaximum - 1]);
  try {
    ped_.Open(files, base + ".PED", frame::kPedLength);
  } catch (const frame::Failure& failure) {
    throw DatabaseError(failure.what());
  }
  // The smaller count wins: a maximum of 500 with 420 records in the file gives 420, so no number
  // past either is read.
  pedLimit_ = std::min(pedMaximum, ped_.Count());
  if (dbi.size() >= static_cast<std::size_t>(frame::dbi::kCaptionRecord))
    caption_ = frame::CaptionRecordNumber(dbi[frame::dbi::kCaptionRecord - 1], pedLimit_);
  try {
    grp_.Open(files, base + ".GRP", frame::kGrpLength);
    grpLimit_ = std::min(grpMaximum_, grp_.Count());
  } catch (const frame::Failure&) {
    // With a limit of 0, Children returns an empty list for everybody, while parents and spouses
    // still come from the person records.
    grpLimit_ = 0;
  }
}

// Reads a person's record once and answers from entries_ afterwards. Callers hold the returned
// reference while they load other people, so entries_ must keep its elements in place as it grows.
// A number out of range gets the shared empty entry and is not stored.
const DatabaseTree::Entry& DatabaseTree::Load(long ped) const {
  static const Entry kNone;
  if (ped < 1 || ped > pedLimit_) return kNone;
  const auto known = entries_.find(ped);
  if (known != entries_.end()) return known->second;
  Entry& entry = entries_[ped];
  frame::PersonRecord record;
  try {
    record = frame::DecodePerson(ped_.Read(ped));
  } catch (const frame::Failure& failure) {
    throw DatabaseError(failure.what());
  }
  // The entry stays stored with `found` unset, so an unused record is not read again.
  if (!record.inUse) return entry;
  entry.found = true;
  Person& p = entry.person;
  p.ped = ped;
  p.first = Field(record.firstName);
  p.middle = Field(record.middleName);
  p.last = Field(record.lastName);
  p.birth = Field(record.birthDate);
  p.death = Field(record.deathDate);
  p.birthPlace = Place({record.birthPlace1, record.birthPlace2, record.birthPlace3});
  p.sex = SexOf(record.sex);
  // The links are stored as the record has them. Checking them here would load the relatives, then
  // theirs, and so on through the family; Father, Mother, Spouses and Children check them when
  // asked.
  entry.father = record.father;
  entry.mother = record.mother;
  entry.grp = record.grp;
  for (int k = 0; k < 3; ++k) {
    entry.spouse[static_cast<std::size_t>(k)] = record.spouse[static_cast<std::size_t>(k)];
    entry.marriageDate[static_cast<std::size_t>(k)] = Field(record.MarriageDate(k + 1));
  }
  return entry;
}

const Person* DatabaseTree::Find(long ped) const {
  const Entry& entry = Load(ped);
  return entry.found ? &entry.person : nullptr;
}

// A parent pointer counts only when it names another person in use.
long DatabaseTree::Father(long ped) const {
  const long father = Load(ped).father;
  return father != ped && Find(father) ? father : 0;
}

long DatabaseTree::Mother(long ped) const {
  const long mother = Load(ped).mother;
  return mother != ped && Find(mother) ? mother : 0;
}

std::vector<long> DatabaseTree::Children(const Entry& entry, long ped) const {
  std::vector<long> children;
  // A person not in use, one without a group record, and a number past the limit all give no
  // children.
  if (!entry.found || entry.grp < 1 || entry.grp > grpLimit_) return children;
  frame::GroupFileRecord record;
  try {
    record = frame::DecodeGroupFile(grp_.Read(entry.grp), grpMaximum_);
  } catch (const frame::Failure& failure) {
    throw DatabaseError(failure.what());
  }
  if (!record.IsGroup()) return children;
  for (int k = 1; k <= frame::GroupRecord::kChildCount; ++k) {
    const long child = record.group.Child(k);
    // Empty places drop out here too, as Find gives nullptr for 0.
    if (child == ped || !Find(child)) continue;
    if (std::find(children.begin(), children.end(), child) == children.end()) children.push_back(child);
  }
  return children;
}

// Needs person records only, not the group file, which makes it the cheaper call when children are
// not wanted.
std::vector<Marriage> DatabaseTree::Spouses(long ped) const {
  std::vector<Marriage> spouses;
  const Entry& entry = Load(ped);
  if (!entry.found) return spouses;
  for (std::size_t k = 0; k < 3; ++k) {
    const long spouse = entry.spouse[k];
    if (spouse == ped || !Find(spouse)) continue;
    // A spouse entered twice counts once, with the date of the first entry.
    if (std::any_of(spouses.begin(), spouses.end(), [&](const Marriage& m) { return m.spouse == spouse; })) continue;
    spouses.push_back(Marriage{spouse, {}, entry.marriageDate[k]});
  }
  return spouses;
}

// The person's group record lists all the person's children; each goes to
// the marriage with the spouse who is the child's other parent, or whose own
// group record lists the child too, or to the only marriage there is. The
// rest form a last marriage with no spouse named.
std::vector<Marriage> DatabaseTree::Marriages(long ped) const {
  std::vector<Marriage> marriages = Spouses(ped);
  const Entry& entry = Load(ped);
  if (!entry.found) return marriages;
  std::vector<std::vector<long>> spouseChildren(marriages.size());
  std::vector<bool> listRead(marriages.size(), false);
  // Kept apart until the loop is over: `home` points into `marriages`, and adding an element there
  // could move them all.
  Marriage unnamed;
  for (const long child : Children(entry, ped)) {
    // The child's own pointers, compared with spouses known to be in use.
    const Entry& links = Load(child);
    Marriage* home = nullptr;
    // Spouses are never 0, so a child's empty parent pointer matches no marriage. With spouses 20
    // and 30, a child whose mother is 30 goes to the second.
    for (Marriage& m : marriages)
      if (m.spouse == links.father || m.spouse == links.mother) home = &m;
    // Reached only when the child's own pointers settle nothing. Each spouse's list is read at
    // most once for all the children, and not at all if no child needs it.
    for (std::size_t k = 0; !home && k < marriages.size(); ++k) {
      if (!listRead[k]) {
        spouseChildren[k] = Children(Load(marriages[k].spouse), marriages[k].spouse);
        listRead[k] = true;
      }
      if (std::find(spouseChildren[k].begin(), spouseChildren[k].end(), child) != spouseChildren[k].end())
        home = &marriages[k];
    }
    // With two or more marriages and no evidence for either, the child goes to the unnamed one
    // instead of a guess.
    if (!home && marriages.size() == 1) home = &marriages.front();
    (home ? home : &unnamed)->children.push_back(child);
  }
  if (!unnamed.children.empty()) marriages.push_back(std::move(unnamed));
  return marriages;
}

// The caller owns the tree; a DatabaseError from the constructor passes through.
std::unique_ptr<DatabaseTree> OpenDatabaseTree(const std::string& base) {
  return std::make_unique<DatabaseTree>(platform::MachineFiles(), base);
}

}  // namespace chart
