// The colours of a chart.
#include "chart/draw_style.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace chart {

namespace {

// clang-format off
constexpr Colour kBySex[] = {
    {0.90, 0.90, 0.90},  // unknown
    {0.80, 0.88, 0.96},  // male
    {0.97, 0.82, 0.84},  // female
};
// Soft colours that tell neighbouring generations apart, from the person out.
constexpr Colour kByGeneration[] = {
    {0.99, 0.93, 0.70}, {0.80, 0.92, 0.80}, {0.80, 0.88, 0.97}, {0.93, 0.84, 0.95}, {0.99, 0.85, 0.75},
    {0.82, 0.94, 0.93}, {0.95, 0.90, 0.80}, {0.88, 0.88, 0.97}, {0.90, 0.95, 0.78}, {0.97, 0.84, 0.88},
};
// clang-format on

constexpr Colour kWhite{1, 1, 1};

// Halfway to white: a reference stands back from the people drawn in full.
Colour Paler(Colour c) { return Colour{(c.r + 1) / 2, (c.g + 1) / 2, (c.b + 1) / 2}; }

}  // namespace

std::string Colour::Hex() const {
  auto byte = [](double v) { return static_cast<int>(std::lround(std::fmin(1.0, std::fmax(0.0, v)) * 255)); };
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", byte(r), byte(g), byte(b));
  return text;
}

Colour Fill(Colouring colouring, Sex sex, int generation, bool reference, bool empty) {
  if (empty) return kWhite;
  Colour colour = kWhite;
  switch (colouring) {
    case Colouring::Sex:
      colour = kBySex[static_cast<int>(sex)];
      break;
    case Colouring::Generation:
      colour = kByGeneration[std::abs(generation) % std::size(kByGeneration)];
      break;
    case Colouring::None:
      break;
  }
  return reference ? Paler(colour) : colour;
}

}  // namespace chart
