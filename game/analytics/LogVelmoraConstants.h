/*
 * Keeps event names as compile-time strings so that senders share one spelling. The text on the
 * right is what reaches the analytics back ends; the identifier on the left never leaves the
 * program. Changing a text therefore starts a separate event in the collected data, while renaming
 * an identifier affects only the code that uses it.
 */
#pragma once

namespace tumblix {

/// Analytics event names (and one preferences key) shared with other games of the same
/// studio. Names ending in an underscore are prefixes: the caller appends a number or name.
struct LogVelmoraConstants {
    static constexpr const char* EVENT_CONNECTION_MANAGER_STATUS = "ConnectionStatus";
    static constexpr const char* EVENT_ACHIEVEMENT_BUTTON_CLICKED = "Achievement_Button_Clicked";
    // Sent by GameAnalyticsLogHelper for every unlocked achievement; the Facebook logger uses its
    // own event name instead.
    static constexpr const char* EVENT_ACHIEVEMENT_UNLOCKED = "Achievement_Unlocked";
    static constexpr const char* EVENT_INTERSTITIAL_AD_SHOW = "InterstitialAd_Show";
    // Needs a suffix from the caller: appending "3" would give InterstitialAd_Status_3.
    static constexpr const char* EVENT_INTERSTITIAL_AD_STATUS = "InterstitialAd_Status_";
    static constexpr const char* EVENT_REWARDED_VIDEO_AD_CLICKED = "RewardedVideoAd_Clicked";
    static constexpr const char* EVENT_REWARDED_VIDEO_AD_SHOW = "RewardedVideoAd_Show";
    static constexpr const char* EVENT_REWARDED_VIDEO_AD_STATUS = "RewardedVideoAd_Status_";
    static constexpr const char* EVENT_REMOVE_ADS = "RemoveAds";
    // A preferences key rather than an event; with a different text, a value saved under the
    // present key would no longer be found.
    static constexpr const char* PLAYERPREFS_ACTIVE_LANGUAGE = "SelectedLanguage";
    static constexpr const char* EVENT_FRIEND_ADD = "FriendAdd";
    static constexpr const char* EVENT_TOGGLE_AUDIO = "ToggleAudio_";
    static constexpr const char* EVENT_GP_LOGIN_START = "GP_Login_Start";
    static constexpr const char* EVENT_GP_LOGIN_FINISH = "GP_Login_Finish";
    // This one is a prefix, whereas the GC counterpart below has no trailing underscore and is a
    // complete name.
    static constexpr const char* EVENT_GP_ACHIEVEMENT_UNLOCKED = "GP_Achievement_Report_Unlock_";
    static constexpr const char* EVENT_GP_ACHIEVEMENT_PROGRESS = "GP_Achievement_Report_Progress";
    static constexpr const char* EVENT_GC_LOGIN_START = "GC_Login_Start";
    static constexpr const char* EVENT_GC_LOGIN_FINISH = "GC_Login_Finish";
    static constexpr const char* EVENT_GC_ACHIEVEMENT_UNLOCKED = "GC_Achievement_Report_Unlock";
    // The spelling of the identifier differs from its text, and the text is what gets sent.
    static constexpr const char* EVENT_SEND_NOTIFICATION_TO_FRIEND_SUCCEESS =
        "SendNotificationToFriend_Success";
    static constexpr const char* EVENT_SEND_NOTIFICATION_TO_FRIEND_FAIL =
        "SendNotificationToFriend_Fail";
    // The Facebook texts do not mirror their identifiers: login events begin with "LogInFacebook"
    // and feed events with "FBShareFeed", so search for the text itself when matching collected
    // events to code.
    static constexpr const char* EVENT_FACEBOOK_LOGIN_SUCCESS = "LogInFacebookSuccess";
    static constexpr const char* EVENT_FACEBOOK_LOGIN_CANCEL = "LogInFacebookCancel";
    static constexpr const char* EVENT_FACEBOOK_LOGIN_ERROR = "LogInFacebookError";
    static constexpr const char* EVENT_FACEBOOK_LINK_FAILED = "LogInFacebookLinkFailed";
    static constexpr const char* EVENT_FACEBOOK_SHARE_LINK = "ShareLinkOnFacebook";
    static constexpr const char* EVENT_FACEBOOK_SHARE_LINK_SUCCESS = "ShareLinkOnFacebookSuccess";
    static constexpr const char* EVENT_FACEBOOK_SHARE_LINK_FAIL = "ShareLinkOnFacebookFail";
    static constexpr const char* EVENT_FACEBOOK_SHARE_FEED = "FBShareFeed";
    static constexpr const char* EVENT_FACEBOOK_SHARE_FEED_SUCCESS = "FBShareFeedSuccess";
    static constexpr const char* EVENT_FACEBOOK_SHARE_FEED_FAIL = "FBShareFeedFail";
    static constexpr const char* EVENT_FACEBOOK_INVITE_FRIENDS = "InviteFacebookFriends";
    static constexpr const char* EVENT_FACEBOOK_INVITE_FRIENDS_SUCCESS =
        "InviteFacebookFriendsSuccess";
    static constexpr const char* EVENT_FACEBOOK_INVITE_FRIENDS_FAIL = "InviteFacebookFriendsFail";
    // These three are separate from the Facebook invite events above and carry no network name.
    static constexpr const char* EVENT_INVITE_FRIENDS_STARTED = "InviteFriends_Started";
    static constexpr const char* EVENT_INVITE_FRIENDS_SUCCESS = "InviteFriends_Success";
    static constexpr const char* EVENT_INVITE_FRIENDS_FAIL = "InviteFriends_Fail";
    static constexpr const char* EVENT_OFFLINE_TO_ONLINE = "Connection_OfflineToOnline";
};

}  // namespace tumblix
