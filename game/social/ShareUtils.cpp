#include "game/social/ShareUtils.h"

#include "game/social/ShareHelper.h"

namespace tumblix {

void ShareUtils::ShareText(const Invite& inviteInfo, std::function<void(bool shared)> done) {
    if (isProcessing) return;
    StartRoutine(ShareTextInAnroid(inviteInfo, std::move(done)));
}

engine::Routine ShareUtils::ShareTextInAnroid(Invite inviteInfo,
                                              std::function<void(bool shared)> done) {
    const std::string subject = inviteInfo.TitleText;
    // The link stands apart from the text, so that the receiving app sees it as a link.
    const std::string message =
        ShareHelper::WithLink(inviteInfo.MessageText, inviteInfo.DeepLinkUrl);
    isProcessing = true;
    ShareHelper::AndroidShare(subject, message, std::move(done));
    co_await engine::NextFrame();
    co_await engine::WaitUntil([this] { return isFocus; });
    isProcessing = false;
}

}  // namespace tumblix
