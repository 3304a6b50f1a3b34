#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/ServiceSlot.h"

namespace tumblix {

/// Settings of one run of the game that its start-up reads, filled once by the app's flags or
/// a test and installed on the engine before the loading scene opens; read-only from then on.
struct GameRunDesc {
    /// Seconds the loading bar takes to fill; negative: the game's own default (2 s).
    float loadingDurationSeconds = -1.0f;
    /// Seed the start-up gives the random generator; nullopt: one taken from the clock.
    std::optional<int> fixedSeed{};
    /// The calendar date ("YYYY-MM-DD") the daily puzzle takes as today; nullopt: the player's
    /// local date.
    std::optional<std::string> dailyDate{};

    /// Gives `engine` the run settings `desc` (replacing earlier ones).
    static void Install(engine::Engine& engine, GameRunDesc desc) {
        Slot::Install(engine, std::make_shared<const GameRunDesc>(std::move(desc)));
    }
    /// The current engine's run settings; the defaults when none were installed.
    static GameRunDesc Current() {
        const std::shared_ptr<const GameRunDesc> installed = Slot::Current();
        return installed ? *installed : GameRunDesc{};
    }

  private:
    using Slot = engine::ServiceSlot<const GameRunDesc>;
};

}  // namespace tumblix
