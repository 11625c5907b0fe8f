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
#include "installation/gedcom_letters.h"
#include "installation/gedcom_parser.h"
#include "installation/gedcom_places.h"
#include "platform/cp437.h"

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
constexpr int kSpouses = 3;
// The pointer GEDCOM 7 writes for "nobody".
constexpr std::string_view kVoid = "@VOID@";

struct Fact {
  std::string date, place, placeForm;
  long dateLine = 0, placeLine = 0;
  PlaceSource placeFrom = PlaceSource::Plac;
  bool said = false;  // "DEAT Y": the event is known, its date may not be
};

struct Ordinance {
  std::string date, temple, status;
  long line = 0;
};

// A person's FAMS or FAMC line.
struct FamilyLink {
  std::string xref;
  std::int32_t line = 0;
  bool asChild = false;  // FAMC
  bool birth = true;     // PEDI birth, or none given
};

// What the mapping keeps of a person once its fields are written.
struct Person {
  std::string xref;
  long line = 0;
  std::vector<FamilyLink> families;  // in the order of the file
};

// A person as read, before its fields are written.
struct Individual {
  Person links;
  std::string given, surname, suffix;
  std::string nameLeftOut;  // the report line of the name parts that have no field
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

struct Member {
  std::string xref;
  long line = 0;
};

struct Family {
  std::string xref;
  long line = 0;
  Member husband, wife;
  std::vector<Member> children;
  Fact marriage;
  std::unique_ptr<Ordinance> sealingToSpouse;  // most files have none
};

// Tabs and line breaks as blanks, none at either end; runs of blanks inside
// are kept as written.
std::string Trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  std::string out(text);
  for (char& c : out)
    if (blank(c)) c = ' ';
  return out;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// "a", "a and b", "a, b and c".
std::string Listed(const std::vector<std::string>& items) {
  std::string out;
  for (std::size_t k = 0; k < items.size(); ++k)
    out += (k == 0 ? "" : k + 1 == items.size() ? " and " : ", ") + items[k];
  return out;
}

// ---------------------------------------------------------------------------
// Reading the records.

// An event's date, place and whether it says "Y". A 7.0 date given as a
// phrase alone is read as "(phrase)"; without PLAC the place is taken from the
// event's address.
Fact ReadFact(const GedcomRecord& record, const GedcomNode& event) {
  Fact fact;
  fact.said = Trim(event.value) == "Y" || Trim(event.value) == "y";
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

// The NAME text without its nicknames: the parts in double quotes (straight
// or typographic) are taken out into `nicknames`.
std::string WithoutNicknames(std::string_view given, std::vector<std::string>& nicknames) {
  std::string out;
  for (std::size_t pos = 0; pos < given.size();) {
    const bool straight = given[pos] == '"', curly = given.substr(pos, 3) == "\u201c";
    if (!straight && !curly) {
      out.push_back(given[pos++]);
      continue;
    }
    const std::size_t open = pos + (straight ? 1 : 3);
    const std::size_t close = given.find(straight ? "\"" : "\u201d", open);
    if (close == std::string_view::npos) {
      out.append(given.substr(pos));
      break;
    }
    if (std::string nick = Trim(given.substr(open, close - open)); !nick.empty()) nicknames.push_back(std::move(nick));
    pos = close + (straight ? 1 : 3);
  }
  return Trim(out);
}

// Given names, surname and suffix from NAME and its parts: GIVN, SURN and
// NSFX where given, the NAME text for what they leave; the prefix (NPFX) and
// nicknames (NICK, or quoted in the NAME text) are no given names.
void ReadName(const GedcomRecord& record, const GedcomNode& name, Individual& person) {
  person.nameLine = name.line;
  const std::string_view value = name.value;
  std::string given, surname, suffix;
  const auto slash = value.find('/');
  if (slash == std::string_view::npos) {
    given = Trim(value);
  } else {
    const auto close = value.find('/', slash + 1);
    given = Trim(value.substr(0, slash));
    if (close == std::string_view::npos) {
      surname = Trim(value.substr(slash + 1));
    } else {
      surname = Trim(value.substr(slash + 1, close - slash - 1));
      suffix = Trim(value.substr(close + 1));
    }
  }
  const std::string prefix = Trim(record.ChildValue(name, "NPFX"));
  if (!prefix.empty() && given.starts_with(prefix) && (given.size() == prefix.size() || given[prefix.size()] == ' '))
    given = Trim(std::string_view(given).substr(prefix.size()));
  std::vector<std::string> nicknames;
  given = WithoutNicknames(given, nicknames);
  if (std::string nick = Trim(record.ChildValue(name, "NICK")); !nick.empty()) {
    if (std::find(nicknames.begin(), nicknames.end(), nick) == nicknames.end())
      nicknames.insert(nicknames.begin(), nick);
  }
  // The parts win over the NAME text; a text of its own that they replace is reported.
  std::vector<std::string> replaced;
  auto take = [&](std::string& field, const char* tag, const char* what, const char* verb) {
    std::string part = Trim(record.ChildValue(name, tag));
    if (part.empty()) return;
    if (!field.empty() && field != part)
      replaced.push_back(std::string(what) + " " + Quoted(field) + verb + tag + " " + Quoted(part));
    field = std::move(part);
  };
  take(given, "GIVN", "the given names", " give way to ");
  take(surname, "SURN", "the surname", " gives way to ");
  if (std::string nsfx = Trim(record.ChildValue(name, "NSFX")); !nsfx.empty()) suffix = std::move(nsfx);
  person.given = std::move(given);
  person.surname = std::move(surname);
  person.suffix = std::move(suffix);
  // What has no field, for one report line.
  std::vector<std::string> parts;
  if (!prefix.empty()) parts.push_back("name prefix " + Quoted(prefix));
  for (const std::string& nick : nicknames) parts.push_back("nickname " + Quoted(nick));
  if (!person.suffix.empty()) parts.push_back("name suffix " + Quoted(person.suffix));
  if (parts.empty() && replaced.empty()) return;
  std::string line = "name " + Quoted(Trim(value)) + ": ";
  if (!parts.empty()) line += Listed(parts) + " left out (no field)";
  if (!replaced.empty()) line += (parts.empty() ? "" : "; ") + Listed(replaced);
  person.nameLeftOut = std::move(line);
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
  if (first[kName]) ReadName(record, *first[kName], person);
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

Family ReadFamily(const GedcomRecord& record, ImportReport& report) {
  const GedcomNode& root = record.Root();
  Family family;
  family.xref = std::string(root.xref);
  family.line = root.line;
  record.ForEachChild(root, [&](const GedcomNode& node) {
    const bool husband = node.tag == "HUSB", wife = node.tag == "WIFE";
    if (husband || wife) {
      Member& member = husband ? family.husband : family.wife;
      if (member.xref.empty()) {
        member = {node.value, node.line};
      } else {
        report.Add({"FAM", family.xref, node.line}, "a second " + node.tag + " " + Excerpt(node.value) + " left out");
      }
    } else if (node.tag == "CHIL") {
      if (node.value.empty()) {
        report.Add({"FAM", family.xref, node.line}, "CHIL without a cross-reference; left out");
      } else {
        family.children.push_back({node.value, node.line});
      }
    }
  });
  if (const GedcomNode* event = FirstEvent(record, "MARR")) {
    family.marriage = ReadFact(record, *event);
    if (std::string left = FurtherEvents(record, {{"MARR", "marriage"}}, {event}); !left.empty())
      report.Add({"FAM", family.xref, family.line}, left);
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
      report_.Add(where, line);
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
    const std::string line = std::string(what) + " " + Quoted(text);
    if (!date) {
      report_.Add(Finding::Dates, where, line + " could not be read; left blank");
      return {};
    }
    if (date->calendar == Calendar::Other) {
      report_.Add(Finding::Dates, where,
                  line + " is in the " + date->calendarName + " calendar, which the date fields do not hold; left blank");
      return {};
    }
    if (date->calendar == Calendar::Julian) Once(julianLines_, where.line, julian_);
    std::string stored = FormatDate(date->date, dateFormat_, date->word);
    if (!date->leftOut.empty())
      report_.Add(Finding::Dates, where,
                  line + " written as " + Quoted(stored) + ": " + date->leftOut +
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

  std::string LdsDate(const Ordinance& ordinance, const GedcomPlace& where, std::string_view what) {
    if (!ordinance.date.empty()) {
      std::string date = Date(ordinance.date, where, what);
      if (!date.empty()) return date;
    }
    // A status such as BIC or CHILD in place of a date.
    return Text(ordinance.status, Blank().group.grpDate1.size(), where, std::string(what) + " status");
  }

 private:
  // Counts line `line` once (a family's date is met through both spouses).
  static void Once(std::vector<bool>& seen, long line, long& count) {
    const auto at = static_cast<std::size_t>(std::max(0L, line));
    if (at >= seen.size()) seen.resize(std::max(at + 1, seen.size() * 2));
    if (!seen[at]) seen[at] = true, ++count;
  }

  ImportReport& report_;
  std::string dateFormat_;
  Latinizer& latin_;
  PlaceMapper places_;
  std::vector<bool> julianLines_;
  long julian_ = 0;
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
    const auto space = person.given.find(' ');
    const std::string first = person.given.substr(0, space);
    const std::string middle = space == std::string::npos ? "" : Trim(person.given.substr(space + 1));
    record.firstName = fields_.Text(first, Blank().person.firstName.size(), name, "first name");
    record.middleName = fields_.Text(middle, Blank().person.middleName.size(), name, "middle name");
    record.lastName = fields_.Text(person.surname, Blank().person.lastName.size(), name, "last name");
    if (!person.nameLeftOut.empty()) report_.Add(name, person.nameLeftOut);
    if (!person.eventsLeftOut.empty()) report_.Add(Indi(person), person.eventsLeftOut);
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
      report_.Add(Indi(person), "no GRP record: the GRP record numbers end at " +
                                    std::to_string(frame::kLargestRecordNumber));
    }
    if (!person.address.empty() || !person.phone.empty()) {
      const long adr = result_.adrRecords + 1;
      if (adr <= frame::kLargestRecordNumber) {
        record.adr = static_cast<std::int16_t>(adr);
        Append(result_.adr, result_.adrRecords, frame::EncodeAddress(AddressOf(person)));
      } else {
        report_.Add(Indi(person), "address left out: the ADR record numbers end at " +
                                      std::to_string(frame::kLargestRecordNumber));
      }
    }
    Append(result_.ped, result_.pedRecords, frame::EncodePerson(record));
    result_.names.emplace_back(ped, person.surname, person.given, person.suffix, Trim(person.birth.date),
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

// ---------------------------------------------------------------------------
// The mapping.

// Records by their cross-references, in a sorted array (a large file has
// many): the first record of a cross-reference given twice is the one found.
class XrefIndex {
 public:
  // The cross-reference of each record, "" for none; `given[i]` is set for a
  // record whose cross-reference an earlier record has.
  XrefIndex(const std::vector<std::string_view>& xrefs, std::vector<bool>& givenBefore) {
    for (std::size_t i = 0; i < xrefs.size(); ++i)
      if (!xrefs[i].empty()) entries_.emplace_back(xrefs[i], static_cast<int>(i));
    std::stable_sort(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    givenBefore.assign(xrefs.size(), false);
    for (std::size_t k = 1; k < entries_.size(); ++k)
      if (entries_[k].first == entries_[k - 1].first) givenBefore[static_cast<std::size_t>(entries_[k].second)] = true;
  }
  XrefIndex() = default;
  // The record of `xref`, or -1.
  int Find(std::string_view xref) const {
    const auto it = std::lower_bound(entries_.begin(), entries_.end(), xref,
                                     [](const auto& entry, std::string_view key) { return entry.first < key; });
    return it != entries_.end() && it->first == xref ? it->second : -1;
  }

 private:
  std::vector<std::pair<std::string_view, int>> entries_;
};

// A list of numbers for each of many owners, all in one array: a person's
// families, a family's children.
class Lists {
 public:
  // From (owner, item) pairs, the items of each owner in the order given.
  Lists(std::size_t owners, const std::vector<std::pair<int, int>>& pairs) : start_(owners + 1, 0) {
    for (const auto& [owner, item] : pairs) ++start_[static_cast<std::size_t>(owner) + 1];
    for (std::size_t k = 1; k < start_.size(); ++k) start_[k] += start_[k - 1];
    items_.resize(pairs.size());
    std::vector<std::uint32_t> next(start_.begin(), start_.end() - 1);
    for (const auto& [owner, item] : pairs) items_[next[static_cast<std::size_t>(owner)]++] = item;
  }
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

class Mapping {
 public:
  Mapping(std::vector<Person>& people, std::vector<Family>& families, const ImportOptions& options,
          ImportResult& result, FieldWriter& fields)
      : people_(people), families_(families), options_(options), result_(result), report_(result.report),
        fields_(fields) {}

  void Run() {
    NumberPeople();
    IndexFamilies();
    LinkFamilies();
    // The families are linked by number from here on.
    personByXref_ = {};
    familyByXref_ = {};
    links_.reserve(imported_);
    for (std::size_t i = 0; i < imported_; ++i) Link(i);
    // Only the families as spouse are read from here on.
    childIn_ = {};
    children_ = {};
    std::vector<std::uint8_t>().swap(childBirth_);
    BreakCycles();
    WriteRecords();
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
  GedcomPlace Fam(const Family& family, long line = 0) const {
    return {"FAM", family.xref, line > 0 ? line : family.line};
  }

  void NumberPeople() {
    imported_ = std::min<std::size_t>(people_.size(), static_cast<std::size_t>(std::max(0L, options_.maxPeople)));
    std::vector<std::string_view> xrefs;
    xrefs.reserve(people_.size());
    for (const Person& person : people_) xrefs.push_back(person.xref);
    std::vector<bool> givenBefore;
    personByXref_ = XrefIndex(xrefs, givenBefore);
    for (std::size_t i = 0; i < people_.size(); ++i) {
      const Person& person = people_[i];
      if (i >= imported_) {
        report_.Add(Indi(person), "beyond the " + std::to_string(options_.maxPeople) +
                                      " people that a record number allows; not imported");
      }
      if (person.xref.empty()) {
        report_.Add(Indi(person), "no cross-reference (@...@): imported, but no family can name this person");
        continue;
      }
      if (givenBefore[i])
        report_.Add(Indi(person), "cross-reference " + Excerpt(person.xref) + " given twice; links go to the first");
    }
  }

  void IndexFamilies() {
    std::vector<std::string_view> xrefs;
    xrefs.reserve(families_.size());
    for (const Family& family : families_) xrefs.push_back(family.xref);  // without one it is usable still
    std::vector<bool> givenBefore;
    familyByXref_ = XrefIndex(xrefs, givenBefore);
    for (std::size_t i = 0; i < families_.size(); ++i)
      if (givenBefore[i])
        report_.Add(Fam(families_[i]),
                    "cross-reference " + Excerpt(families_[i].xref) + " given twice; links go to the first");
  }

  // The person a family names, or -1 (reported when it does not exist).
  int Resolve(const Family& family, const Member& member, std::string_view role) {
    if (member.xref.empty() || member.xref == kVoid) return -1;
    const int found = personByXref_.Find(member.xref);
    if (found < 0) {
      report_.Add(Fam(family, member.line), std::string(role) + " " + Excerpt(member.xref) + ": no such individual");
      return -1;
    }
    return found;
  }

  // Each person's families as spouse and as child, from the families themselves.
  void LinkFamilies() {
    std::vector<std::pair<int, int>> spouseIn, childIn, children;  // (owner, item)
    husband_.assign(families_.size(), -1);
    wife_.assign(families_.size(), -1);
    std::map<std::pair<int, int>, int> coupleFamily;  // the first family of each husband and wife
    for (std::size_t f = 0; f < families_.size(); ++f) {
      const Family& family = families_[f];
      husband_[f] = Resolve(family, family.husband, "HUSB");
      wife_[f] = Resolve(family, family.wife, "WIFE");
      if (husband_[f] >= 0 && husband_[f] == wife_[f]) {
        report_.Add(Fam(family, family.wife.line), "the same individual as HUSB and WIFE; WIFE left out");
        wife_[f] = -1;
      }
      for (const int partner : {husband_[f], wife_[f]})
        if (partner >= 0) spouseIn.emplace_back(partner, static_cast<int>(f));
      if (husband_[f] >= 0 && wife_[f] >= 0) {
        const auto [it, isNew] = coupleFamily.emplace(std::pair{husband_[f], wife_[f]}, static_cast<int>(f));
        if (!isNew)
          report_.Add(Fam(family), "the same couple as family " +
                                       Excerpt(families_[static_cast<std::size_t>(it->second)].xref) +
                                       "; each family is a spouse entry of its own");
      }
      std::unordered_set<int> seen;
      for (const Member& child : family.children) {
        const int c = Resolve(family, child, "CHIL");
        if (c < 0) continue;
        if (!seen.insert(c).second) {
          report_.Add(Fam(family, child.line), "CHIL " + Excerpt(child.xref) + " given twice; once is kept");
          continue;
        }
        children.emplace_back(static_cast<int>(f), c);
        childIn.emplace_back(c, static_cast<int>(f));
      }
    }
    spouseIn_ = Lists(people_.size(), spouseIn);
    childIn_ = Lists(people_.size(), childIn);
    children_ = Lists(families_.size(), children);
    // The members are linked by number from here on.
    for (Family& family : families_) std::vector<Member>().swap(family.children);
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
        report_.Add(Indi(person, link.line), std::string(tag) + " " + Excerpt(link.xref) + ": no such family");
        continue;
      }
      if (!isNamed(found)) {
        report_.Add(Indi(person, link.line), std::string(tag) + " " + Excerpt(link.xref) + ": the family " +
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
    return i >= 0 && static_cast<std::size_t>(i) < imported_ ? static_cast<std::int16_t>(i + 1) : 0;
  }

  // The PED number of a family member, reporting one beyond the limit.
  std::int16_t Linked(int i, const GedcomPlace& where, std::string_view role) {
    if (i < 0) return 0;
    const std::int16_t ped = Ped(i);
    if (ped == 0)
      report_.Add(where, std::string(role) + " " + Excerpt(people_[static_cast<std::size_t>(i)].xref) +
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
        report_.Add(Indi(person), "a child of several families: father and mother from family " +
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
        report_.Add(Indi(person), "spouse " + people_[static_cast<std::size_t>(partner)].xref + " of family " +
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
          report_.Add(Indi(person), "named as his or her own child in family " +
                                        Excerpt(families_[static_cast<std::size_t>(f)].xref) + "; left out");
          continue;
        }
        const std::int16_t ped = Linked(c, Fam(families_[static_cast<std::size_t>(f)]), "child");
        if (ped == 0 || std::find(links.children.begin(), links.children.end(), ped) != links.children.end()) continue;
        if (links.children.size() == frame::GroupRecord::kChildCount) {
          report_.Add(Indi(person), "child " + Excerpt(people_[static_cast<std::size_t>(c)].xref) +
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
          report_.Add(Indi(people_[step.person]), "is his or her own ancestor through " + Excerpt(people_[p].xref) +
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
  // sealing; then the DBI entries.
  void WriteRecords() {
    for (std::size_t i = 0; i < imported_; ++i) {
      const Links& links = links_[i];
      char* bytes = result_.ped.data() + i * frame::kPedLength;
      frame::PersonRecord record = frame::DecodePerson({bytes, bytes + frame::kPedLength});
      record.father = links.father;
      record.mother = links.mother;
      for (std::size_t k = 0; k < links.spouses.size(); ++k) {
        record.spouse[k] = links.spouses[k];
        record.MarriageDate(static_cast<int>(k) + 1) = FieldsOf(links.marriages[k]).marriageDate;
      }
      const std::vector<std::uint8_t> encoded = frame::EncodePerson(record);
      std::copy(encoded.begin(), encoded.end(), bytes);
      if (record.grp > 1) LinkGroup(people_[i], links, result_.grp.data() + (record.grp - 1) * frame::kGrpLength);
    }
    auto& dbi = result_.dbi;
    dbi[1] = options_.dateFormat;
    dbi[2] = "Y";
    dbi[6] = "N";
    dbi[7] = options_.style;
    dbi[8] = "Y";
    dbi[18] = std::to_string(result_.pedRecords);
    dbi[19] = std::to_string(result_.grpRecords);
  }

  // A family's own fields, made for each spouse (what they report is reported once).
  struct FamilyFields {
    std::string marriageDate, place1, place2, place3, sealingDate, sealingTemple;
  };
  FamilyFields FieldsOf(int f) {
    FamilyFields fields;
    const Family& family = families_[static_cast<std::size_t>(f)];
    fields.marriageDate = fields_.Date(family.marriage.date, Fam(family, family.marriage.dateLine), "marriage date");
    fields_.Place(family.marriage, Fam(family), "marriage place", fields.place1, fields.place2, fields.place3);
    if (const Ordinance* sealing = family.sealingToSpouse.get()) {
      const GedcomPlace where = Fam(family, sealing->line);
      fields.sealingDate = fields_.LdsDate(*sealing, where, "SLGS date");
      fields.sealingTemple = fields_.Text(sealing->temple, Blank().group.grpField3.size(), where, "SLGS temple");
    }
    return fields;
  }

  // The GRP record at `bytes`: the first marriage's place and sealing, and the children.
  void LinkGroup(const Person& person, const Links& links, char* bytes) {
    frame::GroupRecord group =
        frame::DecodeGroupFile({bytes, bytes + frame::kGrpLength}, result_.grpRecords).group;
    const std::span<const int> families = std::as_const(spouseIn_).Of(static_cast<std::size_t>(links.self));
    const int first = !links.marriages.empty() ? links.marriages.front() : !families.empty() ? families.front() : -1;
    if (first >= 0) {
      const FamilyFields family = FieldsOf(first);
      group.marriagePlace1 = family.place1;
      group.marriagePlace2 = family.place2;
      group.marriagePlace3 = family.place3;
      group.grpDate3 = family.sealingDate;
      group.grpField3 = family.sealingTemple;
    }
    // The GRP record holds one marriage place and one sealing to spouse: the others are reported.
    for (std::size_t k = 0; k < links.marriages.size(); ++k) {
      const Family& family = families_[static_cast<std::size_t>(links.marriages[k])];
      if (links.marriages[k] == first) continue;
      const std::string of = " of family " + Excerpt(family.xref) + " (spouse " + std::to_string(k + 1) + ") left out: ";
      if (!Trim(family.marriage.place).empty())
        report_.Add(Indi(person), "marriage place " + Quoted(Trim(family.marriage.place)) + of +
                                      "the GRP record holds the first marriage's place only");
      if (const Ordinance* sealing = family.sealingToSpouse.get();
          sealing && !(Trim(sealing->date) + Trim(sealing->temple) + Trim(sealing->status)).empty())
        report_.Add(Indi(person), "sealing to spouse (SLGS)" + of + "the GRP record holds the first marriage's only");
    }
    for (std::size_t k = 0; k < links.children.size(); ++k) group.Child(static_cast<int>(k) + 1) = links.children[k];
    const std::vector<std::uint8_t> encoded = frame::EncodeGroup(group);
    std::copy(encoded.begin(), encoded.end(), bytes);
  }

  std::vector<Person>& people_;
  std::vector<Family>& families_;
  const ImportOptions& options_;
  ImportResult& result_;
  ImportReport& report_;
  FieldWriter& fields_;
  std::size_t imported_ = 0;
  XrefIndex personByXref_, familyByXref_;
  Lists spouseIn_, childIn_, children_;
  std::vector<std::uint8_t> childBirth_;  // whether each family of childIn_ is a birth family
  std::vector<int> husband_, wife_;
  std::vector<Links> links_;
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
  if (!decoded.note.empty()) report.Add(decoded.note);
  if (decoded.badBytes > 0)
    report.Add(std::to_string(decoded.badBytes) + " bytes not valid in " + result.charset + " read as U+FFFD or ANSI");

  std::vector<Person> people;
  std::vector<Family> families;
  const std::size_t maxPeople = static_cast<std::size_t>(std::max(0L, options.maxPeople));
  // Room for every record at once, counted by their "@ INDI" and "@ FAM" lines.
  const std::string_view text = decoded.Text();
  auto count = [text](std::string_view tag) {
    std::size_t n = 0;
    for (std::size_t at = text.find(tag); at != std::string_view::npos; at = text.find(tag, at + tag.size()))
      n += at + tag.size() == text.size() || std::strchr("\r\n ", text[at + tag.size()]) != nullptr;
    return n;
  };
  people.reserve(std::min(count("@ INDI"), maxPeople + 1));
  families.reserve(count("@ FAM"));
  Latinizer latin;  // built when a text needs it
  FieldWriter fields(report, options.dateFormat, latin);
  fields.SetHomeCountry(FindHomeCountry(text));
  RecordWriter records(fields, result);
  records.Reserve(people.capacity());
  GedcomParser parser(text, report);
  GedcomRecord record;
  bool first = true;
  std::size_t released = 0;
  while (parser.Next(record)) {
    if (parser.Done() - released >= (1 << 18)) release(released = parser.Done());
    const GedcomNode& root = record.Root();
    if (first && root.tag != "HEAD") report.Add({{}, {}, root.line}, "the file does not start with a HEAD record");
    first = false;
    if (root.tag == "INDI") {
      if (people.size() < maxPeople) {
        Individual person = ReadIndividual(record);
        records.Write(person);
        people.push_back(std::move(person.links));
      } else {
        // Beyond the record numbers only the name of the record is kept, for the report.
        people.push_back({std::string(root.xref), root.line, {}});
      }
    } else if (root.tag == "HEAD") {
      if (const GedcomNode* place = record.Child(root, "PLAC")) fields.SetPlaceForm(record.ChildValue(*place, "FORM"));
    } else if (root.tag == "FAM") {
      families.push_back(ReadFamily(record, report));
    }
  }
  record = {};
  // What follows needs the records only, not the text.
  std::string().swap(decoded.utf8);
  release(text.size());
  result.readable = parser.GoodLines() > 0;
  if (!result.readable) {
    report.Add("no GEDCOM lines found: nothing imported");
    return result;
  }
  if (!parser.SawTrailer()) report.Add("the file ends without its TRLR line: it may have been cut short");
  result.families = static_cast<long>(families.size());
  Mapping(people, families, options, result, fields).Run();
  fields.Finish();
  result.people = result.pedRecords;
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
  for (const NameIndexEntry& entry : names) {
    std::string name(entry.Surname());
    if (!entry.Given().empty()) name += (name.empty() ? "" : ", ") + std::string(entry.Given());
    if (!entry.Suffix().empty()) name += " " + std::string(entry.Suffix());
    out += pad(frame::PadLeft(std::to_string(entry.Ped()), 5), 7) + pad(name, 40) +
           pad(std::string(entry.Birth()), 20) + pad(std::string(entry.Death()), 20) + std::string(entry.Xref()) + "\n";
  }
  return out;
}

}  // namespace installation
