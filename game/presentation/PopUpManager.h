#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/SingletonComponent.h"

namespace engine {
class SceneObject;
}

namespace tumblix {

class PopUpBase;

/// Creates pop-ups from template paths over the UI canvas and keeps an idle pool of at most
/// one inactive pop-up per name (preloaded or released ones), handing those out again.
/// Main thread only.
class PopUpManager final : public SingletonComponent<PopUpManager> {
  public:
    /// Templates instantiated into the idle pool when the manager starts.
    std::vector<std::string> preloadPopUps;
    /// Sound-effect key played on every close; empty for none.
    std::string audioClosePopUp;
    /// Plays a sound-effect key; set by the owner of the audio. Without it no sound plays.
    std::function<void(const std::string& key)> playAudioEffect;
    /// Pop-ups handed out by CreatePoolablePopUp, in hand-out order.
    std::vector<engine::Ref<engine::SceneObject>> activePopUps;

    /// A new pop-up from the template `popUpName` under `parent` (nullptr: the first canvas),
    /// covering its parent. Not entered in `activePopUps`. A missing template throws
    /// engine::MissingTemplateError.
    engine::SceneObject* CreatePopUp(std::string_view popUpName, engine::SceneObject* parent);
    /// The idle pop-up of that name (taken out, active, named, marked poolable) if there is
    /// one, else a new one under the first canvas; entered in `activePopUps`.
    engine::SceneObject* CreatePoolablePopUp(std::string_view popUpName,
                                             engine::SceneObject* parent);
    /// Instantiates the template into the idle pool unless the pool holds that name already.
    void AddPopUpToPool(std::string_view popUpName);
    /// Appends paths to `preloadPopUps` (only those added before the manager starts load).
    void AddPreloadPopUp(const std::vector<std::string>& popUpNames);
    /// Puts a pop-up into the idle pool under its `popUpName`. When the pool already holds a
    /// pop-up of that name the released one is destroyed instead, so that one stays idle.
    void ReleasePopUp(engine::SceneObject* popUp);
    /// Closes every pop-up of `activePopUps`, newest first, then empties the list.
    void CloseAllPopUps();
    /// Writes "Active PopUp Count : " and the number of handed-out pop-ups to the error log.
    void PrintActivePopUps() const;
    /// Plays `audioClosePopUp` when it is set and a player is installed.
    void PlayCloseSound() const;

    /// True when the idle pool holds a pop-up of that name.
    bool IsIdle(std::string_view popUpName) const;
    /// The idle pop-up of that name, or nullptr.
    engine::SceneObject* IdlePopUp(std::string_view popUpName) const;
    /// Number of idle pop-ups.
    std::size_t IdleCount() const;

  protected:
    /// Preloads the listed pop-ups and marks the manager ready.
    void OnStart() override;

  private:
    std::map<std::string, engine::Ref<engine::SceneObject>, std::less<>> poolablePopUpDict;
};

}  // namespace tumblix
