#pragma once

#include "engine/core/Component.h"

namespace tumblix {

/// Puts the house-ad cards into the player's language: the ad service builds them in English
/// whenever an ad shows, and this component, on a persistent object, gives their labels a
/// LocalizedUI as soon as a card is up (the frame it appears). The same frame it gives the
/// cards' buttons, and those of the social network's log-in screen, the game's click.
class HouseAdTexts : public engine::Component {
  public:
    /// One label of a card: the card's root name, the label's path under it, its key.
    struct Entry {
        const char* root;
        const char* path;
        const char* key;
    };
    /// Every translated label of the three cards.
    static const Entry kEntries[];
    /// Number of entries.
    static const int kEntryCount;

    /// Hands the translated countdown words of the rewarded card to the local ad service,
    /// when that is the service in use.
    static void InstallCountdownWords(engine::Engine& engine);
    /// Localizes the labels of the cards that are up and not localized yet.
    void LocalizeOpenCards();
    /// The screens of the services and the buttons on them that play the game's click.
    static const Entry kClickButtons[];
    /// Gives the buttons of kClickButtons that are up and silent the game's click.
    void AddClickSounds();

  protected:
    void OnStart() override { InstallCountdownWords(*engine()); }
    void OnUpdate() override {
        LocalizeOpenCards();
        AddClickSounds();
    }
};

}  // namespace tumblix
