// The Modules Menu: the stamp of PROGINFO entry 100 and the choice of a module.
#include "frame/modules_menu.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "frame/basic_text.h"
#include "frame/help_window.h"
#include "frame/run_first.h"
#include "frame/text_items.h"
#include "platform/print_port.h"

namespace frame {

namespace {

// The code must be at most two characters and in capitals, because ReadCode takes no more than two
// and turns letters into capitals before Run compares them.
struct ModuleChoice {
  const char* code;
  const char* label;
  const char* program;
};

// clang-format off
constexpr ModuleChoice kModules[] = {
    {"GP", "GP.....Group Print Module       (family group sheets, facts sheets)", "QZ7GRPPR"},
    {"DP", "DP.....Descendant Print Module  (descendant charts, birthday lists)", "QZ7DESPR"},
    {"PP", "PP.....Pedigree Print Module    (pedigree charts and work sheets)",  "QZ7PEDPR"},
};
// clang-format on

constexpr int kStampEntry = 100;
// Its 73 characters, written from column 1 of row 25, stay within one 80-column row.
constexpr const char* kNoInstallation =
    "Not an installation folder (no PROGINFO.QZ7 here): see the README, Set-up";

}  // namespace

bool RefreshRunFirstStamp(const std::string& path, const std::string& date, std::string& error) {
  // Read as binary so that line ends and other bytes go back as they came.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::error_code ec;
    const std::filesystem::path here = std::filesystem::current_path(ec);
    error = "no " + path + " in " + (ec ? std::string(".") : here.string()) +
            ": start the suite from its installation folder (see README, Set-up)";
    return false;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  std::string content = buffer.str();
  const std::vector<TextItem> items = LocateTextItems(content, kConfigurationLineEnds);
  // Guards the index below: entry 100 is items[99].
  if (items.size() < kStampEntry) {
    error = path + " holds fewer than 100 items.";
    return false;
  }
  const TextItem& stamp = items[kStampEntry - 1];
  const std::string value = std::to_string(RunFirstSum(date));
  // With the sum already in place, as on a second start the same day, the file is not written at
  // all.
  if (stamp.value == value) return true;
  // The new number may be longer or shorter than the old one, so the positions in `items` behind
  // the stamp no longer hold after this.
  content.replace(stamp.begin, stamp.end - stamp.begin, value);

  const std::filesystem::path target(path);
  // The temporary file stands in the target's own folder because a rename cannot cross file
  // systems. For a bare file name the parent path is empty, which means the current folder.
  std::string temp = (target.parent_path() / ".PROGINFO.XXXXXX").string();
  // mkstemp writes the chosen name over the X's, so `temp` holds the real name for the rename and
  // the unlink.
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    error = std::string("cannot write next to ") + path + ": " + platform::ReasonOfErrno(errno);
    return false;
  }
  // The new file keeps the old one's permissions, not the temporary file's 0600.
  struct stat original {};
  if (::stat(path.c_str(), &original) == 0) static_cast<void>(::fchmod(fd, original.st_mode & 07777));
  // The data is flushed to disk before the rename, so that a crash does not leave the real name on
  // a half-written file.
  const bool written = platform::WriteFully(fd, content) == 0 && ::fsync(fd) == 0;
  // Saved at once, since close may overwrite errno.
  const int savedErrno = errno;
  ::close(fd);
  if (!written || ::rename(temp.c_str(), path.c_str()) != 0) {
    error = std::string("cannot update ") + path + ": " + platform::ReasonOfErrno(written ? errno : savedErrno);
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

// Empty means Esc. Enter with nothing typed gives "\r", which matches no module code, so Run beeps
// and asks again instead of ending.
std::string ModulesMenu::ReadCode(int row, int col) {
  platform::Screen& screen = platform_.screen;
  std::string typed;
  for (;;) {
    screen.Locate(row, col);
    // The padding and the two extra blanks wipe a character that Backspace removed.
    screen.Write(Pad(typed, 2) + "  ");
    screen.Locate(row, col + static_cast<int>(typed.size()));
    platform_.display.Flush(screen);
    if (!platform_.keyboard.WaitForKey(std::chrono::milliseconds(1000))) continue;
    const std::string key = platform_.keyboard.TakeKey();
    if (key == platform::ExtendedKey(platform::scan::kF1)) {
      ShowHelp(platform_, HelpId::ModulesMenu, 7, 0);
    } else if (key.size() != 1) {
      platform_.beeper.Beep();
    } else if (key[0] == platform::kEsc) {
      return {};
    } else if (key[0] == platform::kEnter) {
      return typed.empty() ? std::string("\r") : typed;
    } else if (key[0] == platform::kBackspace) {
      if (!typed.empty()) typed.pop_back();
    } else if (typed.size() < 2 && static_cast<unsigned char>(key[0]) > ' ') {
      // Blanks and control characters do not get here. The cast in the test keeps codes above 127
      // from counting as negative where char is signed.
      typed += Upper(key);
    } else {
      platform_.beeper.Beep();
    }
  }
}

std::string ModulesMenu::Run() {
  platform::Screen& screen = platform_.screen;
  std::string error;
  const bool stamped = RefreshRunFirstStamp("PROGINFO.QZ7", platform_.clock.Date(), error);
  std::error_code ec;
  // Asked apart from the stamp's result: the file may exist and still fail to update, which calls
  // for the error on row 20 rather than the missing-installation line.
  const bool installed = std::filesystem::exists("PROGINFO.QZ7", ec);
  if (!stamped) platform_.SayLater("QZ7MMENU: " + error);
  for (;;) {
    screen.SetColours(7, 0);
    screen.Clear();
    screen.Locate(3, 5);
    screen.Write("QZ7 Modules Menu                                  Today's Date: " + platform_.clock.Date());
    int row = 6;
    for (const ModuleChoice& choice : kModules) {
      screen.Locate(row++, 5);
      screen.Write(choice.label);
    }
    // The modules take rows 6 to 8 and leave `row` at 9, so "Esc" stands on row 10 after an empty
    // one, and the prompt on row 12.
    screen.Locate(++row, 5);
    screen.Write("Esc....End");
    if (!installed) {
      // The last row, below the menu's own lines.
      screen.Locate(25, 1);
      screen.Write(kNoInstallation);
    } else if (!stamped) {
      screen.Locate(20, 5);
      screen.Write(error);
    }
    screen.Locate(row + 2, 5);
    screen.Write("Type a module code and press <Enter>: ");
    // Column 43 follows the prompt: it starts at column 5 and is 38 characters long.
    const std::string code = ReadCode(row + 2, 43);
    if (code.empty()) return {};
    for (const ModuleChoice& choice : kModules)
      if (code == choice.code) return choice.program;
    platform_.beeper.Beep();
  }
}

}  // namespace frame
