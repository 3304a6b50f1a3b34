/*
 * Makes subscribing and cancelling depend on the same check for an ISubscriber, looked up anew
 * each time.
 */
#include "game/core/SubscriberBase.h"

#include "engine/core/SceneObject.h"
#include "game/core/ISubscriber.h"

namespace tumblix {

bool SubscriberBase::HasSubscriber() const {
    return GetComponent<ISubscriber>() != nullptr;
}

void SubscriberBase::Init() {
    if (HasSubscriber()) Subscribe();
}

void SubscriberBase::OnDestroy() {
    if (HasSubscriber()) CancelSubscribe();
}

}  // namespace tumblix
