// The configuration's derived values.
#include "frame/configuration.h"

#include "frame/basic_text.h"

namespace frame {

Options Options::Parse(std::string_view text) {
  const std::string word = Mid(text, 44, 7);
  Options options;
  options.xPedNum = word == "XPEDNUM" || word == "xpednum";
  const std::string pedNum = Mid(text, 45, 6);
  // These characters lie inside the seven read above, so "XPEDNUM" at 44 sets both pedNum and
  // xPedNum.
  options.pedNum = pedNum == "PEDNUM" || pedNum == "pednum";
  options.firstSpouseOnly = Mid(text, 43, 1) == "1";
  return options;
}

long Configuration::ProginfoNumber(int n) const { return ToWhole(Proginfo(n)); }

std::string Configuration::DatabaseDirectory() const {
  // Joined without a separator; any that is needed must be in the entries themselves.
  return Proginfo(entry::kDrive) + Proginfo(entry::kDirectory);
}

}  // namespace frame
