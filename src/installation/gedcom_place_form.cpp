// The words of place forms.
#include "installation/gedcom_place_form.h"

#include <algorithm>
#include <cctype>

#include "installation/gedcom_letters.h"
#include "platform/cp437.h"

namespace installation {

namespace {

// Reads a GEDCOM place form into two parallel lists: the names as written and the field each one
// means. ReadPlaceForm cuts the form at its commas and passes each trimmed piece to PartNamed,
// which folds it to plain ASCII and looks it up in the word table. A piece the table lacks still
// takes its position, as None, because PlaceMapper::Map pairs part i of a place with part i of the
// form. Usable then tells whether such a form can steer a place at all.
struct FormWord {
  const char* word;  // lower case, without accents, blanks and underscores
  PlacePart part;
};

// clang-format off
constexpr FormWord kFormWords[] = {
    // English
    {"town", PlacePart::City}, {"city", PlacePart::City}, {"village", PlacePart::City}, {"parish", PlacePart::City},
    {"municipality", PlacePart::City}, {"locality", PlacePart::City},
    {"county", PlacePart::County}, {"department", PlacePart::County}, {"district", PlacePart::County},
    {"shire", PlacePart::County},
    {"state", PlacePart::State}, {"province", PlacePart::State}, {"region", PlacePart::State},
    {"territory", PlacePart::State},
    {"country", PlacePart::Country}, {"nation", PlacePart::Country},
    // French
    {"commune", PlacePart::City}, {"ville", PlacePart::City}, {"paroisse", PlacePart::City},
    {"localite", PlacePart::City},
    {"departement", PlacePart::County}, {"arrondissement", PlacePart::County},
    {"etat", PlacePart::State},
    {"pays", PlacePart::Country},
    // German
    {"stadt", PlacePart::City}, {"ort", PlacePart::City}, {"gemeinde", PlacePart::City}, {"dorf", PlacePart::City},
    {"pfarrei", PlacePart::City}, {"kirchspiel", PlacePart::City},
    {"kreis", PlacePart::County}, {"landkreis", PlacePart::County}, {"bezirk", PlacePart::County},
    {"amt", PlacePart::County}, {"grafschaft", PlacePart::County},
    {"bundesland", PlacePart::State}, {"staat", PlacePart::State}, {"provinz", PlacePart::State},
    {"land", PlacePart::Country},
    // Dutch
    {"plaats", PlacePart::City}, {"woonplaats", PlacePart::City}, {"stad", PlacePart::City},
    {"dorp", PlacePart::City}, {"gemeente", PlacePart::City}, {"parochie", PlacePart::City},
    {"graafschap", PlacePart::County},
    {"provincie", PlacePart::State}, {"regio", PlacePart::State},
    // Spanish
    {"ciudad", PlacePart::City}, {"pueblo", PlacePart::City}, {"municipio", PlacePart::City},
    {"parroquia", PlacePart::City}, {"localidad", PlacePart::City},
    {"condado", PlacePart::County}, {"departamento", PlacePart::County}, {"distrito", PlacePart::County},
    {"comarca", PlacePart::County}, {"partido", PlacePart::County},
    {"estado", PlacePart::State}, {"provincia", PlacePart::State}, {"comunidad", PlacePart::State},
    {"comunidadautonoma", PlacePart::State},
    {"pais", PlacePart::Country}, {"nacion", PlacePart::Country},
    // Danish, Norwegian, Swedish
    {"by", PlacePart::City}, {"sogn", PlacePart::City}, {"sokn", PlacePart::City}, {"socken", PlacePart::City},
    {"forsamling", PlacePart::City}, {"kommune", PlacePart::City}, {"kommun", PlacePart::City},
    {"prestegjeld", PlacePart::City}, {"kirkesogn", PlacePart::City},
    {"herred", PlacePart::County}, {"harad", PlacePart::County}, {"fylke", PlacePart::County},
    {"lan", PlacePart::County}, {"len", PlacePart::County},
    {"provins", PlacePart::State}, {"landskap", PlacePart::State}, {"landsdel", PlacePart::State},
    {"delstat", PlacePart::State},
};
// clang-format on

// Lower case ASCII letters and digits, accents taken off.
std::string Folded(std::string_view word) {
  // A table word must be spelled exactly as this leaves it, or it can never match: "Code_INSEE"
  // comes out as "codeinsee".
  std::string out;
  Latinizer latin;
  for (const char c : ToCp437(word, latin).text) {
    // Bytes from 0x80 up may be negative as plain char, which would fail the range test below and
    // is not allowed for std::isalnum.
    const auto byte = static_cast<unsigned char>(c);
    const char ascii = byte < 0x80 ? c : platform::Cp437ToAscii(byte);
    if (std::isalnum(static_cast<unsigned char>(ascii)))
      out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(ascii))));
  }
  return out;
}

std::string Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  // Text of blanks alone ends here; substr would throw if given npos as its start.
  if (first == std::string_view::npos) return {};
  // For " Town " first is 1 and the last letter is at 4, so the length is 4 - 1 + 1 = 4.
  return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

}  // namespace

PlacePart PartNamed(std::string_view word) {
  const std::string folded = Folded(word);
  // Whole words only: "Town" matches, "Town name" folds to "townname" and gives None, as does an
  // empty piece.
  for (const FormWord& w : kFormWords)
    if (folded == w.word) return w.part;
  return PlacePart::None;
}

bool PlaceForm::Usable() const {
  return std::any_of(parts.begin(), parts.end(), [](PlacePart p) { return p != PlacePart::None; });
}

PlaceForm ReadPlaceForm(std::string_view form) {
  PlaceForm out;
  for (;;) {
    const auto comma = form.find(',');
    // Without a comma the count is npos, which takes all the rest. Empty pieces are kept:
    // "Town,,State" gives three names, and an empty form gives one empty name.
    out.names.push_back(Trimmed(form.substr(0, comma)));
    out.parts.push_back(PartNamed(out.names.back()));
    if (comma == std::string_view::npos) break;
    // After a trailing comma the rest is empty and the loop runs once more, adding an empty last
    // part.
    form.remove_prefix(comma + 1);
  }
  return out;
}

}  // namespace installation
