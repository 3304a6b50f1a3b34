/*
 * Keeps one ad-answer callback per engine as a service for scripts to ask; without an engine, a
 * service or a callback the answer is false.
 */
#include "engine/automation/ScriptHooks.h"

#include <utility>

#include "engine/core/Engine.h"

namespace engine {

void ScriptHooks::SetAdAnswer(Engine& engine, AdAnswer answer) {
    engine.GetOrAddService<ScriptHooks>().adAnswer_ = std::move(answer);
}

bool ScriptHooks::AnswerAd(std::string_view answer) {
    const Engine* engine = Engine::Current();
    const ScriptHooks* hooks = engine ? engine->Service<ScriptHooks>() : nullptr;
    return hooks && hooks->adAnswer_ ? hooks->adAnswer_(answer) : false;
}

}  // namespace engine
