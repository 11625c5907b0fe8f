// The selection menus (single, range, vector) and the record-number list file.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "frame/console.h"

namespace frame {

class Configuration;
class Console;
struct SelectionTexts;

// The selection list that a range or vector run walks.
struct SelectionList {
  std::vector<long> numbers;  // at most 50
  int first = 0;              // indexes from 1
  int last = 0;
  bool listMode = false;      // "ON": run once per entry; "OFF": single
};

enum class MenuChoice { Escape, Single, Range, Vector };

class Selection {
 public:
  // `currentSelection` is the frame's main-menu selection, which chooses
  // Group Print's kind word.
  Selection(Console& console, const Configuration& config, const int& currentSelection)
      : console_(console), config_(config), currentSelection_(currentSelection) {}

  // The selection menu alone: Enter counts as Single.
  MenuChoice Menu();
  // The range dialogue: lowest and highest, at most 32 numbers. Empty after Esc.
  std::optional<std::pair<long, long>> RangeSelection();
  // The vector dialogue: up to 50 numbers, after "begin printing" was
  // confirmed. Empty after Esc (the vector cleared).
  std::optional<std::vector<long>> VectorSelection();
  // Group and Descendant Print: the menu and its dialogues, filling `list`.
  // False after Esc in the menu.
  bool SelectionMenu();

  SelectionList list;

  // Group and Pedigree Print, in the exit sequence: the "Save ... .ARR ?"
  // question, then the save. `keep` drops numbers (Pedigree Print: records
  // not in use).
  void OfferSave(const std::vector<long>& numbers, const std::function<bool(long)>& keep = {});
  // Descendant Print's question before a print job: true to save, false not,
  // empty after Esc.
  std::optional<bool> AskSaveDescendants();

  // Replaces <base>.ARR with the numbers (above 0, and kept by `keep`).
  void SaveNumberList(const std::vector<long>& numbers, const std::function<bool(long)>& keep = {});
  // Descendant Print: adds the numbers after those of the last save or append.
  void AppendNumberList(const std::vector<long>& numbers);

 private:
  enum class VectorStep { Begin, Restart };

  const SelectionTexts& Texts() const;
  std::string WithKindWord(const std::string& text) const;
  std::optional<long> Entry(const std::string& prompt, HelpId help, EntryMode mode = EntryMode::PedNumber);
  void Refuse(const std::string& message, bool emptyLineAfter);
  bool WithinPedRange(long value);
  void AddNumbers();
  void DeleteNumbers();
  VectorStep VectorMenu();
  void ListVector();
  void ShowProgress(long counter, long number);

  Console& console_;
  const Configuration& config_;
  const int& currentSelection_;
  long savedRecords_ = 0;
  std::vector<long> vector_;
};

}  // namespace frame
