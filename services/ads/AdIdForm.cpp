/*
 * Checks AdMob ids purely by their spelling: length, prefix, separator and digits. A well-formed
 * id may still belong to no app or ad unit.
 */
#include "services/ads/AdIdForm.h"

#include <algorithm>
#include <cstddef>

namespace services::ads {

namespace {

// Also true for empty text, so the callers check the length themselves.
bool AllDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A publisher id, `separator`, then the ten digits.
bool IsPublisherIdThen(std::string_view id, char separator) {
    const std::size_t publisherLength =
        AdIdForm::kPublisherPrefix.size() + static_cast<std::size_t>(AdIdForm::kPublisherDigits);
    // The prefix has 11 characters and the number 16, so a full id has 27 + 1 + 10 = 38. Rejecting
    // other lengths first keeps the index and both substr calls below in range.
    if (id.size() != publisherLength + 1 + static_cast<std::size_t>(AdIdForm::kIdDigits)) {
        return false;
    }
    return AdIdForm::IsPublisherId(id.substr(0, publisherLength)) &&
           id[publisherLength] == separator && AllDigits(id.substr(publisherLength + 1));
}

}  // namespace

bool AdIdForm::IsPublisherId(std::string_view id) {
    if (!id.starts_with(kPublisherPrefix)) return false;
    const std::string_view number = id.substr(kPublisherPrefix.size());
    return number.size() == static_cast<std::size_t>(kPublisherDigits) && AllDigits(number);
}

bool AdIdForm::IsAppId(std::string_view id) {
    return IsPublisherIdThen(id, '~');
}

bool AdIdForm::IsUnitId(std::string_view id) {
    return IsPublisherIdThen(id, '/');
}

}  // namespace services::ads
