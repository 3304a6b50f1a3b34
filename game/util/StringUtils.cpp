/*
 * Joins optional pieces of text by appending them in order to one growing string, so an absent
 * piece and an empty one give the same result and leave no gap.
 */
#include "game/util/StringUtils.h"

namespace tumblix {

std::string StringUtils::CombineStrings(
    std::initializer_list<std::optional<std::string_view>> parameters) {
    std::string combined;
    for (const auto& part : parameters) {
        if (part) combined += *part;
    }
    return combined;
}

std::string StringUtils::CombineStrings(const std::vector<std::optional<std::string>>* parameters) {
    std::string combined;
    if (parameters == nullptr) return combined;
    for (const auto& part : *parameters) {
        if (part) combined += *part;
    }
    return combined;
}

}  // namespace tumblix
