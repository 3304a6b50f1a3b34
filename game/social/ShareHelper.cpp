/*
 * Turns a subject and a text with a link into a description of an Android send intent and hands it
 * to the installed share sheet. ShareURL goes through ShareTextUniversal, which joins text and
 * link with WithLink and calls AndroidShare; that in turn builds the intent. No state is kept
 * between calls.
 */
#include "game/social/ShareHelper.h"

#include "engine/core/Log.h"
#include "game/analytics/LogManager.h"
#include "game/social/SocialServiceSettings.h"
#include "game/util/Constants.h"
#include "services/share/ShareSheet.h"

namespace tumblix {

using services::share::AndroidCall;
using services::share::ShareIntent;

// The same data is written twice, as fields and as a list of calls, so a change to one must be
// made to the other. The calls stand in the order they depend on each other: "chooser" in the last
// one refers to what createChooser yields.
ShareIntent ShareHelper::BuildIntent(const std::string& subject, const std::string& message) {
    ShareIntent intent;
    intent.calls.push_back(AndroidCall{"intent", "<init>", {kIntentClass}});
    intent.action = ACTION_SEND;
    intent.calls.push_back(AndroidCall{"intent", "setAction", {ACTION_SEND}});
    intent.type = kTextType;
    intent.calls.push_back(AndroidCall{"intent", "setType", {kTextType}});
    intent.extras.emplace_back(EXTRA_SUBJECT, subject);
    intent.calls.push_back(AndroidCall{"intent", "putExtra", {EXTRA_SUBJECT, subject}});
    intent.extras.emplace_back(EXTRA_TEXT, message);
    intent.calls.push_back(AndroidCall{"intent", "putExtra", {EXTRA_TEXT, message}});
    intent.chooserTitle = kChooserTitle;
    intent.calls.push_back(AndroidCall{kIntentClass, "createChooser", {"intent", kChooserTitle}});
    intent.calls.push_back(AndroidCall{"currentActivity", "startActivity", {"chooser"}});
    return intent;
}

bool ShareHelper::AndroidShare(const std::string& subject, const std::string& message,
                               std::function<void(bool shared)> done) {
    const auto sheet = services::share::ShareSheet::Current();
    // Without a sheet `done` is dropped unrun; the return value is the only answer.
    if (!sheet) {
        engine::Log::Error("ShareHelper --> no share sheet is installed");
        return false;
    }
    sheet->Share(BuildIntent(subject, message), std::move(done));
    return true;
}

void ShareHelper::ShareTextUniversal(const std::string& title, const std::string& message,
                                     const std::string& url,
                                     const std::function<void(bool, int)>& callback) {
    const bool started = AndroidShare(title, WithLink(message, url));
    // Tells that the sheet was handed the intent, not that the player shared.
    if (started && callback) callback(true, 1);
}

std::string ShareHelper::WithLink(const std::string& message, const std::string& url) {
    // Must come before back(), which is undefined on an empty string. "Hi" and "L" give "Hi L",
    // while "Hi" and an empty link stay "Hi".
    if (message.empty() || url.empty()) return message + url;
    const char last = message.back();
    return last == ' ' || last == '\n' ? message + url : message + " " + url;
}

void ShareHelper::ShareURL() {
    ShareTextUniversal(Constants::APP_TITLE, kMessage,
                       SocialServiceSettings::Load().appDownloadUniversalLink, nullptr);
}

}  // namespace tumblix
