#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/social/Invite.h"

namespace tumblix {

/// Shares an invitation through the device's share sheet and lets no second share start until
/// the app has the focus back (the share sheet takes it away while it is up).
class ShareUtils final : public engine::Component {
  public:
    /// A share is under way.
    bool isProcessing = false;
    /// The app has the input focus; follows the focus notifications.
    bool isFocus = true;

    /// Starts ShareTextInAnroid unless a share is under way (then the call is dropped).
    /// `done` (may be empty) hears from the share sheet whether the text went somewhere.
    void ShareText(const Invite& inviteInfo, std::function<void(bool shared)> done = {});
    /// The share routine: subject TitleText, message MessageText followed by DeepLinkUrl;
    /// waits for the focus, tested once per frame, then clears isProcessing.
    engine::Routine ShareTextInAnroid(Invite inviteInfo,
                                      std::function<void(bool shared)> done = {});

  protected:
    void OnFocus(bool hasFocus) override { isFocus = hasFocus; }
};

}  // namespace tumblix
