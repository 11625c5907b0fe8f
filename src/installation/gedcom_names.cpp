// Names read from NAME and its parts, and written back as NAME and its parts.
#include "installation/gedcom_names.h"

#include <algorithm>
#include <cctype>
#include <tuple>
#include <utility>

#include "installation/gedcom_letters.h"
#include "installation/gedcom_report.h"

namespace installation {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string Replaced(std::string text, std::string_view what, std::string_view with) {
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

// The comma-separated pieces of a name part (GIVN, SURN, SPFX, NICK), the empty ones left out.
std::vector<std::string> Pieces(std::string_view text) {
  std::vector<std::string> pieces;
  for (;;) {
    const auto comma = text.find(',');
    if (std::string piece = Trim(text.substr(0, comma)); !piece.empty()) pieces.push_back(std::move(piece));
    if (comma == std::string_view::npos) return pieces;
    text.remove_prefix(comma + 1);
  }
}

std::string Joined(const std::vector<std::string>& pieces, std::size_t from = 0) {
  std::string out;
  for (std::size_t k = from; k < pieces.size(); ++k) out += (out.empty() ? "" : " ") + pieces[k];
  return out;
}

std::string JoinedWords(std::string_view a, std::string_view b) {
  return std::string(a) + (!a.empty() && !b.empty() ? " " : "") + std::string(b);
}

// The words of a text in lower case (ASCII letters), one blank between them,
// commas as blanks: what two spellings of the same name part agree on.
std::string Words(std::string_view text) {
  std::string out;
  bool gap = false;
  for (const char c : text) {
    if (IsBlank(c) || c == ',') {
      gap = !out.empty();
      continue;
    }
    if (gap) out.push_back(' '), gap = false;
    out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  return out;
}

// Whether `words` stand in `text` as whole words, ignoring case.
bool Holds(std::string_view text, std::string_view words) {
  const std::string haystack = " " + Words(text) + " ", needle = " " + Words(words) + " ";
  return needle.size() > 2 && haystack.find(needle) != std::string::npos;
}

// Whether `text` ends with `words` as whole words, ignoring case; `before`
// then gets the text before them.
bool EndsWithWords(std::string_view text, std::string_view words, std::string& before) {
  const std::string tail = Words(words);
  if (tail.empty() || text.size() < tail.size()) return false;
  const std::size_t at = text.size() - tail.size();
  if (Words(text.substr(at)) != tail || (at > 0 && !IsBlank(text[at - 1]))) return false;
  before = Trim(text.substr(0, at));
  return true;
}

void AddNickname(std::vector<std::string>& nicknames, std::string nick) {
  if (!nick.empty() && std::find(nicknames.begin(), nicknames.end(), nick) == nicknames.end())
    nicknames.push_back(std::move(nick));
}

}  // namespace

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
    AddNickname(nicknames, Trim(given.substr(open, close - open)));
    pos = close + (straight ? 1 : 3);
    // The blank before the nickname stands for the one after it.
    if (out.empty() || IsBlank(out.back()))
      while (pos < given.size() && IsBlank(given[pos])) ++pos;
  }
  return Trim(out);
}

std::pair<std::string, std::string> SplitGivenNames(std::string_view given) {
  if (given.find(',') != std::string_view::npos) {
    const std::vector<std::string> pieces = Pieces(given);
    if (pieces.empty()) return {};
    return {pieces.front(), Joined(pieces, 1)};
  }
  const std::string text = Trim(given);
  const auto space = text.find(' ');
  if (space == std::string::npos) return {text, {}};
  return {text.substr(0, space), Trim(std::string_view(text).substr(space + 1))};
}

ImportedName ReadGedcomName(const GedcomRecord& record, const GedcomNode& name) {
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
  given = Replaced(std::move(given), kSlashInName, "/");
  surname = Replaced(std::move(surname), kSlashInName, "/");

  const std::string prefix = Trim(record.ChildValue(name, "NPFX"));
  if (!prefix.empty() && given.starts_with(prefix) && (given.size() == prefix.size() || given[prefix.size()] == ' '))
    given = Trim(std::string_view(given).substr(prefix.size()));
  std::vector<std::string> nicknames;
  for (std::string& nick : Pieces(record.ChildValue(name, "NICK"))) AddNickname(nicknames, std::move(nick));
  given = WithoutNicknames(given, nicknames);
  // A surname prefix that ends the given names of the NAME text ("Ludwig van /Beethoven/") is the surname's.
  const std::string surnamePrefix = Joined(Pieces(record.ChildValue(name, "SPFX")));
  if (std::string before; !surnamePrefix.empty() && !Holds(surname, surnamePrefix) &&
                          EndsWithWords(given, surnamePrefix, before))
    given = std::move(before);

  // GIVN decides the given names; the NAME text's, where they differ, give way.
  std::vector<std::string> gaveWay;
  const std::string givnText = Trim(record.ChildValue(name, "GIVN"));
  if (std::string givn = WithoutNicknames(givnText, nicknames); !givn.empty()) {
    if (!given.empty() && given != givn && Words(given) != Words(givn))
      gaveWay.push_back("the given names " + Quoted(given) + " give way to GIVN " + Quoted(givnText));
    given = std::move(givn);
  }
  // The NAME text's surname decides; SURN only where it has none.
  const std::string surnText = Trim(record.ChildValue(name, "SURN"));
  const std::vector<std::string> surnPieces = Pieces(surnText);
  if (surname.empty()) {
    surname = Joined(surnPieces);
  } else if (std::any_of(surnPieces.begin(), surnPieces.end(),
                         [&](const std::string& piece) { return piece != surname && !Holds(surname, piece); })) {
    gaveWay.push_back("SURN " + Quoted(surnText) + " gives way to the surname " + Quoted(surname));
  }
  std::vector<std::string> leftOut;
  if (!prefix.empty()) leftOut.push_back("name prefix " + Quoted(prefix));
  if (!surnamePrefix.empty() && !Holds(surname, surnamePrefix)) {
    if (surname.empty()) {
      leftOut.push_back("surname prefix " + Quoted(surnamePrefix));
    } else {
      surname = surnamePrefix + " " + surname;
    }
  }
  if (std::string nsfx = Trim(record.ChildValue(name, "NSFX")); !nsfx.empty()) suffix = std::move(nsfx);

  ImportedName out;
  std::tie(out.first, out.middle) = SplitGivenNames(given);
  out.surname = std::move(surname);
  out.suffix = std::move(suffix);
  for (const std::string& nick : nicknames) leftOut.push_back("nickname " + Quoted(nick));
  if (!out.suffix.empty()) leftOut.push_back("name suffix " + Quoted(out.suffix));
  if (leftOut.empty() && gaveWay.empty()) return out;
  out.leftOut = "name " + Quoted(Trim(value)) + ": ";
  if (!leftOut.empty()) out.leftOut += Listed(leftOut) + " left out (no field)";
  if (!gaveWay.empty()) out.leftOut += (leftOut.empty() ? "" : "; ") + Listed(gaveWay);
  return out;
}

ExportedName GedcomNameOf(std::string_view first, std::string_view middle, std::string_view last) {
  ExportedName out;
  std::vector<std::string> nicknames;
  const std::string firstName = WithoutNicknames(first, nicknames), middleName = WithoutNicknames(middle, nicknames);
  // The NAME text holds the fields as they stand, nicknames in their quotes.
  const std::string given = Replaced(JoinedWords(first, middle), "/", kSlashInName);
  if (!given.empty() || !last.empty())
    out.name = given + (given.empty() ? "/" : " /") + Replaced(std::string(last), "/", kSlashInName) + "/";
  // A first name of several words is a piece of its own: GIVN "Mary Ann, Lou".
  out.givn = firstName.find(' ') != std::string::npos && !middleName.empty() ? firstName + ", " + middleName
                                                                             : JoinedWords(firstName, middleName);
  out.surn = std::string(last);
  for (const std::string& nick : nicknames) {
    out.nick += (out.nick.empty() ? "" : ", ") + nick;
    out.changes.push_back("nickname " + Quoted(nick) + " written as NICK, which an import leaves out (no field)");
  }
  // What the import makes of GIVN, by its own rules.
  std::vector<std::string> quoted;
  if (const auto back = SplitGivenNames(WithoutNicknames(out.givn, quoted)); back != std::pair{firstName, middleName})
    out.changes.push_back("first name " + Quoted(firstName) + " and middle name " + Quoted(middleName) +
                          " come back from GEDCOM as first name " + Quoted(back.first) + " and middle name " +
                          Quoted(back.second));
  return out;
}

}  // namespace installation
