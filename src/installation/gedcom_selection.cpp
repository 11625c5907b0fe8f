// Choosing the people nearest one person.
#include "installation/gedcom_selection.h"

#include <stdexcept>

#include "installation/gedcom_families.h"
#include "installation/gedcom_parser.h"

namespace installation {

namespace {

// The links of a file as numbers: only what the choice needs.
struct Kinship {
  std::vector<std::string_view> xrefs;  // of each INDI record, into the text
  XrefIndex people;                     // the INDI records by their cross-references
  std::string home;                     // the header's _HOME or _ROOT pointer
  std::vector<int> husband, wife;       // of each family, -1 for none
  Lists childIn, spouseIn, children;
};

Kinship ReadKinship(std::string_view text) {
  Kinship kin;
  ImportReport scratch;  // the import's own pass reports what the lines hold
  GedcomParser parser(text, scratch);
  GedcomRecord record;
  struct Named {
    int family;
    char role;  // 'H', 'W' or 'C'
    std::string xref;
  };
  std::vector<Named> members;
  int families = 0;
  while (parser.Next(record)) {
    const GedcomNode& root = record.Root();
    if (root.tag == "INDI") {
      kin.xrefs.push_back(root.xref);
    } else if (root.tag == "FAM") {
      record.ForEachChild(root, [&](const GedcomNode& node) {
        if ((node.tag == "HUSB" || node.tag == "WIFE" || node.tag == "CHIL") && node.value != kVoid)
          members.push_back({families, node.tag[0], node.value});
      });
      ++families;
    } else if (root.tag == "HEAD" && kin.home.empty()) {
      for (const GedcomNode& node : record.nodes)
        if ((node.tag == "_HOME" || node.tag == "_ROOT") && IsPointer(node.value)) {
          kin.home = node.value;
          break;
        }
    }
  }
  std::vector<bool> givenBefore;
  kin.people = XrefIndex(kin.xrefs, givenBefore);
  kin.husband.assign(static_cast<std::size_t>(families), -1);
  kin.wife.assign(static_cast<std::size_t>(families), -1);
  std::vector<std::pair<int, int>> childIn, spouseIn, children;
  for (const Named& member : members) {
    const int person = kin.people.Find(member.xref);
    if (person < 0) continue;
    const auto f = static_cast<std::size_t>(member.family);
    if (member.role == 'C') {
      childIn.emplace_back(person, member.family);
      children.emplace_back(member.family, person);
      continue;
    }
    int& spouse = member.role == 'H' ? kin.husband[f] : kin.wife[f];
    if (spouse >= 0) continue;  // a second HUSB or WIFE is left out
    spouse = person;
    spouseIn.emplace_back(person, member.family);
  }
  kin.childIn = Lists(kin.xrefs.size(), childIn);
  kin.spouseIn = Lists(kin.xrefs.size(), spouseIn);
  kin.children = Lists(static_cast<std::size_t>(families), children);
  return kin;
}

// "@I1@" for "I1" as well.
std::string Pointer(std::string xref) {
  if (!xref.starts_with('@')) xref = "@" + xref + "@";
  return xref;
}

}  // namespace

bool MustChoose(const ImportOptions& options, std::size_t indiRecords) {
  return !options.around.empty() || indiRecords > static_cast<std::size_t>(std::max(0L, options.maxPeople));
}

PeopleChoice ChoosePeople(std::string_view text, const ImportOptions& options) {
  const Kinship kin = ReadKinship(text);
  PeopleChoice choice;
  choice.inFile = static_cast<long>(kin.xrefs.size());
  const std::size_t room = static_cast<std::size_t>(std::max(0L, options.maxPeople));
  if (options.around.empty() && kin.xrefs.size() <= room) return choice;
  if (kin.xrefs.empty()) return choice;
  const XrefIndex& people = kin.people;
  int start = 0;
  std::string why = "the first INDI";
  if (!options.around.empty()) {
    start = people.Find(Pointer(options.around));
    if (start < 0) throw std::invalid_argument("--around " + options.around + ": the file has no INDI of that name");
    why = "given with --around";
  } else if (const int home = people.Find(kin.home); !kin.home.empty() && home >= 0) {
    start = home;
    why = "the file's home person";
  }

  choice.all = false;
  choice.chosen.assign(kin.xrefs.size(), false);
  std::vector<int> steps(kin.xrefs.size(), -1);
  std::vector<int> queue{start};
  steps[static_cast<std::size_t>(start)] = 0;
  bool full = false;
  std::vector<int> group;
  // The people of `group` not yet reached: all of them where they fit, else
  // as many as fit, in the family's order, and the database is full.
  auto take = [&](int step) {
    for (const int p : group) {
      if (p < 0 || steps[static_cast<std::size_t>(p)] >= 0) continue;
      if (queue.size() >= room) return full = true, void();
      steps[static_cast<std::size_t>(p)] = step;
      queue.push_back(p);
    }
  };
  for (std::size_t next = 0; next < queue.size() && !full; ++next) {
    const auto person = static_cast<std::size_t>(queue[next]);
    const int step = steps[person] + 1;
    if (options.generations >= 0 && step > options.generations) continue;
    // The parents of each family the person is a child of; the partner and
    // the children of each family the person is a spouse in.
    for (const int f : kin.childIn.Of(person)) {
      if (full) break;
      const auto fs = static_cast<std::size_t>(f);
      group = {kin.husband[fs], kin.wife[fs]};
      take(step);
    }
    for (const int f : kin.spouseIn.Of(person)) {
      if (full) break;
      const auto fs = static_cast<std::size_t>(f);
      group = {kin.husband[fs] == static_cast<int>(person) ? kin.wife[fs] : kin.husband[fs]};
      const std::span<const int> children = kin.children.Of(fs);
      group.insert(group.end(), children.begin(), children.end());
      take(step);
    }
  }
  for (const int p : queue) choice.chosen[static_cast<std::size_t>(p)] = true;
  choice.taken = static_cast<long>(queue.size());
  const long left = choice.inFile - choice.taken;
  choice.summary = std::to_string(choice.taken) + " of " + std::to_string(choice.inFile) + " people imported: ";
  choice.summary += options.generations >= 0 ? "those within " + std::to_string(options.generations) + " step" +
                                                   (options.generations == 1 ? "" : "s") + " of "
                                             : "those nearest ";
  choice.summary += "INDI " + Excerpt(kin.xrefs[static_cast<std::size_t>(start)]) + " (" + why + ")";
  if (full) choice.summary += ", as many as a database holds (" + std::to_string(room) + ")";
  choice.summary += "; " + std::to_string(left) + " left out";
  return choice;
}

}  // namespace installation
