#include "engine/automation/ScriptHooks.h"

namespace engine {
namespace {

ScriptHooks::AdAnswer& Installed() {
    static ScriptHooks::AdAnswer answer;
    return answer;
}

}  // namespace

void ScriptHooks::SetAdAnswer(AdAnswer answer) {
    Installed() = std::move(answer);
}

bool ScriptHooks::AnswerAd(std::string_view answer) {
    auto& hook = Installed();
    return hook ? hook(answer) : false;
}

}  // namespace engine
