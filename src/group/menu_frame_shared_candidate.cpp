// The banner and frame of the main menu, drawn for a feature's own menu.
#include "group/menu_frame_shared_candidate.h"

#include <cstdint>
#include <string>

#include "frame/basic_text.h"
#include "frame/frame.h"

namespace group {

namespace {
// Draws a banner of three panels and, below it, an empty frame for a menu. The solid rows and the
// frame go straight to the screen by row and column, while the four text rows go through the
// console and depend on its cursor and colours. For that reason each reversed panel is followed by
// a return to normal before the next block is printed.
constexpr std::uint8_t kFullBlock = 219, kUpperHalf = 223, kLowerHalf = 220;
constexpr const char* kPanel3 = " Use this module to ";
constexpr const char* kLeft5 = "  A Genealogy System  ";
constexpr const char* kMiddle5 = "   Family history in print      ";
}  // namespace

void DrawMenuFrame(frame::Frame& frame) {
  frame::Console& console = frame.console();
  platform::Screen& screen = frame.platform().screen;
  const frame::ModuleTexts& texts = frame.texts();
  console.Normal();
  console.Cls();
  const auto blocks = [&](int row, std::uint8_t middle) {
    // 24, 32 and 22 characters fill columns 2 to 79. The text rows must come to the same 78: four
    // blocks of 1 and panels of 22, 32 and 20.
    int col = 2;
    for (int i = 0; i < 24; ++i) screen.Put(row, col++, kFullBlock);
    for (int i = 0; i < 32; ++i) screen.Put(row, col++, middle);
    for (int i = 0; i < 22; ++i) screen.Put(row, col++, kFullBlock);
  };
  blocks(2, kUpperHalf);
  const std::string date = frame.platform().clock.Date();
  // clang-format off
  const std::string panels[4][3] = {
      {frame::Spaces(22),  texts.bannerTitle,                    kPanel3},
      {texts.bannerVersion, texts.bannerName,                    texts.bannerPanel4},
      {kLeft5,             kMiddle5,                             texts.bannerPanel5},
      {frame::Spaces(22),  "     Today's Date: " + date + "   ", texts.bannerPanel6},
  };
  // clang-format on
  const char block[2] = {static_cast<char>(kFullBlock), 0};
  for (int i = 0; i < 4; ++i) {
    console.Locate(3 + i, 2);
    console.Print(block);
    console.Reverse();
    // Padding holds the panel at its width whatever the text, or the blocks to its right would not
    // line up from row to row.
    console.Print(frame::Pad(panels[i][0], 22));
    console.Normal();
    console.Print(block);
    console.Print(frame::Pad(panels[i][1], 32));
    console.Print(block);
    console.Reverse();
    console.Print(frame::Pad(panels[i][2], 20));
    console.Normal();
    console.Print(block);
  }
  blocks(7, kLowerHalf);

  // Goes clockwise from the upper left. The corners are put singly, and the loops keep to columns
  // 3 to 78 and rows 9 to 22 so that they do not overwrite them.
  screen.Put(8, 2, 201);
  for (int col = 3; col <= 78; ++col) screen.Put(8, col, 205);
  screen.Put(8, 79, 187);
  for (int row = 9; row <= 22; ++row) screen.Put(row, 79, 186);
  screen.Put(23, 79, 188);
  for (int col = 78; col >= 3; --col) screen.Put(23, col, 205);
  screen.Put(23, 2, 200);
  for (int row = 22; row >= 9; --row) screen.Put(row, 2, 186);
}

}  // namespace group
