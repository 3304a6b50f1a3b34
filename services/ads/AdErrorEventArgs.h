#pragma once

#include <string>

namespace services::ads {

/// Arguments of a failed load or a failed show: what went wrong, in the service's words.
struct AdErrorEventArgs {
    /// The service's message, e.g. "No fill".
    std::string message{};
};

}  // namespace services::ads
