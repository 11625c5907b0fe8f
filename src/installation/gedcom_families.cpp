// Linking people through their families.
#include "installation/gedcom_families.h"

#include <array>
#include <map>
#include <unordered_set>

#include "frame/records.h"

namespace installation {

namespace {

constexpr int kSpouses = 3;

}  // namespace

FamilyMembers ReadFamilyMembers(const GedcomRecord& record, ImportReport& report) {
  const GedcomNode& root = record.Root();
  FamilyMembers family;
  family.xref = std::string(root.xref);
  family.line = root.line;
  record.ForEachChild(root, [&](const GedcomNode& node) {
    const bool husband = node.tag == "HUSB", wife = node.tag == "WIFE";
    if (husband || wife) {
      Member& member = husband ? family.husband : family.wife;
      if (member.xref.empty()) {
        member = {node.value, node.line};
      } else {
        report.Add(Finding::Families, {"FAM", family.xref, node.line},
                   "a second " + node.tag + " " + Excerpt(node.value) + " left out");
      }
    } else if (node.tag == "CHIL") {
      if (node.value.empty()) {
        report.Add(Finding::Families, {"FAM", family.xref, node.line}, "CHIL without a cross-reference; left out");
      } else {
        family.children.push_back({node.value, node.line});
      }
    }
  });
  return family;
}

XrefIndex::XrefIndex(const std::vector<std::string_view>& xrefs, std::vector<bool>& givenBefore) {
  for (std::size_t i = 0; i < xrefs.size(); ++i)
    if (!xrefs[i].empty()) entries_.emplace_back(xrefs[i], static_cast<int>(i));
  std::stable_sort(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  givenBefore.assign(xrefs.size(), false);
  for (std::size_t k = 1; k < entries_.size(); ++k)
    if (entries_[k].first == entries_[k - 1].first) givenBefore[static_cast<std::size_t>(entries_[k].second)] = true;
}

int XrefIndex::Find(std::string_view xref) const {
  const auto it = std::lower_bound(entries_.begin(), entries_.end(), xref,
                                   [](const auto& entry, std::string_view key) { return entry.first < key; });
  return it != entries_.end() && it->first == xref ? it->second : -1;
}

Lists::Lists(std::size_t owners, const std::vector<std::pair<int, int>>& pairs) : start_(owners + 1, 0) {
  for (const auto& [owner, item] : pairs) ++start_[static_cast<std::size_t>(owner) + 1];
  for (std::size_t k = 1; k < start_.size(); ++k) start_[k] += start_[k - 1];
  items_.resize(pairs.size());
  std::vector<std::uint32_t> next(start_.begin(), start_.end() - 1);
  for (const auto& [owner, item] : pairs) items_[next[static_cast<std::size_t>(owner)]++] = item;
}

namespace {

class Linker {
 public:
  Linker(std::vector<Person>& people, std::vector<FamilyMembers>& families, ImportResult& result,
         const FamilyFieldsOf& fieldsOf)
      : people_(people), families_(families), result_(result), report_(result.report), fieldsOf_(fieldsOf) {}

  long Run() {
    NumberPeople();
    IndexFamilies();
    LinkFamilies();
    // The families are linked by number from here on.
    personByXref_ = {};
    familyByXref_ = {};
    links_.reserve(imported_);
    for (const std::size_t i : personOfPed_) Link(i);
    // Only the families as spouse are read from here on.
    childIn_ = {};
    children_ = {};
    std::vector<std::uint8_t>().swap(childBirth_);
    BreakCycles();
    WriteRecords();
    long linked = 0;
    for (std::size_t f = 0; f < families_.size(); ++f) linked += familyImported_[f];
    return linked;
  }

 private:
  // At most N items in place: a person's links take no room of their own.
  template <class T, std::size_t N>
  struct Few {
    std::array<T, N> items{};
    std::uint8_t count = 0;
    std::size_t size() const { return count; }
    bool empty() const { return count == 0; }
    T* begin() { return items.data(); }
    T* end() { return items.data() + count; }
    const T* begin() const { return items.data(); }
    const T* end() const { return items.data() + count; }
    const T& operator[](std::size_t k) const { return items[k]; }
    const T& front() const { return items[0]; }
    void push_back(T item) { items[count++] = item; }
    void erase(T* from, T* to) {
      std::move(to, end(), from);
      count = static_cast<std::uint8_t>(count - (to - from));
    }
  };
  struct Links {
    int self = 0;
    std::int16_t father = 0, mother = 0;
    Few<std::int16_t, kSpouses> spouses;
    Few<int, kSpouses> marriages;  // the family of each spouse
    Few<std::int16_t, frame::GroupRecord::kChildCount> children;
  };

  GedcomPlace Indi(const Person& person, long line = 0) const {
    return {"INDI", person.xref, line > 0 ? line : person.line};
  }
  GedcomPlace Fam(const FamilyMembers& family, long line = 0) const {
    return {"FAM", family.xref, line > 0 ? line : family.line};
  }

  void NumberPeople() {
    for (std::size_t i = 0; i < people_.size(); ++i)
      if (people_[i].ped > 0) personOfPed_.push_back(i);
    imported_ = personOfPed_.size();
    std::vector<std::string_view> xrefs;
    xrefs.reserve(people_.size());
    for (const Person& person : people_) xrefs.push_back(person.xref);
    std::vector<bool> givenBefore;
    personByXref_ = XrefIndex(xrefs, givenBefore);
    for (std::size_t i = 0; i < people_.size(); ++i) {
      const Person& person = people_[i];
      if (person.ped == 0) continue;  // what was left out is said once
      if (person.xref.empty()) {
        report_.Add(Finding::Families, Indi(person), "no cross-reference (@...@): imported, but no family can name this person");
        continue;
      }
      if (givenBefore[i])
        report_.Add(Finding::Families, Indi(person), "cross-reference " + Excerpt(person.xref) + " given twice; links go to the first");
    }
  }

  void IndexFamilies() {
    std::vector<std::string_view> xrefs;
    xrefs.reserve(families_.size());
    for (const FamilyMembers& family : families_) xrefs.push_back(family.xref);  // without one it is usable still
    std::vector<bool> givenBefore;
    familyByXref_ = XrefIndex(xrefs, givenBefore);
    for (std::size_t i = 0; i < families_.size(); ++i)
      if (givenBefore[i])
        report_.Add(Finding::Families, Fam(families_[i]),
                    "cross-reference " + Excerpt(families_[i].xref) + " given twice; links go to the first");
  }

  // The person a family names, or -1 (reported when it does not exist).
  int Resolve(const FamilyMembers& family, const Member& member, std::string_view role) {
    if (member.xref.empty() || member.xref == kVoid) return -1;
    const int found = personByXref_.Find(member.xref);
    if (found < 0) {
      report_.Add(Finding::Families, Fam(family, member.line), std::string(role) + " " + Excerpt(member.xref) + ": no such individual");
      return -1;
    }
    return found;
  }

  // Each person's families as spouse and as child, from the families themselves.
  void LinkFamilies() {
    std::vector<std::pair<int, int>> spouseIn, childIn, children;  // (owner, item)
    husband_.assign(families_.size(), -1);
    wife_.assign(families_.size(), -1);
    familyImported_.assign(families_.size(), 0);
    std::map<std::pair<int, int>, int> coupleFamily;  // the first family of each husband and wife
    for (std::size_t f = 0; f < families_.size(); ++f) {
      const FamilyMembers& family = families_[f];
      husband_[f] = Resolve(family, family.husband, "HUSB");
      wife_[f] = Resolve(family, family.wife, "WIFE");
      familyImported_[f] = Ped(husband_[f]) > 0 || Ped(wife_[f]) > 0;
      if (husband_[f] >= 0 && husband_[f] == wife_[f]) {
        report_.Add(Finding::Families, Fam(family, family.wife.line), "the same individual as HUSB and WIFE; WIFE left out");
        wife_[f] = -1;
      }
      for (const int partner : {husband_[f], wife_[f]})
        if (partner >= 0) spouseIn.emplace_back(partner, static_cast<int>(f));
      if (husband_[f] >= 0 && wife_[f] >= 0) {
        const auto [it, isNew] = coupleFamily.emplace(std::pair{husband_[f], wife_[f]}, static_cast<int>(f));
        if (!isNew)
          report_.Add(Finding::Families, Fam(family), "the same couple as family " +
                                       Excerpt(families_[static_cast<std::size_t>(it->second)].xref) +
                                       "; each family is a spouse entry of its own");
      }
      std::unordered_set<int> seen;
      for (const Member& child : family.children) {
        const int c = Resolve(family, child, "CHIL");
        if (c < 0) continue;
        if (!seen.insert(c).second) {
          report_.Add(Finding::Families, Fam(family, child.line), "CHIL " + Excerpt(child.xref) + " given twice; once is kept");
          continue;
        }
        children.emplace_back(static_cast<int>(f), c);
        familyImported_[f] |= Ped(c) > 0;
        childIn.emplace_back(c, static_cast<int>(f));
      }
    }
    spouseIn_ = Lists(people_.size(), spouseIn);
    childIn_ = Lists(people_.size(), childIn);
    children_ = Lists(families_.size(), children);
    // The members are linked by number from here on.
    for (FamilyMembers& family : families_) std::vector<Member>().swap(family.children);
    childBirth_.assign(childIn_.Size(), 1);
    // The person's own FAMS and FAMC lines give the order; families they name
    // that do not name them back are reported.
    for (std::size_t i = 0; i < people_.size(); ++i) {
      Order(people_[i], false, spouseIn_.Of(i), "FAMS", "does not name this person as HUSB or WIFE", nullptr);
      Order(people_[i], true, childIn_.Of(i), "FAMC", "does not name this person as CHIL",
            childBirth_.data() + childIn_.Start(i));
      // The person's own links have done their work.
      std::vector<FamilyLink>().swap(people_[i].families);
    }
  }

  // Puts `families` in the order of the person's own links to them; sets
  // `birth` (when given) for each family in that order: whether it is a
  // birth family (PEDI birth, or none given).
  void Order(const Person& person, bool asChild, std::span<int> families, std::string_view tag,
             std::string_view notNamed, std::uint8_t* birth) {
    // Most people have a family or two: a look along them is quicker than a hash set.
    const bool few = families.size() <= 8;
    std::unordered_set<int> named, placed;
    if (!few) named.insert(families.begin(), families.end());
    std::vector<int> ordered;
    std::vector<std::uint8_t> births;
    auto isNamed = [&](int f) {
      return few ? std::find(families.begin(), families.end(), f) != families.end() : named.contains(f);
    };
    auto place = [&](int f) {
      return few ? std::find(ordered.begin(), ordered.end(), f) == ordered.end() : placed.insert(f).second;
    };
    for (const FamilyLink& link : person.families) {
      if (link.asChild != asChild || link.xref == kVoid) continue;
      const int found = familyByXref_.Find(link.xref);
      if (found < 0) {
        report_.Add(Finding::Families, Indi(person, link.line), std::string(tag) + " " + Excerpt(link.xref) + ": no such family");
        continue;
      }
      if (!isNamed(found)) {
        report_.Add(Finding::Families, Indi(person, link.line), std::string(tag) + " " + Excerpt(link.xref) + ": the family " +
                                                 std::string(notNamed) + "; link left out");
        continue;
      }
      if (place(found)) ordered.push_back(found), births.push_back(link.birth);
    }
    for (const int f : families)
      if (place(f)) ordered.push_back(f), births.push_back(1);
    // The same families, each once: only their order changes.
    std::copy(ordered.begin(), ordered.end(), families.begin());
    if (birth) std::copy(births.begin(), births.end(), birth);
  }

  // The PED number of person index `i`, 0 when not imported.
  std::int16_t Ped(int i) const {
    return i >= 0 ? static_cast<std::int16_t>(people_[static_cast<std::size_t>(i)].ped) : 0;
  }

  // The PED number of a family member, reporting one beyond the limit.
  std::int16_t Linked(int i, const GedcomPlace& where, std::string_view role) {
    if (i < 0) return 0;
    const std::int16_t ped = Ped(i);
    if (ped == 0)
      report_.Add(Finding::LeftOut, where, std::string(role) + " " + Excerpt(people_[static_cast<std::size_t>(i)].xref) +
                             " was not imported; link left out");
    return ped;
  }

  // Parents, spouses with their marriages, and children of person `i`.
  void Link(std::size_t i) {
    Links& links = links_.emplace_back();
    const Person& person = people_[i];
    const int self = static_cast<int>(i);
    links.self = self;
    // Parents: the birth family (PEDI birth or none), else the first.
    int parents = -1;
    const std::span<const int> childIn = std::as_const(childIn_).Of(i);
    for (std::size_t k = 0; k < childIn.size(); ++k) {
      if (childBirth_[childIn_.Start(i) + k]) {
        parents = childIn[k];
        break;
      }
    }
    if (parents < 0 && !childIn.empty()) parents = childIn.front();
    if (parents >= 0) {
      links.father = Linked(husband_[static_cast<std::size_t>(parents)], Indi(person), "father");
      links.mother = Linked(wife_[static_cast<std::size_t>(parents)], Indi(person), "mother");
      // The record has one father and one mother: other families with another
      // parent are named.
      std::vector<std::string> others;
      const auto p = static_cast<std::size_t>(parents);
      auto another = [&](int parent) { return parent >= 0 && parent != husband_[p] && parent != wife_[p]; };
      for (const int f : childIn) {
        const auto fs = static_cast<std::size_t>(f);
        if (another(husband_[fs]) || another(wife_[fs])) others.push_back(Excerpt(families_[fs].xref));
      }
      if (!others.empty())
        report_.Add(Finding::Families, Indi(person), "a child of several families: father and mother from family " +
                                      Excerpt(families_[static_cast<std::size_t>(parents)].xref) + "; " +
                                      Listed(others) + " keep" + (others.size() > 1 ? "" : "s") +
                                      " the person in the parents' child lists only");
    }
    // Spouses, up to three, in the order of the person's families.
    for (const int f : std::as_const(spouseIn_).Of(i)) {
      const auto fs = static_cast<std::size_t>(f);
      const int partner = husband_[fs] == self ? wife_[fs] : husband_[fs];
      if (partner < 0) continue;
      const std::int16_t ped = Linked(partner, Fam(families_[fs]), "spouse");
      if (ped == 0) continue;
      // Each family is a spouse entry of its own, the same partner's too.
      if (links.spouses.size() == kSpouses) {
        report_.Add(Finding::Families, Indi(person), "spouse " + people_[static_cast<std::size_t>(partner)].xref + " of family " +
                                      families_[fs].xref + " is a fourth or later spouse; left out");
        continue;
      }
      links.spouses.push_back(ped);
      links.marriages.push_back(f);
    }
    // Children over all marriages, at most twenty.
    for (const int f : std::as_const(spouseIn_).Of(i)) {
      for (const int c : std::as_const(children_).Of(static_cast<std::size_t>(f))) {
        if (c == self) {
          report_.Add(Finding::Families, Indi(person), "named as his or her own child in family " +
                                        Excerpt(families_[static_cast<std::size_t>(f)].xref) + "; left out");
          continue;
        }
        const std::int16_t ped = Linked(c, Fam(families_[static_cast<std::size_t>(f)]), "child");
        if (ped == 0 || std::find(links.children.begin(), links.children.end(), ped) != links.children.end()) continue;
        if (links.children.size() == frame::GroupRecord::kChildCount) {
          report_.Add(Finding::Families, Indi(person), "child " + Excerpt(people_[static_cast<std::size_t>(c)].xref) +
                                        " is a 21st or later child; left out of the child list");
          continue;
        }
        links.children.push_back(ped);
      }
    }
  }

  // A person who is his or her own ancestor: the parent link that closes the
  // circle is left out, and the child leaves that parent's child list.
  void BreakCycles() {
    std::vector<std::uint8_t> state(imported_, 0);  // 0 new, 1 on the path, 2 done
    struct Step {
      std::size_t person;
      int edge;
    };
    std::vector<Step> path;
    for (std::size_t start = 0; start < imported_; ++start) {
      if (state[start] != 0) continue;
      path.push_back({start, 0});
      state[start] = 1;
      while (!path.empty()) {
        Step& step = path.back();
        if (step.edge == 2) {
          state[step.person] = 2;
          path.pop_back();
          continue;
        }
        Links& links = links_[step.person];
        std::int16_t& parent = step.edge++ == 0 ? links.father : links.mother;
        if (parent <= 0) continue;
        const auto p = static_cast<std::size_t>(parent - 1);
        if (state[p] == 1) {
          report_.Add(Finding::Families, Indi(people_[personOfPed_[step.person]]),
                      "is his or her own ancestor through " + Excerpt(people_[personOfPed_[p]].xref) +
                                                      "; that parent link is left out");
          auto& list = links_[p].children;
          list.erase(std::remove(list.begin(), list.end(), static_cast<std::int16_t>(step.person + 1)), list.end());
          parent = 0;
        } else if (state[p] == 0) {
          state[p] = 1;
          path.push_back({p, 0});
        }
      }
    }
  }

  // The links into the records written as the people were read: parents,
  // spouses with their marriages, children, the first marriage's place and
  // sealing.
  void WriteRecords() {
    for (std::size_t i = 0; i < imported_; ++i) {
      const Links& links = links_[i];
      char* bytes = result_.ped.data() + i * frame::kPedLength;
      frame::PersonRecord record = frame::DecodePerson({bytes, bytes + frame::kPedLength});
      record.father = links.father;
      record.mother = links.mother;
      for (std::size_t k = 0; k < links.spouses.size(); ++k) {
        record.spouse[k] = links.spouses[k];
        record.MarriageDate(static_cast<int>(k) + 1) = fieldsOf_(links.marriages[k]).marriageDate;
      }
      const std::vector<std::uint8_t> encoded = frame::EncodePerson(record);
      std::copy(encoded.begin(), encoded.end(), bytes);
      if (record.grp > 1)
        LinkGroup(people_[personOfPed_[i]], links, result_.grp.data() + (record.grp - 1) * frame::kGrpLength);
    }
  }

  // The GRP record at `bytes`: the first marriage's place and sealing, and the children.
  void LinkGroup(const Person& person, const Links& links, char* bytes) {
    frame::GroupRecord group =
        frame::DecodeGroupFile({bytes, bytes + frame::kGrpLength}, result_.grpRecords).group;
    const std::span<const int> families = std::as_const(spouseIn_).Of(static_cast<std::size_t>(links.self));
    const int first = !links.marriages.empty() ? links.marriages.front() : !families.empty() ? families.front() : -1;
    if (first >= 0) {
      const FamilyFields& family = fieldsOf_(first);
      group.marriagePlace1 = family.place1;
      group.marriagePlace2 = family.place2;
      group.marriagePlace3 = family.place3;
      group.grpDate3 = family.sealingDate;
      group.grpField3 = family.sealingTemple;
    }
    // The GRP record holds one marriage place and one sealing to spouse: the others are reported.
    for (std::size_t k = 0; k < links.marriages.size(); ++k) {
      if (links.marriages[k] == first) continue;
      const FamilyMembers& family = families_[static_cast<std::size_t>(links.marriages[k])];
      const FamilyFields& fields = fieldsOf_(links.marriages[k]);
      const std::string of = " of family " + Excerpt(family.xref) + " (spouse " + std::to_string(k + 1) + ") left out: ";
      if (fields.hasPlace)
        report_.Add(Finding::Places, Indi(person), "marriage place " + Quoted(fields.place) + of +
                                                       "the GRP record holds the first marriage's place only");
      if (fields.sealed)
        report_.Add(Finding::Events, Indi(person),
                    "sealing to spouse (SLGS)" + of + "the GRP record holds the first marriage's only");
    }
    for (std::size_t k = 0; k < links.children.size(); ++k) group.Child(static_cast<int>(k) + 1) = links.children[k];
    const std::vector<std::uint8_t> encoded = frame::EncodeGroup(group);
    std::copy(encoded.begin(), encoded.end(), bytes);
  }

  std::vector<Person>& people_;
  std::vector<FamilyMembers>& families_;
  ImportResult& result_;
  ImportReport& report_;
  const FamilyFieldsOf& fieldsOf_;
  std::size_t imported_ = 0;
  std::vector<std::size_t> personOfPed_;  // the person of each PED number, less one
  std::vector<std::uint8_t> familyImported_;  // whether each family has a member imported
  XrefIndex personByXref_, familyByXref_;
  Lists spouseIn_, childIn_, children_;
  std::vector<std::uint8_t> childBirth_;  // whether each family of childIn_ is a birth family
  std::vector<int> husband_, wife_;
  std::vector<Links> links_;
};


}  // namespace

long LinkFamilies(std::vector<Person>& people, std::vector<FamilyMembers>& families, ImportResult& result,
                  const FamilyFieldsOf& fieldsOf) {
  return Linker(people, families, result, fieldsOf).Run();
}

}  // namespace installation
