#pragma once

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/TypeName.h"

namespace tumblix {

/// Base of every manager: one reachable instance per manager class T and engine (T derives from
/// SingletonComponent<T>; each engine keeps its own, so two living engines never share a
/// manager), a ready flag other code waits for, the persistence hooks SaveData()
/// and LoadData(), a save when the app is paused and when it quits, and survival across scene
/// loads. Main thread only.
///
/// Lifecycle: created (creation handler stores the instance and marks the object persistent)
/// -> started (the manager's own start-up work, often a routine waiting for other managers)
/// -> ready (SetManagerReady()), until destroyed. A manager placed switched off is found by
/// Instance() and has run its creation handler; its start-up work waits until it is switched on.
template <class T>
class SingletonComponent : public engine::Component {
  public:
    /// True once SetManagerReady() ran; never cleared.
    bool isReady = false;

    /// The ready flag.
    virtual bool IsReady() const { return isReady; }
    /// Marks the manager ready; called by the manager itself when its start-up work is done.
    virtual void SetManagerReady() { isReady = true; }

    /// Persistence hook run on pause and quit; the base does nothing.
    virtual void SaveData() {}
    /// Persistence hook for loading; the base does nothing.
    virtual void LoadData() {}

    /// The current engine's instance of T: the stored one; else the first T found in the loaded
    /// scenes (on an active object, switched on or off); else a new T on the active object named
    /// "_" plus the class name (created when there is none). Null only without a current engine.
    /// The pointer stays valid until the manager is destroyed.
    static T* Instance();

    /// True when a live instance is stored on the current engine. Never searches and never
    /// creates.
    static bool IsManagerActive() {
        const engine::Engine* current = engine::Engine::Current();
        const Slot* slot = current ? current->Service<Slot>() : nullptr;
        return slot != nullptr && slot->stored.get() != nullptr;
    }

  protected:
    /// Creation handler: stores the instance ("Awake Error -->" when there is none) and marks
    /// the object to survive scene loads. Overrides call this first.
    void OnCreate() override;
    /// Saves (SaveData()) when the app is paused; nothing on resume. Overrides call this first.
    void OnPause(bool pause) override {
        if (pause) SaveData();
    }
    /// Saves (SaveData()) when the app quits. Overrides call this first.
    void OnQuit() override { SaveData(); }
    /// Forgets its engine's stored instance, whichever component of class T is destroyed; the
    /// next Instance() searches again. Overrides call this first.
    void OnDestroy() override {
        if (engine::Engine* owner = engine()) {
            if (Slot* slot = owner->Service<Slot>()) slot->stored.Reset();
        }
    }

    /// A wait that holds once a T is stored and ready; each manager that others wait for
    /// offers it as its static WaitForActivation(). The predicate is made once per class.
    static engine::WaitUntil ActivationWait() { return engine::WaitUntil(ActivationPredicate()); }

  private:
    // The stored instance of T, one per engine, hung on the engine as a service.
    struct Slot {
        engine::Ref<T> stored;
    };
    static const std::function<bool()>& ActivationPredicate() {
        static const std::function<bool()> predicate = [] {
            return IsManagerActive() && Instance()->IsReady();
        };
        return predicate;
    }
};

template <class T>
T* SingletonComponent<T>::Instance() {
    engine::Engine* current = engine::Engine::Current();
    if (current == nullptr) {
        engine::Log::Error(TypeName<T>() + " --> no engine to find or create the manager in");
        return nullptr;
    }
    engine::Ref<T>& stored = current->GetOrAddService<Slot>().stored;
    if (T* live = stored.get()) return live;
    if (T* found = engine::FindObjectOfType<T>()) {
        stored.Reset(found);
        return found;
    }
    std::string holderName = "_";
    holderName += TypeName<T>();
    engine::SceneObject* holder = current->Find(holderName);
    if (holder == nullptr || holder->name() != holderName) {
        holder = current->CreateObject(holderName);
    }
    // Adding runs the creation handler at once, whose own Instance() read finds and stores the
    // new component; inside a build scope that handler waits, so store it here as well.
    T* made = holder->template AddComponent<T>();
    if (!stored) stored.Reset(made);
    return stored.get();
}

template <class T>
void SingletonComponent<T>::OnCreate() {
    if (Instance() == nullptr) {
        engine::Log::Error("Awake Error -->", gameObject() ? gameObject()->name() : std::string());
    }
    if (engine::Engine* owner = engine()) owner->MarkPersistent(gameObject());
}

}  // namespace tumblix
