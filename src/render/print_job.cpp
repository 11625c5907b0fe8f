// The printer's state machine: pitch, line spacing, print modes, carriage and
// form position, driven by the job's bytes.
#include "render/print_job.h"

#include <algorithm>
#include <array>
#include <optional>

namespace render {

namespace {

constexpr char kEsc = '\x1b';
constexpr double kSlack = 1e-9;

// Control codes of the common printer language. They move the carriage or
// the paper, or switch something the codes file does not name; none of them
// prints a glyph. Every other byte prints its code page 437 glyph.
// clang-format off
enum class Control : std::uint8_t { None, Ignore, Return, Feed, FormFeed, Tab, Backspace, Escape };
constexpr std::array<Control, 32> kControls = {
    Control::Ignore,    Control::None,   Control::None,      Control::None,      // NUL
    Control::None,      Control::None,   Control::None,      Control::Ignore,    // BEL
    Control::Backspace, Control::Tab,    Control::Feed,      Control::Feed,      // BS HT LF VT
    Control::FormFeed,  Control::Return, Control::Ignore,    Control::Ignore,    // FF CR SO SI
    Control::None,      Control::Ignore, Control::Ignore,    Control::Ignore,    // DC1 DC2 DC3
    Control::Ignore,    Control::None,   Control::None,      Control::None,      // DC4
    Control::Ignore,    Control::None,   Control::None,      Control::Escape,    // CAN ESC
    Control::None,      Control::None,   Control::None,      Control::None,
};
// clang-format on
constexpr std::uint8_t kDelete = 127;  // deletes nothing here: the printer drops it

// Escape commands whose parameters have a fixed count, by command byte.
struct FixedCommand {
  char command;
  std::uint8_t parameters;
};
// clang-format off
constexpr FixedCommand kFixedCommands[] = {
    {'0', 0}, {'1', 0}, {'2', 0}, {'4', 0}, {'5', 0}, {'6', 0}, {'7', 0}, {'8', 0}, {'9', 0},
    {'<', 0}, {'=', 0}, {'>', 0}, {'@', 0}, {'#', 0}, {'E', 0}, {'F', 0}, {'G', 0}, {'H', 0},
    {'M', 0}, {'O', 0}, {'P', 0}, {'T', 0}, {'g', 0}, {'\x0e', 0}, {'\x0f', 0},
    {'!', 1}, {'-', 1}, {'3', 1}, {'+', 1}, {'A', 1}, {'J', 1}, {'N', 1}, {'Q', 1}, {'R', 1},
    {'S', 1}, {'U', 1}, {'W', 1}, {'a', 1}, {'h', 1}, {'k', 1}, {'l', 1}, {'p', 1}, {'q', 1},
    {'r', 1}, {'s', 1}, {'t', 1}, {'w', 1}, {'x', 1}, {'I', 1}, {'i', 1}, {'j', 1}, {' ', 1},
    {'/', 1}, {'%', 1}, {'\x19', 1},
    {'$', 2}, {'\\', 2}, {'?', 2}, {'e', 2}, {'f', 2},
    {':', 3}, {'X', 3},
};
// clang-format on

std::size_t Byte(std::string_view s, std::size_t k) { return static_cast<unsigned char>(s[k]); }

// Bytes per column of bit-image graphics in density `m`, 0 when unknown.
std::size_t BytesPerColumn(std::size_t m) {
  if (m <= 7) return 1;
  if (m == 32 || m == 33 || m == 38 || m == 39 || m == 40) return 3;
  if (m == 71 || m == 72 || m == 73) return 6;
  return 0;
}

// A list ended by NUL, at most `most` entries: its length with the NUL, or 0.
std::size_t ListLength(std::string_view rest, std::size_t start, std::size_t most) {
  for (std::size_t k = start; k < rest.size() && k <= start + most; ++k)
    if (rest[k] == '\0') return k + 1;
  return 0;
}

}  // namespace

std::size_t EscapeSequenceLength(std::string_view rest) {
  if (rest.size() < 2 || rest[0] != kEsc) return 0;
  const char command = rest[1];
  // A sequence cut off by the end of the job is skipped to the end: nothing
  // follows that it could swallow.
  auto clip = [&](std::size_t length) { return std::min(length, rest.size()); };
  for (const FixedCommand& fixed : kFixedCommands)
    if (fixed.command == command) return clip(2u + fixed.parameters);
  switch (command) {
    case 'C':  // page length in lines, or in inches after a NUL
      return clip(rest.size() > 2 && rest[2] == '\0' ? 4 : 3);
    case 'K':
    case 'L':
    case 'Y':
    case 'Z':  // bit image: n1 n2 and that many columns
      if (rest.size() < 4) return rest.size();
      return clip(4 + Byte(rest, 2) + 256 * Byte(rest, 3));
    case '*': {  // bit image in density m
      if (rest.size() < 5) return rest.size();
      const std::size_t perColumn = BytesPerColumn(Byte(rest, 2));
      if (perColumn == 0) return 0;
      return clip(5 + perColumn * (Byte(rest, 3) + 256 * Byte(rest, 4)));
    }
    case '^':  // nine-dot bit image, two bytes a column
      if (rest.size() < 5) return rest.size();
      return clip(5 + 2 * (Byte(rest, 3) + 256 * Byte(rest, 4)));
    case '(':  // extended command: a letter, nL nH and that many bytes
      if (rest.size() < 5) return rest.size();
      return clip(5 + Byte(rest, 3) + 256 * Byte(rest, 4));
    case 'D':  // horizontal tabs
      return ListLength(rest, 2, 32);
    case 'B':  // vertical tabs
      return ListLength(rest, 2, 16);
    case 'b':  // vertical tabs of a channel
      return rest.size() < 3 ? 0 : ListLength(rest, 3, 16);
    default:
      return 0;
  }
}

namespace {

class Printer {
 public:
  explicit Printer(const PrinterCodes& codes) : codes_(codes) {}

  Document Run(std::string_view job) {
    std::size_t i = 0;
    while (i < job.size()) {
      if (const std::size_t named = NamedCode(job.substr(i)); named > 0) {
        i += named;
        continue;
      }
      const auto byte = static_cast<std::uint8_t>(job[i]);
      const Control control = byte < kControls.size() ? kControls[byte] : Control::None;
      switch (control) {
        case Control::None:
          if (byte != kDelete) Print(byte);
          ++i;
          break;
        case Control::Ignore:
          ++i;
          break;
        case Control::Return:
          CarriageReturn();
          ++i;
          break;
        case Control::Feed:
          LineFeed();
          ++i;
          break;
        case Control::FormFeed:
          Eject();
          ++i;
          break;
        case Control::Tab:
          Tab();
          ++i;
          break;
        case Control::Backspace:
          Backspace();
          ++i;
          break;
        case Control::Escape: {
          // An unknown command: only the Esc is dropped, what follows prints.
          const std::size_t length = EscapeSequenceLength(job.substr(i));
          i += length > 0 ? length : 1;
          break;
        }
      }
    }
    return std::move(document_);
  }

 private:
  // Applies the longest named code at the start of `rest`: its length, or 0.
  std::size_t NamedCode(std::string_view rest) {
    std::size_t best = 0;
    std::optional<PrinterCode> found;
    for (std::size_t k = 0; k < kPrinterCodeCount; ++k) {
      const std::string& code = codes_.codes[k];
      if (!code.empty() && code.size() > best && rest.substr(0, code.size()) == code) {
        best = code.size();
        found = static_cast<PrinterCode>(k);
      }
    }
    if (found) Apply(*found);
    return best;
  }

  void Apply(PrinterCode code) {
    switch (code) {
      case PrinterCode::PageEject: Eject(); break;
      case PrinterCode::CompressedOn: compressed_ = true; break;
      case PrinterCode::CompressedOff: compressed_ = false; break;
      case PrinterCode::Lines88: spacing_ = kEightLines; break;
      case PrinterCode::Lines66: spacing_ = kSixLines; break;
      case PrinterCode::Mode3On: mode3_ = true; break;
      case PrinterCode::Mode3Off: mode3_ = false; break;
      case PrinterCode::Mode2On: mode2_ = true; break;
      case PrinterCode::Mode2Off: mode2_ = false; break;
      case PrinterCode::TitleOn: title_ = true; break;
      case PrinterCode::TitleOff: title_ = false; break;
    }
  }

  double Advance() const { return (compressed_ ? kCompressed : kPica) * (title_ ? 2 : 1); }

  // The line under the print head, starting the page when there is none.
  Line& CurrentLine() {
    if (!page_) {
      document_.pages.emplace_back();
      page_ = &document_.pages.back();
      top_ = 0;
    }
    while (page_->lines.size() <= row_) page_->lines.push_back(Line{top_, {}});
    return page_->lines[row_];
  }

  void Print(std::uint8_t ch) {
    const double advance = Advance();
    // The carriage ends at 132 pica columns: a longer line goes on below.
    if (x_ > 0 && x_ + advance > kCarriageWidth + kSlack) LineFeed();
    Line& line = CurrentLine();
    line.glyphs.push_back(Glyph{ch, column_, x_, advance, spacing_, mode2_ || mode3_, title_});
    x_ += advance;
    ++column_;
    if (ch != ' ') page_->width = std::max(page_->width, x_);
  }

  void CarriageReturn() {
    x_ = 0;
    column_ = 0;
  }

  // Feeds one line and returns the carriage; past the form's end the paper
  // runs on to the next page, as it does on the printer.
  void LineFeed() {
    CurrentLine();
    CarriageReturn();
    ++row_;
    top_ += spacing_;
    if (top_ + spacing_ > kFormLength + kSlack) EndPage();
  }

  void Eject() {
    CarriageReturn();
    EndPage();
  }

  void EndPage() {
    page_ = nullptr;
    row_ = 0;
    top_ = 0;
  }

  // Tab stops every eight columns.
  void Tab() {
    const int next = (column_ / 8 + 1) * 8;
    const double advance = Advance();
    if (x_ + (next - column_) * advance > kCarriageWidth + kSlack) return;
    x_ += (next - column_) * advance;
    column_ = next;
  }

  void Backspace() {
    if (column_ == 0) return;
    --column_;
    x_ = std::max(0.0, x_ - Advance());
  }

  const PrinterCodes& codes_;
  Document document_;
  Page* page_ = nullptr;  // the page being printed, none before the first character or feed
  std::size_t row_ = 0;
  double top_ = 0;
  double x_ = 0;
  int column_ = 0;
  double spacing_ = kSixLines;
  bool compressed_ = false;
  bool mode2_ = false;
  bool mode3_ = false;
  bool title_ = false;
};

}  // namespace

Document ReadPrintJob(std::string_view job, const PrinterCodes& codes) { return Printer(codes).Run(job); }

}  // namespace render
