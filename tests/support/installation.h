// A complete installation in a fresh temporary directory, which becomes the
// current directory for the test's lifetime: configuration, printer codes with
// visible markers, the database information and the PED, GRP and ADR files.
//
//   Installation inst;
//   inst.Person(1, "John", "Henry", "Doe", "M");
//   inst.Person(2, "Mary", "", "Roe", "F");
//   inst.Marry(1, 2, "06-01-1900");
//   inst.Person(3, "Ann", "", "Doe", "F");
//   inst.Parents(3, 1, 2);
//   inst.Family(1, 1, {3});  // GRP record 1 belongs to person 1, child list {3}
//   inst.Write();
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "installation/installation_writer.h"
#include "frame/records.h"
#include "installation/text_file_writer.h"

namespace testing_support {

class Installation {
 public:
  using File = installation::InstallationFile;

  Installation();
  ~Installation();
  Installation(const Installation&) = delete;
  Installation& operator=(const Installation&) = delete;

  // PROGINFO entries 1 to 120. Defaults: database "TESTDB" in the current
  // directory, colours 7 on 0 with border 0, printer 1, date format "1",
  // pause 1, cursor 95, blink count 5000, mode names "MODE2-1", "MODE3-1",
  // "MODE2-2", "MODE3-2". Entry 100 left empty is stamped by Write.
  std::array<std::string, 121> proginfo{};
  // DBI entries 1 to 60. Entries 18 and 19 left empty are the PED and GRP record counts.
  std::array<std::string, 61> dbi{};
  // Lines 1 to 11 of PTRCODE1.QZ7 and PTRCODE2.QZ7: visible markers such as
  // "<EJECT1>", "<CMP-ON2>", so printed output shows where codes were sent.
  std::array<std::string, 12> ptrcode1{}, ptrcode2{};
  installation::LineEnd lineEnd = installation::LineEnd::CrLf;

  // PED record n. Records that do not exist yet, up to n, are made in use,
  // with blank texts and their own PED number.
  frame::PersonRecord& Person(long n);
  // The same with names (and a sex letter) set.
  frame::PersonRecord& Person(long n, const std::string& first, const std::string& middle, const std::string& last,
                              const std::string& sex = "");
  // GRP record n as a group, preparer or comments record (a record of another
  // kind is made a blank one of this kind). Records that do not exist yet, up
  // to n, are made blank group records.
  frame::GroupRecord& Group(long n);
  frame::PreparerRecord& Preparer(long n);
  frame::CommentsRecord& Comments(long n);
  // ADR record n. Records that do not exist yet, up to n, are made in use and blank.
  frame::AddressRecord& Address(long n);
  // The record stays in the file with its contents, but in-use byte 0.
  void NotInUse(long n);
  void GroupNotInUse(long n);
  void AddressNotInUse(long n);

  // Links: each becomes the other's next free spouse, with that marriage date.
  void Marry(long a, long b, const std::string& date = "");
  void Parents(long child, long father, long mother);
  // Persons 1 to `count` as a full pedigree: person k has the parents 2k and
  // 2k+1 while they exist, and texts that name him: "F8 L8", born "BD8" in
  // "BP8", married "MD8", died "DD8" in "DP8".
  void FullPedigree(long count);
  // GRP record `grp` becomes the group record of person `owner`, with this child list.
  frame::GroupRecord& Family(long grp, long owner, std::initializer_list<long> children);

  long PedCount() const { return static_cast<long>(content_.persons.size()); }
  long GrpCount() const { return static_cast<long>(content_.groups.size()); }
  long AdrCount() const { return static_cast<long>(content_.addresses.size()); }

  // Options for the next Write: leave a file out (an old copy is removed),
  // keep only the first `count` items or records of it, or cut it to `bytes`.
  void Omit(File file);
  void Truncate(File file, long count);
  void TruncateBytes(File file, long bytes);

  // Writes every file; PROGINFO entry 100 is the run-first sum of `date`
  // unless set.
  void Write(const std::string& date = "12-22-2026");

  const std::filesystem::path& Dir() const { return dir_; }
  // The file's name as the programs form it (for example "TESTDB.PED").
  std::string FileName(File file) const;
  std::filesystem::path Path(File file) const { return dir_ / FileName(file); }
  // A file's whole contents (relative names are taken in Dir()); empty when missing.
  std::string ReadBytes(const std::filesystem::path& name) const;
  bool Exists(const std::filesystem::path& name) const;

 private:
  frame::GroupFileRecord& GroupSlot(long n);

  std::filesystem::path dir_;
  std::filesystem::path previousDir_;
  installation::InstallationContent content_;
  std::map<File, long> truncateItems_, truncateBytes_;
  std::map<File, bool> omitted_;
};

}  // namespace testing_support
