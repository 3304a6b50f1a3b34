/*
 * Only compares versions and changes nothing itself; the migration belongs in the overriding
 * class.
 */
#include "game/core/VersionUpdaterBase.h"

#include "game/util/VelmoraUtilities.h"

namespace tumblix {

bool VersionUpdaterBase::CheckVersionUpdate(const std::string& lastVersion) {
    return VelmoraUtilities::IsVersionLessThan(lastVersion, version);
}

}  // namespace tumblix
