#pragma once

#include "engine/core/SystemLanguage.h"
#include "game/core/ISubscriber.h"

namespace tumblix {

/// Something told when the display language changes.
class ILocalizationSubscriber : public ISubscriber {
  public:
    /// The language is now `language` (its table is loaded).
    virtual void LanguageChanged(engine::SystemLanguage language) = 0;
};

}  // namespace tumblix
