// A family tree read from a database's PED and GRP files, record by record
// as a chart asks for people, so that a chart reads only the people it shows.
#pragma once

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "chart/chart_layout.h"
#include "frame/record_file.h"
#include "platform/files.h"

namespace chart {

// A database that cannot be opened or read, in words for the user.
struct DatabaseError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class DatabaseTree : public Tree {
 public:
  // The database of base path `base` (for example DIR/data/SAMPLE): base.DBI
  // gives the record maxima, base.PED must be readable, base.GRP may be
  // missing (then nobody has children). DatabaseError when it cannot be opened.
  DatabaseTree(platform::Files& files, const std::string& base);

  const Person* Find(long ped) const override;
  long Father(long ped) const override;
  long Mother(long ped) const override;
  std::vector<Marriage> Marriages(long ped) const override;
  std::vector<Marriage> Spouses(long ped) const override;

  // The database's name: the last part of the base path.
  const std::string& Name() const { return name_; }
  // The highest PED number that names a person (the PED maximum, or fewer
  // when the file is shorter).
  long PedLimit() const { return pedLimit_; }
  // The caption record that DBI entry 43 names (0: none): headings, no person.
  long CaptionRecord() const { return caption_; }
  // Whether the GRP file could be opened.
  bool HasGroups() const { return grp_.IsOpen(); }
  // PED and GRP records read so far.
  long RecordsRead() const { return ped_.reads + grp_.reads; }

 private:
  struct Entry {
    bool found = false;
    Person person;
    long father = 0, mother = 0, grp = 0;
    std::array<long, 3> spouse{};
    std::array<std::string, 3> marriageDate;
  };
  const Entry& Load(long ped) const;
  // The children of the person's group record: people in use, each once.
  std::vector<long> Children(const Entry& entry, long ped) const;

  mutable frame::RecordFile ped_, grp_;
  mutable std::unordered_map<long, Entry> entries_;
  long pedLimit_ = 0, grpLimit_ = 0, grpMaximum_ = 0, caption_ = 0;
  std::string name_;
};

// Opens the database of base path `base` on this machine's files.
std::unique_ptr<DatabaseTree> OpenDatabaseTree(const std::string& base);

}  // namespace chart
