// The name finder's own reading of typed letters must meet the names as the
// import writes them: every letter it takes, and whole words of the scripts
// whose letters read by their neighbours.
#include <gtest/gtest.h>

#include <string>

#include "frame/name_index.h"
#include "frame/typed_letters.h"
#include "installation/gedcom_letters.h"
#include "platform/cp437.h"

namespace {

std::u32string CodePoints(std::string_view utf8) {
  std::u32string typed;
  for (std::size_t at = 0; at < utf8.size();) typed.push_back(platform::NextUtf8(utf8, at));
  return typed;
}

TEST(TypedSearch, EveryLetterTheFinderTakesMeetsTheImport) {
  installation::Latinizer latin;
  int letters = 0;
  for (char32_t code = 0xA0; code < 0x1F00; ++code) {
    if (code == 0x500) code = 0x1E00;  // to the Latin letters of Vietnamese and others
    if (!frame::TakesTyped(code) || platform::UnicodeToCp437(code) != '?') continue;
    std::string utf8;
    platform::AppendUtf8(utf8, code);
    const std::string imported = installation::ToCp437(utf8, latin).text;
    EXPECT_EQ(frame::FoldName(frame::TypedSearch(std::u32string(1, code))), frame::FoldName(imported))
        << "U+" << std::hex << static_cast<unsigned>(code) << " " << utf8;
    ++letters;
  }
  EXPECT_GT(letters, 600);  // Latin letters with marks, Greek and Cyrillic
}

TEST(TypedSearch, WordsMeetTheImport) {
  installation::Latinizer latin;
  const char* words[] = {
      "Zieliński", "Łukasz",   "Dvořák",      "Ødegård",  "Şahin",    "Nguyễn",  "Зыков",  "Щукин",
      "Объедков",  "Юрий",     "Παπαδόπουλος", "Ευάγγελος", "Τσακίρης", "ΘΕΟΔΩΡΟΣ", "Αυγή", "Γκίκας",
  };
  for (const char* word : words) {
    const std::string imported = installation::ToCp437(word, latin).text;
    EXPECT_EQ(frame::FoldName(frame::TypedSearch(CodePoints(word))), frame::FoldName(imported)) << word;
  }
}

TEST(TypedSearch, WhatTheFinderRefuses) {
  for (const char32_t code : {U'\x7F', U'\x85', U'ɸ', U'†', U'😀'}) EXPECT_FALSE(frame::TakesTyped(code)) << static_cast<unsigned>(code);
  EXPECT_TRUE(frame::TakesTyped(U'ń'));
  EXPECT_TRUE(frame::TakesTyped(U'é'));  // the code page has it
}

}  // namespace
