/*
 * Compares the store's reason with the one on show at each update and replaces the strip on a
 * change.
 */
#include "content/UnsavedNoticeFollower.h"

#include "content/UnsavedNotice.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/Prefs.h"

namespace tumblix {

void UnsavedNoticeFollower::OnStart() {
    // Without a strip shown_ stays empty, so the first update builds one if there is a reason.
    if (strip) shown_ = engine::Prefs::Backend().NotSavedReason();
}

void UnsavedNoticeFollower::OnUpdate() {
    std::string reason = engine::Prefs::Backend().NotSavedReason();
    if (reason == shown_) return;
    if (strip) engine()->DestroyImmediate(strip.get());
    strip = UnsavedNotice::BuildIfNeeded(*engine(), gameObject());
    shown_ = std::move(reason);
}

}  // namespace tumblix
