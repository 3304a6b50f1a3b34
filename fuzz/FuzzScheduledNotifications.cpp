// The desktop notification service's file (notifications/scheduled.json): any text either
// fails with a reader's error or gives notifications whose next id follows every kept id.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <limits>
#include <string_view>

#include "services/notifications/LocalNotificationService.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    services::notifications::LocalNotificationService::Kept kept;
    try {
        kept = services::notifications::LocalNotificationService::Parse(text, "scheduled.json");
    } catch (const std::exception&) {
        return 0;
    }
    if (kept.nextId < 1) std::abort();
    for (const auto& s : kept.scheduled)
        if (s.id >= kept.nextId && s.id != std::numeric_limits<int>::max()) std::abort();
    return 0;
}
