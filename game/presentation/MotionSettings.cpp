#include "game/presentation/MotionSettings.h"

#include "engine/prefs/Prefs.h"

namespace tumblix {

bool MotionSettings::IsReduced() {
    return engine::Prefs::GetInt(kReduceMotionKey, 0) != 0;
}

void MotionSettings::SetReduced(bool reduced) {
    engine::Prefs::SetInt(kReduceMotionKey, reduced ? 1 : 0);
    engine::Prefs::Save();
}

}  // namespace tumblix
