/*
 * Polls the store's reason at each update and replaces the strip when needed.
 */
#include "content/UnsavedNoticeWatch.h"

#include "content/UnsavedNotice.h"
#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"

namespace tumblix {

void UnsavedNoticeWatch::OnUpdate() {
    const std::string reason = engine::Prefs::Backend().NotSavedReason();
    // Text and strip must both agree: a reason without a strip, or a strip without a reason, also
    // goes on to the rebuild.
    if (reason == shown_ && reason.empty() == !strip_) return;
    if (strip_) engine()->DestroyImmediate(strip_.get());
    strip_ = nullptr;
    shown_ = reason;
    if (!reason.empty()) strip_ = UnsavedNotice::BuildIfNeeded(*engine(), gameObject());
}

}  // namespace tumblix
