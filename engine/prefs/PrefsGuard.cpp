/*
 * Compares the stored and the new version of each guarded record by one numeric field and puts the
 * stored record back where that number would fall or vanish. The guards run in order on the same
 * map, so a later guard on the same key sees what an earlier one restored.
 */
#include "engine/prefs/PrefsGuard.h"

#include <nlohmann/json.hpp>
#include <optional>

namespace engine {
namespace {

// The number `field` of the JSON record stored as text in `value`, if it has one.
std::optional<double> FieldOf(const PrefsValue* value, const std::string& field) {
    if (value == nullptr) return std::nullopt;
    const auto* text = std::get_if<std::string>(value);
    if (text == nullptr) return std::nullopt;
    // With exceptions off, malformed text gives a discarded value, which fails the object test
    // below.
    nlohmann::json record = nlohmann::json::parse(*text, nullptr, false);
    if (!record.is_object() || !record.contains(field) || !record[field].is_number())
        return std::nullopt;
    return record[field].get<double>();
}

}  // namespace

PrefsGuard::Values PrefsGuard::Apply(const Values& stored, Values next,
                                     const std::vector<PrefsGuard>& guards,
                                     std::vector<std::string>* kept) {
    for (const PrefsGuard& guard : guards) {
        auto was = stored.find(guard.key);
        if (was == stored.end()) continue;
        const std::optional<double> before = FieldOf(&was->second, guard.field);
        if (!before) continue;
        auto now = next.find(guard.key);
        const std::optional<double> after =
            FieldOf(now == next.end() ? nullptr : &now->second, guard.field);
        // Equal numbers let the new record through, so its other fields can still change.
        if (after && *after >= *before) continue;
        if (kept != nullptr) {
            kept->push_back(guard.key + "." + guard.field + " " + nlohmann::json(*before).dump() +
                            " -> " + (after ? nlohmann::json(*after).dump() : "none"));
        }
        // The whole record goes back, not just the field: with 12 stored and 9 coming in, every
        // other change in that record is dropped too. A deleted record is inserted again.
        next.insert_or_assign(guard.key, was->second);
    }
    return next;
}

}  // namespace engine
