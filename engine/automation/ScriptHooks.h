#pragma once

#include <functional>
#include <string_view>

namespace engine {

class Engine;

/// Places where services answer script lines that only they understand, one set per engine
/// (the app puts the local ad service's answer there). Without one (or with no ad on screen)
/// the script logs a warning and goes on.
class ScriptHooks {
  public:
    /// Answers the ad on screen with "reward", "close" or "fail"; returns false when no ad is
    /// showing.
    using AdAnswer = std::function<bool(std::string_view answer)>;

    /// Makes `answer` the ad answer of `engine` (empty removes it).
    static void SetAdAnswer(Engine& engine, AdAnswer answer);
    /// Asks the current engine's ad answer; false when it has none or no ad is showing.
    static bool AnswerAd(std::string_view answer);

  private:
    AdAnswer adAnswer_;
};

}  // namespace engine
