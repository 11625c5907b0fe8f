// The mapping of GEDCOM individuals and families onto PED, GRP and ADR records.
#include "installation/gedcom_import.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <initializer_list>
#include <map>
#include <memory>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "frame/basic_text.h"
#include "installation/gedcom_date.h"
#include "installation/gedcom_encoding.h"
#include "installation/gedcom_families.h"
#include "installation/gedcom_letters.h"
#include "installation/gedcom_names.h"
#include "installation/gedcom_parser.h"
#include "installation/gedcom_places.h"
#include "installation/gedcom_not_kept.h"
#include "installation/gedcom_selection.h"
#include "platform/cp437.h"
#include "platform/error_output.h"

namespace installation {

namespace {

// Blank records in use, made once. Their texts stand at the field widths of
// the record layouts, the widths imported texts are cut to.
struct Blanks {
  frame::PersonRecord person = frame::BlankPerson();
  frame::GroupRecord group = frame::BlankGroup();
  frame::AddressRecord address = frame::BlankAddress();
};
const Blanks& Blank() {
  static const Blanks blanks;
  return blanks;
}
struct Fact {
  std::string date, place, placeForm;
  long dateLine = 0, placeLine = 0;
  PlaceSource placeFrom = PlaceSource::Plac;
  bool said = false;  // "DEAT Y": the event is known, its date may not be
};

// `line` is that of the ordinance itself, not of its date. `status` is what LdsDate writes when no
// readable date is given.
struct Ordinance {
  std::string date, temple, status;
  long line = 0;
};

// A person as read, before its fields are written.
struct Individual {
  Person links;
  ImportedName name;
  std::string eventsLeftOut;  // the report line of further events of a kind that has one field
  long nameLine = 0;
  char sex = ' ';
  Fact birth, death, christening, burial;
  // Most files have no LDS ordinances; they take room only where given.
  struct Ordinances {
    Ordinance baptism, endowment, sealingToParents;
  };
  std::unique_ptr<Ordinances> lds;
  std::string refn;
  long refnLine = 0;
  std::vector<std::string> address;
  std::string phone;
  long addressLine = 0;
};

// What a family holds beside its members.
struct FamilyFacts {
  Fact marriage;
  std::unique_ptr<Ordinance> sealingToSpouse;  // most files have none
};

std::string Lower(std::string_view text) {
  std::string out(text);
  // tolower is undefined for negative values, hence the cast.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// ---------------------------------------------------------------------------
// Reading the records.

// An event's date, place and whether it says "Y". A 7.0 date given as a
// phrase alone is read as "(phrase)"; without PLAC the place is taken from the
// event's address.
Fact ReadFact(const GedcomRecord& record, const GedcomNode& event) {
  Fact fact;
  const std::string said = Trim(event.value);
  fact.said = said == "Y" || said == "y";
  if (const GedcomNode* date = record.Child(event, "DATE")) {
    fact.date = date->value, fact.dateLine = date->line;
    if (Trim(fact.date).empty())
      if (const std::string phrase = Trim(record.ChildValue(*date, "PHRASE")); !phrase.empty())
        fact.date = "(" + phrase + ")";
  }
  if (const GedcomNode* place = record.Child(event, "PLAC")) {
    fact.place = place->value, fact.placeLine = place->line;
    fact.placeForm = record.ChildValue(*place, "FORM");
  } else if (const GedcomNode* addr = record.Child(event, "ADDR")) {
    const std::string city = Trim(record.ChildValue(*addr, "CITY")), state = Trim(record.ChildValue(*addr, "STAE")),
                      country = Trim(record.ChildValue(*addr, "CTRY"));
    fact.placeLine = addr->line;
    if (!(city + state + country).empty()) {
      fact.place = city + "\n" + state + "\n" + country;
      fact.placeFrom = PlaceSource::AddressParts;
    } else {
      fact.place = addr->value;
      fact.placeFrom = PlaceSource::AddressText;
    }
  }
  return fact;
}

Ordinance ReadOrdinance(const GedcomRecord& record, const GedcomNode& event) {
  Ordinance ordinance;
  ordinance.line = event.line;
  ordinance.date = Trim(record.ChildValue(event, "DATE"));
  ordinance.temple = Trim(record.ChildValue(event, "TEMP"));
  ordinance.status = Trim(record.ChildValue(event, "STAT"));
  return ordinance;
}

// The first event of a tag that says anything; else the first at all.
const GedcomNode* FirstEvent(const GedcomRecord& record, std::string_view tag) {
  // Some files give an event twice, once bare and once with details. With a bare BIRT followed by
  // one that has a DATE, the second is returned; with two bare ones, the first. Null when the tag
  // does not occur. The result points into the record.
  const GedcomNode* first = nullptr;
  const GedcomNode* telling = nullptr;
  record.ForEachChild(record.Root(), [&](const GedcomNode& node) {
    if (node.tag != tag) return;
    if (!first) first = &node;
    if (!telling && (record.Child(node, "DATE") || record.Child(node, "PLAC"))) telling = &node;
  });
  return telling ? telling : first;
}

// Whether an event says anything: a date or a place.
bool Telling(const GedcomRecord& record, const GedcomNode& event) {
  return record.Child(event, "DATE") || record.Child(event, "PLAC");
}

// "birth of line 9 and christening of line 27 left out: ...": the events
// beside `kept` that say something but have no field, for one report line;
// empty when there are none. `names` gives each tag's word.
std::string FurtherEvents(const GedcomRecord& record,
                          std::initializer_list<std::pair<std::string_view, const char*>> names,
                          std::initializer_list<const GedcomNode*> kept) {
  std::vector<std::string> left;
  record.ForEachChild(record.Root(), [&](const GedcomNode& node) {
    for (const auto& [tag, word] : names) {
      if (node.tag != tag) continue;
      if (std::find(kept.begin(), kept.end(), &node) == kept.end() && Telling(record, node))
        left.push_back(std::string(word) + " of line " + std::to_string(node.line));
      break;
    }
  });
  if (left.empty()) return {};
  return Listed(left) + " left out: a field holds one event, the first that gives a date or place";
}

// The lines of an address structure: the ADDR text, or its parts.
std::vector<std::string> AddressLines(const GedcomRecord& record, const GedcomNode& addr) {
  std::vector<std::string> lines;
  std::string_view text = addr.value;
  while (!text.empty()) {
    const auto end = std::min(text.find('\n'), text.size());
    if (std::string line = Trim(text.substr(0, end)); !line.empty()) lines.push_back(std::move(line));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  if (!lines.empty()) return lines;
  for (const char* tag : {"ADR1", "ADR2", "ADR3"})
    if (std::string line = Trim(record.ChildValue(addr, tag)); !line.empty()) lines.push_back(std::move(line));
  std::string town = Trim(record.ChildValue(addr, "CITY"));
  const std::string state = Trim(record.ChildValue(addr, "STAE"));
  const std::string post = Trim(record.ChildValue(addr, "POST"));
  if (!state.empty()) town += (town.empty() ? "" : ", ") + state;
  if (!post.empty()) town += (town.empty() ? "" : " ") + post;
  if (!town.empty()) lines.push_back(std::move(town));
  if (std::string country = Trim(record.ChildValue(addr, "CTRY")); !country.empty())
    lines.push_back(std::move(country));
  return lines;
}

void ReadAddress(const GedcomRecord& record, Individual& person) {
  const GedcomNode& root = record.Root();
  const GedcomNode* addr = record.Child(root, "ADDR");
  const GedcomNode* phone = record.Child(root, "PHON");
  // Otherwise the last residence that gives an address, and its phone.
  record.ForEachChild(root, [&](const GedcomNode& node) {
    if (node.tag != "RESI") return;
    const GedcomNode* residenceAddr = record.Child(node, "ADDR");
    const GedcomNode* residencePhone = record.Child(node, "PHON");
    if (!record.Child(root, "ADDR") && residenceAddr) {
      addr = residenceAddr;
      if (!record.Child(root, "PHON") && residencePhone) phone = residencePhone;
    }
    if (!phone && residencePhone) phone = residencePhone;
  });
  if (addr) {
    person.address = AddressLines(record, *addr);
    person.addressLine = addr->line;
  }
  if (phone) {
    person.phone = Trim(phone->value);
    if (!addr) person.addressLine = phone->line;
  }
}

// A tag of up to four letters as a number, for quick comparisons; 0 for a longer one.
constexpr std::uint32_t TagKey(std::string_view tag) {
  if (tag.size() > 4) return 0;
  std::uint32_t key = 0;
  for (const char c : tag) key = key << 8 | static_cast<unsigned char>(c);
  return key;
}

Individual ReadIndividual(const GedcomRecord& record) {
  const GedcomNode& root = record.Root();
  Individual person;
  person.links.xref = std::string(root.xref);
  person.links.line = root.line;
  // One walk over the person's lines: the first line of each tag, and of the
  // events the first that says anything (a date or a place).
  enum { kName, kSex, kBirth, kDeath, kChristening, kBaptism, kBurial, kBapl, kEndl, kSlgc, kRefn, kTags };
  static constexpr std::uint32_t kKeys[kTags] = {TagKey("NAME"), TagKey("SEX"),  TagKey("BIRT"), TagKey("DEAT"),
                                                 TagKey("CHR"),  TagKey("BAPM"), TagKey("BURI"), TagKey("BAPL"),
                                                 TagKey("ENDL"), TagKey("SLGC"), TagKey("REFN")};
  const GedcomNode* first[kTags] = {};
  const GedcomNode* telling[kTags] = {};
  int tellingCount = 0;  // events of the kinds below that say anything
  record.ForEachChild(root, [&](const GedcomNode& node) {
    const std::uint32_t key = TagKey(node.tag);
    if (key == TagKey("FAMC")) {
      const std::string pedi = Lower(Trim(record.ChildValue(node, "PEDI")));
      person.links.families.push_back(
          {node.value, static_cast<std::int32_t>(node.line), true, pedi.empty() || pedi == "birth"});
      return;
    }
    if (key == TagKey("FAMS")) {
      person.links.families.push_back({node.value, static_cast<std::int32_t>(node.line), false, true});
      return;
    }
    for (int k = 0; k < kTags; ++k) {
      if (key == 0 || key != kKeys[k]) continue;
      if (!first[k]) first[k] = &node;
      if (k >= kBirth && k <= kBurial && (record.Child(node, "DATE") || record.Child(node, "PLAC"))) {
        if (!telling[k]) telling[k] = &node;
        ++tellingCount;
      }
      break;
    }
  });
  auto event = [&](int k) { return telling[k] ? telling[k] : first[k]; };
  if (const GedcomNode* name = first[kName]) {
    person.name = ReadGedcomName(record, *name);
    person.nameLine = name->line;
  }
  if (first[kSex] && !first[kSex]->value.empty()) {
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(first[kSex]->value.front())));
    if (letter == 'M' || letter == 'F') person.sex = letter;
  }
  if (const GedcomNode* e = event(kBirth)) person.birth = ReadFact(record, *e);
  if (const GedcomNode* e = event(kDeath)) person.death = ReadFact(record, *e);
  const GedcomNode* christening = event(kChristening) ? event(kChristening) : event(kBaptism);
  if (christening) person.christening = ReadFact(record, *christening);
  if (const GedcomNode* e = event(kBurial)) person.burial = ReadFact(record, *e);
  // More telling events than the fields that take them: name the others.
  int kept = 0;
  for (const GedcomNode* e : {event(kBirth), event(kDeath), christening, event(kBurial)})
    kept += e && Telling(record, *e);
  if (tellingCount > kept) {
    person.eventsLeftOut = FurtherEvents(
        record, {{"BIRT", "birth"}, {"DEAT", "death"}, {"CHR", "christening"}, {"BAPM", "baptism"}, {"BURI", "burial"}},
        {event(kBirth), event(kDeath), christening, event(kBurial)});
  }
  if (first[kBapl] || first[kEndl] || first[kSlgc]) {
    person.lds = std::make_unique<Individual::Ordinances>();
    if (first[kBapl]) person.lds->baptism = ReadOrdinance(record, *first[kBapl]);
    if (first[kEndl]) person.lds->endowment = ReadOrdinance(record, *first[kEndl]);
    if (first[kSlgc]) person.lds->sealingToParents = ReadOrdinance(record, *first[kSlgc]);
  }
  if (const GedcomNode* refn = first[kRefn]) person.refn = Trim(refn->value), person.refnLine = refn->line;
  ReadAddress(record, person);
  return person;
}

FamilyFacts ReadFamilyFacts(const GedcomRecord& record, ImportReport& report) {
  const GedcomNode& root = record.Root();
  FamilyFacts family;
  if (const GedcomNode* event = FirstEvent(record, "MARR")) {
    family.marriage = ReadFact(record, *event);
    if (std::string left = FurtherEvents(record, {{"MARR", "marriage"}}, {event}); !left.empty())
      report.Add(Finding::Events, {"FAM", root.xref, root.line}, left);
  }
  if (const GedcomNode* event = record.Child(root, "SLGS"))
    family.sealingToSpouse = std::make_unique<Ordinance>(ReadOrdinance(record, *event));
  return family;
}

// ---------------------------------------------------------------------------
// Writing the fields.

class FieldWriter {
 public:
  FieldWriter(ImportReport& report, std::string dateFormat, Latinizer& latin)
      : report_(report), dateFormat_(std::move(dateFormat)), latin_(latin), places_(report) {}

  // `utf8` in code page 437 at `width`; what was cut or replaced is reported.
  // `what` names the field; a part of a place is named by the place's field,
  // the whole place and the part ("birth place", "Boston, USA", "city").
  std::string Text(std::string_view utf8, std::size_t width, const GedcomPlace& where, std::string_view what,
                   std::string_view place = {}, std::string_view part = {}) {
    Cp437Text converted = ToCp437(utf8, latin_);
    std::string text = std::move(converted.text);
    const bool cut = text.size() > width;
    if (cut) text.resize(width);
    if (converted.transliterated || cut) {
      std::string line(what);
      if (!part.empty()) line += " " + Quoted(place) + ": " + std::string(part);
      line += " " + Quoted(utf8) + (cut ? " cut to " : " written as ") + Quoted(platform::Cp437ToUtf8(text));
      if (converted.transliterated) line += " (characters code page 437 lacks replaced)";
      report_.Add(Finding::Fields, where, line);
    }
    return text;
  }

  // A GEDCOM date in the database's date form: a date that is not exact keeps
  // its word, and what the field cannot hold is reported; blank when it
  // cannot be read, or is of a calendar other than the Gregorian and Julian.
  std::string Date(std::string_view value, const GedcomPlace& where, std::string_view what) {
    const std::string text = Trim(value);
    if (text.empty()) return {};
    const auto date = ReadGedcomDate(text);
    // The start of a report line: made only when one is reported.
    auto line = [&] { return std::string(what) + " " + Quoted(text); };
    if (!date) {
      report_.Add(Finding::Dates, where, line() + " could not be read; left blank");
      return {};
    }
    if (date->calendar == Calendar::Other) {
      report_.Add(Finding::Dates, where,
                  line() + " is in the " + date->calendarName + " calendar, which the date fields do not hold; left blank");
      return {};
    }
    if (date->calendar == Calendar::Julian) ++julian_;
    std::string stored = FormatDate(date->date, dateFormat_, date->word);
    if (!date->leftOut.empty())
      report_.Add(Finding::Dates, where,
                  line() + " written as " + Quoted(stored) + ": " + date->leftOut +
                      " left out (a date field holds a word and the year)");
    return stored;
  }

  // The death date of a death known without its date.
  static std::string Deceased() { return std::string(kDeceased); }

  // The file's place form, from its header, and its home country.
  void SetPlaceForm(std::string_view form) { places_.SetFileForm(form); }
  void SetHomeCountry(HomeCountry home) { places_.SetHomeCountry(std::move(home)); }

  // The three place fields: city, county, state or country (gedcom_places.h).
  void Place(const Fact& fact, const GedcomPlace& owner, std::string_view what, std::string& city,
             std::string& county, std::string& state) {
    const GedcomPlace where{owner.record, owner.xref, fact.placeLine};
    const PlaceFields fields = places_.Map(fact.place, fact.placeForm, fact.placeFrom, where, what);
    const std::string& whole = fields.text;
    const frame::PersonRecord& widths = Blank().person;  // every place has the birth place's widths
    auto put = [&](const std::string& part, std::string& field, std::size_t width, std::string_view name) {
      if (!part.empty()) field = Text(part, width, where, what, whole, name);
    };
    put(fields.city, city, widths.birthPlace1.size(), "city");
    put(fields.county, county, widths.birthPlace2.size(), "county");
    put(fields.state, state, widths.birthPlace3.size(), "state or country");
  }

  // The findings counted over the whole file: the Julian dates, the home country left out.
  void Finish() {
    if (julian_ > 0)
      report_.Add(Finding::Dates, {},
                  Thousands(julian_) + (julian_ == 1 ? " date" : " dates") +
                      " in the Julian calendar kept as written (not converted to the Gregorian calendar)");
    places_.Finish();
  }

  // A readable date wins. One that cannot be read is reported by Date, and the status is tried
  // next; with neither, the field is empty.
  std::string LdsDate(const Ordinance& ordinance, const GedcomPlace& where, std::string_view what) {
    if (!ordinance.date.empty()) {
      std::string date = Date(ordinance.date, where, what);
      if (!date.empty()) return date;
    }
    // A status such as BIC or CHILD in place of a date.
    return Text(ordinance.status, Blank().group.grpDate1.size(), where, std::string(what) + " status");
  }

 private:
  ImportReport& report_;
  std::string dateFormat_;
  Latinizer& latin_;
  PlaceMapper places_;
  long julian_ = 0;  // each date is read once: a family's fields are made once for both spouses
};

// ---------------------------------------------------------------------------
// The records of each person, written as the person is read; the links
// between them follow when every family is known.

class RecordWriter {
 public:
  RecordWriter(FieldWriter& fields, ImportResult& result) : fields_(fields), result_(result), report_(result.report) {
    Append(result_.grp, result_.grpRecords, frame::EncodeGroup(Blank().group));  // GRP record 1 is never read
    Append(result_.adr, result_.adrRecords, frame::EncodeAddress(Blank().address));  // nor is ADR record 1
  }

  // Room for `people` records.
  void Reserve(std::size_t people) {
    result_.ped.reserve(people * frame::kPedLength);
    result_.grp.reserve((people + 1) * frame::kGrpLength);
    result_.names.reserve(people);
  }

  // The PED record of the next person, its GRP and ADR records and its line of the name index.
  void Write(const Individual& person) {
    const auto ped = static_cast<std::int16_t>(result_.pedRecords + 1);
    frame::PersonRecord record = Blank().person;
    record.ownPedNumber = ped;
    record.sex = std::string(1, person.sex);
    const GedcomPlace name = Indi(person, person.nameLine);
    // Each name field is converted on its own, so that a first name whose
    // letters become several words (太郎, "tai lang") stays the first name.
    record.firstName = fields_.Text(person.name.first, Blank().person.firstName.size(), name, "first name");
    record.middleName = fields_.Text(person.name.middle, Blank().person.middleName.size(), name, "middle name");
    record.lastName = fields_.Text(person.name.surname, Blank().person.lastName.size(), name, "last name");
    if (!person.name.leftOut.empty()) report_.Add(Finding::Names, name, person.name.leftOut);
    if (!person.eventsLeftOut.empty()) report_.Add(Finding::Events, Indi(person), person.eventsLeftOut);
    record.birthDate = fields_.Date(person.birth.date, Indi(person, person.birth.dateLine), "birth date");
    record.deathDate = person.death.said && Trim(person.death.date).empty()
                           ? FieldWriter::Deceased()
                           : fields_.Date(person.death.date, Indi(person, person.death.dateLine), "death date");
    fields_.Place(person.birth, Indi(person), "birth place", record.birthPlace1, record.birthPlace2,
                  record.birthPlace3);
    fields_.Place(person.death, Indi(person), "death place", record.deathPlace1, record.deathPlace2,
                  record.deathPlace3);
    record.pedUserField =
        fields_.Text(person.refn, Blank().person.pedUserField.size(), Indi(person, person.refnLine), "REFN");
    const long grp = result_.grpRecords + 1;
    if (grp <= frame::kLargestRecordNumber) {
      record.grp = static_cast<std::int16_t>(grp);
      Append(result_.grp, result_.grpRecords, frame::EncodeGroup(GroupOf(person)));
    } else {
      report_.Add(Finding::LeftOut, Indi(person), "no GRP record: the GRP record numbers end at " +
                                    std::to_string(frame::kLargestRecordNumber));
    }
    if (!person.address.empty() || !person.phone.empty()) {
      const long adr = result_.adrRecords + 1;
      if (adr <= frame::kLargestRecordNumber) {
        record.adr = static_cast<std::int16_t>(adr);
        Append(result_.adr, result_.adrRecords, frame::EncodeAddress(AddressOf(person)));
      } else {
        report_.Add(Finding::LeftOut, Indi(person), "address left out: the ADR record numbers end at " +
                                      std::to_string(frame::kLargestRecordNumber));
      }
    }
    Append(result_.ped, result_.pedRecords, frame::EncodePerson(record));
    const std::string given =
        person.name.first + (person.name.first.empty() || person.name.middle.empty() ? "" : " ") + person.name.middle;
    result_.names.emplace_back(ped, person.name.surname, given, person.name.suffix, Trim(person.birth.date),
                               Trim(person.death.date), person.links.xref);
  }

 private:
  GedcomPlace Indi(const Individual& person, long line = 0) const {
    return {"INDI", person.links.xref, line > 0 ? line : person.links.line};
  }

  static void Append(std::string& file, long& count, const std::vector<std::uint8_t>& bytes) {
    file.append(bytes.begin(), bytes.end());
    ++count;
  }

  frame::GroupRecord GroupOf(const Individual& person) {
    frame::GroupRecord group = Blank().group;
    group.christeningDate =
        fields_.Date(person.christening.date, Indi(person, person.christening.dateLine), "christening date");
    fields_.Place(person.christening, Indi(person), "christening place", group.christeningPlace1,
                  group.christeningPlace2, group.christeningPlace3);
    group.burialDate = fields_.Date(person.burial.date, Indi(person, person.burial.dateLine), "burial date");
    fields_.Place(person.burial, Indi(person), "burial place", group.burialPlace1, group.burialPlace2,
                  group.burialPlace3);
    // The LDS ordinances where the ordinance sheet reads them.
    if (const Individual::Ordinances* lds = person.lds.get()) {
      group.relDate = fields_.LdsDate(lds->baptism, Indi(person, lds->baptism.line), "BAPL date");
      const GedcomPlace endowment = Indi(person, lds->endowment.line);
      group.grpDate2 = fields_.LdsDate(lds->endowment, endowment, "ENDL date");
      group.grpField2 = fields_.Text(lds->endowment.temple, Blank().group.grpField2.size(), endowment, "ENDL temple");
      const GedcomPlace sealing = Indi(person, lds->sealingToParents.line);
      group.grpDate1 = fields_.LdsDate(lds->sealingToParents, sealing, "SLGC date");
      group.grpField1 =
          fields_.Text(lds->sealingToParents.temple, Blank().group.grpField1.size(), sealing, "SLGC temple");
    }
    return group;
  }

  frame::AddressRecord AddressOf(const Individual& person) {
    frame::AddressRecord address = Blank().address;
    const GedcomPlace where = Indi(person, person.addressLine);
    // A copy, because the lines past the fourth are joined below while the person stays unchanged.
    std::vector<std::string> lines = person.address;
    if (lines.size() > 4) {
      // The lines beyond the fourth join the fourth.
      for (std::size_t k = 4; k < lines.size(); ++k) lines[3] += ", " + lines[k];
      lines.resize(4);
    }
    std::string* texts[4] = {&address.adrText1, &address.adrText2, &address.adrText3, &address.adrText4};
    for (std::size_t k = 0; k < lines.size(); ++k)
      *texts[k] =
          fields_.Text(lines[k], Blank().address.adrText1.size(), where, "address line " + std::to_string(k + 1));
    address.phone = fields_.Text(person.phone, Blank().address.phone.size(), where, "phone");
    return address;
  }

  FieldWriter& fields_;
  ImportResult& result_;
  ImportReport& report_;
};

}  // namespace

ImportResult ImportGedcom(std::string_view bytes, const ImportOptions& options) {
  ImportResult result;
  DecodedGedcom decoded = DecodeGedcom(bytes);
  // The input's bytes as far as the text no longer needs them.
  auto release = [&](std::size_t textDone) {
    if (!options.release) return;
    options.release(decoded.converted ? bytes.size()
                                      : static_cast<std::size_t>(decoded.source.data() - bytes.data()) + textDone);
  };
  if (decoded.converted) release(0);
  result.charset = std::string(CharsetName(decoded.charset));
  ImportReport& report = result.report;
  if (!decoded.note.empty()) report.Add(Finding::Encoding, decoded.note);
  if (decoded.badBytes > 0)
    report.Add(Finding::Encoding, std::to_string(decoded.badBytes) + " bytes not valid in " + result.charset + " read as U+FFFD or ANSI");

  std::vector<Person> people;
  std::vector<FamilyMembers> families;
  std::vector<FamilyFacts> familyFacts;
  const std::size_t maxPeople = static_cast<std::size_t>(std::max(0L, options.maxPeople));
  // Room for every record at once, counted by their "@ INDI" and "@ FAM" lines.
  const std::string_view text = decoded.Text();
  auto count = [text](std::string_view tag) {
    std::size_t n = 0;
    for (std::size_t at = text.find(tag); at != std::string_view::npos; at = text.find(tag, at + tag.size()))
      n += at + tag.size() == text.size() || std::strchr("\r\n ", text[at + tag.size()]) != nullptr;
    return n;
  };
  const std::size_t indiRecords = count("@ INDI");
  // A file larger than a database, or --around: the people to take, from a pass over the links first.
  PeopleChoice choice;
  if (MustChoose(options, indiRecords)) {
    choice = ChoosePeople(text, options);
    result.selection = choice.summary;
    if (!choice.all) report.Add(Finding::LeftOut, choice.summary);
  }
  people.reserve(indiRecords);
  families.reserve(count("@ FAM"));
  familyFacts.reserve(families.capacity());
  Latinizer latin;  // built when a text needs it
  FieldWriter fields(report, options.dateFormat, latin);
  fields.SetHomeCountry(FindHomeCountry(text));
  RecordWriter records(fields, result);
  records.Reserve(choice.all ? std::min(indiRecords, maxPeople) : static_cast<std::size_t>(choice.taken));
  NotKept& unkept = report.Unkept();
  GedcomParser parser(text, report);
  GedcomRecord record;
  bool first = true;
  std::size_t released = 0;
  while (parser.Next(record)) {
    if (parser.Done() - released >= (1 << 18)) release(released = parser.Done());
    const GedcomNode& root = record.Root();
    if (first && root.tag != "HEAD") report.Add(Finding::Encoding, {{}, {}, root.line}, "the file does not start with a HEAD record");
    first = false;
    if (root.tag == "INDI") {
      const std::size_t k = people.size();
      if (choice.all ? static_cast<std::size_t>(result.pedRecords) < maxPeople
                     : k < choice.chosen.size() && choice.chosen[k]) {
        Individual person = ReadIndividual(record);
        records.Write(person);
        person.links.ped = static_cast<std::int32_t>(result.pedRecords);
        people.push_back(std::move(person.links));
        CountNotKept(record, unkept);
      } else {
        // Of a person left out only the name of the record is kept, for the links to it.
        people.push_back({std::string(root.xref), root.line, 0, {}});
        if (choice.all)  // more than were counted, beyond the record numbers
          report.Add(Finding::LeftOut, {"INDI", root.xref, root.line},
                     "beyond the " + std::to_string(options.maxPeople) +
                         " people that a record number allows; not imported");
      }
      continue;
    }
    CountNotKept(record, unkept);
    if (root.tag == "HEAD") {
      if (const GedcomNode* place = record.Child(root, "PLAC")) fields.SetPlaceForm(record.ChildValue(*place, "FORM"));
    } else if (root.tag == "FAM") {
      families.push_back(ReadFamilyMembers(record, report));
      familyFacts.push_back(ReadFamilyFacts(record, report));
    }
  }
  record = {};
  // What follows needs the records only, not the text.
  std::string().swap(decoded.utf8);
  release(text.size());
  result.readable = parser.GoodLines() > 0;
  if (!result.readable) {
    report.Add(Finding::Encoding, "no GEDCOM lines found: nothing imported");
    return result;
  }
  if (!parser.SawTrailer()) report.Add(Finding::Encoding, "the file ends without its TRLR line: it may have been cut short");
  // A family's own fields, for each spouse: made once, when first asked for
  // (what they report is reported then).
  std::vector<std::unique_ptr<const FamilyFields>> made(families.size());
  const FamilyFieldsOf fieldsOf = [&](int f) -> const FamilyFields& {
    std::unique_ptr<const FamilyFields>& cached = made[static_cast<std::size_t>(f)];
    if (cached) return *cached;
    auto out = std::make_unique<FamilyFields>();
    const FamilyMembers& members = families[static_cast<std::size_t>(f)];
    const FamilyFacts& family = familyFacts[static_cast<std::size_t>(f)];
    const GedcomPlace fam{"FAM", members.xref, members.line};
    out->marriageDate = fields.Date(family.marriage.date, {"FAM", members.xref, family.marriage.dateLine > 0 ? family.marriage.dateLine : members.line}, "marriage date");
    fields.Place(family.marriage, fam, "marriage place", out->place1, out->place2, out->place3);
    out->place = Trim(family.marriage.place);
    out->hasPlace = !out->place.empty();
    if (const Ordinance* sealing = family.sealingToSpouse.get()) {
      const GedcomPlace where{"FAM", members.xref, sealing->line > 0 ? sealing->line : members.line};
      out->sealingDate = fields.LdsDate(*sealing, where, "SLGS date");
      out->sealingTemple = fields.Text(sealing->temple, Blank().group.grpField3.size(), where, "SLGS temple");
      out->sealed = !(sealing->date + sealing->temple + sealing->status).empty();
    }
    cached = std::move(out);
    return *cached;
  };
  result.families = LinkFamilies(people, families, result, fieldsOf);
  made.clear();
  fields.Finish();
  result.people = result.pedRecords;
  auto& dbi = result.dbi;
  dbi[1] = options.dateFormat;
  dbi[2] = "Y";
  dbi[6] = "N";
  dbi[7] = options.style;
  dbi[8] = "Y";
  dbi[18] = std::to_string(result.pedRecords);
  dbi[19] = std::to_string(result.grpRecords);
  // By surname, then given names, then PED number, ignoring case and marks
  // (Øverlund among the O).
  auto key = [&latin](std::string_view name) {
    std::string folded = ToCp437(name, latin).text;
    for (char& c : folded) {
      const auto byte = static_cast<unsigned char>(c);
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(byte < 0x80 ? c : platform::Cp437ToAscii(byte))));
    }
    return folded;
  };
  std::vector<std::string> keys;  // by PED number
  keys.reserve(result.names.size());
  for (const NameIndexEntry& entry : result.names) keys.push_back(key(entry.Surname()) + '\0' + key(entry.Given()));
  std::sort(result.names.begin(), result.names.end(), [&keys](const NameIndexEntry& a, const NameIndexEntry& b) {
    const std::string &ka = keys[static_cast<std::size_t>(a.Ped() - 1)],
                      &kb = keys[static_cast<std::size_t>(b.Ped() - 1)];
    return ka != kb ? ka < kb : a.Ped() < b.Ped();
  });
  return result;
}

NameIndexEntry::NameIndexEntry(long ped, std::string_view surname, std::string_view given, std::string_view suffix,
                               std::string_view birth, std::string_view death, std::string_view xref)
    : ped_(static_cast<std::int32_t>(ped)) {
  const std::string_view parts[] = {surname, given, suffix, birth, death, xref};
  std::size_t size = 0;
  for (const std::string_view part : parts) size += part.size();
  texts_.reserve(size);
  for (std::size_t k = 0; k < std::size(parts); ++k) {
    texts_ += parts[k];
    if (k < ends_.size()) ends_[k] = static_cast<std::uint32_t>(texts_.size());
  }
}

std::string_view NameIndexEntry::Part(std::size_t k) const {
  const std::size_t begin = k == 0 ? 0 : ends_[k - 1];
  const std::size_t end = k < ends_.size() ? ends_[k] : texts_.size();
  return std::string_view(texts_).substr(begin, end - begin);
}

std::string FormatNameIndex(const std::vector<NameIndexEntry>& names) {
  auto pad = [](std::string text, std::size_t width) {
    const std::size_t length = Utf8Length(text);
    text.append(length < width ? width - length : 1, ' ');
    return text;
  };
  std::string out = pad("PED", 7) + pad("Name", 40) + pad("Born", 20) + pad("Died", 20) + "GEDCOM\n";
  // Texts of the file with their control characters shown escaped.
  const auto shown = [](std::string_view text) { return platform::PrintableUtf8(text); };
  for (const NameIndexEntry& entry : names) {
    std::string name = shown(entry.Surname());
    if (!entry.Given().empty()) name += (name.empty() ? "" : ", ") + shown(entry.Given());
    if (!entry.Suffix().empty()) name += " " + shown(entry.Suffix());
    out += pad(frame::PadLeft(std::to_string(entry.Ped()), 5), 7) + pad(name, 40) + pad(shown(entry.Birth()), 20) +
           pad(shown(entry.Death()), 20) + shown(entry.Xref()) + "\n";
  }
  return out;
}

}  // namespace installation
