// Reading the readable source form of an installation.
#include "installation/sample_source.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace installation {

namespace {

// Builds an InstallationContent from a directory of readable text files. SourceFile loads a file
// whole and splits it into headers and key lines before a reader looks at it. Entry files fill
// arrays by number; record files go through ReadBlocks, where a header selects the current record
// and the keys after it fill that record. A faulty line ends the reading with a std::runtime_error
// that names file and line. ReadSampleSource runs the readers and then tests the text items, while
// WritesInto is a separate question about where the files would land.
std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// The whole text must be the number: "5x", "+5" and " 5" fail, "-5" passes. Range checks are left
// to the callers, and `number` counts only when the result is true.
bool ParseNumber(std::string_view text, long& number) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, number);
  return !text.empty() && ec == std::errc{} && ptr == end;
}

// One meaningful line of a source file: a record header "[n]" or "[n kind]",
// or "key = value".
struct SourceLine {
  int lineNumber = 0;
  // Tells which fields count: `record` and `kind` for a header, `key` and `value` otherwise.
  bool header = false;
  long record = 0;
  std::string kind;
  std::string key;
  std::string value;
};

class SourceFile {
 public:
  SourceFile(const std::string& directory, const char* name) : name_(name) {
    const std::filesystem::path path = std::filesystem::path(directory) / name;
    // Binary mode hands over the bytes as they are on disk; Trim then removes the CR of a CR LF
    // line end.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path.string() + ": cannot be read");
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
      // Blank and comment lines are counted too, so that messages give the line an editor shows.
      ++number;
      const std::string_view line = Trim(text);
      // A "#" further along the line is part of the value, not a comment.
      if (line.empty() || line[0] == '#') continue;
      lines_.push_back(Parse(line, number));
    }
  }

  const std::vector<SourceLine>& Lines() const { return lines_; }

  // Because this does not return, callers go on without an else or a return after it.
  [[noreturn]] void Fail(const SourceLine& line, const std::string& message) const {
    throw std::runtime_error(name_ + ":" + std::to_string(line.lineNumber) + ": " + message);
  }

 private:
  // Runs inside the constructor, after name_ is set, so Fail can already name the file.
  SourceLine Parse(std::string_view line, int number) const {
    SourceLine parsed;
    parsed.lineNumber = number;
    if (line[0] == '[') {
      const auto close = line.find(']');
      if (close == std::string_view::npos || !Trim(line.substr(close + 1)).empty()) Fail(parsed, "bad record header");
      std::string_view inside = Trim(line.substr(1, close - 1));
      const auto blank = inside.find(' ');
      // "[12 group]" splits at the blank into number "12" and kind "group"; "[12]" leaves the kind
      // empty.
      if (blank != std::string_view::npos) {
        parsed.kind = std::string(Trim(inside.substr(blank + 1)));
        inside = inside.substr(0, blank);
      }
      // Readers use the number as a position and narrow it to 16 bits, so it is bounded here. "[]"
      // fails as well, since an empty text is no number.
      if (!ParseNumber(inside, parsed.record) || parsed.record < 1 || parsed.record > frame::kLargestRecordNumber)
        Fail(parsed, "record number 1 to " + std::to_string(frame::kLargestRecordNumber) + " expected");
      parsed.header = true;
      return parsed;
    }
    // The first "=" divides the line, so a value may contain more of them.
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) Fail(parsed, "\"key = value\" expected");
    parsed.key = std::string(Trim(line.substr(0, equals)));
    try {
      parsed.value = SourceValue(line.substr(equals + 1));
    } catch (const std::invalid_argument& e) {
      // SourceValue knows no file or line; its message is thrown again with the place added.
      Fail(parsed, e.what());
    }
    return parsed;
  }

  std::string name_;
  std::vector<SourceLine> lines_;
};

// Entries "n = value" into entries 1 to N - 1 of `entries`.
template <std::size_t N>
void ReadEntries(const std::string& directory, const char* name, std::array<std::string, N>& entries) {
  const SourceFile file(directory, name);
  // A set is needed to notice repeats, because an entry given as empty looks like one not given.
  std::set<long> seen;
  for (const SourceLine& line : file.Lines()) {
    long entry = 0;
    if (line.header) file.Fail(line, "no record headers in an entry file");
    // N counts the unused element 0: an array of 121 takes entries 1 to 120. Entries the file
    // leaves out stay empty.
    if (!ParseNumber(line.key, entry) || entry < 1 || entry >= static_cast<long>(N))
      file.Fail(line, "entry number 1 to " + std::to_string(N - 1) + " expected");
    if (!seen.insert(entry).second) file.Fail(line, "entry " + std::to_string(entry) + " given twice");
    entries[static_cast<std::size_t>(entry)] = line.value;
  }
}

// Turns the result of a SetField call into an exception with the place. The cases need no break,
// since Fail does not return.
void CheckField(const SourceFile& file, const SourceLine& line, frame::FieldError error) {
  switch (error) {
    case frame::FieldError::None:
      return;
    case frame::FieldError::Unknown:
      file.Fail(line, "no field \"" + line.key + "\" in this record");
    case frame::FieldError::BadNumber:
      file.Fail(line, "\"" + line.key + "\" takes a number from -32768 to 32767");
    case frame::FieldError::TooLong:
      file.Fail(line, "\"" + line.value + "\" is longer than field \"" + line.key + "\"");
  }
}

// Numbers separated by blanks or commas, each a 16-bit record number.
std::vector<std::int16_t> NumberList(const SourceFile& file, const SourceLine& line, std::size_t most) {
  std::vector<std::int16_t> numbers;
  std::string text = line.value;
  for (char& c : text)
    if (c == ',') c = ' ';
  std::istringstream in(text);
  std::string word;
  while (in >> word) {
    long number = 0;
    // The range is tested on the long, before the cast below could wrap it.
    if (!ParseNumber(word, number) || number < -32768 || number > 32767)
      file.Fail(line, "\"" + word + "\" is not a record number");
    numbers.push_back(static_cast<std::int16_t>(number));
  }
  if (numbers.size() > most) file.Fail(line, "at most " + std::to_string(most) + " numbers");
  return numbers;
}

// Walks the blocks of a record file: `start` makes record n, `set` takes a key.
template <class Start, class SetKey>
void ReadBlocks(const SourceFile& file, Start start, SetKey set) {
  std::set<long> seen;
  bool inBlock = false;
  for (const SourceLine& line : file.Lines()) {
    if (line.header) {
      // `start` resets the record, so a second header with the same number would wipe out what the
      // first block set. Numbers may come in any order.
      if (!seen.insert(line.record).second) file.Fail(line, "record " + std::to_string(line.record) + " given twice");
      start(line);
      inBlock = true;
    } else if (!inBlock) {
      // The `set` callbacks write through a pointer that is null until `start` has run, so a key
      // before the first header must not reach them.
      file.Fail(line, "a record header \"[n]\" comes first");
    } else {
      set(line);
    }
  }
}

template <class R>
R& Slot(std::vector<R>& records, long n) {
  // With two records, n = 5 grows the vector to five and returns records[4]; records 3 and 4 are
  // default ones until their own headers come. Growing may move the records, so references from
  // earlier calls must not be kept. `n` must be at least 1.
  if (records.size() < static_cast<std::size_t>(n)) records.resize(static_cast<std::size_t>(n));
  return records[static_cast<std::size_t>(n - 1)];
}

void ReadPeople(const std::string& directory, InstallationContent& content) {
  const SourceFile file(directory, kSourcePeople);
  frame::PersonRecord* current = nullptr;
  ReadBlocks(
      file,
      [&](const SourceLine& line) {
        if (!line.kind.empty()) file.Fail(line, "a person record has no kind");
        // Fetched anew at each header, because Slot may have moved the vector; the key lines in
        // between do not resize it.
        current = &Slot(content.persons, line.record);
        *current = frame::BlankPerson();
        current->ownPedNumber = static_cast<std::int16_t>(line.record);
      },
      [&](const SourceLine& line) { CheckField(file, line, SetField(*current, line.key, line.value)); });
}

void ReadFamilies(const std::string& directory, InstallationContent& content) {
  const SourceFile file(directory, kSourceFamilies);
  frame::GroupFileRecord* current = nullptr;
  ReadBlocks(
      file,
      [&](const SourceLine& line) {
        current = &Slot(content.groups, line.record);
        *current = frame::GroupFileRecord{};
        // The kind chosen here decides which part of the record the key lines below fill, and
        // therefore which field names are accepted.
        if (line.kind == "group") {
          current->kind = 'G';
          current->group = frame::BlankGroup();
        } else if (line.kind == "preparer") {
          current->kind = 'P';
          current->preparer = frame::BlankPreparer();
        } else if (line.kind == "comments") {
          current->kind = 'C';
          current->comments = frame::BlankComments();
        } else {
          file.Fail(line, "record kind group, preparer or comments expected");
        }
      },
      [&](const SourceLine& line) {
        if (current->IsGroup()) {
          frame::GroupRecord& group = current->group;
          // These three keys hold record numbers and are handled before the general field lookup.
          if (line.key == "children") {
            const std::vector<std::int16_t> children = NumberList(file, line, frame::GroupRecord::kChildCount);
            // Child counts from 1. Places beyond the end of the list keep what BlankGroup gave
            // them.
            for (std::size_t k = 0; k < children.size(); ++k) group.Child(static_cast<int>(k) + 1) = children[k];
          } else if (line.key == "preparer") {
            const std::vector<std::int16_t> preparer = NumberList(file, line, 1);
            // An empty value sets the pointer to 0, whereas an empty list of children or comments
            // changes nothing.
            group.PreparerPointer() = preparer.empty() ? 0 : preparer[0];
          } else if (line.key == "comments") {
            const std::vector<std::int16_t> comments = NumberList(file, line, 3);
            for (std::size_t k = 0; k < comments.size(); ++k)
              group.CommentsPointer(static_cast<int>(k) + 1) = comments[k];
          } else {
            CheckField(file, line, SetField(group, line.key, line.value));
          }
        } else if (current->IsPreparer()) {
          CheckField(file, line, SetField(current->preparer, line.key, line.value));
        } else {
          CheckField(file, line, SetField(current->comments, line.key, line.value));
        }
      });
}

void ReadAddresses(const std::string& directory, InstallationContent& content) {
  const SourceFile file(directory, kSourceAddresses);
  frame::AddressRecord* current = nullptr;
  ReadBlocks(
      file,
      [&](const SourceLine& line) {
        // The kind is refused before Slot is called, so a faulty header adds no record.
        if (!line.kind.empty()) file.Fail(line, "an address record has no kind");
        current = &Slot(content.addresses, line.record);
        *current = frame::BlankAddress();
      },
      [&](const SourceLine& line) { CheckField(file, line, SetField(*current, line.key, line.value)); });
}

// The value 0 to 15 of a hexadecimal digit in either case, or -1, which SourceValue uses to
// recognize an incomplete \xNN.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string SourceValue(std::string_view written) {
  std::string_view text = Trim(written);
  // Quotes protect blanks at the ends, which Trim would otherwise remove. The size test keeps a
  // lone quote from serving as both the opening and the closing one.
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
  std::string value;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      value += text[i];
    } else if (i + 1 < text.size() && text[i + 1] == '\\') {
      // Tested before \x, so \\x41 gives a backslash followed by the plain text x41.
      value += '\\';
      ++i;
    } else if (i + 3 < text.size() && text[i + 1] == 'x' && HexDigit(text[i + 2]) >= 0 && HexDigit(text[i + 3]) >= 0) {
      // \x41 gives 4 * 16 + 1 = 65, the letter A. Adding 3 here and 1 in the loop passes all four
      // characters.
      value += static_cast<char>(HexDigit(text[i + 2]) * 16 + HexDigit(text[i + 3]));
      i += 3;
    } else {
      throw std::invalid_argument("a backslash starts \\xNN or \\\\");
    }
  }
  return value;
}

InstallationContent ReadSampleSource(const std::string& directory) {
  InstallationContent content;
  ReadEntries(directory, kSourceProginfo, content.proginfo);
  ReadEntries(directory, kSourceDbi, content.dbi);
  ReadEntries(directory, kSourcePtrcode1, content.ptrcode1);
  ReadEntries(directory, kSourcePtrcode2, content.ptrcode2);
  // InstallationItems keeps a filled entry, so a value from the source would take the place of the
  // computed stamp.
  if (!content.proginfo[100].empty())
    throw std::runtime_error(std::string(kSourceProginfo) + ": entry 100 is stamped when the installation is written");
  ReadPeople(directory, content);
  ReadFamilies(directory, content);
  ReadAddresses(directory, content);
  // Every text item must survive the text-file reader.
  for (const InstallationFile file : kInstallationFiles) {
    if (!IsTextFile(file)) continue;
    // The date merely lets the stamp be computed for this test; the items are discarded and
    // `content` keeps its empty entry.
    for (const std::string& item : InstallationItems(content, file, "01-01-2000")) {
      try {
        (void)FormatTextItem(item);
      } catch (const std::invalid_argument& e) {
        // The source line is no longer known at this point, so the message names the output file
        // instead.
        throw std::runtime_error(InstallationFileName(content, file) + ": " + e.what());
      }
    }
  }
  return content;
}

// True when at least one file of the installation would land in `directory` or below it. The
// targets are put together from the same parts as in WriteInstallation, and nothing is written.
bool WritesInto(const InstallationContent& content, const std::string& destination, const std::string& directory) {
  namespace fs = std::filesystem;
  // Both sides are made absolute and canonical, so that dots and links do not hide a match. The
  // weak form also accepts paths whose last parts do not exist yet.
  const fs::path inside = fs::weakly_canonical(fs::absolute(directory));
  for (const InstallationFile file : kInstallationFiles) {
    const fs::path target =
        fs::weakly_canonical(fs::absolute(fs::path(destination) / InstallationFileName(content, file)));
    // Compares whole path elements rather than text: /data/ab/x is not below /data/a, because "ab"
    // differs from "a", while /data/a/x is.
    auto element = target.begin();
    bool below = true;
    for (const fs::path& part : inside) {
      if (part.empty()) continue;  // a trailing separator
      // A target that runs out of elements first lies above `directory`, not in it.
      if (element == target.end() || *element != part) {
        below = false;
        break;
      }
      ++element;
    }
    if (below) return true;
  }
  return false;
}

}  // namespace installation
