// What the fuzz targets found, each as its smallest input.
#include <gtest/gtest.h>

#include <climits>

#include "platform/terminal_keys.h"

namespace {

// A key code far below zero once overflowed the function-key arithmetic.
// Curses gives no negative key codes, but the decoder takes any int.
TEST(FuzzFindings, KeyCodeFarBelowZeroIsNoKey) {
  EXPECT_EQ(platform::DecodeKey(platform::TerminalInput{true, INT_MIN + 255, {}}), "");
}

}  // namespace
