/*
 * Keeps one service pointer for the process, null until Install sets it; Service returns a shared
 * owner, so a caller's copy survives a later Install.
 */
#include "services/facebook/FacebookAppEvents.h"

#include <utility>

namespace services::facebook {

namespace {

std::shared_ptr<IFacebookAppEvents>& Current() {
    static std::shared_ptr<IFacebookAppEvents> service;
    return service;
}

}  // namespace

void FacebookAppEvents::Install(std::shared_ptr<IFacebookAppEvents> service) {
    Current() = std::move(service);
}

std::shared_ptr<IFacebookAppEvents> FacebookAppEvents::Service() {
    return Current();
}

}  // namespace services::facebook
