/*
 * Joins text parts in one static buffer that both overloads clear, fill and return as a copy, so a
 * later call leaves earlier results untouched.
 */
#include "game/util/StringUtils.h"

namespace tumblix {

std::string StringUtils::sBuilder;

std::string StringUtils::CombineStrings(
    std::initializer_list<std::optional<std::string_view>> parameters) {
    sBuilder.clear();
    for (const auto& part : parameters)
        if (part) sBuilder += *part;
    return sBuilder;
}

std::string StringUtils::CombineStrings(const std::vector<std::optional<std::string>>* parameters) {
    sBuilder.clear();
    if (parameters == nullptr) return sBuilder;
    for (const auto& part : *parameters)
        if (part) sBuilder += *part;
    return sBuilder;
}

}  // namespace tumblix
