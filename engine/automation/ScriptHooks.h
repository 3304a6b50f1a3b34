#pragma once

#include <functional>
#include <string_view>

namespace engine {

/// Places where services answer script lines that only they understand, read from the current
/// engine's description (the app puts the local ad service's answer there). Without one (or
/// with no ad on screen) the script logs a warning and goes on.
class ScriptHooks {
  public:
    /// Answers the ad on screen with "reward", "close" or "fail"; returns false when no ad is
    /// showing.
    using AdAnswer = std::function<bool(std::string_view answer)>;

    /// Asks the current engine's ad answer (EngineDesc::adAnswer); false when it has none or no
    /// ad is showing.
    static bool AnswerAd(std::string_view answer);
};

}  // namespace engine
