// Fuzz target of the print-job reader: any bytes, under the sample's printer
// codes, visible marker codes, or codes taken from the input itself, must lay
// out on pages that stay inside the form and the carriage.
//
// The first byte chooses the codes: bit 0 markers or the common printer
// language, bit 1 codes read from the input up to its first code 26.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "render/paper.h"
#include "render/print_job.h"
#include "render/printer_codes.h"
#include "render/text_output.h"

namespace {

const render::PrinterCodes& EscapeCodes() {
  static const render::PrinterCodes codes{{"\x0c", "\x0f", "\x12", "\x1b" "0\x1b" "CX", "\x1b" "2\x1b" "CB", "\x1bx1",
                                           "\x1bx0", "\x1b" "E", "\x1b" "F", "\x1bW1", "\x1bW0"}};
  return codes;
}

const render::PrinterCodes& MarkerCodes() {
  static const render::PrinterCodes codes{{"<EJECT1>", "<CMP-ON1>", "<CMP-OFF1>", "<88L1>", "<66L1>", "<M3-ON1>",
                                           "<M3-OFF1>", "<M2-ON1>", "<M2-OFF1>", "<TITLE-ON1>", "<TITLE-OFF1>"}};
  return codes;
}

void Require(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "render_fuzz: %s\n", what);
    std::abort();
  }
}

void Check(const render::Document& document) {
  constexpr double slack = 1e-6;
  for (const render::Page& page : document.pages) {
    Require(!page.lines.empty(), "a page without lines");
    Require(page.width <= render::kCarriageWidth + slack, "a page wider than the carriage");
    double previousTop = -1;
    for (const render::Line& line : page.lines) {
      Require(line.top > previousTop && line.top < render::kFormLength, "a line outside the form or out of order");
      previousTop = line.top;
      for (const render::Glyph& glyph : line.glyphs) {
        Require(glyph.x >= 0 && glyph.x + glyph.width <= render::kCarriageWidth + slack, "a glyph off the carriage");
        Require(glyph.column >= 0 && glyph.width > 0 && glyph.height > 0, "a glyph without a place");
      }
    }
    for (const render::Paper& paper : {render::kLetter, render::kA4}) {
      const render::Placement place = render::PlacePage(page, paper);
      Require(place.scale > 0 && place.scale <= 1, "a page scaled up or to nothing");
      Require(page.width * place.scale <= paper.width - 2 * render::kMargin + slack, "a page wider than the paper");
    }
  }
  const std::string text = render::RenderText(document);
  std::size_t ejects = 0;
  for (char c : text) ejects += c == '\f';
  Require(ejects == document.pages.size(), "a text page count that differs from the layout");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
  render::PrinterCodes codes = (data[0] & 1) != 0 ? MarkerCodes() : EscapeCodes();
  if ((data[0] & 2) != 0) {
    const std::size_t end = input.find('\x1a');
    if (end == std::string_view::npos) return 0;
    try {
      codes = render::ParsePrinterCodes(input.substr(0, end));
    } catch (const render::PrinterCodesError&) {
      return 0;
    }
    input.remove_prefix(end + 1);
  }
  Check(render::ReadPrintJob(input, codes));
  return 0;
}
