/*
 * Forwards a script's ad answer to the current engine's callback; without one, the result is
 * false.
 */
#include "engine/automation/ScriptHooks.h"

#include "engine/core/Engine.h"

namespace engine {

bool ScriptHooks::AnswerAd(std::string_view answer) {
    const Engine* engine = Engine::Current();
    return engine && engine->desc().adAnswer ? engine->desc().adAnswer(answer) : false;
}

}  // namespace engine
