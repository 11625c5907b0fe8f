// Watches the keys of a scripted run for the help window of F1: at every F1
// it takes the screen as it stood, at the Esc or F1 that closes the window it
// notes the window's title, and at the key after that it checks that the
// screen (cells, colours, cursor) is the one that F1 covered.
//
//   HelpProbe probe(tp);
//   RunItem(module, 1, "{F1}{Esc}1{Enter}...");
//   EXPECT_EQ(probe.Titles(), ...);
//   EXPECT_TRUE(probe.AllRestored());
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "frame/console.h"
#include "frame/help_texts.h"
#include "support/test_platform.h"

namespace testing_support {

class HelpProbe {
 public:
  explicit HelpProbe(TestPlatform& tp) : tp_(tp) {
    tp_.keyboard.onKey = [this](const std::string& key) { Key(key); };
  }
  ~HelpProbe() { tp_.keyboard.onKey = nullptr; }

  // The title of every window, in the order they closed.
  const std::vector<std::string>& Titles() const { return titles_; }
  // Every window closed, and the screen was as before at the key after it.
  bool AllRestored() const { return state_ == State::Idle && faults_.empty(); }
  // What differed, for the failure message.
  std::string Faults() const {
    std::string all;
    for (const std::string& fault : faults_) all += fault + "\n";
    return all;
  }

 private:
  enum class State { Idle, Open, Closed };

  void Key(const std::string& key) {
    const bool f1 = key == platform::ExtendedKey(platform::scan::kF1);
    const bool esc = key.size() == 1 && key[0] == platform::kEsc;
    if (state_ == State::Open) {
      if (f1 || esc) {
        std::string title = tp_.Text(3, 5, 74);
        title.erase(title.find_last_not_of(' ') + 1);
        titles_.push_back(title);
        state_ = State::Closed;
      }
      return;
    }
    if (state_ == State::Closed) Compare();
    if (f1) {
      before_ = frame::TakeScreenImage(tp_.screen);
      state_ = State::Open;
    }
  }

  void Compare() {
    const frame::ScreenImage now = frame::TakeScreenImage(tp_.screen);
    const frame::ScreenImage& was = *before_;
    state_ = State::Idle;
    if (now.row != was.row || now.col != was.col || now.fg != was.fg || now.bg != was.bg) {
      faults_.push_back("the cursor or colours differ after the window '" + titles_.back() + "'");
    }
    for (std::size_t i = 0; i < now.cells.size(); ++i) {
      if (now.cells[i] == was.cells[i]) continue;
      faults_.push_back("row " + std::to_string(i / platform::kCols + 1) + " column " +
                        std::to_string(i % platform::kCols + 1) + " differs after the window '" + titles_.back() +
                        "':\n" + tp_.Dump());
      return;
    }
  }

  TestPlatform& tp_;
  State state_ = State::Idle;
  std::optional<frame::ScreenImage> before_;
  std::vector<std::string> titles_;
  std::vector<std::string> faults_;
};

// The keys that open the help window and close it again.
inline constexpr const char* kHelp = "{F1}{Esc}";

// The window titles of the help texts `ids`, in order: what Titles() should hold.
inline std::vector<std::string> HelpTitles(std::initializer_list<frame::HelpId> ids) {
  std::vector<std::string> titles;
  for (const frame::HelpId id : ids) titles.push_back(frame::HelpFor(id).prompt);
  return titles;
}

}  // namespace testing_support
