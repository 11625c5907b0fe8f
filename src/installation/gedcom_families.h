// The links between people: who is whose father, mother, spouse and child,
// from the GEDCOM families (HUSB, WIFE, CHIL) and the people's own FAMS and
// FAMC lines, written into the PED and GRP records of the people imported.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "installation/gedcom_import.h"
#include "installation/gedcom_parser.h"
#include "installation/gedcom_report.h"

namespace installation {

// The pointer GEDCOM 7 writes for "nobody".
inline constexpr std::string_view kVoid = "@VOID@";

// A person's FAMS or FAMC line.
struct FamilyLink {
  std::string xref;
  std::int32_t line = 0;
  bool asChild = false;  // FAMC
  bool birth = true;     // PEDI birth, or none given
};

// What the linking keeps of a person.
struct Person {
  std::string xref;
  long line = 0;
  std::int32_t ped = 0;              // the PED number, 0 for a person not imported
  std::vector<FamilyLink> families;  // in the order of the file
};

struct Member {
  std::string xref;
  long line = 0;
};

// A family's members as the FAM record names them.
struct FamilyMembers {
  std::string xref;
  long line = 0;
  Member husband, wife;
  std::vector<Member> children;
};

// The members of a FAM record; a second HUSB or WIFE and a CHIL without a
// cross-reference are reported and left out.
FamilyMembers ReadFamilyMembers(const GedcomRecord& record, ImportReport& report);

// A family's own fields, as the PED and GRP records of a spouse take them.
struct FamilyFields {
  std::string marriageDate, place1, place2, place3, sealingDate, sealingTemple;
  bool hasPlace = false, sealed = false;  // a marriage place, a sealing to spouse given
  std::string place;                      // the place as written
};
// The fields of family number `f`, asked for by each spouse (what they report is reported once).
using FamilyFieldsOf = std::function<const FamilyFields&(int f)>;

// Links the people imported (a `ped` above 0; their PED records stand in
// `result.ped` in PED order and their GRP records in `result.grp`): parents,
// spouses with their marriages, children, the first marriage's place and
// sealing. What cannot be linked is reported. Returns the number of families
// with a member imported.
long LinkFamilies(std::vector<Person>& people, std::vector<FamilyMembers>& families, ImportResult& result,
                  const FamilyFieldsOf& fieldsOf);

// Records by their cross-references, in a sorted array (a large file has
// many): the first record of a cross-reference given twice is the one found.
class XrefIndex {
 public:
  // The cross-reference of each record, "" for none; `givenBefore[i]` is set
  // for a record whose cross-reference an earlier record has.
  XrefIndex(const std::vector<std::string_view>& xrefs, std::vector<bool>& givenBefore);
  XrefIndex() = default;
  // The record of `xref`, or -1.
  int Find(std::string_view xref) const;

 private:
  std::vector<std::pair<std::string_view, int>> entries_;
};

// A list of numbers for each of many owners, all in one array: a person's
// families, a family's children.
class Lists {
 public:
  // From (owner, item) pairs, the items of each owner in the order given.
  Lists(std::size_t owners, const std::vector<std::pair<int, int>>& pairs);
  Lists() = default;
  std::span<int> Of(std::size_t owner) { return {items_.data() + start_[owner], items_.data() + start_[owner + 1]}; }
  std::span<const int> Of(std::size_t owner) const {
    return {items_.data() + start_[owner], items_.data() + start_[owner + 1]};
  }
  // Where the items of `owner` begin among all items.
  std::size_t Start(std::size_t owner) const { return start_[owner]; }
  std::size_t Size() const { return items_.size(); }

 private:
  std::vector<std::uint32_t> start_;
  std::vector<int> items_;
};

}  // namespace installation
