#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/core/Component.h"

namespace tumblix {

/// A label that shows the text of a key of the widget texts (WidgetTexts) in the device's
/// language, with named parameters. Writes into the engine::Text of its object (added when
/// missing).
class SentenceLabel : public engine::Component {
  public:
    /// The text's key; set by the scene.
    std::string key;
    /// Named parameters filled into the text.
    std::map<std::string, std::string> parameters;

    /// Sets the key (when given) and the parameters, then writes the translation.
    void RefreshText(const std::optional<std::string>& newKey,
                     const std::map<std::string, std::string>& newParameters);
    /// The text shown now.
    const std::string& text() const;
    /// Shows `value` as it is.
    void SetText(std::string value);
};

}  // namespace tumblix
