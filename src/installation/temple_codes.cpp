// The list of temple codes, sorted, and the look-up in it.
#include "installation/temple_codes.h"

#include <algorithm>
#include <iterator>

namespace installation {

namespace {

// The codes of the GEDCOM 5.5 temple list with the temples added since, the
// older two-letter codes included; in byte order for the binary search.
// clang-format off
constexpr std::string_view kTempleCodes[] = {
    "ABA", "ACCRA", "ADELA", "AL", "ALBER", "ALBR", "ALBUQ", "ANCHO", "AP", "APIA",
    "AREQU", "ARIZO", "ASUNC", "AT", "ATLAN", "AZ", "BA", "BAIRE", "BARRA", "BG",
    "BILLI", "BIRMI", "BISMA", "BO", "BOGOT", "BOISE", "BOSTO", "BOUNT", "BRIGH", "BRISB",
    "BROUG", "CALGA", "CAMPI", "CARAC", "CEBU", "CEBUP", "CEDAR", "CH", "CHICA", "CIUJU",
    "COCHA", "COLJU", "COLSC", "COLUM", "CONCE", "COPEN", "CORDO", "CRIVE", "CURIT", "DA",
    "DALLA", "DENVE", "DETRO", "DRAPE", "DV", "EDMON", "EH", "EHOUS", "FD", "FORTA",
    "FORTC", "FORTL", "FR", "FRANK", "FREIB", "FRESN", "FUKUO", "GA", "GILAV", "GILBE",
    "GU", "GUADA", "GUATE", "GUAYA", "GVALL", "GY", "HA", "HAGUE", "HALIF", "HARRI",
    "HARTF", "HAWAI", "HELSI", "HERMO", "HKONG", "HO", "HOFFI", "HOUST", "IF", "IFALL",
    "INDIA", "JO", "JOHAN", "JR", "JRIVE", "KANSA", "KIEV", "KINSH", "KIRTL", "KONA",
    "KYIV", "LA", "LANGE", "LD", "LG", "LI", "LIMA", "LISBO", "LOGAN", "LONDO",
    "LOUIS", "LUBBO", "LV", "LVEGA", "MA", "MADRI", "MANAU", "MANHA", "MANIL", "MANTI",
    "MEDFO", "MELBO", "MEMPH", "MERID", "MEXIC", "MIDAH", "MNTVD", "MONTE", "MONTI", "MONTR",
    "MT", "MTIMP", "MX", "NASHV", "NAUV2", "NAUVO", "NBEAC", "NUKUA", "NV", "NYORK",
    "NZ", "NZEAL", "OAKLA", "OAXAC", "OG", "OGDEN", "OK", "OKLAH", "OMOUN", "OQUIR",
    "ORLAN", "OTHER", "PALEG", "PALMY", "PANAM", "PAPEE", "PARIS", "PAYSO", "PERTH", "PHILA",
    "PHOEN", "PO", "POFFI", "PORTA", "PORTL", "PREST", "PROCC", "PROVO", "PT", "PV",
    "QUETZ", "RALEI", "RECIF", "REDLA", "REGIN", "RENO", "REXBU", "ROME", "ROMEI", "SA",
    "SACRA", "SAMOA", "SANSA", "SANTI", "SANTO", "SAPPO", "SD", "SDIEG", "SDOMI", "SE",
    "SEATT", "SEOUL", "SG", "SGEOR", "SJOSE", "SL", "SLAKE", "SLOUI", "SN", "SNOWF",
    "SO", "SP", "SPAUL", "SPMIN", "SPOKA", "SSALV", "ST", "STARV", "STOCK", "SUVA",
    "SW", "SWISS", "SYDNE", "TA", "TAIPE", "TAMPI", "TEGUC", "TFALL", "TG", "TGUTI",
    "TIJUA", "TK", "TOKYO", "TORNO", "TORON", "TP", "TR", "TRUJI", "TUCSO", "TWINF",
    "VANCO", "VERAC", "VERNA", "VILLA", "WA", "WASHI", "WINTE", "WQUAR",
};
// clang-format on
static_assert(std::is_sorted(std::begin(kTempleCodes), std::end(kTempleCodes)));

}  // namespace

// Compares the whole of `text` byte by byte with the table, so blanks must be trimmed and letters
// put in capitals beforehand: "SLAKE" is found, "slake" and "SLAKE " are not, and an empty text
// gives false. The search relies on the table's byte order, where a shorter code stands before a
// longer one that it begins ("AL" before "ALBER") and digits stand before letters ("NAUV2" before
// "NAUVO"). A code added out of that order stops the build at the static_assert.
bool IsTempleCode(std::string_view text) {
  // The search halves the table down to the first code not less than `text`, then asks whether
  // `text` is less than that code. For "SLA" it lands on "SLAKE"; "SLA" is the lesser, so the mere
  // beginning of a code gives false, while "SL" meets its own entry.
  return std::binary_search(std::begin(kTempleCodes), std::end(kTempleCodes), text);
}

}  // namespace installation
