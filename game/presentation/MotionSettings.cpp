/*
 * Reads and stores the reduce-motion switch and scales animation values by it; each query reads
 * the preferences again, so a change applies from the next value asked for.
 */
#include "game/presentation/MotionSettings.h"

#include <algorithm>

#include "engine/prefs/Prefs.h"
#include "engine/prefs/StoredValues.h"

namespace tumblix {

bool MotionSettings::IsReduced() {
    return engine::ReadStoredInt(kReduceMotionKey, 0, 0, 1, "MotionSettings") != 0;
}

void MotionSettings::SetReduced(bool reduced) {
    engine::Prefs::SetInt(kReduceMotionKey, reduced ? 1 : 0);
    engine::Prefs::Save();
}

float MotionSettings::TravelDuration(float normal) {
    return IsReduced() ? normal * kCalmTravelShare : normal;
}

float MotionSettings::Amplitude(float normal) {
    return IsReduced() ? normal * kCalmAmplitudeShare : normal;
}

float MotionSettings::FloatingRise(float normal) {
    return IsReduced() ? 0.0f : normal;
}

int MotionSettings::BounceCount(int normal) {
    // The smaller count wins: three hops become one, while a normal count of 0 stays 0.
    return IsReduced() ? std::min(normal, kCalmBounceCount) : normal;
}

bool MotionSettings::DecorationsTurn() {
    return !IsReduced();
}

}  // namespace tumblix
