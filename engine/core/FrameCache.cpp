/*
 * Forgets the kept answers and counts each call, even when nothing was kept.
 */
#include "engine/core/FrameCache.h"

namespace engine {

void FrameCache::Clear() {
    ++clears_;
    if (mainCamera.known) mainCamera = {};
    pointsPerUnit.reset();
}

}  // namespace engine
