// What a person types into the name finder, in the letters of the stored
// names: the import writes other letters as code page 437 text through a
// transliteration, and a search must meet the names as written.
#include "frame/typed_letters.h"

#include <algorithm>
#include <string_view>

#include "platform/cp437.h"

namespace frame {

namespace {

// One row of the table: a single code point and the plain letters that replace it. The text may be
// longer than one character, as with Þ and "TH", so a search can be longer than what was typed.
struct TypedLetter {
  // Compared as a whole code point. Nothing here joins a base letter with a separate combining
  // mark, so only the precomposed form of a marked letter matches its row.
  char32_t code;
  std::string_view text;  // as the import writes the letter
};

// Latin letters with marks (Vietnamese among them), Greek and Cyrillic
// letters that code page 437 lacks, then the Greek letters it has (which the import transliterates
// with the rest of a Greek word), in code point order within each part. The
// micro sign stands for mu, which the keyboard gives as the same byte.
// clang-format off
constexpr TypedLetter kTypedLetters[] = {
    {U'À', "A"}, {U'Á', "A"}, {U'Â', "A"}, {U'Ã', "A"}, {U'È', "E"}, {U'Ê', "E"}, {U'Ë', "E"}, {U'Ì', "I"},
    {U'Í', "I"}, {U'Î', "I"}, {U'Ï', "I"}, {U'Ð', "D"}, {U'Ò', "O"}, {U'Ó', "O"}, {U'Ô', "O"}, {U'Õ', "O"},
    {U'Ø', "O"}, {U'Ù', "U"}, {U'Ú', "U"}, {U'Û', "U"}, {U'Ý', "Y"}, {U'Þ', "TH"}, {U'ã', "a"}, {U'ð', "d"},
    {U'õ', "o"}, {U'ø', "o"}, {U'ý', "y"}, {U'þ', "th"}, {U'Ā', "A"}, {U'ā', "a"}, {U'Ă', "A"}, {U'ă', "a"},
    {U'Ą', "A"}, {U'ą', "a"}, {U'Ć', "C"}, {U'ć', "c"}, {U'Ĉ', "C"}, {U'ĉ', "c"}, {U'Ċ', "C"}, {U'ċ', "c"},
    {U'Č', "C"}, {U'č', "c"}, {U'Ď', "D"}, {U'ď', "d"}, {U'Đ', "D"}, {U'đ', "d"}, {U'Ē', "E"}, {U'ē', "e"},
    {U'Ĕ', "E"}, {U'ĕ', "e"}, {U'Ė', "E"}, {U'ė', "e"}, {U'Ę', "E"}, {U'ę', "e"}, {U'Ě', "E"}, {U'ě', "e"},
    {U'Ĝ', "G"}, {U'ĝ', "g"}, {U'Ğ', "G"}, {U'ğ', "g"}, {U'Ġ', "G"}, {U'ġ', "g"}, {U'Ģ', "G"}, {U'ģ', "g"},
    {U'Ĥ', "H"}, {U'ĥ', "h"}, {U'Ħ', "H"}, {U'ħ', "h"}, {U'Ĩ', "I"}, {U'ĩ', "i"}, {U'Ī', "I"}, {U'ī', "i"},
    {U'Ĭ', "I"}, {U'ĭ', "i"}, {U'Į', "I"}, {U'į', "i"}, {U'İ', "I"}, {U'ı', "i"}, {U'Ĳ', "IJ"}, {U'ĳ', "ij"},
    {U'Ĵ', "J"}, {U'ĵ', "j"}, {U'Ķ', "K"}, {U'ķ', "k"}, {U'ĸ', "q"}, {U'Ĺ', "L"}, {U'ĺ', "l"}, {U'Ļ', "L"},
    {U'ļ', "l"}, {U'Ľ', "L"}, {U'ľ', "l"}, {U'Ŀ', "L"}, {U'ŀ', "l"}, {U'Ł', "L"}, {U'ł', "l"}, {U'Ń', "N"},
    {U'ń', "n"}, {U'Ņ', "N"}, {U'ņ', "n"}, {U'Ň', "N"}, {U'ň', "n"}, {U'ŉ', "'n"}, {U'Ŋ', "N"}, {U'ŋ', "n"},
    {U'Ō', "O"}, {U'ō', "o"}, {U'Ŏ', "O"}, {U'ŏ', "o"}, {U'Ő', "O"}, {U'ő', "o"}, {U'Œ', "OE"}, {U'œ', "oe"},
    {U'Ŕ', "R"}, {U'ŕ', "r"}, {U'Ŗ', "R"}, {U'ŗ', "r"}, {U'Ř', "R"}, {U'ř', "r"}, {U'Ś', "S"}, {U'ś', "s"},
    {U'Ŝ', "S"}, {U'ŝ', "s"}, {U'Ş', "S"}, {U'ş', "s"}, {U'Š', "S"}, {U'š', "s"}, {U'Ţ', "T"}, {U'ţ', "t"},
    {U'Ť', "T"}, {U'ť', "t"}, {U'Ŧ', "T"}, {U'ŧ', "t"}, {U'Ũ', "U"}, {U'ũ', "u"}, {U'Ū', "U"}, {U'ū', "u"},
    {U'Ŭ', "U"}, {U'ŭ', "u"}, {U'Ů', "U"}, {U'ů', "u"}, {U'Ű', "U"}, {U'ű', "u"}, {U'Ų', "U"}, {U'ų', "u"},
    {U'Ŵ', "W"}, {U'ŵ', "w"}, {U'Ŷ', "Y"}, {U'ŷ', "y"}, {U'Ÿ', "Y"}, {U'Ź', "Z"}, {U'ź', "z"}, {U'Ż', "Z"},
    {U'ż', "z"}, {U'Ž', "Z"}, {U'ž', "z"}, {U'ſ', "s"}, {U'ƀ', "b"}, {U'Ɓ', "B"}, {U'Ƃ', "B"}, {U'ƃ', "b"},
    {U'Ɔ', "O"}, {U'Ƈ', "C"}, {U'ƈ', "c"}, {U'Ɖ', "D"}, {U'Ɗ', "D"}, {U'Ƌ', "D"}, {U'ƌ', "d"}, {U'Ɛ', "E"},
    {U'Ƒ', "F"}, {U'Ɠ', "G"}, {U'ƕ', "hv"}, {U'Ɩ', "I"}, {U'Ɨ', "I"}, {U'Ƙ', "K"}, {U'ƙ', "k"}, {U'ƚ', "l"},
    {U'Ɲ', "N"}, {U'ƞ', "n"}, {U'Ơ', "O"}, {U'ơ', "o"}, {U'Ƣ', "OI"}, {U'ƣ', "oi"}, {U'Ƥ', "P"}, {U'ƥ', "p"},
    {U'ƫ', "t"}, {U'Ƭ', "T"}, {U'ƭ', "t"}, {U'Ʈ', "T"}, {U'Ư', "U"}, {U'ư', "u"}, {U'Ʋ', "V"}, {U'Ƴ', "Y"},
    {U'ƴ', "y"}, {U'Ƶ', "Z"}, {U'ƶ', "z"}, {U'Ǆ', "DZ"}, {U'ǅ', "Dz"}, {U'ǆ', "dz"}, {U'Ǉ', "LJ"}, {U'ǈ', "Lj"},
    {U'ǉ', "lj"}, {U'Ǌ', "NJ"}, {U'ǋ', "Nj"}, {U'ǌ', "nj"}, {U'Ǎ', "A"}, {U'ǎ', "a"}, {U'Ǐ', "I"}, {U'ǐ', "i"},
    {U'Ǒ', "O"}, {U'ǒ', "o"}, {U'Ǔ', "U"}, {U'ǔ', "u"}, {U'Ǖ', "U"}, {U'ǖ', "u"}, {U'Ǘ', "U"}, {U'ǘ', "u"},
    {U'Ǚ', "U"}, {U'ǚ', "u"}, {U'Ǜ', "U"}, {U'ǜ', "u"}, {U'Ǟ', "A"}, {U'ǟ', "a"}, {U'Ǡ', "A"}, {U'ǡ', "a"},
    {U'Ǣ', "AE"}, {U'ǣ', "ae"}, {U'Ǥ', "G"}, {U'ǥ', "g"}, {U'Ǧ', "G"}, {U'ǧ', "g"}, {U'Ǩ', "K"}, {U'ǩ', "k"},
    {U'Ǫ', "O"}, {U'ǫ', "o"}, {U'Ǭ', "O"}, {U'ǭ', "o"}, {U'ǰ', "j"}, {U'Ǳ', "DZ"}, {U'ǲ', "Dz"}, {U'ǳ', "dz"},
    {U'Ǵ', "G"}, {U'ǵ', "g"}, {U'Ǹ', "N"}, {U'ǹ', "n"}, {U'Ǻ', "A"}, {U'ǻ', "a"}, {U'Ǽ', "AE"}, {U'ǽ', "ae"},
    {U'Ǿ', "O"}, {U'ǿ', "o"}, {U'Ȁ', "A"}, {U'ȁ', "a"}, {U'Ȃ', "A"}, {U'ȃ', "a"}, {U'Ȅ', "E"}, {U'ȅ', "e"},
    {U'Ȇ', "E"}, {U'ȇ', "e"}, {U'Ȉ', "I"}, {U'ȉ', "i"}, {U'Ȋ', "I"}, {U'ȋ', "i"}, {U'Ȍ', "O"}, {U'ȍ', "o"},
    {U'Ȏ', "O"}, {U'ȏ', "o"}, {U'Ȑ', "R"}, {U'ȑ', "r"}, {U'Ȓ', "R"}, {U'ȓ', "r"}, {U'Ȕ', "U"}, {U'ȕ', "u"},
    {U'Ȗ', "U"}, {U'ȗ', "u"}, {U'Ș', "S"}, {U'ș', "s"}, {U'Ț', "T"}, {U'ț', "t"}, {U'Ȟ', "H"}, {U'ȟ', "h"},
    {U'ȡ', "d"}, {U'Ȥ', "Z"}, {U'ȥ', "z"}, {U'Ȧ', "A"}, {U'ȧ', "a"}, {U'Ȩ', "E"}, {U'ȩ', "e"}, {U'Ȫ', "O"},
    {U'ȫ', "o"}, {U'Ȭ', "O"}, {U'ȭ', "o"}, {U'Ȯ', "O"}, {U'ȯ', "o"}, {U'Ȱ', "O"}, {U'ȱ', "o"}, {U'Ȳ', "Y"},
    {U'ȳ', "y"}, {U'ȴ', "l"}, {U'ȵ', "n"}, {U'ȶ', "t"}, {U'ȷ', "j"}, {U'ȸ', "db"}, {U'ȹ', "qp"}, {U'Ⱥ', "A"},
    {U'Ȼ', "C"}, {U'ȼ', "c"}, {U'Ƚ', "L"}, {U'Ⱦ', "T"}, {U'ȿ', "s"}, {U'ɀ', "z"}, {U'Ƀ', "B"}, {U'Ʉ', "U"},
    {U'Ɇ', "E"}, {U'ɇ', "e"}, {U'Ɉ', "J"}, {U'ɉ', "j"}, {U'Ɍ', "R"}, {U'ɍ', "r"}, {U'Ɏ', "Y"}, {U'ɏ', "y"},
    {U'Ά', "A"}, {U'Έ', "E"}, {U'Ή', "E"}, {U'Ί', "I"}, {U'Ό', "O"}, {U'Ύ', "Y"}, {U'Ώ', "O"}, {U'ΐ', "i"},
    {U'Α', "A"}, {U'Β', "B"}, {U'Δ', "D"}, {U'Ε', "E"}, {U'Ζ', "Z"}, {U'Η', "E"}, {U'Ι', "I"}, {U'Κ', "K"},
    {U'Λ', "L"}, {U'Μ', "M"}, {U'Ν', "N"}, {U'Ξ', "X"}, {U'Ο', "O"}, {U'Π', "P"}, {U'Ρ', "R"}, {U'Τ', "T"},
    {U'Υ', "Y"}, {U'Χ', "CH"}, {U'Ψ', "PS"}, {U'Ϊ', "I"}, {U'Ϋ', "Y"}, {U'ά', "a"}, {U'έ', "e"}, {U'ή', "e"},
    {U'ί', "i"}, {U'ΰ', "y"}, {U'γ', "g"}, {U'ζ', "z"}, {U'η', "e"}, {U'θ', "th"}, {U'ι', "i"}, {U'κ', "k"},
    {U'λ', "l"}, {U'ν', "n"}, {U'ξ', "x"}, {U'ο', "o"}, {U'ρ', "r"}, {U'ς', "s"}, {U'υ', "y"}, {U'χ', "ch"},
    {U'ψ', "ps"}, {U'ω', "o"}, {U'ϊ', "i"}, {U'ϋ', "y"}, {U'ό', "o"}, {U'ύ', "y"}, {U'ώ', "o"}, {U'Ѐ', "E"},
    {U'Ё', "E"}, {U'Ђ', "D"}, {U'Ѓ', "G"}, {U'Є', "E"}, {U'Ѕ', "Z"}, {U'І', "I"}, {U'Ї', "I"}, {U'Ј', "J"},
    {U'Љ', "L"}, {U'Њ', "N"}, {U'Ћ', "C"}, {U'Ќ', "K"}, {U'Ѝ', "I"}, {U'Ў', "U"}, {U'Џ', "D"}, {U'А', "A"},
    {U'Б', "B"}, {U'В', "V"}, {U'Г', "G"}, {U'Д', "D"}, {U'Е', "E"}, {U'Ж', "Z"}, {U'З', "Z"}, {U'И', "I"},
    {U'Й', "J"}, {U'К', "K"}, {U'Л', "L"}, {U'М', "M"}, {U'Н', "N"}, {U'О', "O"}, {U'П', "P"}, {U'Р', "R"},
    {U'С', "S"}, {U'Т', "T"}, {U'У', "U"}, {U'Ф', "F"}, {U'Х', "H"}, {U'Ц', "C"}, {U'Ч', "C"}, {U'Ш', "S"},
    {U'Щ', "S"}, {U'Ъ', "\""}, {U'Ы', "Y"}, {U'Ь', "'"}, {U'Э', "E"}, {U'Ю', "U"}, {U'Я', "A"}, {U'а', "a"},
    {U'б', "b"}, {U'в', "v"}, {U'г', "g"}, {U'д', "d"}, {U'е', "e"}, {U'ж', "z"}, {U'з', "z"}, {U'и', "i"},
    {U'й', "j"}, {U'к', "k"}, {U'л', "l"}, {U'м', "m"}, {U'н', "n"}, {U'о', "o"}, {U'п', "p"}, {U'р', "r"},
    {U'с', "s"}, {U'т', "t"}, {U'у', "u"}, {U'ф', "f"}, {U'х', "h"}, {U'ц', "c"}, {U'ч', "c"}, {U'ш', "s"},
    {U'щ', "s"}, {U'ъ', "\""}, {U'ы', "y"}, {U'ь', "'"}, {U'э', "e"}, {U'ю', "u"}, {U'я', "a"}, {U'ѐ', "e"},
    {U'ё', "e"}, {U'ђ', "d"}, {U'ѓ', "g"}, {U'є', "e"}, {U'ѕ', "z"}, {U'і', "i"}, {U'ї', "i"}, {U'ј', "j"},
    {U'љ', "l"}, {U'њ', "n"}, {U'ћ', "c"}, {U'ќ', "k"}, {U'ѝ', "i"}, {U'ў', "u"}, {U'џ', "d"}, {U'Ḁ', "A"},
    {U'ḁ', "a"}, {U'Ḃ', "B"}, {U'ḃ', "b"}, {U'Ḅ', "B"}, {U'ḅ', "b"}, {U'Ḇ', "B"}, {U'ḇ', "b"}, {U'Ḉ', "C"},
    {U'ḉ', "c"}, {U'Ḋ', "D"}, {U'ḋ', "d"}, {U'Ḍ', "D"}, {U'ḍ', "d"}, {U'Ḏ', "D"}, {U'ḏ', "d"}, {U'Ḑ', "D"},
    {U'ḑ', "d"}, {U'Ḓ', "D"}, {U'ḓ', "d"}, {U'Ḕ', "E"}, {U'ḕ', "e"}, {U'Ḗ', "E"}, {U'ḗ', "e"}, {U'Ḙ', "E"},
    {U'ḙ', "e"}, {U'Ḛ', "E"}, {U'ḛ', "e"}, {U'Ḝ', "E"}, {U'ḝ', "e"}, {U'Ḟ', "F"}, {U'ḟ', "f"}, {U'Ḡ', "G"},
    {U'ḡ', "g"}, {U'Ḣ', "H"}, {U'ḣ', "h"}, {U'Ḥ', "H"}, {U'ḥ', "h"}, {U'Ḧ', "H"}, {U'ḧ', "h"}, {U'Ḩ', "H"},
    {U'ḩ', "h"}, {U'Ḫ', "H"}, {U'ḫ', "h"}, {U'Ḭ', "I"}, {U'ḭ', "i"}, {U'Ḯ', "I"}, {U'ḯ', "i"}, {U'Ḱ', "K"},
    {U'ḱ', "k"}, {U'Ḳ', "K"}, {U'ḳ', "k"}, {U'Ḵ', "K"}, {U'ḵ', "k"}, {U'Ḷ', "L"}, {U'ḷ', "l"}, {U'Ḹ', "L"},
    {U'ḹ', "l"}, {U'Ḻ', "L"}, {U'ḻ', "l"}, {U'Ḽ', "L"}, {U'ḽ', "l"}, {U'Ḿ', "M"}, {U'ḿ', "m"}, {U'Ṁ', "M"},
    {U'ṁ', "m"}, {U'Ṃ', "M"}, {U'ṃ', "m"}, {U'Ṅ', "N"}, {U'ṅ', "n"}, {U'Ṇ', "N"}, {U'ṇ', "n"}, {U'Ṉ', "N"},
    {U'ṉ', "n"}, {U'Ṋ', "N"}, {U'ṋ', "n"}, {U'Ṍ', "O"}, {U'ṍ', "o"}, {U'Ṏ', "O"}, {U'ṏ', "o"}, {U'Ṑ', "O"},
    {U'ṑ', "o"}, {U'Ṓ', "O"}, {U'ṓ', "o"}, {U'Ṕ', "P"}, {U'ṕ', "p"}, {U'Ṗ', "P"}, {U'ṗ', "p"}, {U'Ṙ', "R"},
    {U'ṙ', "r"}, {U'Ṛ', "R"}, {U'ṛ', "r"}, {U'Ṝ', "R"}, {U'ṝ', "r"}, {U'Ṟ', "R"}, {U'ṟ', "r"}, {U'Ṡ', "S"},
    {U'ṡ', "s"}, {U'Ṣ', "S"}, {U'ṣ', "s"}, {U'Ṥ', "S"}, {U'ṥ', "s"}, {U'Ṧ', "S"}, {U'ṧ', "s"}, {U'Ṩ', "S"},
    {U'ṩ', "s"}, {U'Ṫ', "T"}, {U'ṫ', "t"}, {U'Ṭ', "T"}, {U'ṭ', "t"}, {U'Ṯ', "T"}, {U'ṯ', "t"}, {U'Ṱ', "T"},
    {U'ṱ', "t"}, {U'Ṳ', "U"}, {U'ṳ', "u"}, {U'Ṵ', "U"}, {U'ṵ', "u"}, {U'Ṷ', "U"}, {U'ṷ', "u"}, {U'Ṹ', "U"},
    {U'ṹ', "u"}, {U'Ṻ', "U"}, {U'ṻ', "u"}, {U'Ṽ', "V"}, {U'ṽ', "v"}, {U'Ṿ', "V"}, {U'ṿ', "v"}, {U'Ẁ', "W"},
    {U'ẁ', "w"}, {U'Ẃ', "W"}, {U'ẃ', "w"}, {U'Ẅ', "W"}, {U'ẅ', "w"}, {U'Ẇ', "W"}, {U'ẇ', "w"}, {U'Ẉ', "W"},
    {U'ẉ', "w"}, {U'Ẋ', "X"}, {U'ẋ', "x"}, {U'Ẍ', "X"}, {U'ẍ', "x"}, {U'Ẏ', "Y"}, {U'ẏ', "y"}, {U'Ẑ', "Z"},
    {U'ẑ', "z"}, {U'Ẓ', "Z"}, {U'ẓ', "z"}, {U'Ẕ', "Z"}, {U'ẕ', "z"}, {U'ẖ', "h"}, {U'ẗ', "t"}, {U'ẘ', "w"},
    {U'ẙ', "y"}, {U'ẚ', "a"}, {U'ẛ', "s"}, {U'ẜ', "s"}, {U'ẝ', "s"}, {U'ẞ', "SS"}, {U'Ạ', "A"}, {U'ạ', "a"},
    {U'Ả', "A"}, {U'ả', "a"}, {U'Ấ', "A"}, {U'ấ', "a"}, {U'Ầ', "A"}, {U'ầ', "a"}, {U'Ẩ', "A"}, {U'ẩ', "a"},
    {U'Ẫ', "A"}, {U'ẫ', "a"}, {U'Ậ', "A"}, {U'ậ', "a"}, {U'Ắ', "A"}, {U'ắ', "a"}, {U'Ằ', "A"}, {U'ằ', "a"},
    {U'Ẳ', "A"}, {U'ẳ', "a"}, {U'Ẵ', "A"}, {U'ẵ', "a"}, {U'Ặ', "A"}, {U'ặ', "a"}, {U'Ẹ', "E"}, {U'ẹ', "e"},
    {U'Ẻ', "E"}, {U'ẻ', "e"}, {U'Ẽ', "E"}, {U'ẽ', "e"}, {U'Ế', "E"}, {U'ế', "e"}, {U'Ề', "E"}, {U'ề', "e"},
    {U'Ể', "E"}, {U'ể', "e"}, {U'Ễ', "E"}, {U'ễ', "e"}, {U'Ệ', "E"}, {U'ệ', "e"}, {U'Ỉ', "I"}, {U'ỉ', "i"},
    {U'Ị', "I"}, {U'ị', "i"}, {U'Ọ', "O"}, {U'ọ', "o"}, {U'Ỏ', "O"}, {U'ỏ', "o"}, {U'Ố', "O"}, {U'ố', "o"},
    {U'Ồ', "O"}, {U'ồ', "o"}, {U'Ổ', "O"}, {U'ổ', "o"}, {U'Ỗ', "O"}, {U'ỗ', "o"}, {U'Ộ', "O"}, {U'ộ', "o"},
    {U'Ớ', "O"}, {U'ớ', "o"}, {U'Ờ', "O"}, {U'ờ', "o"}, {U'Ở', "O"}, {U'ở', "o"}, {U'Ỡ', "O"}, {U'ỡ', "o"},
    {U'Ợ', "O"}, {U'ợ', "o"}, {U'Ụ', "U"}, {U'ụ', "u"}, {U'Ủ', "U"}, {U'ủ', "u"}, {U'Ứ', "U"}, {U'ứ', "u"},
    {U'Ừ', "U"}, {U'ừ', "u"}, {U'Ử', "U"}, {U'ử', "u"}, {U'Ữ', "U"}, {U'ữ', "u"}, {U'Ự', "U"}, {U'ự', "u"},
    {U'Ỳ', "Y"}, {U'ỳ', "y"}, {U'Ỵ', "Y"}, {U'ỵ', "y"}, {U'Ỷ', "Y"}, {U'ỷ', "y"}, {U'Ỹ', "Y"}, {U'ỹ', "y"},
    {U'Ỻ', "LL"}, {U'ỻ', "ll"}, {U'Ỽ', "V"}, {U'ỽ', "v"}, {U'Ỿ', "Y"}, {U'ỿ', "y"}, {U'Γ', "G"}, {U'Θ', "Th"},
    {U'Σ', "S"}, {U'Φ', "Ph"}, {U'Ω', "O"}, {U'α', "a"}, {U'δ', "d"}, {U'ε', "e"}, {U'π', "p"}, {U'σ', "s"},
    {U'τ', "t"}, {U'φ', "ph"}, {U'µ', "m"},
};
// clang-format on

const TypedLetter* Find(char32_t code) {
  // A scan from the front, since the table as a whole is not in code point order: Γ, Θ and the
  // other letters of the last part stand after the Vietnamese ones, and the micro sign comes last.
  // A binary search would miss rows unless the table were sorted first.
  const auto* found = std::find_if(std::begin(kTypedLetters), std::end(kTypedLetters),
                                   [code](const TypedLetter& letter) { return letter.code == code; });
  // The end position becomes a null pointer, so that callers can test the result directly. A
  // pointer that is not null leads into the constant table and stays valid for the whole run.
  return found == std::end(kTypedLetters) ? nullptr : found;
}

// Greek letters whose reading depends on their neighbour, as in the import:
// upsilon after a vowel is "u" (ου, αυ, ευ), gamma before a velar is "n" (γγ, γκ).
bool IsGreekVowelBeforeUpsilon(char32_t c) {
  // The accented forms are listed one by one because the test sees the character as typed, not its
  // transliteration. Omega and iota are absent, so an upsilon after ω keeps its table reading: ωυ
  // gives "oy". A Latin "o" is no match either, however alike it looks.
  constexpr std::u32string_view kVowels = U"αεηοΑΕΗΟάέήόΆΈΉΌ";
  return kVowels.find(c) != std::u32string_view::npos;
}
// Upsilon with a diaeresis (ϋ, ΰ, Ϋ) is left out on purpose of the rule: it is read apart from the
// vowel before it, so αϋ gives "ay" where αυ gives "au".
bool IsUpsilon(char32_t c) { return std::u32string_view(U"υΥύΎ").find(c) != std::u32string_view::npos; }
bool IsGamma(char32_t c) { return c == U'γ' || c == U'Γ'; }
// Gamma is itself in the list, which is what makes a double gamma work: in γγ the first one sees
// the second and becomes "n", while the second is judged by the letter after it.
bool IsVelar(char32_t c) { return std::u32string_view(U"γκξχΓΚΞΧ").find(c) != std::u32string_view::npos; }

}  // namespace

// Judges one character without its neighbours. That is enough, because the upsilons and gammas
// that TypedSearch treats by context also have rows of their own in the table, so they are
// accepted wherever they stand.
bool TakesTyped(char32_t code) {
  // A "?" from the conversion is taken to mean that the code page lacks the character. The
  // question mark itself converts to that same byte, so it needs the separate test at the end.
  // Control codes below the blank and 0x7F are refused before the conversion is asked.
  return Find(code) != nullptr || (code >= ' ' && code != 0x7F && platform::UnicodeToCp437(code) != '?') ||
         code == '?';
}

// Builds the search from left to right, and each character takes the first branch that fits:
// upsilon after a vowel, gamma before a velar, the table, then the code page. So Άγγελος becomes
// "Angelos" and Παύλος becomes "Paulos". Different spellings can meet in one search, since Ś, Ш
// and Щ all give "S". The characters are not checked with TakesTyped here, and an empty input
// gives an empty search.
std::string TypedSearch(std::u32string_view typed) {
  std::string search;
  for (std::size_t i = 0; i < typed.size(); ++i) {
    const char32_t c = typed[i];
    // The range runs from Ά (0x386) to Ϋ (0x3AB). It also takes in the small letter ΐ (0x390),
    // which does no harm because the result is used only for upsilon and gamma: Ύ (0x38E), Γ
    // (0x393) and Υ (0x3A5) lie inside, γ (0x3B3), υ (0x3C5) and ύ (0x3CD) outside.
    const bool upper = c >= 0x386 && c <= 0x3AB;  // a Greek capital
    // Both context tests must come before the table lookup, which would otherwise answer "y" and
    // "g" for these letters. The test on `i` keeps the look back inside the text; an upsilon that
    // comes first has no vowel before it and falls through to "y".
    if (IsUpsilon(c) && i > 0 && IsGreekVowelBeforeUpsilon(typed[i - 1])) {
      // The case follows the upsilon itself, not the vowel: Ου gives "Ou" and ΟΥ gives "OU". The
      // accent of ύ is dropped.
      search += upper ? "U" : "u";
    } else if (IsGamma(c) && i + 1 < typed.size() && IsVelar(typed[i + 1])) {
      // Only the gamma is replaced; the velar is handled on the next turn, so γκ gives "nk" and γχ
      // gives "nch". A gamma at the end of the text has no neighbour and takes "g" from the table.
      search += upper ? "N" : "n";
    } else if (const TypedLetter* letter = Find(c)) {
      // The table wins over the code page for letters that both have: Σ gives "S" and not its code
      // page byte, in keeping with the rest of a Greek word. Some rows give punctuation, as the
      // soft sign does: Ольга becomes "Ol'ga".
      search += letter->text;
    } else {
      // Plain ASCII and the marked letters that the table leaves to the code page end up here,
      // such as é, stored as byte 0x82. Bytes above 0x7F may be negative as `char`, so convert to
      // unsigned before using one as a number.
      search.push_back(static_cast<char>(platform::UnicodeToCp437(c)));
    }
  }
  return search;
}

// Decodes the whole text before converting any of it, because the Greek rules look at the
// character before and the one after, which in UTF-8 take more than one byte each.
std::string TypedSearchOfUtf8(std::string_view utf8) {
  std::u32string typed;
  // The loop has no step of its own: NextUtf8 moves `at` past the character it returns, and the
  // loop's end depends on that.
  for (std::size_t at = 0; at < utf8.size();) typed.push_back(platform::NextUtf8(utf8, at));
  return TypedSearch(typed);
}

}  // namespace frame
