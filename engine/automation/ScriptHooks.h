#pragma once

#include <functional>
#include <string_view>

namespace engine {

/// Places where services answer script lines that only they understand. The local ad service
/// registers the ad answer when it lands; until then (or with no ad on screen) the script logs a
/// warning and goes on.
class ScriptHooks {
  public:
    /// Answers the ad on screen with "reward", "close" or "fail"; returns false when no ad is
    /// showing.
    using AdAnswer = std::function<bool(std::string_view answer)>;

    /// Installs the ad answer (an empty function removes it).
    static void SetAdAnswer(AdAnswer answer);
    /// Asks the installed ad answer; false when none is installed or no ad is showing.
    static bool AnswerAd(std::string_view answer);
};

}  // namespace engine
