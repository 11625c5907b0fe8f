// A large GEDCOM file for the import benchmark (bench/import_run.sh), shaped
// like an export of a real program: people with names and surnames, birth,
// christening, death and burial, places, source citations and notes;
// families with their marriage and children; the sources.
//   qz7-bench-gedcom [--scripts] PEOPLE FILE.ged
// --scripts gives every fifth person a Cyrillic, Greek or Chinese name or
// place, which code page 437 lacks.
#include <cstdio>
#include <fstream>
#include <string>

namespace {

const char* const kLatinSurnames[] = {"Marrowby", "Quennell", "Featherstone", "Lindqvist", "Ashdown",
                                      "Brennan",  "Castell",  "Dunmore",      "Everleigh", "Fairholt"};
const char* const kScriptSurnames[] = {"\u0417\u044b\u043a\u043e\u0432",
                                       "\u03a4\u03c3\u03b1\u03ba\u03af\u03c1\u03b7\u03c2", "\u738b",
                                       "\u041f\u0435\u0442\u0440\u043e\u0432\u0430"};
const char* const kGiven[] = {"John", "Mary", "William", "Elizabeth", "Thomas", "Anne", "George", "Sarah"};
const char* const kPlaces[] = {"Springfield, Greene, Illinois, USA", "Little Snoring, Norfolk, England",
                               "Versailles, Yvelines, Ile-de-France, France", "Boston, Suffolk, Massachusetts, USA"};
const char* const kScriptPlaces[] = {"\u041c\u043e\u0441\u043a\u0432\u0430, \u0420\u043e\u0441\u0441\u0438\u044f",
                                     "\u0391\u03b8\u03ae\u03bd\u03b1, \u0395\u03bb\u03bb\u03ac\u03b4\u03b1"};
const char* const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

std::string Date(long seed, long year) {
  return std::to_string(1 + seed % 28) + " " + kMonths[seed % 12] + " " + std::to_string(year);
}

// An event; a source citation where `source` is above 0.
void Event(std::string& out, const char* tag, const std::string& date, const std::string& place, long source) {
  out += "1 ";
  out += tag;
  out += "\n2 DATE " + date + "\n2 PLAC " + place + "\n";
  if (source > 0)
    out += "2 SOUR @S" + std::to_string(source) + "@\n3 PAGE p. " + std::to_string(source * 7 % 400 + 1) + "\n";
}

}  // namespace

int main(int argc, char** argv) {
  int arg = 1;
  const bool scripts = argc > 1 && std::string(argv[1]) == "--scripts";
  if (scripts) ++arg;
  if (argc - arg != 2) {
    std::fprintf(stderr, "usage: %s [--scripts] PEOPLE FILE.ged\n", argv[0]);
    return 1;
  }
  const long people = std::stol(argv[arg]);
  std::string out = "0 HEAD\n1 SOUR BENCH\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n1 CHAR UTF-8\n";
  // Families of three: a husband, a wife, and a child who is the husband of the next family.
  const long families = people / 3;
  for (long i = 1; i <= people; ++i) {
    const long f = (i - 1) / 3, role = (i - 1) % 3;
    const bool script = scripts && i % 5 == 0;
    const std::string surname = script ? kScriptSurnames[i % 4] : kLatinSurnames[i % 10];
    const std::string given = std::string(kGiven[i % 8]) + " " + kGiven[(i / 8) % 8];
    const std::string place = script ? kScriptPlaces[i % 2] : kPlaces[i % 4];
    const long year = 1600 + i % 300;
    out += "0 @I" + std::to_string(i) + "@ INDI\n1 NAME " + given + " /" + surname + "/\n2 SURN " + surname + "\n";
    out += role == 1 ? "1 SEX F\n" : "1 SEX M\n";
    Event(out, "BIRT", Date(i, year), place, i % 97 + 1);
    out += "1 CHR\n2 DATE " + Date(i + 3, year) + "\n";
    Event(out, "DEAT", "ABT " + std::to_string(year + 60), place, 0);
    if (i % 4 == 0) Event(out, "BURI", Date(i + 5, year + 60), place, 0);
    if (i % 8 == 0) out += "1 RESI\n2 ADDR 12 Elm Street\n3 CONT Springfield\n2 PHON 555-0100\n";
    if (i % 3 == 0) out += "1 NOTE In the parish register; hard to\n2 CONC  read.\n2 CONT A second line.\n";
    if (role != 2 && f < families) out += "1 FAMS @F" + std::to_string(f) + "@\n";
    if (role == 0 && f > 0 && f <= families) out += "1 FAMC @F" + std::to_string(f - 1) + "@\n";
    if (role == 2 && f < families) out += "1 FAMC @F" + std::to_string(f) + "@\n";
  }
  for (long f = 0; f < families; ++f) {
    const std::string husband = std::to_string(3 * f + 1), wife = std::to_string(3 * f + 2);
    out += "0 @F" + std::to_string(f) + "@ FAM\n1 HUSB @I" + husband + "@\n1 WIFE @I" + wife + "@\n";
    out += "1 CHIL @I" + std::to_string(3 * f + 3) + "@\n";
    if (3 * f + 4 <= people) out += "1 CHIL @I" + std::to_string(3 * f + 4) + "@\n";
    Event(out, "MARR", Date(f, 1625 + f % 300), kPlaces[f % 4], f % 71 + 1);
    out += "1 CHAN\n2 DATE " + Date(f, 2021) + "\n";
  }
  for (long s = 1; s <= 100; ++s)
    out += "0 @S" + std::to_string(s) + "@ SOUR\n1 TITL Parish register " + std::to_string(s) + "\n1 AUTH Clerk\n";
  out += "0 TRLR\n";
  std::ofstream file(argv[arg + 1], std::ios::binary | std::ios::trunc);
  file << out;
  file.close();
  if (!file) {
    std::fprintf(stderr, "cannot write %s\n", argv[arg + 1]);
    return 1;
  }
  std::printf("%s: %ld people, %zu bytes\n", argv[arg + 1], people, out.size());
  return 0;
}
