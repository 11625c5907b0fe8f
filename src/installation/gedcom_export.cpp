// The mapping of PED, GRP and ADR records onto GEDCOM individuals, families
// and notes. The records are read one at a time through the frame's record
// files: a first pass keeps only the links of each person, the second writes
// the records, so that memory stays far below the size of the file written.
#include "installation/gedcom_export.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "frame/basic_text.h"
#include "frame/configuration.h"
#include "frame/module_texts.h"
#include "frame/record_file.h"
#include "frame/records.h"
#include "frame/text_items.h"
#include "installation/gedcom_date.h"
#include "installation/gedcom_names.h"
#include "installation/temple_codes.h"
#include "platform/cp437.h"

namespace installation {

namespace {

// Sizes the parallel arrays in PersonLinks, so entry k of the spouse list, the family list and the
// marriage dates always speak of the same marriage.
constexpr int kEntries = 3;  // spouse entries of a person record
// Line tests this size after appending, so a block passed to the sink can be longer than 65536
// bytes by the line that crossed the limit and by pointers and record lines before it, which do
// not test.
constexpr std::size_t kFlushSize = 1 << 16;

// The captions of the free fields, as the family facts sheet prints them.
// clang-format off
constexpr std::array<const char*, 8> kGrpCaptions = {
    "", "GRP Date 1", "GRP Field 1", "GRP Date 2", "GRP Field 2", "GRP Date 3", "GRP Field 3", "Rel. Date"};
constexpr std::array<const char*, 8> kAdrCaptions = {
    "", "ADR Field 1", "ADR Field 2", "ADR Field 3", "ADR Field 4", "ADR Field 5", "ADR Field 6", "Phone No."};
// DBI entry 35 names the kind of the PED user field.
struct UserFieldKind { const char* entry; const char* caption; };
constexpr UserFieldKind kUserFieldKinds[] = {
    {"LOGID", "Logical ID#"},
    {"TEXTF", "Text File Name"},
};
constexpr const char* kUserFieldCaption = "PED User Field";
// The statuses an LDS date field may hold in place of a date, in 5.5.1's spelling.
constexpr const char* kLdsStatuses[] = {
    "BIC", "CANCELED", "CHILD", "COMPLETED", "DNS", "DNS/CAN", "EXCLUDED", "INFANT", "PRE-1970", "STILLBORN",
    "SUBMITTED", "UNCLEARED"};
// clang-format on

// The headings of the comments rows, as the group sheets print them.
constexpr const char* kSources = "Sources: ";
constexpr const char* kOtherMarriages = "Other Marriages: ";
constexpr const char* kExplanations = "Necessary Explanations: ";
constexpr std::size_t kSourcesUsed = 54;  // of the 55 characters stored

// The cast is needed because char may be signed: a stored 0xFF byte would then compare as -1 and
// not match 0xFF.
bool IsBlankByte(char c) { return c == ' ' || c == '\0' || static_cast<unsigned char>(c) == 0xFF; }

// A stored text without its blanks at either end, in UTF-8; NUL bytes are blanks.
std::string Text(std::string_view stored) {
  // Trimming from both ends leaves begin equal to end for a text of nothing but blanks, which
  // gives an empty result. Callers take an empty result to mean that the field is not filled.
  std::size_t begin = 0, end = stored.size();
  while (begin < end && IsBlankByte(stored[begin])) ++begin;
  while (end > begin && IsBlankByte(stored[end - 1])) --end;
  const std::string_view text = stored.substr(begin, end - begin);
  // Printable ASCII reads the same in code page 437 and UTF-8, so most work is skipped here. A
  // byte above 0x7F, a control character or a NUL inside the text fails this test whether char is
  // signed or not, and takes the conversion below.
  if (std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c < 0x7F; })) return std::string(text);
  std::string cp437(text);
  // Only NULs between other characters are left at this point, the outer ones having been trimmed.
  // As spaces they keep the words apart and do not reach the GEDCOM line.
  for (char& c : cp437)
    if (c == '\0') c = ' ';
  return platform::Cp437ToUtf8(cp437);
}

// A stored text without its trailing blanks, still in code page 437 (kept small in memory).
std::string Stored(std::string_view stored) {
  while (!stored.empty() && IsBlankByte(stored.back())) stored.remove_suffix(1);
  // Leading blanks stay, so the result still has to go through Text before it is written; PlaceOf,
  // Event and Ordinance do that.
  return std::string(stored);
}

// The three parts of a place, empty ones kept; empty when all three are.
std::string PlaceOf(std::string_view city, std::string_view county, std::string_view state) {
  const std::string a = Text(city), b = Text(county), c = Text(state);
  if (a.empty() && b.empty() && c.empty()) return {};
  // Empty parts keep their commas so that each part stays in its position: "Provo", "", "Utah"
  // gives "Provo, , Utah", and "Provo" alone gives "Provo, ," once the trailing space is dropped.
  // The commas also ensure that the loop below stops before the string is empty.
  std::string place = a + ", " + b + ", " + c;
  while (place.back() == ' ') place.pop_back();
  return place;
}

// Records of a record file, read a run at a time while they are asked for in
// order, one at a time otherwise.
class RecordReader {
 public:
  explicit RecordReader(int location) : file_(location) {}
  frame::RecordFile& File() { return file_; }

  // Records come out of a window of up to 64 that starts at first_. From a fresh reader, Read(1)
  // loads records 1 to 64, 2 to 64 are served from memory, and 65 loads the next run. Read(500)
  // after that is a single read that leaves the window alone, and a following Read(501) counts as
  // in order and loads a run. The file must be open, since its record length is the divisor.
  std::vector<std::uint8_t> Read(long n) {
    const auto length = static_cast<std::size_t>(file_.RecordLength());
    if (n < first_ || n >= first_ + static_cast<long>(run_.size() / length)) {
      // Taken before next_ is overwritten, because the decision rests on whether the previous call
      // asked for the record just before this one.
      const bool inOrder = n == next_;
      next_ = n + 1;
      if (!inOrder) return file_.Read(n);
      const long whole = file_.ReadRun(n, kRun, run_);
      // Cuts the buffer to the whole records obtained, because the window test above derives the
      // number of records held from the size of run_. Near the end of the file a run can be
      // shorter than 64.
      run_.resize(static_cast<std::size_t>(whole) * length);
      // Not even record n is there: the single read raises its failure.
      if (whole == 0) return file_.Read(n);
      first_ = n;
    }
    next_ = n + 1;
    // The record is copied out, so a result stays good when a later call replaces the window.
    const auto from = run_.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(n - first_) * length);
    return {from, from + static_cast<std::ptrdiff_t>(length)};
  }

 private:
  static constexpr long kRun = 64;
  frame::RecordFile file_;
  std::vector<std::uint8_t> run_;
  long first_ = 0, next_ = 1;
};

// What is kept of one person between the two passes. ReadPeople fills it and clears the pointers
// that lead nowhere, BreakLoops may clear further parents, and PairSpouses and PlaceChildren add
// the family numbers. In a valid person, a father, mother, spouse or child that is not 0 can be
// used directly as an index into people_.
struct PersonLinks {
  bool inUse = false, valid = false;  // valid: in use and written
  char sex = ' ';
  std::int16_t father = 0, mother = 0, grp = 0, adr = 0;
  std::array<std::int16_t, kEntries> spouse{};
  std::array<int, kEntries> family{-1, -1, -1};  // the family of each spouse entry
  std::array<std::int16_t, frame::GroupRecord::kChildCount> children{};
  std::array<std::array<char, 10>, kEntries> marriageDates{};  // as stored
  // The group record's marriage place (three parts) and sealing to spouse
  // (date, temple), as stored; only where one of them is filled.
  std::unique_ptr<std::array<std::string, 5>> marriage;
  // Index into families_, counted from 0, with -1 for a person who is in no family as a child. The
  // number written in the file is one higher.
  int childFamily = -1;
  std::vector<int> fams;  // the families as a partner, the own entries first
};

// A partner of 0 is an absent one, as in the family of a single parent. An entry of -1 means that
// the side has no spouse entry behind this family, so it has no marriage date to offer.
struct FamilyLinks {
  std::int16_t husband = 0, wife = 0;
  int husbandEntry = -1, wifeEntry = -1;  // the spouse entry (0 to 2) of each side
  std::vector<std::int16_t> children;
};

// Resolves all links in memory first and then writes, rereading each record as its turn comes. The
// options, the sink and the report function are held by reference and must outlive the object. It
// serves one export: its tables are filled once and Run moves the summary out.
class Exporter {
 public:
  Exporter(platform::Files& files, const std::string& base, const ExportOptions& options, const GedcomSink& write,
           const ReportSink& report)
      : files_(files),
        base_(base),
        options_(options),
        write_(write),
        report_(report),
        v7_(options.version == GedcomVersion::V70) {}

  // The order of these steps matters. BreakLoops needs pointers that ReadPeople has checked,
  // PlaceChildren looks up the couples that PairSpouses made, and the people can be written only
  // when their families are final, since each person names them. The notes come last because
  // WritePerson marks the ones in use.
  ExportSummary Run() {
    ReadConfiguration();
    OpenFiles();
    ReadPeople();
    BreakLoops();
    PairSpouses();
    PlaceChildren();
    WriteHeader();
    for (long n = 1; n <= pedCount_; ++n)
      if (people_[static_cast<std::size_t>(n)].valid) WritePerson(n);
    for (std::size_t f = 0; f < families_.size(); ++f) WriteFamily(f);
    WriteNotes();
    Line(0, "TRLR");
    Flush();
    summary_.families = static_cast<long>(families_.size());
    return std::move(summary_);
  }

 private:
  // ---------------------------------------------------------------------
  // Output.

  void Flush() {
    // The sink is not called with an empty block, so a flush right after another one has no
    // effect.
    if (!out_.empty()) write_(out_);
    out_.clear();
  }

  // A value as a line value: '@' doubled (5.5.1 throughout, 7.0 at the start).
  void AppendValue(std::string_view value) {
    // With "a@b" the 5.5.1 form is "a@@b" while 7.0 leaves it alone; "@x" becomes "@@x" in both,
    // since there a single leading sign would read as a pointer.
    if (v7_) {
      if (!value.empty() && value.front() == '@') out_ += '@';
      out_ += value;
      return;
    }
    for (const char c : value) {
      if (c == '@') out_ += '@';
      out_ += c;
    }
  }

  // The level is written as one digit, so it must lie between 0 and 9. An empty value leaves out
  // the space after the tag as well.
  void Line(int level, std::string_view tag, std::string_view value = {}) {
    out_ += static_cast<char>('0' + level);
    out_ += ' ';
    out_ += tag;
    if (!value.empty()) {
      out_ += ' ';
      AppendValue(value);
    }
    out_ += '\n';
    if (out_.size() >= kFlushSize) Flush();
  }
  // A line whose value is a pointer, or a record's first line.
  void Pointer(int level, std::string_view tag, char kind, long number) {
    out_ += static_cast<char>('0' + level);
    out_ += ' ';
    out_ += tag;
    // The signs around a pointer go straight into the buffer; through AppendValue a 5.5.1 file
    // would get them doubled and the pointer would turn into text.
    out_ += " @";
    out_ += kind;
    out_ += std::to_string(number);
    out_ += "@\n";
  }
  // Puts the identifier before the tag, as a record's first line needs: 'I', 12 and "INDI" give "0
  // @I12@ INDI". The value is used for notes, whose first line of text stands on the record line.
  void Record(char kind, long number, std::string_view tag, std::string_view value = {}) {
    out_ += "0 @";
    out_ += kind;
    out_ += std::to_string(number);
    out_ += "@ ";
    out_ += tag;
    if (!value.empty()) {
      out_ += ' ';
      AppendValue(value);
    }
    out_ += '\n';
  }
  // Text of several lines: the first on the line itself, the others as CONT.
  void Lines(int level, std::string_view tag, const std::vector<std::string>& lines) {
    // Two lines at level 1 become "1 ADDR first" and "2 CONT second". An empty list writes
    // nothing, not even the tag.
    for (std::size_t i = 0; i < lines.size(); ++i) Line(i == 0 ? level : level + 1, i == 0 ? tag : "CONT", lines[i]);
  }

  // Every report passes through here, so the count in the summary agrees with the number of lines
  // handed to the report function.
  void Finding(const std::string& line) {
    ++summary_.findings;
    report_(line);
  }
  void Report(std::string_view file, long number, std::string_view text) {
    Finding(std::string(file) + " " + std::to_string(number) + ": " + std::string(text));
  }
  static std::string Ped(long n) { return "PED " + std::to_string(n); }

  // A date line: the stored text read by the date format and the date
  // words; a text that does not read becomes a date phrase, reported.
  void Date(int level, std::string_view stored, long ped, std::string_view what) {
    // The trimmed text serves the emptiness test and the messages, while the reader of dates gets
    // the stored bytes. The results are tried in order: a phrase it recognised, a calendar escape,
    // an ordinary date, and last the unread text, which is the one case reported.
    const std::string text = Text(stored);
    if (text.empty()) return;
    const GedcomDateText date = GedcomDateOf(stored, dateFormat_, v7_);
    if (date.phrase) return Phrase(level, date.value);
    if (date.value.starts_with("@#D")) {
      // A calendar escape stands as it is: its "@" are not doubled.
      out_ += static_cast<char>('0' + level);
      out_ += " DATE ";
      out_ += date.value;
      out_ += '\n';
      return;
    }
    if (!date.value.empty()) return Line(level, "DATE", date.value);
    Report("PED", ped,
           std::string(what) + " \"" + text + "\" does not read as a date of format " + dateFormat_ +
               "; written as a date phrase");
    Phrase(level, text);
  }
  void Phrase(int level, const std::string& text) {
    // GEDCOM 7 has a separate line for the phrase, under a DATE line without a value.
    if (v7_) {
      Line(level, "DATE");
      Line(level + 1, "PHRASE", text);
      return;
    }
    // In 5.5.1 the phrase is marked by round brackets around it, so those inside are changed to
    // square ones: "(abt) 1850" is written as "([abt] 1850)".
    std::string inner = text;
    std::replace(inner.begin(), inner.end(), '(', '[');
    std::replace(inner.begin(), inner.end(), ')', ']');
    Line(level, "DATE", "(" + inner + ")");
  }

  // An event with its date and place, when either is there.
  bool Event(int level, std::string_view tag, std::string_view date, const std::string& place, long ped,
             std::string_view what) {
    // An event without date and place is not written or counted at all. This lets WritePerson call
    // it for every kind of event, with the blank group record too.
    if (Text(date).empty() && place.empty()) return false;
    // A death known without its date.
    if (tag == "DEAT" && ReadStoredDate(date, dateFormat_).value_or(StoredDate{}).kind == StoredDate::Deceased) {
      Line(level, tag, "Y");
    } else {
      Line(level, tag);
      Date(level + 1, date, ped, what);
    }
    if (!place.empty()) Line(level + 1, "PLAC", place);
    // Counts births, christenings, deaths, burials and marriages; WritePerson adds the residence
    // itself.
    ++summary_.events;
    return true;
  }

  // An LDS ordinance: its date (or status) and temple, when either is there.
  void Ordinance(int level, std::string_view tag, std::string_view date, std::string_view temple, long ped,
                 int famc = -1) {
    // The caller passes famc for the sealing to parents; for the other ordinances it keeps its
    // default of -1 and no FAMC line is written.
    const std::string dateText = Text(date), templeText = Text(temple);
    if (dateText.empty() && templeText.empty()) return;
    // A sealing to parents has to name the family it refers to. Without one the whole ordinance is
    // dropped before its first line is written, so no half of it is left in the file.
    if (famc < 0 && tag == "SLGC") {
      Report("PED", ped, "SLGC (sealing to parents) left out: the person has no parents to name");
      return;
    }
    Line(level, tag);
    if (!dateText.empty()) {
      const GedcomDateText read = GedcomDateOf(date, dateFormat_, v7_);
      // A date read as a phrase is treated as unread here, unlike in Date, so that the text is
      // first compared with the statuses. Only when it is none of them does it end as a phrase,
      // with a report.
      const std::string gedcomDate = read.phrase ? std::string() : read.value;
      // The list is in capitals, so "bic" stored in the field still matches and is written as
      // "BIC".
      const std::string status = frame::Upper(dateText);
      const bool isStatus =
          std::any_of(std::begin(kLdsStatuses), std::end(kLdsStatuses), [&](const char* s) { return status == s; });
      if (!gedcomDate.empty()) {
        Line(level + 1, "DATE", gedcomDate);
      } else if (isStatus && !v7_) {
        Line(level + 1, "STAT", status);
      } else if (isStatus) {
        // GEDCOM 7 gives a status only with the date it was set, which the database does not hold.
        Report("PED", ped,
               std::string(tag) + " status \"" + dateText +
                   "\" written as a date phrase: GEDCOM 7 needs the date of a status");
        Phrase(level + 1, dateText);
      } else {
        Report("PED", ped,
               std::string(tag) + " date \"" + dateText + "\" does not read as a date of format " + dateFormat_ +
                   " nor as a status; written as a date phrase");
        Phrase(level + 1, dateText);
      }
    }
    if (!templeText.empty()) {
      // 5.5.1 takes a code of the temple list, in any case; other text goes in a note. 7.0 takes any text.
      const std::string code = frame::Upper(templeText);
      // In 7.0 the temple text goes out as stored, without a look at the code list. In 5.5.1
      // "slake" would be tested and written as "SLAKE", and a text that is no code is kept in a
      // note so that it is not lost.
      if (v7_) {
        Line(level + 1, "TEMP", templeText);
      } else if (IsTempleCode(code)) {
        Line(level + 1, "TEMP", code);
      } else {
        Report("PED", ped, std::string(tag) + " temple \"" + templeText + "\" is not a temple code; written as a note");
        Line(level + 1, "NOTE", "Temple: " + templeText);
      }
    }
    // Families are numbered from 0 in memory and from 1 in the file. The same step of one is made
    // wherever a family is named, and WriteFamily uses it for the record itself.
    if (famc >= 0) Pointer(level + 1, "FAMC", 'F', famc + 1);
    ++summary_.ordinances;
  }

  // ---------------------------------------------------------------------
  // Reading.

  // A whole text file; std::runtime_error when it cannot be read.
  std::string ReadWhole(const std::string& path) {
    // Both callers catch std::exception and need the reason as text, so a platform error is turned
    // into a runtime_error here.
    try {
      const auto file = files_.OpenRead(path);
      std::string bytes(static_cast<std::size_t>(file->Size()), '\0');
      // Shortens the buffer to the bytes obtained, so that a read that ends early does not leave
      // NUL bytes at the end for the parser.
      bytes.resize(file->ReadAt(0, bytes.data(), bytes.size()));
      return bytes;
    } catch (const platform::IoError& error) {
      throw std::runtime_error(error.what);
    }
  }

  void ReadConfiguration() {
    std::vector<std::string> dbi;
    try {
      dbi = frame::ParseTextItems(ReadWhole(base_ + ".DBI"), frame::kConfigurationLineEnds);
    } catch (const std::exception& e) {
      throw DatabaseUnreadable(base_ + ".DBI cannot be read: " + e.what());
    }
    // Sizing the list first and then putting an empty item in front makes index 35 mean entry 35.
    // A short file gives empty entries instead of an access past the end.
    dbi.resize(61);
    dbi.insert(dbi.begin(), std::string());  // entries from 1
    const auto slash = base_.rfind('/');
    // With a base of "data/smith" this gives "data/PROGINFO.QZ7", and with "smith" just
    // "PROGINFO.QZ7". Failing to read it is not an error, since the choices below have a fallback.
    const std::string proginfoPath = (slash == std::string::npos ? "" : base_.substr(0, slash + 1)) + "PROGINFO.QZ7";
    std::vector<std::string> proginfo;
    try {
      proginfo = frame::ParseTextItems(ReadWhole(proginfoPath), frame::kConfigurationLineEnds);
    } catch (const std::exception&) {
    }
    // Has to be asked before the resize, after which the list is never empty.
    const bool haveProginfo = !proginfo.empty();
    proginfo.resize(121);
    proginfo.insert(proginfo.begin(), std::string());

    // The first source that applies wins: the value given in the options, the DBI entry when its
    // own flag is "Y", PROGINFO, then the fallback. Only the fallback is reported. An empty entry
    // of the DBI or PROGINFO file is taken as it is and does not pass the choice on to the next
    // source.
    auto choose = [&](const std::optional<std::string>& given, int own, int value, int entry, std::string_view what,
                      const char* fallback) {
      if (given) return *given;
      if (dbi[static_cast<std::size_t>(own)] == "Y") return dbi[static_cast<std::size_t>(value)];
      if (haveProginfo) return proginfo[static_cast<std::size_t>(entry)];
      Finding(std::string("neither the DBI file nor a PROGINFO.QZ7 beside it gives the ") + std::string(what) + "; \"" +
              fallback + "\" is used");
      return std::string(fallback);
    };
    dateFormat_ = choose(options_.dateFormat, frame::dbi::kOwnDateFormat, frame::dbi::kDateFormat,
                         frame::entry::kDateFormat, "date format", "1");
    style_ = choose(options_.style, frame::dbi::kOwnStyle, frame::dbi::kStyle, frame::entry::kStyle, "style", "");
    if (dateFormat_ != "1" && dateFormat_ != "2" && dateFormat_ != "3")
      Finding("the date format code \"" + dateFormat_ + "\" is not 1, 2 or 3: every date is written as a date phrase");
    // Decides how WritePerson reads the free fields of the group record: as ordinances in this
    // style, as captioned facts in any other. The comparison is exact, so "lds" in small letters
    // counts as another style.
    lds_ = style_ == "LDS";
    summary_.dateFormat = dateFormat_;
    summary_.style = style_;
    grpMaximum_ = std::min(frame::ToWhole(dbi[frame::dbi::kGrpMaximum]), frame::kLargestRecordNumber);
    captionEntry_ = frame::CaptionRecordNumber(dbi[frame::dbi::kCaptionRecord], frame::kLargestRecordNumber);
    userCaption_ = kUserFieldCaption;
    for (const UserFieldKind& kind : kUserFieldKinds)
      if (dbi[35] == kind.entry) userCaption_ = kind.caption;
    // The part after the last slash, "smith" for "data/smith". WriteSubmitter uses it as a name
    // when no preparer text is found.
    databaseName_ = base_.substr(slash == std::string::npos ? 0 : slash + 1);
  }

  // The PED file must be there; the GRP and ADR files may be missing, but a
  // file that is there and cannot be read fails the export.
  long Open(RecordReader& reader, std::string_view suffix, int length, bool required) {
    frame::RecordFile& file = reader.File();
    const std::string path = base_ + std::string(suffix);
    try {
      // Opened once just to learn whether the file is there, and with what fault it fails. An
      // optional file that is not found gives 0 records; any other fault, or a missing required
      // file, ends the export.
      files_.OpenRead(path);
    } catch (const platform::IoError& error) {
      if (required || error.fault != platform::IoFault::NotFound)
        throw DatabaseUnreadable(path + " cannot be read: " + error.what);
      // One finding stands for all the pointers into the missing file: with a count of 0,
      // GroupPointer and the address check in ReadPeople clear them without a report for each
      // person.
      Finding(path + " is missing; its fields are left out");
      return 0;
    }
    try {
      file.Open(files_, path, length);
    } catch (const std::exception& e) {
      throw DatabaseUnreadable(e.what());
    }
    const long count = file.Count();
    // The reduced count also bounds the later loops over the file, so records beyond it are
    // neither exported nor searched for preparers.
    if (count > frame::kLargestRecordNumber) {
      Finding(base_ + std::string(suffix) + " holds " + std::to_string(count) + " records; those beyond " +
              std::to_string(frame::kLargestRecordNumber) + " cannot be named by a record number and are left out");
      return frame::kLargestRecordNumber;
    }
    return count;
  }

  void OpenFiles() {
    pedCount_ = Open(ped_, ".PED", frame::kPedLength, true);
    grpCount_ = Open(grp_, ".GRP", frame::kGrpLength, false);
    adrCount_ = Open(adr_, ".ADR", frame::kAdrLength, false);
  }

  frame::PersonRecord ReadPerson(long n) { return frame::DecodePerson(ped_.Read(n)); }
  frame::GroupFileRecord ReadGroup(long n) { return frame::DecodeGroupFile(grp_.Read(n), grpMaximum_); }

  // A PED pointer of person `from`, or 0 when it names nobody who is written.
  std::int16_t PersonPointer(long from, long q, std::string_view what) {
    // An empty pointer is dropped without a word. The limit has to be tested before people_ is
    // indexed, and inUse must already be filled for all people, because q may be a higher number
    // than the person being checked.
    if (q <= 0) return 0;
    std::string why;
    if (q > pedCount_) {
      why = "lies beyond the PED file";
    } else if (!people_[static_cast<std::size_t>(q)].inUse) {
      why = "is not in use";
    } else if (q == caption_) {
      why = "is the caption record";
    } else if (q == from) {
      why = "is this person";
    } else {
      return static_cast<std::int16_t>(q);
    }
    Report("PED", from, std::string(what) + " " + Ped(q) + " " + why + "; left out");
    return 0;
  }

  // The group record a person points to, or 0 when it is not one; its child
  // list into `children`, its marriage place and sealing into `marriage`.
  std::int16_t GroupPointer(long from, long g, std::array<std::int16_t, frame::GroupRecord::kChildCount>& children,
                            std::unique_ptr<std::array<std::string, 5>>& marriage) {
    // The results in children and marriage are set only when the record turns out to be a group
    // record; otherwise both stay as the caller made them, empty.
    if (g <= 0 || grpCount_ == 0) return 0;
    std::string why;
    if (g > grpCount_) {
      why = "lies beyond the GRP file";
    } else {
      const frame::GroupFileRecord record = ReadGroup(g);
      if (record.IsGroup()) {
        // Each child goes through PersonPointer, so later steps can index with it. A child that is
        // dropped leaves 0 in its place, and the others keep their positions, which give the order
        // of the children in PlaceChildren.
        for (int k = 1; k <= frame::GroupRecord::kChildCount; ++k)
          children[static_cast<std::size_t>(k - 1)] = PersonPointer(from, record.group.Child(k), "child");
        const frame::GroupRecord& group = record.group;
        // Kept in the first pass so that WriteFamily need not read the group records again.
        // Elements 0 to 2 are the place, 3 the date of the sealing and 4 its temple; the array is
        // allocated only when one of them has text, since most memory here grows with the number
        // of people.
        std::array<std::string, 5> texts = {Stored(group.marriagePlace1), Stored(group.marriagePlace2),
                                            Stored(group.marriagePlace3), Stored(group.grpDate3),
                                            Stored(group.grpField3)};
        if (std::any_of(texts.begin(), texts.end(), [](const std::string& t) { return !t.empty(); }))
          marriage = std::make_unique<std::array<std::string, 5>>(std::move(texts));
        return static_cast<std::int16_t>(g);
      }
      why = !record.InUse() ? "is not in use" : record.IsPreparer() ? "is a preparer record" : "is a comments record";
    }
    Report("PED", from, "GRP pointer " + std::to_string(g) + " " + why + "; its fields are left out");
    return 0;
  }

  void ReadPeople() {
    // One element more than there are people, so that the PED number is the index. Element 0 stays
    // unused and invalid, as 0 means nobody.
    people_.resize(static_cast<std::size_t>(pedCount_) + 1);
    for (long n = 1; n <= pedCount_; ++n) {
      const frame::PersonRecord p = ReadPerson(n);
      PersonLinks& links = people_[static_cast<std::size_t>(n)];
      links.inUse = p.inUse;
      if (!p.inUse) continue;
      const char sex = p.sex.empty() ? ' ' : p.sex[0];
      // Small letters are accepted. A blank sex becomes ' ' silently, any other character does so
      // with a report, and WritePerson later writes ' ' as "U".
      links.sex = sex == 'M' || sex == 'm' ? 'M' : sex == 'F' || sex == 'f' ? 'F' : ' ';
      if (links.sex == ' ' && !IsBlankByte(sex))
        Report("PED", n, "sex \"" + Text(p.sex) + "\" is neither M nor F; written as U");
      links.father = p.father;
      links.mother = p.mother;
      links.spouse = p.spouse;
      links.grp = p.grp;
      links.adr = p.adr;
      for (int k = 0; k < kEntries; ++k) {
        const std::string& date = p.MarriageDate(k + 1);
        // At most 10 bytes are taken. A shorter date leaves NUL bytes behind it, which Text trims
        // like blanks.
        auto& into = links.marriageDates[static_cast<std::size_t>(k)];
        std::copy_n(date.begin(), std::min(date.size(), into.size()), into.begin());
      }
      // The position in the file identifies the person, because that is what the pointers of other
      // records refer to. A different number stored inside the record is reported and otherwise
      // ignored.
      if (p.ownPedNumber != n)
        Report("PED", n,
               "its own PED number is " + std::to_string(p.ownPedNumber) + "; written as @I" + std::to_string(n) + "@");
    }
    // Must come between the two loops: it needs inUse of the whole file, and PersonPointer in the
    // second loop needs caption_ to turn away links to that record. Without such a record caption_
    // stays 0, which is no person's number.
    if (captionEntry_ >= 1 && captionEntry_ <= pedCount_ && people_[static_cast<std::size_t>(captionEntry_)].inUse) {
      caption_ = captionEntry_;
      Report("PED", caption_, "the caption record of the family facts sheet (DBI entry 43); not a person, left out");
      ReadCaptions();
    }
    for (long n = 1; n <= pedCount_; ++n) {
      PersonLinks& links = people_[static_cast<std::size_t>(n)];
      if (!links.inUse || n == caption_) continue;
      links.valid = true;
      links.father = PersonPointer(n, links.father, "father");
      links.mother = PersonPointer(n, links.mother, "mother");
      // One person cannot fill both places, so the father is kept and the mother cleared.
      // Otherwise CoupleKey would be asked for a couple of one person.
      if (links.father != 0 && links.father == links.mother) {
        Report("PED", n, "mother " + Ped(links.mother) + " is also the father; left out");
        links.mother = 0;
      }
      for (int k = 0; k < kEntries; ++k)
        links.spouse[static_cast<std::size_t>(k)] =
            PersonPointer(n, links.spouse[static_cast<std::size_t>(k)], "spouse " + std::to_string(k + 1));
      links.grp = GroupPointer(n, links.grp, links.children, links.marriage);
      if (links.adr > 0 && adrCount_ > 0) {
        const long a = links.adr;
        // The limit is tested first, so a record beyond the end is not read. The address is
        // decoded here only to see whether it is in use; WritePerson reads it again for its texts.
        if (a > adrCount_ || !frame::DecodeAddress(adr_.Read(a)).inUse) {
          Report("PED", n,
                 "ADR pointer " + std::to_string(a) + (a > adrCount_ ? " lies beyond the ADR file" : " is not in use") +
                     "; left out");
          links.adr = 0;
        }
      } else {
        links.adr = 0;
      }
    }
  }

  // The caption record's GRP and ADR texts name the free fields.
  void ReadCaptions() {
    // The defaults go in first and a filled caption replaces its own one, so a caption record with
    // a few texts still leaves a name for every field.
    for (int i = 1; i <= 7; ++i) grpCaptions_[static_cast<std::size_t>(i)] = kGrpCaptions[static_cast<std::size_t>(i)];
    for (int i = 1; i <= 7; ++i) adrCaptions_[static_cast<std::size_t>(i)] = kAdrCaptions[static_cast<std::size_t>(i)];
    const frame::PersonRecord p = ReadPerson(caption_);
    // A pointer of 1 is not followed here, nor is one in the address branch below.
    if (p.grp > 1 && p.grp <= grpCount_) {
      const frame::GroupFileRecord record = ReadGroup(p.grp);
      if (record.IsGroup()) {
        // The empty element at 0 keeps the indexes equal to those of the caption arrays.
        // WritePerson lists its values in this same order, and the two must change together or
        // values get the wrong captions.
        const std::array<const std::string*, 8> texts = {nullptr,
                                                         &record.group.grpDate1,
                                                         &record.group.grpField1,
                                                         &record.group.grpDate2,
                                                         &record.group.grpField2,
                                                         &record.group.grpDate3,
                                                         &record.group.grpField3,
                                                         &record.group.relDate};
        for (std::size_t i = 1; i <= 7; ++i)
          if (const std::string caption = Text(*texts[i]); !caption.empty()) grpCaptions_[i] = caption;
      }
    }
    if (p.adr > 1 && p.adr <= adrCount_) {
      const frame::AddressRecord record = frame::DecodeAddress(adr_.Read(p.adr));
      if (record.inUse) {
        for (std::size_t i = 1; i <= 6; ++i)
          if (const std::string caption = Text(record.fields[i - 1]); !caption.empty()) adrCaptions_[i] = caption;
        if (const std::string caption = Text(record.phone); !caption.empty()) adrCaptions_[7] = caption;
      }
    }
  }

  // A person who is his or her own ancestor: the parent link that closes the
  // circle is left out.
  void BreakLoops() {
    // Walks up the ancestors with a stack of its own, so the depth of a pedigree does not use up
    // the call stack. State 1 marks the people between the start and the current one. A parent in
    // state 2 has had all his or her ancestors examined and needs no second visit.
    std::vector<std::uint8_t> state(people_.size(), 0);  // 0 new, 1 on the path, 2 done
    struct Step {
      long person;
      int edge;
    };
    std::vector<Step> path;
    for (long start = 1; start <= pedCount_; ++start) {
      if (state[static_cast<std::size_t>(start)] != 0 || !people_[static_cast<std::size_t>(start)].valid) continue;
      path.push_back({start, 0});
      state[static_cast<std::size_t>(start)] = 1;
      while (!path.empty()) {
        // This reference does not survive the push_back at the end of the loop body, which may
        // move the stack. It must not be used after that.
        Step& step = path.back();
        if (step.edge == 2) {
          state[static_cast<std::size_t>(step.person)] = 2;
          path.pop_back();
          continue;
        }
        PersonLinks& links = people_[static_cast<std::size_t>(step.person)];
        // Each visit to a step handles one edge: the father at 0, the mother at 1. At 2 both are
        // done and the person leaves the path.
        const bool father = step.edge++ == 0;
        std::int16_t& parent = father ? links.father : links.mother;
        if (parent <= 0) continue;
        const auto p = static_cast<std::size_t>(parent);
        // If PED 5 has father 8 and PED 8 has father 5, the walk starts at 5, goes to 8 and finds
        // 5 on the path, so the father of 8 is cleared and 5 keeps his. Which link goes therefore
        // depends on the lowest number in the circle that the walk reaches first.
        if (state[p] == 1) {
          Report("PED", step.person,
                 std::string(father ? "father " : "mother ") + Ped(parent) +
                     " makes the person his or her own ancestor; left out");
          parent = 0;
        } else if (state[p] == 0) {
          state[p] = 1;
          path.push_back({static_cast<long>(parent), 0});
        }
      }
    }
  }

  // The smaller number goes into the upper 16 bits, so the order of the two does not matter: 3 and
  // 7 give 196615 either way. Both must be positive and fit in 16 bits, which holds for PED
  // pointers.
  static std::uint32_t CoupleKey(long a, long b) {
    return static_cast<std::uint32_t>(std::min(a, b)) << 16 | static_cast<std::uint32_t>(std::max(a, b));
  }

  // The returned index is the lasting handle to a family. A reference into families_ taken before
  // this call may be invalid after it, since the list can move when it grows.
  int NewFamily(std::int16_t husband, std::int16_t wife) {
    const int f = static_cast<int>(families_.size());
    families_.push_back({husband, wife, -1, -1, {}});
    // emplace leaves an existing entry alone. When a couple has two spouse entries for each other,
    // children found by their parents go into the first of the two families.
    if (husband != 0 && wife != 0) couples_.emplace(CoupleKey(husband, wife), f);
    return f;
  }

  // One family for every spouse entry: the k-th entry of a person naming a
  // partner pairs with the partner's k-th entry naming the person.
  void PairSpouses() {
    for (long n = 1; n <= pedCount_; ++n) {
      PersonLinks& self = people_[static_cast<std::size_t>(n)];
      if (!self.valid) continue;
      for (int k = 0; k < kEntries; ++k) {
        const std::int16_t s = self.spouse[static_cast<std::size_t>(k)];
        // The entry already has a family when the partner, with a lower number, was handled first
        // and matched it.
        if (s == 0 || self.family[static_cast<std::size_t>(k)] >= 0) continue;
        PersonLinks& partner = people_[static_cast<std::size_t>(s)];
        int occurrence = 0;
        // Counts the earlier entries that name the same partner. If PED 3 has the spouses 7, 9 and
        // 7, the third entry has occurrence 1 and looks for the second entry of PED 7 that names
        // 3.
        for (int j = 0; j < k; ++j) occurrence += self.spouse[static_cast<std::size_t>(j)] == s;
        int match = -1;
        for (int j = 0, seen = 0; j < kEntries; ++j) {
          if (partner.spouse[static_cast<std::size_t>(j)] != n) continue;
          if (seen++ == occurrence) {
            match = j;
            break;
          }
        }
        // An entry of the partner belongs to one family at most, so one that is taken cannot be
        // matched again.
        if (match >= 0 && partner.family[static_cast<std::size_t>(match)] >= 0) match = -1;
        if (match < 0)
          Report("PED", n,
                 "spouse " + std::to_string(k + 1) + ", " + Ped(s) +
                     ", has no spouse entry that names this person back; the family is written from this "
                     "side");
        // Husband and wife by sex; two of one sex or a blank sex: the lower PED number is the husband.
        long husband = n, wife = s;
        // Starts with this person as husband and swaps when the sexes say otherwise: F with M or
        // blank, and blank with M. M with blank and blank with F need no swap. Two equal values,
        // both blank included, are settled by number, so PED 4 and PED 9 give 4 as HUSB whichever
        // is handled first.
        const char a = self.sex, b = partner.sex;
        if (a == 'F' && b != 'F') husband = s, wife = n;
        if (a == ' ' && b == 'M') husband = s, wife = n;
        if (a == b || (a != 'M' && a != 'F' && b != 'M' && b != 'F')) {
          husband = std::min(n, static_cast<long>(s));
          wife = std::max(n, static_cast<long>(s));
          Report("PED", n,
                 std::string("spouse ") + Ped(s) +
                     (a == b && a != ' ' ? " is of the same sex"
                                         : " or this "
                                           "person has no sex") +
                     "; " + Ped(husband) + " written as HUSB");
        } else if (a == ' ' || b == ' ') {
          Report("PED", n,
                 "spouse " + Ped(s) + " or this person has no sex; " + Ped(husband) +
                     " written as HUSB by the other's sex");
        }
        // Both sides get the family number at once, which is what makes the loop pass over the
        // partner's matching entry later. Without a match the partner's side of the family keeps
        // entry -1.
        const int f = NewFamily(static_cast<std::int16_t>(husband), static_cast<std::int16_t>(wife));
        self.family[static_cast<std::size_t>(k)] = f;
        if (match >= 0) partner.family[static_cast<std::size_t>(match)] = f;
        FamilyLinks& family = families_[static_cast<std::size_t>(f)];
        (husband == n ? family.husbandEntry : family.wifeEntry) = k;
        if (match >= 0) (husband == n ? family.wifeEntry : family.husbandEntry) = match;
      }
    }
    // Each person's families: the own entries in order, then those only the partner names.
    for (long n = 1; n <= pedCount_; ++n) {
      PersonLinks& self = people_[static_cast<std::size_t>(n)];
      // The order counts: WriteFamily gives the marriage place and the sealing to the family at
      // the front of this list, so it has to be the one of the first filled spouse entry.
      for (const int f : self.family)
        if (f >= 0) self.fams.push_back(f);
    }
    // All families made so far have two partners, so an entry of -1 means that this side did not
    // name the other, and indexing with husband or wife is valid. Families of a single parent
    // arise later, in FamilyOfParent.
    for (std::size_t f = 0; f < families_.size(); ++f) {
      const FamilyLinks& family = families_[f];
      if (family.husbandEntry < 0)
        people_[static_cast<std::size_t>(family.husband)].fams.push_back(static_cast<int>(f));
      if (family.wifeEntry < 0) people_[static_cast<std::size_t>(family.wife)].fams.push_back(static_cast<int>(f));
    }
  }

  // Unused places of the list hold 0, so the child asked for must not be 0.
  bool Lists(long parent, long child) const {
    const auto& list = people_[static_cast<std::size_t>(parent)].children;
    return std::find(list.begin(), list.end(), child) != list.end();
  }

  // Whether `ancestor` is `person` or one of his or her ancestors, by the
  // family each placed child is in and the parent pointers of the others.
  bool IsAncestorOrSelf(long ancestor, long person) {
    // A person counts as visited when the stored number equals that of the current search. Raising
    // visit_ thus forgets the previous search without clearing an array as long as the file;
    // clearing is needed only when the counter wraps to 0, the value that fresh elements have.
    visited_.resize(people_.size(), 0);
    if (++visit_ == 0) std::fill(visited_.begin(), visited_.end(), 0), visit_ = 1;
    std::vector<long>& pending = pending_;
    pending.assign(1, person);
    while (!pending.empty()) {
      const long p = pending.back();
      pending.pop_back();
      if (p == ancestor) return true;
      // An absent parent is 0 and ends its line here. The test for visited people keeps ancestors
      // reached over several lines from being searched again.
      if (p == 0 || visited_[static_cast<std::size_t>(p)] == visit_) continue;
      visited_[static_cast<std::size_t>(p)] = visit_;
      const PersonLinks& links = people_[static_cast<std::size_t>(p)];
      // Once a person is placed, the family is what will be written, and it can hold a parent who
      // is known from a child list alone. The pointers speak for those not yet placed.
      if (links.childFamily >= 0) {
        const FamilyLinks& family = families_[static_cast<std::size_t>(links.childFamily)];
        pending.push_back(family.husband);
        pending.push_back(family.wife);
      } else {
        pending.push_back(links.father);
        pending.push_back(links.mother);
      }
    }
    return false;
  }

  // Whether making `parent` a parent of `child` by a child list would make the
  // child his or her own ancestor; reported when it would.
  bool ClosesLoop(long parent, long child) {
    // The circle closes exactly when the child is the parent or already stands among the parent's
    // ancestors. If PED 9 lists PED 4 but has 4 as father, the search from 9 reaches 4 and the
    // link is refused.
    if (!IsAncestorOrSelf(child, parent)) return false;
    Report("PED", child,
           "listed as a child by " + Ped(parent) + ", who would make the person his or her own ancestor; left out");
    return true;
  }

  // The family of `parent` whose other partner also lists `child`; else the
  // parent's family of one. A partner who would close a loop of ancestors is
  // passed over.
  int FamilyOfParent(long parent, long child, bool asFather) {
    // The reference stays good across NewFamily, as that call grows families_ and not people_. The
    // list of families is extended only after the loop over it has ended.
    PersonLinks& links = people_[static_cast<std::size_t>(parent)];
    for (const int f : links.fams) {
      const FamilyLinks& family = families_[static_cast<std::size_t>(f)];
      const long other = family.husband == parent ? family.wife : family.husband;
      if (other != 0 && Lists(other, child) && !ClosesLoop(other, child)) return f;
    }
    // Each parent has at most one such family, so all children with no second parent to be found
    // share it. The -1 is replaced at once when the entry is new.
    auto [it, made] = singles_.try_emplace(parent, -1);
    if (made) {
      // The parent takes the husband's or the wife's place as the caller decided; the other place
      // holds 0 and gets no line in the file.
      it->second =
          asFather ? NewFamily(static_cast<std::int16_t>(parent), 0) : NewFamily(0, static_cast<std::int16_t>(parent));
      links.fams.push_back(it->second);
    }
    return it->second;
  }

  void AddChild(int f, long child) {
    families_[static_cast<std::size_t>(f)].children.push_back(static_cast<std::int16_t>(child));
    people_[static_cast<std::size_t>(child)].childFamily = f;
  }

  // A child goes into the family of its father and mother pointers, else
  // into the family of the parent whose list holds it.
  void PlaceChildren() {
    // The pointers of the children are settled for everyone before any child list is looked at, so
    // a child's own statement outweighs that of a parent's list.
    for (long c = 1; c <= pedCount_; ++c) {
      const PersonLinks& child = people_[static_cast<std::size_t>(c)];
      if (!child.valid) continue;
      const long father = child.father, mother = child.mother;
      if (father != 0 && mother != 0) {
        const auto it = couples_.find(CoupleKey(father, mother));
        int f = it != couples_.end() ? it->second : -1;
        if (f < 0) {
          Report("PED", c,
                 "the parents " + Ped(father) + " and " + Ped(mother) +
                     " are not each other's spouses; a family of the two is written for the child");
          // NewFamily also enters the couple in couples_, so brothers and sisters with the same
          // two parents find this family and the report appears once. It has no spouse entry on
          // either side, and hence no marriage date.
          f = NewFamily(static_cast<std::int16_t>(father), static_cast<std::int16_t>(mother));
          people_[static_cast<std::size_t>(father)].fams.push_back(f);
          people_[static_cast<std::size_t>(mother)].fams.push_back(f);
        }
        AddChild(f, c);
      } else if (father != 0 || mother != 0) {
        AddChild(FamilyOfParent(father != 0 ? father : mother, c, father != 0), c);
      }
    }
    for (long p = 1; p <= pedCount_; ++p) {
      const PersonLinks& parent = people_[static_cast<std::size_t>(p)];
      if (!parent.valid) continue;
      for (const std::int16_t c : parent.children) {
        if (c == 0) continue;
        const PersonLinks& child = people_[static_cast<std::size_t>(c)];
        // The child may have got a family in the first loop or from a parent with a lower number
        // in this one. In that case it stays there, and a list that disagrees leads to a report
        // alone.
        if (child.childFamily < 0) {
          if (ClosesLoop(p, c)) continue;
          Report("PED", c,
                 "listed as a child by " + Ped(p) + " but has no parent pointers; written as " + Ped(p) + "'s child");
          // A listing parent of unknown sex is put in the husband's place, like a man.
          AddChild(FamilyOfParent(p, c, parent.sex != 'F'), c);
          continue;
        }
        const FamilyLinks& family = families_[static_cast<std::size_t>(child.childFamily)];
        if (family.husband != p && family.wife != p)
          Report("PED", c,
                 "listed as a child by " + Ped(p) + " but its own parent pointers name " +
                     (child.father || child.mother ? "other parents" : "other listing parents") +
                     "; written where they say");
      }
    }
    // Children in the order of the husband's child list, then of the wife's.
    for (FamilyLinks& family : families_) {
      // Compares the position in the husband's list, then in the wife's, then the PED number.
      // Someone missing from a list, or a list of an absent parent, counts as the position after
      // the last. If the husband lists 12 and then 8, a child 3 he does not list comes after both.
      auto rank = [&](std::int16_t c) {
        auto position = [&](std::int16_t parent) {
          if (parent == 0) return frame::GroupRecord::kChildCount;
          const auto& list = people_[static_cast<std::size_t>(parent)].children;
          return static_cast<int>(std::find(list.begin(), list.end(), c) - list.begin());
        };
        return std::array<int, 3>{position(family.husband), position(family.wife), c};
      };
      std::stable_sort(family.children.begin(), family.children.end(),
                       [&](std::int16_t a, std::int16_t b) { return rank(a) < rank(b); });
    }
  }

  // ---------------------------------------------------------------------
  // Writing.

  void WriteHeader() {
    // The byte order mark has to be the first thing in the file, and nothing is added to the
    // buffer before this point. It tells a reader of 5.5.1 that the text is UTF-8; GEDCOM 7 is
    // UTF-8 in any case.
    if (!v7_) out_ += "\xEF\xBB\xBF";
    // The suite's name and version, as its banners show them.
    const std::string banner = Text(frame::TextsFor(frame::ModuleId::Descendant).bannerVersion);
    // The last word of the banner is the version and the rest the name. In a banner of one word
    // nothing is found, and both lines then carry the whole of it, since adding 1 to npos gives 0.
    const auto space = banner.rfind(' ');
    Line(0, "HEAD");
    // GEDCOM 7 wants the GEDC structure first in the header, while the 5.5.1 form below places it
    // after the submitter.
    if (v7_) {
      Line(1, "GEDC");
      Line(2, "VERS", "7.0");
    }
    Line(1, "SOUR", "QZ7");
    Line(2, "VERS", banner.substr(space + 1));
    Line(2, "NAME", banner.substr(0, space));
    // Refers to the record that WriteSubmitter writes below, which exists even when the database
    // has no preparer.
    Pointer(1, "SUBM", 'U', 1);
    if (!v7_) {
      Line(1, "GEDC");
      Line(2, "VERS", "5.5.1");
      Line(2, "FORM", "LINEAGE-LINKED");
      Line(1, "CHAR", "UTF-8");
    }
    Line(1, "PLAC");
    // Has to agree with the order in which PlaceOf joins the parts and with the commas it keeps
    // for empty ones.
    Line(2, "FORM", "City, County, State");
    WriteSubmitter();
  }

  // The numbers of the preparer records, by their kind bytes.
  std::vector<long> PreparerRecords() {
    // Looks at the first byte of each record without decoding it. Going through the file in order
    // lets the reader fetch it in runs.
    std::vector<long> found;
    for (long g = 1; g <= grpCount_; ++g)
      if (grp_.Read(g)[0] == 'P') found.push_back(g);
    return found;
  }

  // The first preparer record of the GRP file, or the database's name.
  void WriteSubmitter() {
    long found = 0;
    for (const long g : PreparerRecords()) {
      if (found == 0) {
        found = g;
      } else {
        Report("GRP", g,
               "a further preparer record; only the first (GRP " + std::to_string(found) +
                   ") is written, as the submitter");
      }
    }
    // Takes the filled lines of the left column, then those of the right one. The first becomes
    // the name and the others the address, so blank lines at the top do not lead to an empty name.
    std::vector<std::string> lines;
    if (found > 0) {
      const frame::PreparerRecord preparer = ReadGroup(found).preparer;
      for (const auto* column : {&preparer.left, &preparer.right})
        for (const std::string& line : *column)
          if (std::string text = Text(line); !text.empty()) lines.push_back(std::move(text));
    }
    Record('U', 1, "SUBM");
    Line(1, "NAME", lines.empty() ? databaseName_ : lines.front());
    if (lines.size() > 1) Lines(1, "ADDR", std::vector<std::string>(lines.begin() + 1, lines.end()));
  }

  // Whether comments record `g` exists and holds text; reported when not.
  bool NoteOf(long ped, long g) {
    // An unfilled pointer and a comments record without text both give false without a report.
    // True guarantees that NoteLines returns at least one line, on which WriteNotes relies.
    if (g <= 0) return false;
    if (g > grpCount_ || !ReadGroup(g).IsComments()) {
      Report("PED", ped, "comments pointer " + std::to_string(g) + " does not lead to a comments record; left out");
      return false;
    }
    return !NoteLines(g).empty();
  }

  // Each filled part becomes one line with its heading, such as "Sources: 1880 census", the first
  // row's before the second's. NoteOf and WriteNotes both call this, so they agree on whether a
  // record has text.
  std::vector<std::string> NoteLines(long g) {
    frame::GroupFileRecord record = ReadGroup(g);
    frame::CleanComments(record.comments);
    const frame::CommentsRecord& c = record.comments;
    const std::pair<const char*, std::string> rows[] = {
        {kSources, Text(std::string_view(c.row1Sources).substr(0, kSourcesUsed))},
        {kOtherMarriages, Text(c.row1OtherMarriages)},
        {kExplanations, Text(c.row1Explanations)},
        {kSources, Text(std::string_view(c.row2Sources).substr(0, kSourcesUsed))},
        {kOtherMarriages, Text(c.row2OtherMarriages)},
        {kExplanations, Text(c.row2Explanations)},
    };
    std::vector<std::string> lines;
    for (const auto& [heading, text] : rows)
      if (!text.empty()) lines.push_back(heading + text);
    return lines;
  }

  void WritePerson(long n) {
    // Read again in full, because the first pass kept the links alone. The checked pointers come
    // from links; those in p are as stored and may lead nowhere.
    const frame::PersonRecord p = ReadPerson(n);
    PersonLinks& links = people_[static_cast<std::size_t>(n)];
    ++summary_.people;
    Record('I', n, "INDI");
    const ExportedName name = GedcomNameOf(Text(p.firstName), Text(p.middleName), Text(p.lastName));
    if (!name.name.empty()) {
      Line(1, "NAME", name.name);
      if (!name.givn.empty()) Line(2, "GIVN", name.givn);
      if (!name.surn.empty()) Line(2, "SURN", name.surn);
      if (!name.nick.empty()) Line(2, "NICK", name.nick);
    }
    for (const std::string& change : name.changes) Report("PED", n, change);
    Line(1, "SEX", links.sex == ' ' ? "U" : std::string(1, links.sex));
    // The blank record lets the code below treat a person without a group record like any other:
    // its empty fields simply produce no lines.
    const frame::GroupRecord group = links.grp != 0 ? ReadGroup(links.grp).group : blankGroup_;
    Event(1, "BIRT", p.birthDate, PlaceOf(p.birthPlace1, p.birthPlace2, p.birthPlace3), n, "birth date");
    Event(1, "CHR", group.christeningDate,
          PlaceOf(group.christeningPlace1, group.christeningPlace2, group.christeningPlace3), n, "christening date");
    Event(1, "DEAT", p.deathDate, PlaceOf(p.deathPlace1, p.deathPlace2, p.deathPlace3), n, "death date");
    Event(1, "BURI", group.burialDate, PlaceOf(group.burialPlace1, group.burialPlace2, group.burialPlace3), n,
          "burial date");
    const frame::AddressRecord address = links.adr != 0 ? frame::DecodeAddress(adr_.Read(links.adr)) : blankAddress_;
    std::vector<std::string> addressLines;
    for (const std::string* line : {&address.adrText1, &address.adrText2, &address.adrText3, &address.adrText4})
      if (std::string text = Text(*line); !text.empty()) addressLines.push_back(std::move(text));
    const std::string phone = Text(address.phone);
    if (!addressLines.empty() || !phone.empty()) {
      // GEDCOM 7's residence has a text of its own: the address on one line.
      std::string residence;
      for (const std::string& line : addressLines) residence += (residence.empty() ? "" : ", ") + line;
      // In 5.5.1 the line has no value and the address follows below it. In 7.0 the value is the
      // joined address, or the phone number when there is no address line.
      Line(1, "RESI", v7_ ? (residence.empty() ? phone : residence) : std::string());
      Lines(2, "ADDR", addressLines);
      if (!phone.empty()) Line(2, "PHON", phone);
      ++summary_.events;
    }
    if (const std::string user = Text(p.pedUserField); !user.empty()) {
      Line(1, "REFN", user);
      Line(2, "TYPE", userCaption_);
    }
    if (lds_) {
      // In this style the free fields have fixed meanings: relDate is the baptism, the second date
      // and field the endowment, the first pair the sealing to parents. The third pair is the
      // sealing to the spouse, which belongs to the marriage and is written by WriteFamily.
      Ordinance(1, "BAPL", group.relDate, {}, n);
      Ordinance(1, "ENDL", group.grpDate2, group.grpField2, n);
      Ordinance(1, "SLGC", group.grpDate1, group.grpField1, n, links.childFamily);
    } else {
      const std::array<const std::string*, 8> texts = {nullptr,          &group.grpDate1,  &group.grpField1,
                                                       &group.grpDate2,  &group.grpField2, &group.grpDate3,
                                                       &group.grpField3, &group.relDate};
      // The same seven fields as facts, for databases of another style. Empty ones are passed over
      // by Fact.
      for (std::size_t i = 1; i <= 7; ++i) Fact(Text(*texts[i]), Caption(grpCaptions_, kGrpCaptions, i));
    }
    for (std::size_t i = 1; i <= 6; ++i) Fact(Text(address.fields[i - 1]), Caption(adrCaptions_, kAdrCaptions, i));
    // Both kinds of pointer must have their counterpart in the family records: WriteFamily names
    // this person as CHIL through children and as HUSB or WIFE through the partner fields.
    if (links.childFamily >= 0) Pointer(1, "FAMC", 'F', links.childFamily + 1);
    for (const int f : links.fams) Pointer(1, "FAMS", 'F', f + 1);
    // The place and the sealing are written with a family. For a person who has none they would
    // vanish silently, so each is reported; the third date and field matter only in the LDS style,
    // as otherwise they were written as facts above.
    if (links.fams.empty()) {
      if (!PlaceOf(group.marriagePlace1, group.marriagePlace2, group.marriagePlace3).empty())
        Report("PED", n, "marriage place left out: the person has no spouse");
      if (lds_ && (!Text(group.grpDate3).empty() || !Text(group.grpField3).empty()))
        Report("PED", n, "SLGS (sealing to spouse) left out: the person has no spouse");
    }
    if (links.grp != 0) {
      for (int k = 1; k <= 3; ++k) {
        const long g = group.CommentsPointer(k);
        if (!NoteOf(n, g)) continue;
        Pointer(1, v7_ ? "SNOTE" : "NOTE", 'N', g);
        // The list grows to the highest record number in use. Marking instead of writing means
        // that a comments record shared by several people appears once in the file, while each of
        // them points to it.
        if (notes_.size() <= static_cast<std::size_t>(g)) notes_.resize(static_cast<std::size_t>(g) + 1, 0);
        notes_[static_cast<std::size_t>(g)] = 1;
      }
    }
  }

  static std::string Caption(const std::array<std::string, 8>& own, const std::array<const char*, 8>& defaults,
                             std::size_t i) {
    // The own captions are all empty when the database has no caption record, and the defaults
    // then serve.
    return own[i].empty() ? defaults[i] : own[i];
  }

  void Fact(const std::string& value, const std::string& caption) {
    if (value.empty()) return;
    Line(1, "FACT", value);
    Line(2, "TYPE", caption);
  }

  // The marriage place and the sealing come from the GRP record of the partner
  // whose first family this is, the husband's when it is the first of both;
  // the marriage date from the husband's spouse entry.
  void WriteFamily(std::size_t f) {
    // The numbers in husband and wife may be 0 and the entries -1, so each is tested before
    // people_ is indexed with it.
    const FamilyLinks& family = families_[f];
    Record('F', static_cast<long>(f) + 1, "FAM");
    if (family.husband != 0) Pointer(1, "HUSB", 'I', family.husband);
    if (family.wife != 0) Pointer(1, "WIFE", 'I', family.wife);
    std::string date;
    long dateFrom = 0;
    auto dateOf = [&](std::int16_t partner, int entry) {
      const auto& stored = people_[static_cast<std::size_t>(partner)].marriageDates[static_cast<std::size_t>(entry)];
      return std::string(stored.begin(), stored.end());
    };
    // A family for a single parent, or one made from the parents of a child, has neither entry.
    // The date then stays empty and dateFrom 0, and Event writes at most a place.
    if (family.husbandEntry >= 0) {
      date = dateOf(family.husband, family.husbandEntry);
      dateFrom = family.husband;
    }
    if (family.wifeEntry >= 0) {
      const std::string wifeDate = dateOf(family.wife, family.wifeEntry);
      // The wife's date where the husband's entry has none.
      if (dateFrom == 0 || Text(date).empty()) {
        // Moves dateFrom along with the date, so that a report about an unreadable date names the
        // record it stands in.
        date = wifeDate, dateFrom = family.wife;
      } else if (Text(wifeDate) != Text(date) && !Text(wifeDate).empty()) {
        Report("PED", family.wife,
               "marriage date " + std::to_string(family.wifeEntry + 1) + " \"" + Text(wifeDate) +
                   "\" differs from the husband's \"" + Text(date) + "\"; the husband's is written");
      }
    }
    // The partner whose first family this is gives the place and the sealing.
    auto firstOf = [&](std::int16_t partner) -> const std::array<std::string, 5>* {
      if (partner == 0) return nullptr;
      const PersonLinks& links = people_[static_cast<std::size_t>(partner)];
      // Each group record holds one marriage place and one sealing, so they go to the partner's
      // first family alone. A second marriage does not repeat them.
      if (!links.marriage || links.fams.empty() || links.fams.front() != static_cast<int>(f)) return nullptr;
      return links.marriage.get();
    };
    auto placeOf = [](const std::array<std::string, 5>* m) { return m ? PlaceOf((*m)[0], (*m)[1], (*m)[2]) : ""; };
    const std::array<std::string, 5>* husbandSide = firstOf(family.husband);
    const std::array<std::string, 5>* wifeSide = firstOf(family.wife);
    // Place and sealing are taken together from one record, the husband's when both partners offer
    // one. The two are not mixed, and a differing place on the wife's side is reported below.
    const std::array<std::string, 5>* source = husbandSide ? husbandSide : wifeSide;
    const std::string place = placeOf(source);
    if (husbandSide && wifeSide && !placeOf(wifeSide).empty() && placeOf(wifeSide) != place)
      Report("PED", family.wife, "marriage place differs from the husband's; the husband's is written");
    Event(1, "MARR", date, place, dateFrom, "marriage date");
    // Reports about the sealing name the partner whose record it came from.
    if (lds_ && source)
      Ordinance(1, "SLGS", (*source)[3], (*source)[4], source == husbandSide ? family.husband : family.wife);
    for (const std::int16_t c : family.children) Pointer(1, "CHIL", 'I', c);
  }

  void WriteNotes() {
    for (std::size_t g = 0; g < notes_.size(); ++g) {
      // The index is the GRP number, used as the note's identifier too, so the numbers in the file
      // can have gaps but match the pointers written by WritePerson.
      if (!notes_[g]) continue;
      const std::vector<std::string> lines = NoteLines(static_cast<long>(g));
      // Taking the first line without a test relies on NoteOf, which let only records with text be
      // marked.
      Record('N', static_cast<long>(g), v7_ ? "SNOTE" : "NOTE", lines.front());
      for (std::size_t i = 1; i < lines.size(); ++i) Line(1, "CONT", lines[i]);
      ++summary_.notes;
    }
  }

  platform::Files& files_;
  std::string base_;
  const ExportOptions& options_;
  const GedcomSink& write_;
  const ReportSink& report_;
  const bool v7_;
  ExportSummary summary_;
  std::string out_;

  std::string dateFormat_, style_, userCaption_, databaseName_;
  bool lds_ = false;
  // All three are 0 when not set. captionEntry_ is the number the DBI file gives, caption_ the one
  // accepted after the record was found to exist and be in use.
  long grpMaximum_ = 0, captionEntry_ = 0, caption_ = 0;
  std::array<std::string, 8> grpCaptions_{}, adrCaptions_{};
  // One reader for each file, as each keeps its own window; reading a person's group and address
  // in between does not disturb the run of PED records.
  RecordReader ped_{1100}, grp_{1200}, adr_{1300};  // the programs' read locations
  long pedCount_ = 0, grpCount_ = 0, adrCount_ = 0;
  // Sized once in ReadPeople and not afterwards, so references to its elements stay valid through
  // all later steps.
  std::vector<PersonLinks> people_;  // by PED number
  std::vector<FamilyLinks> families_;
  std::unordered_map<std::uint32_t, int> couples_;  // the first family of each couple
  std::unordered_map<long, int> singles_;           // the family of one parent
  std::vector<std::uint8_t> notes_;                 // comments records to write, by GRP number
  std::vector<std::uint32_t> visited_;  // by PED number: the search of IsAncestorOrSelf that saw the person
  std::uint32_t visit_ = 0;
  std::vector<long> pending_;
  // For people without a group or an address record.
  const frame::GroupRecord blankGroup_ = frame::BlankGroup();
  const frame::AddressRecord blankAddress_ = frame::BlankAddress();
};

}  // namespace

ExportSummary ExportGedcom(platform::Files& files, const std::string& base, const ExportOptions& options,
                           const GedcomSink& write, const ReportSink& report) {
  // The exporter lives for this one expression, within which the references it holds to the
  // arguments are valid. A DatabaseUnreadable raised on the way passes through to the caller.
  return Exporter(files, base, options, write, report).Run();
}

std::string FormatExportHeading(const std::string& database, const std::string& gedcom) {
  return "qz7-export of " + database + " to " + gedcom + "\n";
}

std::string FormatExportSummary(const ExportSummary& summary) {
  // The style stands in quotes so that an empty one can still be seen, as in: date format 1, style
  // "".
  std::string out = "date format " + summary.dateFormat + ", style \"" + summary.style + "\"\n";
  out += std::to_string(summary.people) + " people, " + std::to_string(summary.families) + " families, " +
         std::to_string(summary.events) + " events, " + std::to_string(summary.ordinances) + " ordinances, " +
         std::to_string(summary.notes) + " notes\n";
  out += std::to_string(summary.findings) + " findings\n";
  return out;
}

}  // namespace installation
