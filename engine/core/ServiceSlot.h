#pragma once

#include <memory>
#include <utility>

#include "engine/core/Engine.h"

namespace engine {

/// What a slot carries beside its service when the service needs nothing more.
struct NoSlotSettings {};

/// The slot of one outside service on an engine: the app (or a test) installs a service of
/// interface `Interface` (with the `Settings` it is to be started with, when it takes any), the
/// game asks for it. One slot per interface and engine, hung on the engine's services, so two
/// living engines never see each other's service; the service lives as long as the engine's
/// services (after every object). Main thread only.
template <class Interface, class Settings = NoSlotSettings>
class ServiceSlot {
  public:
    /// Installs `service` on `engine` with `settings` (null uninstalls and clears the settings).
    static void Install(Engine& engine, std::shared_ptr<Interface> service,
                        Settings settings = {}) {
        auto& slot = engine.GetOrAddService<ServiceSlot>();
        slot.service_ = std::move(service);
        slot.settings_ = slot.service_ ? std::move(settings) : Settings{};
    }
    /// The service installed on `engine`; null when none.
    static std::shared_ptr<Interface> Of(const Engine& engine) {
        const ServiceSlot* slot = engine.Service<ServiceSlot>();
        return slot ? slot->service_ : nullptr;
    }
    /// The service installed on the current engine; null without an engine or a service.
    static std::shared_ptr<Interface> Current() {
        const Engine* engine = Engine::Current();
        return engine ? Of(*engine) : nullptr;
    }
    /// The settings given with the current engine's service (defaults when none is installed).
    static Settings CurrentSettings() {
        const Engine* engine = Engine::Current();
        const ServiceSlot* slot = engine ? engine->Service<ServiceSlot>() : nullptr;
        return slot ? slot->settings_ : Settings{};
    }

  private:
    std::shared_ptr<Interface> service_;
    Settings settings_{};
};

}  // namespace engine
