// qz7-chart: fan, ancestor, descendant and hourglass charts of a person of an
// installation's database, drawn as PDF, SVG or PNG.
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chart/cairo_text.h"
#include "chart/database_tree.h"
#include "chart/draw.h"
#include "chart/draw_file.h"
#include "chart/layouts.h"
#include "render/pdf_output.h"
#include "frame/basic_text.h"
#include "frame/configuration.h"
#include "frame/failure.h"
#include "frame/name_index.h"
#include "frame/record_file.h"
#include "frame/typed_letters.h"
#include "frame/records.h"
#include "frame/text_items.h"
#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/error_output.h"
#include "platform/files.h"
#include "platform/print_port.h"

namespace {

// Draws a family chart for one person of an installation's database and writes it as a PDF, SVG or
// PNG file. The command line is parsed into one Arguments value, PROGINFO.QZ7 gives the base path
// of the database, and the person is settled from a number or a name search. The tree is then laid
// out and drawn to bytes in memory, and the output file is touched only after that has succeeded.
// Helpers hand back an empty optional, false or 0 on failure, and main turns that into the exit
// status.
constexpr const char* kUsage =
    "usage: qz7-chart [--dir DIR] KIND PERSON [options] -o FILE.pdf|FILE.svg|FILE.png\n";
constexpr const char* kHelp =
    "Draws a chart of a person of the database of an installation as PDF, SVG or PNG, by the ending of\n"
    "FILE. The database is never changed.\n"
    "  KIND             fan (the ancestors as rings), ancestors (boxes, the parents to the right),\n"
    "                   descendants (boxes, the children under each couple) or hourglass (ancestors\n"
    "                   above, descendants below)\n"
    "  PERSON           a PED number, or a name search as qz7-find takes it: every word must begin a\n"
    "                   word of the last, first or middle name (the name finder's matches, and its\n"
    "                   reading of Latin letters with marks, Greek and Cyrillic)\n"
    "  --dir DIR        the installation (the folder of PROGINFO.QZ7); default the current folder\n"
    "  -o FILE          the chart to write; an existing file is replaced only with --force\n"
    "  --force          replace FILE when it exists (a whole new file, never a part)\n"
    "  --generations N  fan and ancestors 1 to 10 (default 6), descendants and hourglass 1 to 10\n"
    "                   (default 4)\n"
    "  --degrees D      fan only: the fan's angle, 180 to 360 (default 240)\n"
    "  --colour WHAT    fill by sex (the default), generation or none\n"
    "  --paper NAME     PDF: letter (the default) or a4; --portrait or --landscape (default: the\n"
    "                   one that shows the chart larger); the chart is fitted to one sheet\n"
    "  --poster         PDF: the chart at its own size over as many sheets as it needs, cut between\n"
    "                   columns or generations, with marks where the sheets overlap\n"
    "  --dpi N          PNG: pixels per inch, 10 to 1200 (default 150); SVG and PNG are one canvas\n"
    "Exit status: 0 the chart is written; 1 no person, or several, match (they are listed on\n"
    "standard error); 2 a mistake on the command line, or a file that cannot be read or written.\n";

// Scripts can tell a person who was not settled (1) from every other failure (2), so a new failure
// path should choose between them with care.
constexpr int kWritten = 0, kNoPerson = 1, kError = 2;

struct KindName {
  const char* name;
  chart::Kind kind;
  const char* title;  // before the person's name
};
// Parse matches the first argument against these names and keeps a pointer to the row, so the
// chart kind and its title wording stay together. A new kind also needs its name in the help and
// in Parse's error message.
constexpr KindName kKinds[] = {
    {"fan", chart::Kind::Fan, "Fan chart of"},
    {"ancestors", chart::Kind::Ancestors, "Ancestors of"},
    {"descendants", chart::Kind::Descendants, "Descendants of"},
    {"hourglass", chart::Kind::Hourglass, "Hourglass chart of"},
};

struct ColouringName {
  const char* name;
  chart::Colouring colouring;
};
// These names are repeated in the help and in the error message for --colour, so the three must
// change together.
constexpr ColouringName kColourings[] = {
    {"sex", chart::Colouring::Sex}, {"generation", chart::Colouring::Generation}, {"none", chart::Colouring::None}};

constexpr int kMostGenerations = 10;

// Filled by Parse and completed by main, which adds the titles and the database name once the
// person is known. The kind is null until Parse succeeds; it then points into the constant table
// and stays valid for the whole run.
struct Arguments {
  std::string dir = ".";
  const KindName* kind = nullptr;
  std::string person;  // a PED number or the words of a search
  std::string output;
  chart::Format format = chart::Format::Pdf;
  bool force = false;
  chart::ChartOptions chart;
  chart::FileOptions file;
};

// A line of the database's texts on standard error: UTF-8 made from code page
// 437, which holds no control characters, so it is written as it is.
void Say(const std::string& line) { std::fputs((line + "\n").c_str(), stderr); }

// Returns the status it was given, so a caller can report and leave in one statement. ChoosePerson
// ignores the result and returns 0 instead.
int Fail(const std::string& message, int status = kError) {
  platform::ReportError("qz7-chart: " + message);
  return status;
}

// A whole number from `low` to `high`, or nothing.
std::optional<double> NumberIn(const std::string& text, double low, double high) {
  // Only one to six digits pass, so the conversion below can neither throw nor overflow. For
  // example "240" is taken, while "-5", "2.5" and "1e3" are refused before the range is looked at.
  if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  const double value = std::stod(text);
  if (value < low || value > high) return std::nullopt;
  return value;
}

// False on a usage error, with the message in `error`.
bool Parse(int argc, char** argv, Arguments& args, std::string& error) {
  std::vector<std::string> positional;
  // The three flags record that an option was given, because its stored value alone cannot be told
  // from a default. They are checked after the loop.
  bool options = true, paperGiven = false, dpiGiven = false, degreesGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the next argument as the option's value and moves the index past it, so the loop does
    // not read it again. The next argument is taken whatever it looks like, even with a leading
    // dash. When an option is repeated, the later value replaces the earlier one.
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) return error = arg + " needs a value", false;
      into = argv[++i];
      return true;
    };
    std::string text;
    // An empty argument and a lone "-" count as positional, and so does everything after "--",
    // which lets a search word begin with a dash.
    if (!options || arg.empty() || arg[0] != '-' || arg == "-") {
      positional.push_back(arg);
    } else if (arg == "--") {
      options = false;
    } else if (arg == "--dir") {
      if (!value(args.dir)) return false;
    } else if (arg == "-o" || arg == "--output") {
      if (!value(args.output)) return false;
    } else if (arg == "--force") {
      args.force = true;
    } else if (arg == "--generations") {
      if (!value(text)) return false;
      const std::optional<double> n = NumberIn(text, 1, kMostGenerations);
      if (!n) return error = "--generations is a number from 1 to " + std::to_string(kMostGenerations), false;
      args.chart.generations = static_cast<int>(*n);
    } else if (arg == "--degrees") {
      if (!value(text)) return false;
      const std::optional<double> d = NumberIn(text, 180, 360);
      if (!d) return error = "--degrees is a number from 180 to 360", false;
      args.chart.fanDegrees = *d;
      degreesGiven = true;
    } else if (arg == "--colour") {
      if (!value(text)) return false;
      const ColouringName* found = nullptr;
      for (const ColouringName& c : kColourings)
        if (text == c.name) found = &c;
      if (found == nullptr) return error = "--colour is sex, generation or none", false;
      // The colouring is needed by both the layout and the file drawing, so both option sets must
      // be given the same one.
      args.chart.colouring = args.file.colouring = found->colouring;
    } else if (arg == "--paper") {
      if (!value(text)) return false;
      const std::optional<render::Paper> paper = render::PaperNamed(text);
      if (!paper) return error = "--paper is letter or a4", false;
      args.file.paper.paper = *paper;
      paperGiven = true;
    } else if (arg == "--portrait" || arg == "--landscape") {
      // Orientation and poster share one flag with the paper size, since all of them make sense
      // only for PDF and are refused together further down.
      args.file.paper.orientation = arg == "--portrait" ? chart::Orientation::Portrait : chart::Orientation::Landscape;
      paperGiven = true;
    } else if (arg == "--poster") {
      args.file.paper.poster = true;
      paperGiven = true;
    } else if (arg == "--dpi") {
      if (!value(text)) return false;
      const std::optional<double> dpi = NumberIn(text, 10, 1200);
      if (!dpi) return error = "--dpi is a number from 10 to 1200", false;
      args.file.dpi = *dpi;
      dpiGiven = true;
    } else {
      return error = "unknown option " + platform::Printable(arg), false;
    }
  }
  if (positional.empty()) return error = "KIND and PERSON are needed", false;
  for (const KindName& k : kKinds)
    if (positional[0] == k.name) args.kind = &k;
  if (args.kind == nullptr)
    return error = "the kind of chart is fan, ancestors, descendants or hourglass, not " +
                   platform::Printable(positional[0]),
           false;
  // The words after the kind are joined with single blanks, so a name needs no quotes: "fan John
  // Doe" gives the search "John Doe". One empty quoted argument still leaves the person empty and
  // is caught below.
  for (std::size_t k = 1; k < positional.size(); ++k) args.person += (k > 1 ? " " : "") + positional[k];
  if (args.person.empty()) return error = "PERSON is needed: a PED number or a name", false;
  if (args.output.empty()) return error = "-o FILE is needed (FILE.pdf, FILE.svg or FILE.png)", false;
  // The format comes from the file's ending alone; there is no option for it.
  const std::optional<chart::Format> format = chart::FormatOf(args.output);
  if (!format) return error = "the chart's file ends in .pdf, .svg or .png: " + platform::Printable(args.output), false;
  args.format = *format;
  // These combinations can be judged only once all arguments are read, because options may stand
  // before the kind and before -o.
  if (degreesGiven && args.kind->kind != chart::Kind::Fan) return error = "--degrees is for fan charts", false;
  if (paperGiven && args.format != chart::Format::Pdf)
    return error = "--paper, --portrait, --landscape and --poster are for PDF; SVG and PNG are one canvas", false;
  if (dpiGiven && args.format != chart::Format::Png) return error = "--dpi is for PNG", false;
  return true;
}

// The problem goes out first and the short usage line after it, both on standard error, so
// standard output stays empty.
int Usage(const std::string& problem) {
  Fail(problem);
  std::fputs(kUsage, stderr);
  return kError;
}

// The items of PROGINFO.QZ7 or a DBI file, whose lines may end in a lone CR
// as well; nothing when it cannot be read.
std::optional<std::vector<std::string>> ReadItems(const std::string& path) {
  // Binary mode hands over the line ends untouched, which the parser below needs to see for
  // itself.
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return frame::ParseTextItems(content, frame::kConfigurationLineEnds);
}

// A path of the configuration, taken from the installation's folder.
std::string InDir(const std::string& dir, const std::string& path) {
  // An absolute path stands as it is, and so does any path when the folder is the current one.
  // Otherwise "data/SAMPLE" with the folder "/home/qz7" becomes "/home/qz7/data/SAMPLE". An empty
  // path stays empty rather than turning into the folder.
  if (path.empty() || path[0] == '/' || dir == ".") return path;
  return dir + "/" + path;
}

// The base path of the database of an installation (DIR/data/SAMPLE), as the
// modules find it; nothing, with the message in `error`, when it cannot be read.
std::optional<std::string> FindDatabase(const std::string& dir, std::string& error) {
  const std::optional<std::vector<std::string>> proginfo = ReadItems(InDir(dir, "PROGINFO.QZ7"));
  if (!proginfo) return error = "no installation in " + platform::Printable(dir) + " (PROGINFO.QZ7 cannot be read)", std::nullopt;
  if (proginfo->size() < static_cast<std::size_t>(frame::entry::kDirectory))
    return error = "PROGINFO.QZ7 in " + platform::Printable(dir) + " is short", std::nullopt;
  // Entries are numbered from 1 while the vector starts at 0, so entry 1 is at index 0.
  auto entry = [&](int n) { return (*proginfo)[static_cast<std::size_t>(n - 1)]; };
  return InDir(dir, frame::DatabaseBaseName(entry(frame::entry::kDrive), entry(frame::entry::kDirectory),
                                            entry(frame::entry::kDatabaseName)));
}

// The person PERSON names: 0 with the people listed when none or several match.
long ChoosePerson(const std::string& person, const std::string& base, const chart::DatabaseTree& tree,
                  platform::Files& files) {
  // Text made of digits alone is always a PED number and never a name search. More than six digits
  // become 0, which no person has, so the conversion cannot overflow: "1234567" ends as "no person
  // has PED number 1234567".
  if (person.find_first_not_of("0123456789") == std::string::npos) {
    const long ped = person.size() <= 6 ? std::stol(person) : 0;
    if (ped >= 1 && tree.Find(ped) != nullptr) return ped;
    Fail("no person has PED number " + person, kNoPerson);
    return 0;
  }
  frame::RecordFile ped;
  ped.Open(files, base + ".PED", frame::kPedLength);
  // The index takes its record limit and caption record from the tree, so the search and the chart
  // agree on which records count.
  const frame::NameIndex index = frame::NameIndex::Read(ped, tree.PedLimit(), tree.CaptionRecord());
  std::vector<std::uint32_t> found;
  index.Match(frame::TypedSearchOfUtf8(person), found);
  // The matches are positions in the index, not PED numbers, so the single hit has to be
  // translated before it is returned.
  if (found.size() == 1) return index.Ped(found[0]);
  if (found.empty()) {
    Fail("no one's name matches " + platform::Printable(person), kNoPerson);
    return 0;
  }
  Fail(std::to_string(found.size()) + " people match " + platform::Printable(person) + "; give one's PED number:",
       kNoPerson);
  // Each row is trimmed while still in code page 437 and converted to UTF-8 last. The list lets
  // the user run the command again with one number.
  for (const std::uint32_t at : found) Say(platform::Cp437ToUtf8(frame::RTrim(index.Row(at))));
  return 0;
}

std::string FullName(const chart::Person& p) {
  std::string name;
  // A blank goes in only between parts that have text, so a missing middle name leaves no double
  // blank: "John", "" and "Doe" give "John Doe". A person with no name at all is called by number,
  // as in "No. 12".
  for (const std::string* part : {&p.first, &p.middle, &p.last})
    if (!part->empty()) name += (name.empty() ? "" : " ") + *part;
  return name.empty() ? "No. " + std::to_string(p.ped) : name;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::fputs(kUsage, stdout);
    std::fputs(kHelp, stdout);
    return kWritten;
  }
  Arguments args;
  std::string error;
  if (!Parse(argc, argv, args, error)) return Usage(error);
  std::error_code ec;
  // A directory is refused even with --force. Both tests of the output come before the database is
  // opened, so a refused name costs no work, and their error code keeps a failed lookup from
  // throwing.
  if (std::filesystem::is_directory(args.output, ec)) return Fail(args.output + ": it is a directory; nothing written");
  if (!args.force && std::filesystem::exists(args.output, ec))
    return Fail(args.output + " exists; give --force to replace it");

  const std::optional<std::string> base = FindDatabase(args.dir, error);
  if (!base) return Fail(error);
  platform::SystemFiles files;
  try {
    const chart::DatabaseTree tree(files, *base);
    const long root = ChoosePerson(args.person, *base, tree, files);
    // The reason, and any list of matches, is already on standard error, so only the status
    // remains to be given.
    if (root == 0) return kNoPerson;
    platform::SystemClock clock;
    // The title is complete before the layout is made, because the layout receives it with the
    // chart options. It reads like "Ancestors of John Doe, " followed by the clock's date, and the
    // file gets the same text as its own title.
    args.chart.title = std::string(args.kind->title) + " " + FullName(*tree.Find(root)) + ", " + clock.Date();
    args.chart.database = tree.Name();
    args.file.title = args.chart.title;
    std::string bytes;
    {
      // The same measure serves the layout and the drawing, so text is drawn with the widths the
      // boxes were planned for. The inner block ends its life, and the layout's, before the font
      // caches are released below; only the finished bytes outlive it.
      const chart::CairoTextMeasure fonts;
      const chart::Layout layout = chart::LayOut(args.kind->kind, tree, root, args.chart, fonts);
      for (const std::string& note : layout.notes) Say("qz7-chart: " + note);
      bytes = chart::DrawnFile(layout, args.format, args.file, fonts);
    }
    render::ReleaseFontCaches();
    // Written beside it and renamed into place: the file is whole or as it was.
    try {
      files.ReplaceAtomically(args.output, bytes);
    } catch (const platform::IoError&) {
      // Copied before anything else runs, since building the message may itself change errno. The
      // inner try exists for this case: it can still name the output file, which the outer
      // handlers do not.
      const int error = errno;  // set by the failed call; the message names the user's file, not the one beside it
      return Fail("cannot write " + platform::Printable(args.output) + ": " + platform::ReasonOfErrno(error));
    }
  } catch (const chart::DatabaseError& failure) {
    return Fail(failure.what());
  } catch (const frame::Failure& failure) {
    return Fail(platform::Printable(failure.what()));
  } catch (const chart::DrawError& failure) {
    return Fail(failure.what());
  }
  return kWritten;
}
