// The column placement of page lines.
#include "frame/page_line.h"

namespace frame {

void PutAt(std::string& line, int column, std::string_view text) {
  const std::size_t start = column > 1 ? static_cast<std::size_t>(column - 1) : 0;
  if (line.size() < start) line.append(start - line.size(), ' ');
  line.append(text);
}

}  // namespace frame
