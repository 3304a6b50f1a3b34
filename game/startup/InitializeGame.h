#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace tumblix {

/// The start-up object of the loading scene. Its one routine configures the libraries,
/// registers the loggers and the persisted record types (before the data store starts: the
/// scene places this object first), waits for the data store, counts the session, switches on
/// the game and level managers, registers the coin item, waits for the inventory and the level
/// manager, pays the first-install grant, installs the ad settings provider, selects the
/// current level and raises `isReady`. The routine has no time limit: a manager that never
/// becomes ready keeps it waiting.
class InitializeGame : public engine::Component {
  public:
    /// Coins of the first-install grant.
    static constexpr int kFirstInstallCoins = 100;
    /// Capacities the tween library is started with.
    static constexpr int kTweenCapacity = 200;
    static constexpr int kSequenceCapacity = 50;
    /// Seconds between two connection-state events.
    static constexpr float kConnectionLogPeriod = 30.0f;
    /// Value of "InstallSource" when the platform names no installer.
    static constexpr const char* kNoInstaller = "null";

    /// The start-up routine has finished; default false.
    bool isReady = false;

    /// The seed the start-up uses now: the current engine's GameRunDesc::fixedSeed (the
    /// --seed flag, so a run repeats), else the low 32 bits of the local date and time in
    /// 100-nanosecond ticks.
    static int StartSeed();
    /// The local date and time in 100-nanosecond ticks since 1 January of the year 1.
    static std::int64_t LocalTicks();

  protected:
    /// Starts the routine; its steps up to the data store's wait run before this returns.
    void OnStart() override;

  private:
    engine::Routine StartUp();
};

}  // namespace tumblix
