#pragma once

namespace services::ads {

/// What a fake ad does when it is asked to load.
enum class FakeLoadOutcome {
    Pending,  ///< nothing until the test finishes or fails the load
    Fill,     ///< loaded at once (the loaded event is raised inside LoadAd)
    Fail,     ///< fails at once with "No fill"
};

}  // namespace services::ads
