/*
 * Converts between SystemLanguage values, their stored names and POSIX or script-style locale
 * names. Names go through kNames, where the position is the enum number, in both directions.
 * Locale names are cut down to a lower-case language code, which is looked up in kCodes, except
 * that Chinese is settled by the region or script after the code. Nothing here keeps state, and
 * input that matches nothing gives Unknown or no value instead of an error.
 */
#include "engine/core/SystemLanguage.h"

#include <array>
#include <cctype>
#include <string>

namespace engine {
namespace {

// Must stay in enum order, since the index is cast to and from SystemLanguage: "Czech" at index 7
// is SystemLanguage::Czech = 7. One entry too few would still compile and leave an empty name at
// the end.
constexpr std::array<std::string_view, kSystemLanguageCount> kNames = {
    "Afrikaans",
    "Arabic",
    "Basque",
    "Belarusian",
    "Bulgarian",
    "Catalan",
    "Chinese",
    "Czech",
    "Danish",
    "Dutch",
    "English",
    "Estonian",
    "Faroese",
    "Finnish",
    "French",
    "German",
    "Greek",
    "Hebrew",
    "Hungarian",
    "Icelandic",
    "Indonesian",
    "Italian",
    "Japanese",
    "Korean",
    "Latvian",
    "Lithuanian",
    "Norwegian",
    "Polish",
    "Portuguese",
    "Romanian",
    "Russian",
    "SerboCroatian",
    "Slovak",
    "Slovenian",
    "Spanish",
    "Swedish",
    "Thai",
    "Turkish",
    "Ukrainian",
    "Vietnamese",
    "ChineseSimplified",
    "ChineseTraditional",
    "Unknown",
};

// The code is compared as a whole with lower-cased text, so an entry with capitals would never
// match.
struct CodeMapping {
    std::string_view code;  // ISO 639 language code, lower case
    SystemLanguage language;
};

// Chinese is decided by region or script below; the rest by the language code alone.
// Old codes (iw, in) and the Norwegian and Serbo-Croatian variants are listed too.
constexpr CodeMapping kCodes[] = {
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},
    {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},
    {"he", SystemLanguage::Hebrew},        {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian},    {"in", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian},    {"no", SystemLanguage::Norwegian},
    {"nb", SystemLanguage::Norwegian},     {"nn", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},
    {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
    {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
    {"sk", SystemLanguage::Slovak},        {"sl", SystemLanguage::Slovenian},
    {"es", SystemLanguage::Spanish},       {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},          {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian},     {"vi", SystemLanguage::Vietnamese},
};

std::string Lower(std::string_view text) {
    std::string out(text);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF, which a signed char gives for bytes above 127.
    for (char& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return out;
}

// Looks for the marks anywhere in the text, so the separator does not matter: "_tw" gives
// ChineseTraditional and "_cn" gives ChineseSimplified.
SystemLanguage ChineseFor(const std::string& rest) {
    // rest: what follows "zh" up to the encoding, e.g. "_tw", "-hant-hk", "_cn"
    for (std::string_view traditional : {"hant", "tw", "hk", "mo"})
        if (rest.find(traditional) != std::string::npos) return SystemLanguage::ChineseTraditional;
    for (std::string_view simplified : {"hans", "cn", "sg"})
        if (rest.find(simplified) != std::string::npos) return SystemLanguage::ChineseSimplified;
    // A bare "zh", or one with a region in neither list, stays plain Chinese.
    return SystemLanguage::Chinese;
}

}  // namespace

std::string_view SystemLanguageName(SystemLanguage language) {
    int index = static_cast<int>(language);
    // The enum can hold a number cast from elsewhere, so both ends are checked before indexing.
    if (index < 0 || index >= kSystemLanguageCount) return "Unknown";
    return kNames[static_cast<std::size_t>(index)];
}

// The text "Unknown" is itself a listed name and parses to SystemLanguage::Unknown; only text
// matching no entry gives nullopt.
std::optional<SystemLanguage> ParseSystemLanguage(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<SystemLanguage>(i);
    return std::nullopt;
}

// For "pt_BR.UTF-8" the head is "pt_BR", the lower-cased text "pt_br", the code "pt" and the rest
// "_br", which gives Portuguese.
SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
    // "ll[_RR][.encoding][@modifier]", also "ll-Script-RR".
    std::string_view head = locale.substr(0, locale.find_first_of(".@"));
    std::string text = Lower(head);
    // Tested after the encoding is cut off and the case lowered, so "C.UTF-8" is caught as well as
    // "C".
    if (text.empty() || text == "c" || text == "posix") return SystemLanguage::Unknown;
    std::size_t cut = text.find_first_of("_-");
    std::string code = text.substr(0, cut);
    // Without a separator cut is npos, and substr(npos) would throw std::out_of_range.
    std::string rest = cut == std::string::npos ? std::string() : text.substr(cut);
    if (code == "zh") return ChineseFor(rest);
    // Whole codes are compared, so "fil" does not pass for "fi" and ends as Unknown.
    for (const auto& mapping : kCodes)
        if (mapping.code == code) return mapping.language;
    return SystemLanguage::Unknown;
}

}  // namespace engine
