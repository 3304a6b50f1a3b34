#pragma once

#include <functional>
#include <string>

#include "services/share/ShareIntent.h"

namespace tumblix {

/// Shares through the device's share sheet (services::share::ShareSheet): a send intent with a
/// chooser titled "Share your high score".
class ShareHelper {
  public:
    static constexpr const char* kMessage = "The most challenging and fun game of 2020!";
    /// `message` and then `url`, one space between them unless the message ends in a space or a
    /// line break (or either is empty).
    static std::string WithLink(const std::string& message, const std::string& url);
    static constexpr const char* kChooserTitle = "Share your high score";
    static constexpr const char* kIntentClass = "android.content.Intent";
    static constexpr const char* ACTION_SEND = "android.intent.action.SEND";
    static constexpr const char* EXTRA_SUBJECT = "android.intent.extra.SUBJECT";
    static constexpr const char* EXTRA_TEXT = "android.intent.extra.TEXT";
    static constexpr const char* kTextType = "text/plain";

    /// Shares the slogan directly followed by the short download link (a setting), with the
    /// game's title as subject.
    static void ShareURL();
    /// Shares `message` immediately followed by `url` with `title` as subject; the callback,
    /// if given, runs with (true, 1) once the chooser was started.
    static void ShareTextUniversal(const std::string& title, const std::string& message,
                                   const std::string& url,
                                   const std::function<void(bool, int)>& callback);
    /// The send intent with its chooser, call by call: create, setAction, setType, the subject
    /// and text extras, createChooser, startActivity.
    static services::share::ShareIntent BuildIntent(const std::string& subject,
                                                    const std::string& message);
    /// Hands the intent for `subject` and `message` to the installed share sheet; false (with
    /// an error line) when none is installed.
    static bool AndroidShare(const std::string& subject, const std::string& message,
                             std::function<void(bool shared)> done = {});
};

}  // namespace tumblix
