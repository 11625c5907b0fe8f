// The test installation builder.
#include "support/installation.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testing_support {

namespace {

// Builds a test installation in memory and writes it out as files. The constructor makes a
// temporary directory, moves into it and sets defaults; the record methods then add records to
// content_ on demand, by numbers from 1, and Write turns these and the public arrays into bytes,
// applying the omissions and cuts asked for. Changes made after Write need another Write to reach
// the disk. A reference to a record holds only until a later call adds records of the same kind,
// since the vector may move them. The destructor restores the old current directory and deletes
// the temporary one.
std::size_t RecordLength(Installation::File file) {
  switch (file) {
    case Installation::File::Ped:
      return frame::kPedLength;
    case Installation::File::Grp:
      return frame::kGrpLength;
    case Installation::File::Adr:
      return frame::kAdrLength;
    default:
      return 1;
  }
}

// Entry 0 stays empty so that the index equals the line number in the codes file: printer "2" has
// "<EJECT2>" at entry 1.
std::array<std::string, 12> MarkerCodes(const std::string& printer) {
  // clang-format off
  return {"",
          "<EJECT"     + printer + ">",
          "<CMP-ON"    + printer + ">",
          "<CMP-OFF"   + printer + ">",
          "<88L"       + printer + ">",
          "<66L"       + printer + ">",
          "<M3-ON"     + printer + ">",
          "<M3-OFF"    + printer + ">",
          "<M2-ON"     + printer + ">",
          "<M2-OFF"    + printer + ">",
          "<TITLE-ON"  + printer + ">",
          "<TITLE-OFF" + printer + ">"};
  // clang-format on
}

// Adds blank records until number n exists: with 2 records and n = 5 it adds three, with n = 2
// none. A number outside 1 to 32767, the largest std::int16_t, throws before anything is added.
template <class R>
void Grow(std::vector<R>& records, long n, R (*blank)()) {
  if (n < 1 || n > 32767) throw std::out_of_range("record number " + std::to_string(n));
  while (static_cast<long>(records.size()) < n) records.push_back(blank());
}

frame::GroupFileRecord BlankGroupFileRecord() {
  frame::GroupFileRecord record;
  record.kind = 'G';
  record.group = frame::BlankGroup();
  return record;
}

}  // namespace

Installation::Installation() {
  std::string pattern = (std::filesystem::temp_directory_path() / "qz7-test-XXXXXX").string();
  // mkdtemp replaces the X's in the string's own buffer, so pattern holds the real path
  // afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary directory");
  dir_ = pattern;
  previousDir_ = std::filesystem::current_path();
  std::filesystem::current_path(dir_);

  proginfo[1] = "TESTDB";
  proginfo[3] = "7";
  proginfo[4] = "0";
  proginfo[5] = "0";
  proginfo[9] = "1";
  proginfo[13] = "1";
  proginfo[34] = "1";
  for (int entry = 41; entry <= 53; ++entry) proginfo[static_cast<std::size_t>(entry)] = "1";
  proginfo[55] = "N";
  proginfo[71] = "95";
  proginfo[72] = "5000";
  proginfo[73] = "MODE2-1";
  proginfo[74] = "MODE3-1";
  proginfo[75] = "MODE2-2";
  proginfo[76] = "MODE3-2";
  dbi[1] = "1";
  dbi[2] = "N";
  dbi[6] = "N";
  dbi[8] = "N";
  ptrcode1 = MarkerCodes("1");
  ptrcode2 = MarkerCodes("2");
}

Installation::~Installation() {
  // The error code keeps a failure from throwing out of the destructor. The old directory is
  // restored first, so the process is not left in a deleted one.
  std::error_code ec;
  std::filesystem::current_path(previousDir_, ec);
  std::filesystem::remove_all(dir_, ec);
}

frame::PersonRecord& Installation::Person(long n) {
  std::vector<frame::PersonRecord>& persons = content_.persons;
  if (n < 1 || n > 32767) throw std::out_of_range("PED number " + std::to_string(n));
  while (static_cast<long>(persons.size()) < n) {
    persons.push_back(frame::BlankPerson());
    // After push_back the size is the new record's own number, so asking for person 3 first makes
    // persons numbered 1, 2 and 3.
    persons.back().ownPedNumber = static_cast<std::int16_t>(persons.size());
  }
  return persons[static_cast<std::size_t>(n - 1)];
}

frame::PersonRecord& Installation::Person(long n, const std::string& first, const std::string& middle,
                                          const std::string& last, const std::string& sex) {
  frame::PersonRecord& person = Person(n);
  person.firstName = first;
  person.middleName = middle;
  person.lastName = last;
  // An empty sex keeps what the record holds, while the names are overwritten even by empty ones.
  if (!sex.empty()) person.sex = sex;
  return person;
}

frame::GroupFileRecord& Installation::GroupSlot(long n) {
  Grow(content_.groups, n, BlankGroupFileRecord);
  return content_.groups[static_cast<std::size_t>(n - 1)];
}

frame::GroupRecord& Installation::Group(long n) {
  frame::GroupFileRecord& slot = GroupSlot(n);
  // A slot that already holds a group is left alone, so repeated calls edit the same record.
  if (slot.IsPreparer() || slot.IsComments()) slot = BlankGroupFileRecord();
  return slot.group;
}

frame::PreparerRecord& Installation::Preparer(long n) {
  frame::GroupFileRecord& slot = GroupSlot(n);
  if (!slot.IsPreparer()) {
    // The whole slot is replaced, so no data of the former kind stays behind the new one.
    slot = frame::GroupFileRecord{};
    slot.kind = 'P';
    slot.preparer = frame::BlankPreparer();
  }
  return slot.preparer;
}

frame::CommentsRecord& Installation::Comments(long n) {
  frame::GroupFileRecord& slot = GroupSlot(n);
  if (!slot.IsComments()) {
    slot = frame::GroupFileRecord{};
    slot.kind = 'C';
    slot.comments = frame::BlankComments();
  }
  return slot.comments;
}

frame::AddressRecord& Installation::Address(long n) {
  Grow(content_.addresses, n, frame::BlankAddress);
  return content_.addresses[static_cast<std::size_t>(n - 1)];
}

void Installation::NotInUse(long n) { Person(n).inUse = false; }
// Goes through GroupSlot and not Group, which would first turn a preparer or comments record into
// a blank group.
void Installation::GroupNotInUse(long n) { GroupSlot(n).kind = 0; }
void Installation::AddressNotInUse(long n) { Address(n).inUse = false; }

void Installation::Marry(long a, long b, const std::string& date) {
  auto addSpouse = [&](long person, long spouse) {
    frame::PersonRecord& record = Person(person);
    for (int k = 1; k <= 3; ++k) {
      std::int16_t& slot = record.spouse[static_cast<std::size_t>(k - 1)];
      // The first slot that is not positive is taken: if person 1 has 7 in slot 1, Marry(1, 9)
      // puts 9 and the date in slot 2.
      if (slot > 0) continue;
      slot = static_cast<std::int16_t>(spouse);
      record.MarriageDate(k) = date;
      return;
    }
    throw std::logic_error("person " + std::to_string(person) + " has three spouses already");
  };
  addSpouse(a, b);
  addSpouse(b, a);
}

void Installation::FullPedigree(long count) {
  for (long k = 1; k <= count; ++k) {
    const std::string n = std::to_string(k);
    frame::PersonRecord& p = Person(k, "F" + n, "", "L" + n);
    p.birthDate = "BD" + n;
    p.birthPlace3 = "BP" + n;
    p.marriageDate1 = "MD" + n;
    p.deathDate = "DD" + n;
    p.deathPlace3 = "DP" + n;
    // Parents are linked only when both numbers fit: with count 7, person 3 gets 6 and 7, and
    // person 4 gets none, as 9 is too high. The parents may not exist yet, but the loop makes them
    // later.
    if (2 * k + 1 <= count) {
      p.father = static_cast<std::int16_t>(2 * k);
      p.mother = static_cast<std::int16_t>(2 * k + 1);
    }
  }
}

void Installation::Parents(long child, long father, long mother) {
  frame::PersonRecord& record = Person(child);
  record.father = static_cast<std::int16_t>(father);
  record.mother = static_cast<std::int16_t>(mother);
}

frame::GroupRecord& Installation::Family(long grp, long owner, std::initializer_list<long> children) {
  if (children.size() > frame::GroupRecord::kChildCount) throw std::logic_error("more than 20 children");
  Person(owner).grp = static_cast<std::int16_t>(grp);
  frame::GroupRecord& group = Group(grp);
  int k = 0;
  // Child counts from 1. The places left over are then set to 0, so {3, 4} written over {3, 4, 5}
  // leaves no 5 behind.
  for (const long child : children) group.Child(++k) = static_cast<std::int16_t>(child);
  while (k < frame::GroupRecord::kChildCount) group.Child(++k) = 0;
  return group;
}

void Installation::Omit(File file) { omitted_[file] = true; }
void Installation::Truncate(File file, long count) { truncateItems_[file] = count; }
void Installation::TruncateBytes(File file, long bytes) { truncateBytes_[file] = bytes; }

std::string Installation::FileName(File file) const {
  // Only the PROGINFO entries are filled in, so the name follows their present values, even before
  // Write.
  installation::InstallationContent names;
  names.proginfo = proginfo;
  return installation::InstallationFileName(names, file);
}

void Installation::Write(const std::string& date) {
  content_.proginfo = proginfo;
  content_.dbi = dbi;
  content_.ptrcode1 = ptrcode1;
  content_.ptrcode2 = ptrcode2;
  for (const File file : installation::kInstallationFiles) {
    const std::filesystem::path path = Path(file);
    std::filesystem::create_directories(path.parent_path());
    if (omitted_.count(file) != 0) {
      std::filesystem::remove(path);
      continue;
    }
    const auto count = truncateItems_.find(file);
    std::string bytes;
    if (installation::IsTextFile(file)) {
      std::vector<std::string> items = installation::InstallationItems(content_, file, date);
      // The minimum keeps resize from padding the list with empty items when the count is larger
      // than the list.
      if (count != truncateItems_.end()) items.resize(std::min(items.size(), static_cast<std::size_t>(count->second)));
      bytes = installation::FormatTextFile(items, lineEnd);
    } else {
      bytes = installation::InstallationRecords(content_, file);
      if (count != truncateItems_.end())
        bytes.resize(std::min(bytes.size(), static_cast<std::size_t>(count->second) * RecordLength(file)));
    }
    const auto cut = truncateBytes_.find(file);
    // The byte cut comes last and so applies to what Truncate left.
    if (cut != truncateBytes_.end()) bytes.resize(std::min(bytes.size(), static_cast<std::size_t>(cut->second)));
    installation::WriteBinaryFile(path.string(), bytes);
  }
}

std::string Installation::ReadBytes(const std::filesystem::path& name) const {
  std::ifstream in(name.is_relative() ? dir_ / name : name, std::ios::binary);
  if (!in) return {};
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

bool Installation::Exists(const std::filesystem::path& name) const {
  std::error_code ec;
  return std::filesystem::exists(name.is_relative() ? dir_ / name : name, ec);
}

}  // namespace testing_support
