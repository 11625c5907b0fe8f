// A large installation for the whole-program benchmarks: the sample's
// configuration and printer codes around a database of 30,000 people.
//   qz7-bench-database SAMPLE-SOURCE DIRECTORY
// Person k has the parents 2k and 2k+1 (folded into the database), so every
// pedigree chart is full; three spouses; and a group record (k + 1) whose
// twenty children are 20k-18 to 20k+1, so person 1 has every other person
// as a descendant within a few generations.
#include <cstdio>
#include <exception>
#include <string>

#include "installation/installation_writer.h"
#include "installation/sample_source.h"
#include "platform/clock.h"

namespace {

constexpr long kPeople = 30000;

std::int16_t Folded(long n) { return static_cast<std::int16_t>((n - 1) % kPeople + 1); }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SAMPLE-SOURCE DIRECTORY\n", argv[0]);
    return 1;
  }
  try {
    installation::InstallationContent content = installation::ReadSampleSource(argv[1]);
    content.persons.clear();
    content.groups.clear();
    content.groups.push_back(frame::GroupFileRecord{});  // GRP record 1 is not used
    for (long k = 1; k <= kPeople; ++k) {
      frame::PersonRecord p = frame::BlankPerson();
      p.inUse = true;
      p.inUseByte = 1;
      p.ownPedNumber = static_cast<std::int16_t>(k);
      p.sex = k % 2 == 0 ? "M" : "F";
      p.firstName = "First" + std::to_string(k);
      p.middleName = "Middle";
      p.lastName = "Lastname" + std::to_string(k % 97);
      p.birthDate = "0" + std::to_string(1 + k % 9) + "-1" + std::to_string(k % 10) + "-1850";
      p.birthPlace3 = "Springfield";
      p.marriageDate1 = p.marriageDate2 = p.marriageDate3 = "06-07-1875";
      p.deathDate = "11-12-1920";
      p.deathPlace3 = "Shelbyville";
      p.father = Folded(2 * k);
      p.mother = Folded(2 * k + 1);
      p.spouse = {Folded(k + 1), Folded(k + 2), Folded(k + 3)};
      p.grp = static_cast<std::int16_t>(k + 1);
      p.chartNumber = static_cast<std::int16_t>(k % 1000);
      content.persons.push_back(p);

      frame::GroupFileRecord family;
      family.kind = 'G';
      family.group = frame::BlankGroup();
      for (int c = 1; c <= frame::GroupRecord::kChildCount; ++c) {
        const long child = 20 * k - 20 + c + 1;
        family.group.Child(c) = static_cast<std::int16_t>(child <= kPeople ? child : 0);
      }
      content.groups.push_back(family);
    }
    content.dbi[18] = std::to_string(kPeople);
    content.dbi[19] = std::to_string(kPeople + 1);
    content.proginfo[97] = "N";  // one copy, not asked
    content.proginfo[98] = "Y";  // the spouse of No. 1 on every chart
    platform::SystemClock clock;
    installation::WriteInstallation(content, argv[2], clock.Date());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
    return 1;
  }
  return 0;
}
