#pragma once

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
    void ShareText(const Invite& inviteInfo);
    /// The share routine: subject TitleText, message MessageText followed by DeepLinkUrl;
    /// waits for the focus, tested once per frame, then clears isProcessing.
    engine::Routine ShareTextInAnroid(Invite inviteInfo);

  protected:
    void OnFocus(bool hasFocus) override { isFocus = hasFocus; }
};

}  // namespace tumblix
