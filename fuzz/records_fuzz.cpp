// Record decoders on arbitrary bytes. A record of any length decodes or is
// refused as too short; what decodes encodes back to a record of the same
// length, and decoding that again gives the same record (no field overlaps
// another or is lost between the two directions).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "frame/records.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

template <class Decode, class Encode>
void RoundTrip(const std::vector<std::uint8_t>& bytes, int length, Decode decode, Encode encode) {
  try {
    const auto once = encode(decode(bytes));
    Check(bytes.size() >= static_cast<std::size_t>(length));
    Check(once.size() == static_cast<std::size_t>(length));
    Check(encode(decode(once)) == once);
  } catch (const std::invalid_argument&) {
    Check(bytes.size() < static_cast<std::size_t>(length));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  // The first two bytes: the GRP maximum the comments pointers are judged by.
  const long grpMaximum = static_cast<std::int16_t>(data[0] | (data[1] << 8));
  const std::vector<std::uint8_t> bytes(data + 2, data + size);

  RoundTrip(bytes, frame::kPedLength, frame::DecodePerson, frame::EncodePerson);
  RoundTrip(bytes, frame::kAdrLength, frame::DecodeAddress, frame::EncodeAddress);
  RoundTrip(
      bytes, frame::kGrpLength, [&](const std::vector<std::uint8_t>& b) { return frame::DecodeGroupFile(b, grpMaximum); },
      frame::EncodeGroupFile);

  if (bytes.size() >= static_cast<std::size_t>(frame::kGrpLength)) {
    frame::GroupFileRecord record = frame::DecodeGroupFile(bytes, grpMaximum);
    if (record.IsGroup()) {
      for (int k = 1; k <= 3; ++k) Check(record.group.CommentsPointer(k) <= grpMaximum || record.group.CommentsPointer(k) == 0);
    }
    if (record.IsComments()) {
      frame::CleanComments(record.comments);
      const std::string& text = record.comments.row2OtherMarriages;
      Check(text.size() == 40);
      for (std::size_t i = 5; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        Check(c >= 32 && c <= 126);
      }
    }
  }
  return 0;
}
