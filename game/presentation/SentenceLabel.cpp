/*
 * Turns a text key and its parameters into the string shown by the Text component of the same
 * object. RefreshText stores both and hands the looked-up text to SetText, which adds the
 * component if needed; text() only reads.
 */
#include "game/presentation/SentenceLabel.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/presentation/WidgetTexts.h"

namespace tumblix {

namespace {

engine::Text* LabelOf(engine::SceneObject* object) {
    if (object == nullptr) return nullptr;
    if (auto* label = object->GetComponent<engine::Text>()) return label;
    return object->AddComponent<engine::Text>();
}

// text() returns a reference, so its fallback has to outlive the call.
const std::string& Empty() {
    static const std::string empty;
    return empty;
}

}  // namespace

void SentenceLabel::RefreshText(const std::optional<std::string>& newKey,
                                const std::map<std::string, std::string>& newParameters) {
    // Without a new key the current one stays, but the parameters are replaced either way: an
    // empty map clears the earlier ones.
    if (newKey) key = *newKey;
    parameters = newParameters;
    SetText(WidgetTexts::Get(key, parameters));
}

const std::string& SentenceLabel::text() const {
    const engine::Text* label = gameObject() ? gameObject()->GetComponent<engine::Text>() : nullptr;
    return label ? label->text() : Empty();
}

void SentenceLabel::SetText(std::string value) {
    if (engine::Text* label = LabelOf(gameObject())) label->SetText(std::move(value));
}

}  // namespace tumblix
